// Loading a project into the image selection page: the rebuilt rows, thumbnails, strokes and
// details records, and every way a load stops.
#include "ImageSelectPageFixture.h"

#include "pages/imageselect/BusyProgress.h"

#include <QProgressDialog>

using namespace orvalen;

namespace {

// Fixture that builds a three-row project and a page already holding stale rows, so each load test
// can check that loading replaces rather than adds to what was there.
class ImageSelectLoadTest : public ImageSelectPageTest {
protected:
    // Clears the progress observer a test may install, so later tests run without it; the cancel
    // test restores the show delay itself.
    void TearDown() override
    {
        BusyProgress::SetObserverForTests({});
        ImageSelectPageTest::TearDown();
    }

    // Three inspections: a JPEG, no photograph, an upper-case .BMP; strokes on the second.
    void MakeProject()
    {
        // One default record per inspection; each snapshot k is written with WriteSnapshot's
        // colour for k, so the three rows render differently.
        Selections.assign(3, SelectionRecord());
        for (int k = 0; k < 3; ++k)
            Selections[k].SnapshotPath = WriteSnapshot(QString("proj/s%1.ksn").arg(k), k);
        // Row 0 gets a red JPEG, row 1 no photograph, and row 2 a blue BMP whose upper-case suffix
        // must still be recognised as a bitmap.
        Selections[0].PhotoPath = WritePhoto("proj/p0.jpg", Qt::red);
        Selections[2].PhotoPath = WritePhoto("proj/p2.BMP", Qt::blue, "BMP");
        // Only row 1 carries strokes; the full-record comparison after loading shows they come
        // through unchanged.
        Selections[1].Strokes = {PenStroke{1, 2, 30, 40, 3, 0x0000FF}, PenStroke{5, 5, 6, 6, 1, 0xFF0000}};
        // Distinct names and priorities (1 to 3) make any record left over from the stale rows
        // show up in the equality check.
        Records.assign(3, InspectionRecord());
        for (int k = 0; k < 3; ++k) {
            Records[k].Name = QString("inspection %1").arg(k);
            Records[k].Priority = k + 1;
        }
    }
    // Rows and records that a load must replace.
    void AddStaleRows()
    {
        // Resets the page and the details page's records, then scans one stale snapshot and
        // presses Add All twice, giving two stale rows with records.
        Page->ClearAll(); // as File New does, with the details page's records
        Details->Records().RemoveAllInspectionRecords();
        WriteSnapshot("stale/old.ksn", 5);
        RefreshSnapshotsIn(PathOf("stale"));
        Press("addAllSnapshotsButton");
        Press("addAllSnapshotsButton");
        // Renames a stale record so that a record kept from before the load would not match the
        // project's records.
        Details->Records().GetInspectionRecord(0)->Name = "stale";
        // Discards messages raised while setting up, so the tests see only those of the load.
        TakeMessages();
    }

    // Input to LoadInspections; the failure cases change it before loading and build their
    // expected message from it afterwards.
    std::vector<SelectionRecord> Selections;
    std::vector<InspectionRecord> Records;
};

} // namespace

TEST_F(ImageSelectLoadTest, RebuildsRowsThumbnailsStrokesAndRecords)
{
    MakeProject();
    AddStaleRows();
    // Loading must leave the snapshot folder edit as it was.
    const QString folderBefore = Control<QLineEdit>("snapshotFolderEdit")->text();

    // LoadInspections returns true only when every row and image was loaded.
    ASSERT_TRUE(Page->LoadInspections(Selections, Records));
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_EQ(Page->GetInspectionCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(*Page->GetSelectionRecord(r), Selections[r]) << r;
    EXPECT_EQ(Details->Records().Values(), Records);
    EXPECT_EQ(CounterText(), "Inspections: 3");

    // Snapshot thumbnails first in row order, then the photographs'.
    EXPECT_EQ(Page->Rows().InspectionImageCount(), 5);
    // RowImageIndex(row, column) uses column 0 for the snapshot and column 1 for the photograph.
    // The stale thumbnails are gone, so snapshots take indices 0 to 2 and the photographs of rows
    // 0 and 2 take 3 and 4. Row 1 has none, so it gives -1.
    EXPECT_EQ(Page->Rows().RowImageIndex(0, 0), 0);
    EXPECT_EQ(Page->Rows().RowImageIndex(2, 0), 2);
    EXPECT_EQ(Page->Rows().RowImageIndex(0, 1), 3);
    EXPECT_EQ(Page->Rows().RowImageIndex(1, 1), -1);
    EXPECT_EQ(Page->Rows().RowImageIndex(2, 1), 4);
    // The pixel (50, 40) lies inside the 96 by 72 photograph; Near's tolerance of 16 per channel
    // absorbs JPEG error.
    EXPECT_TRUE(Near(Page->Rows().InspectionImage(3).pixelColor(50, 40), Qt::red));
    EXPECT_TRUE(Near(Page->Rows().InspectionImage(4).pixelColor(50, 40), Qt::blue)) << "p2.BMP decoded as a picture";

    // After loading, the last row is the one shown selected.
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Count(SnapshotList()), 0) << "the folder lists are emptied and not refilled";
    EXPECT_TRUE(Page->Rows().ListNames(FolderKind::Snapshots).isEmpty());
    EXPECT_EQ(Control<QLineEdit>("snapshotFolderEdit")->text(), folderBefore);
    // Both preview frames paint only the button face colour: a load shows no snapshot or
    // photograph.
    EXPECT_EQ(FrameColourAt("snapshotPreview"), ButtonFace());
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace());
    EXPECT_FALSE(PhotoPreview()->Shown().has_value());
}

// An empty project still succeeds and removes the stale rows, their records and their thumbnails
// without a message.
TEST_F(ImageSelectLoadTest, EmptyProjectEmptiesBothPages)
{
    AddStaleRows();
    ASSERT_TRUE(Page->LoadInspections({}, {}));
    EXPECT_EQ(Page->GetInspectionCount(), 0);
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 0);
    EXPECT_EQ(Page->Rows().InspectionImageCount(), 0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ImageSelectLoadTest, StopsAtTheFirstBadFileWithItsMessage)
{
    // Each case breaks the fresh project in one way, names the single message expected, and gives
    // the rows that remain. Snapshots are all loaded before any photograph. So a missing second
    // snapshot stops with one row, while any photograph failure stops with all three rows.
    struct Case {
        const char* name;
        std::function<void(std::vector<SelectionRecord>&)> breakIt;
        std::function<QString(const std::vector<SelectionRecord>&)> message;
        int rowsAfter;
    } cases[] = {
        {"second snapshot deleted",
         [](auto& s) { QFile::remove(s[1].SnapshotPath); },
         [](const auto& s) { return "Could not find " + s[1].SnapshotPath + "\nAborting Load."; }, 1},
        {"a photograph deleted stops after every snapshot row",
         [](auto& s) { QFile::remove(s[0].PhotoPath); },
         [](const auto& s) { return "Could not find " + s[0].PhotoPath + "\nAborting Load."; }, 3},
        {"empty snapshot name",
         [](auto& s) { s[2].SnapshotPath.clear(); },
         [](const auto&) { return QString("Empty snapshot name.\nAborting Load."); }, 2},
        {"a file that is no snapshot",
         [this](auto& s) { s[0].SnapshotPath = WriteFile("proj/junk.ksn", "junk"); },
         [](const auto&) { return QString("Failed to get bitmap from snapshot\nAborting Load."); }, 0},
        {"a snapshot without samples",
         [this](auto& s) {
             // A file written with no samples passes as a snapshot file, but the page reports its
             // bitmap as invalid.
             orvalen::test::KsnWriter writer;
             writer.SampleCount = 0;
             s[1].SnapshotPath = PathOf("proj/nosamples.ksn");
             // QFile::encodeName gives the path in the file system's local 8-bit encoding for the
             // writer.
             writer.WriteFile(QFile::encodeName(s[1].SnapshotPath).toStdString());
         },
         [](const auto&) { return QString("Invalid bitmap\nAborting Load."); }, 1},
        {"a JPEG named .bmp is read as a bitmap file",
         [this](auto& s) { s[1].PhotoPath = WritePhoto("proj/wrong.bmp", Qt::green, "JPEG"); },
         [](const auto&) { return QString("Invalid bitmap while loading image\nAborting Load."); }, 3},
        {"a photograph that does not decode",
         [this](auto& s) { s[2].PhotoPath = WriteFile("proj/bad.jpg", "not a picture"); },
         [](const auto&) { return QString("Failed to load Jpeg.\nAborting Load."); }, 3},
    };
    // Each case rebuilds the project and the stale rows, so nothing a previous case loaded carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeProject();
        AddStaleRows();
        c.breakIt(Selections);
        EXPECT_FALSE(Page->LoadInspections(Selections, Records));
        const auto messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // The expected text is built after breakIt, so it names the path the case changed.
        EXPECT_EQ(messages[0].Text, c.message(Selections));
        // Every load failure uses icon 16, unlike the value 48 the scan tests expect for their
        // messages.
        EXPECT_EQ(messages[0].Icon, 16);
        EXPECT_EQ(Page->GetInspectionCount(), c.rowsAfter) << "the rows added so far stay";
        // The stale rows went with their records; each row added so far has one.
        EXPECT_EQ(Details->Records().GetInspectionRecordCount(), c.rowsAfter);
    }
}

// Cancelling the progress dialog partway must make LoadInspections return false without a message.
TEST_F(ImageSelectLoadTest, CancellingTheProgressCountsAsAFailedLoad)
{
    MakeProject();
    AddStaleRows();
    // A show delay of 0 makes the dialog visible from the first observer call; the observer
    // receives the count of steps done and cancels at 4.
    BusyProgress::SetShowDelayForTests(0);
    BusyProgress::SetObserverForTests([](QProgressDialog& dialog, int done) {
        EXPECT_TRUE(dialog.isVisible());
        if (done == 4)
            dialog.cancel();
    });
    EXPECT_FALSE(Page->LoadInspections(Selections, Records));
    // Restores the delay of 500 that the scan fixture's teardown also sets.
    BusyProgress::SetShowDelayForTests(500);
    EXPECT_TRUE(TakeMessages().empty());
    // The page must leave its busy state after a cancelled load.
    EXPECT_FALSE(Page->IsBusy());
    // However many rows were loaded before cancelling, each has exactly one details record.
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), Page->GetInspectionCount());
}
