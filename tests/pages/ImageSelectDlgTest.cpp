// The image selection page driven as a user drives it: the Add/Remove buttons and their rules,
// clicks, double-clicks, arrow keys, drags and the two preview frames.
#include "ImageSelectPageFixture.h"

#include "snapshot/draw/KsnOverlays.h"

#include <QHeaderView>

#include <cstring>
#include <functional>
#include <string>

using namespace orvalen;

namespace {

// Adds helpers on top of the page fixture. FillFolders lists numbered files in both folders, Snap
// and Photo rebuild the full paths the page stores for them, and NameRecords/RecordNames let a
// test follow details records by identity rather than by position.
class ImageSelectButtonsTest : public ImageSelectPageTest {
protected:
    // Three snapshots and five photographs listed; no rows yet.
    void FillFolders(int snapshots = 3, int photos = 5)
    {
        // Names follow s<k>.ksn and p<k>.jpg, so Snap(k) and Photo(k) later rebuild exactly the
        // paths the page stores for item k.
        QStringList snapNames, photoNames;
        for (int k = 0; k < snapshots; ++k)
            snapNames << QString("s%1.ksn").arg(k);
        for (int k = 0; k < photos; ++k)
            photoNames << QString("p%1.jpg").arg(k);
        SnapFolder = MakeSnapshotFolder("snaps", snapNames);
        PhotoFolder = MakePhotoFolder("photos", photoNames);
        // Both lists are rescanned after the folders exist; the asserts then check that every file
        // was listed and that the scans queued no messages.
        RefreshSnapshotsIn(SnapFolder);
        RefreshPhotosIn(PhotoFolder);
        // A failed ASSERT in this void helper only returns from the helper; the calling test
        // carries on with whatever was listed.
        ASSERT_EQ(Count(SnapshotList()), snapshots);
        ASSERT_EQ(Count(PhotoList()), photos);
        ASSERT_TRUE(TakeMessages().empty());
    }
    // Only meaningful after FillFolders has set SnapFolder; before that the result is just
    // "/s<k>.ksn".
    QString Snap(int k) const { return SnapFolder + QString("/s%1.ksn").arg(k); }
    QString Photo(int k) const { return PhotoFolder + QString("/p%1.jpg").arg(k); }
    // Marks each details record with its row number at the time, to follow them through removals.
    void NameRecords()
    {
        // Overwrites each record's Name with its current index. After removing row 1 of three,
        // RecordNames reads r0, r2, which shows the record of the removed row went with it.
        for (int r = 0; r < Details->Records().GetInspectionRecordCount(); ++r)
            Details->Records().GetInspectionRecord(r)->Name = QString("r%1").arg(r);
    }
    std::vector<QString> RecordNames() const
    {
        std::vector<QString> names;
        for (int r = 0; r < Details->Records().GetInspectionRecordCount(); ++r)
            names.push_back(Details->Records().GetInspectionRecord(r)->Name);
        return names;
    }

    // Empty until FillFolders stores the folder returned by MakeSnapshotFolder.
    QString SnapFolder;
    QString PhotoFolder;
};

} // namespace

// On a fresh page, checks the button and label texts, the counter, the inspection list's column
// headers and widths, and the snapshot list's icon mode; GetSelectionRecord yields nullptr both
// for index 0 of an empty list and for -1.
TEST_F(ImageSelectPageTest, ShowsItsTextsAndAnEmptyInspectionList)
{
    // Pairs each button's objectName with its expected caption; the streamed name identifies the
    // failing button.
    const std::pair<const char*, const char*> buttons[] = {
        {"browseSnapshotsButton", "Browse"}, {"refreshSnapshotsButton", "Refresh"},
        {"browsePhotosButton", "Browse"},    {"refreshPhotosButton", "Refresh"},
        {"addSnapshotButton", "Add >>"},     {"addAllSnapshotsButton", "Add All >>"},
        {"removeRowButton", "<< Remove"},    {"removeAllRowsButton", "<< Remove All"},
        {"addPhotoButton", "<< Add"},        {"addAllPhotosButton", "<< Add All"},
        {"removePhotoButton", "Remove >>"},  {"removeAllPhotosButton", "Remove All >>"},
    };
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(Control<QPushButton>(name)->text(), text) << name;
    EXPECT_EQ(Control<QLabel>("snapshotFolderLabel")->text(), "Snapshot Folder");
    EXPECT_EQ(Control<QLabel>("photoFolderLabel")->text(), "Image Folder");
    EXPECT_EQ(CounterText(), "Inspections: 0");
    QTreeView* tree = InspectionList();
    EXPECT_EQ(tree->model()->headerData(0, Qt::Horizontal).toString(), "Thermal Snapshot");
    EXPECT_EQ(tree->model()->headerData(1, Qt::Horizontal).toString(), "Visual Image");
    EXPECT_EQ(tree->header()->sectionSize(0), 150);
    EXPECT_EQ(tree->header()->sectionSize(1), 150);
    EXPECT_EQ(SnapshotList()->iconSize(), QSize(106, 80));
    EXPECT_EQ(SnapshotList()->viewMode(), QListView::IconMode);
    EXPECT_EQ(Page->GetSelectionRecord(0), nullptr);
    EXPECT_EQ(Page->GetSelectionRecord(-1), nullptr);
}

TEST_F(ImageSelectButtonsTest, AddSnapshotAddsTheChosenSnapshotEachTime)
{
    // With no folder scanned nothing is chosen, so the press must not create a row.
    Press("addSnapshotButton"); // nothing listed, nothing chosen
    EXPECT_EQ(Page->GetInspectionCount(), 0);

    FillFolders();
    // A single click is enough to make item 1 the chosen snapshot, before any button is pressed.
    ClickItem(SnapshotList(), 1);
    EXPECT_EQ(Page->Rows().CurrentSnapshot(), 1);
    Press("addSnapshotButton");
    Press("addSnapshotButton");
    // The two presses add snapshot 1 twice, and the double-click on item 2 adds it at once, giving
    // rows 1, 1, 2.
    DoubleClickItem(SnapshotList(), 2);
    EXPECT_EQ(RowSnapshots(), (std::vector<QString>{Snap(1), Snap(1), Snap(2)}));
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 3);
    // Each new row gets a matching details record equal to a default InspectionRecord.
    EXPECT_EQ(*Details->Records().GetInspectionRecord(2), InspectionRecord());
    EXPECT_EQ(CounterText(), "Inspections: 3");
    // Column 0 of a row shows the same thumbnail index as its list item; column 1 stays -1 while
    // the row has no photograph.
    EXPECT_EQ(Page->Rows().RowImageIndex(0, 0), Page->Rows().ListItemImage(FolderKind::Snapshots, 1));
    EXPECT_EQ(Page->Rows().RowImageIndex(2, 0), Page->Rows().ListItemImage(FolderKind::Snapshots, 2));
    EXPECT_EQ(Page->Rows().RowImageIndex(0, 1), -1);
    // The last row added, snapshot 2, is the one previewed, and the photograph frame stays
    // cleared.
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2))) << "the new row is previewed";
    EXPECT_TRUE(PhotoPreview()->IsCleared());

    // After "<< Remove All" the snapshot shown selected is still the one "Add >>" adds.
    Press("removeAllRowsButton");
    // The double-click left item 2 current in the snapshot list, and removing all rows must not
    // reset that choice.
    ASSERT_EQ(CurrentRow(SnapshotList()), 2);
    Press("addSnapshotButton");
    EXPECT_EQ(RowSnapshots(), (std::vector<QString>{Snap(2)}));
}

TEST_F(ImageSelectButtonsTest, AddAllSnapshotsAppendsTheWholeListEachTime)
{
    FillFolders();
    // Stores the bool as an int only to compare it back as a bool after the presses.
    const int previewBefore = SnapshotPreview()->IsCleared();
    Press("addAllSnapshotsButton");
    Press("addAllSnapshotsButton");
    // Every press appends all three snapshots in list order, so two presses give 0, 1, 2, 0, 1, 2.
    EXPECT_EQ(RowSnapshots(), (std::vector<QString>{Snap(0), Snap(1), Snap(2), Snap(0), Snap(1), Snap(2)}));
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 6);
    EXPECT_EQ(CounterText(), "Inspections: 6");
    EXPECT_EQ(SelectedRow(), -1) << "the selection does not change";
    EXPECT_EQ(SnapshotPreview()->IsCleared(), bool(previewBefore)) << "nor do the previews";
}

// Traced rules: with no selection, "P--" puts the photograph in row 1, the first of the photo-less
// run after the last 'P', and selects row 2. "PPP" and "-P-P" have no such run, so row 0 is
// filled. A selected row is always the target, and the selection moves to the next row when there
// is one.
TEST_F(ImageSelectButtonsTest, AddPhotoChoosesItsRowByTheRules)
{
    // Rows that already have a photograph are marked 'P'; selected: the row shown selected.
    struct Case {
        const char* name;
        const char* photos; // per row: 'P' has a photograph, '-' has none
        int selected;
        int expectRow;      // the row that gets photograph 0
        int expectSelected; // the row shown selected afterwards
    } cases[] = {
        {"fills the first row of the trailing run", "P--", -1, 1, 2},
        {"all rows have one: replaces row 0", "PPP", -1, 0, 1},
        {"a gap before the last photograph does not count", "-P-P", -1, 0, 1},
        {"the selected row is replaced", "PPP", 2, 2, 2},
        {"the selected row gets one", "---", 1, 1, 2},
    };
    FillFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty inspection list, with snapshot 0 chosen so that every
        // press below adds one row.
        Press("removeAllRowsButton");
        const int rows = int(strlen(c.photos));
        ClickItem(SnapshotList(), 0);
        for (int r = 0; r < rows; ++r)
            Press("addSnapshotButton");
        for (int r = 0; r < rows; ++r)
            if (c.photos[r] == 'P')
                Page->GetSelectionRecord(r)->PhotoPath = Photo(4);
        if (c.selected >= 0)
            ClickRow(c.selected);
        else
            InspectionList()->clearSelection();
        // Photograph 0 is the one every case adds.
        ClickItem(PhotoList(), 0);

        Press("addPhotoButton");
        EXPECT_EQ(Page->GetSelectionRecord(c.expectRow)->PhotoPath, Photo(0));
        EXPECT_EQ(Page->Rows().RowImageIndex(c.expectRow, 1), Page->Rows().ListItemImage(FolderKind::Photos, 0));
        EXPECT_EQ(SelectedRow(), c.expectSelected);
        // Adding a photograph alters an existing row only; the details page keeps one record per
        // row.
        EXPECT_EQ(Details->Records().GetInspectionRecordCount(), rows) << "photographs never touch the details page";
    }
}

TEST_F(ImageSelectButtonsTest, AddPhotoWithoutRowsOrChoice)
{
    FillFolders();
    // With no rows there is nothing to pair the photograph with, so the count stays 0.
    Press("addPhotoButton"); // no rows: nothing to pair
    EXPECT_EQ(Page->GetInspectionCount(), 0);

    Press("addAllSnapshotsButton");
    // The rescan makes photograph 0 both the list's current item and the page's chosen photograph.
    Press("refreshPhotosButton");
    EXPECT_EQ(CurrentRow(PhotoList()), 0) << "a rescan shows the first photograph selected";
    ASSERT_EQ(Page->Rows().CurrentPhoto(), 0) << "and chosen";
    Press("addPhotoButton");
    EXPECT_EQ(Page->GetSelectionRecord(0)->PhotoPath, Photo(0)) << "so the first photograph is used";
    // After the first press selected row 1, the second press fills row 1, and row 2 stays empty.
    Press("addPhotoButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), Photo(0), QString()}));
}

TEST_F(ImageSelectButtonsTest, AddAllPhotosStartsAtTheTopThenContinues)
{
    FillFolders(3, 5);
    Press("addAllSnapshotsButton");
    // Three rows and five photographs: rows 0 to 2 get photographs 0 to 2, and the last filled row
    // ends up selected and previewed.
    Press("addAllPhotosButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), Photo(1), Photo(2)})) << "photographs 3 and 4 are ignored";
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(2))) << "row 2 is previewed";
    EXPECT_FALSE(Page->Rows().NextAddAllFromTop());

    // Because the last row already has a photograph, there is no run left to fill.
    Press("addAllPhotosButton"); // the last row has a photograph: nothing happens
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), Photo(1), Photo(2)}));

    Press("addAllSnapshotsButton");
    // Rows 3 to 5 are new; row 4 is given photograph 4 by hand, so the fill starts at row 5 with
    // photograph 0 and row 3 stays empty.
    Page->GetSelectionRecord(4)->PhotoPath = Photo(4); // rows 3 .. 5: -, P, -
    Press("addAllPhotosButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), Photo(1), Photo(2), QString(), Photo(4), Photo(0)}))
        << "continues after the last row that has a photograph";
    EXPECT_EQ(SelectedRow(), 5);

    // After "Remove All >>" the next fill starts at the top again and overwrites.
    Press("removeAllPhotosButton");
    EXPECT_TRUE(Page->Rows().NextAddAllFromTop());
    Page->GetSelectionRecord(5)->PhotoPath = Photo(3);
    Press("addAllPhotosButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), Photo(1), Photo(2), Photo(3), Photo(4), Photo(3)}));
    EXPECT_EQ(SelectedRow(), 5) << "the row after the last one filled is selected";
}

TEST_F(ImageSelectButtonsTest, RemoveRowTakesTheDetailsRecordAlongAndPreviewsTheNextRow)
{
    FillFolders();
    Press("addAllSnapshotsButton");
    NameRecords();
    // With no row selected, Remove does nothing.
    Press("removeRowButton"); // nothing selected
    EXPECT_EQ(Page->GetInspectionCount(), 3);

    ClickRow(1);
    Press("removeRowButton");
    // Removing row 1 takes the details record r1 with it, leaving r0 and r2.
    EXPECT_EQ(RowSnapshots(), (std::vector<QString>{Snap(0), Snap(2)}));
    EXPECT_EQ(RecordNames(), (std::vector<QString>{"r0", "r2"}));
    EXPECT_EQ(CounterText(), "Inspections: 2");
    // The selection stays at index 1, which now holds the row of snapshot 2; that row is previewed
    // and keeps its thumbnail.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2)));
    EXPECT_EQ(Page->Rows().RowImageIndex(1, 0), Page->Rows().ListItemImage(FolderKind::Snapshots, 2)) << "the moved row keeps its thumbnail";

    ClickRow(1);
    // Removing the last row leaves no row at its index, so the selection is cleared.
    Press("removeRowButton"); // the last row: nothing moves into place
    EXPECT_EQ(RecordNames(), (std::vector<QString>{"r0"}));
    EXPECT_EQ(SelectedRow(), -1);
    // Previewing the row just past the end changes nothing: the frames keep what they showed.
    EXPECT_FALSE(SnapshotPreview()->IsCleared());
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2)));
}

TEST_F(ImageSelectButtonsTest, RemovePhotoAndRemoveAll)
{
    FillFolders();
    Press("addAllSnapshotsButton");
    Press("addAllPhotosButton");
    ClickRow(1);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(1)));
    // Only the photograph of row 1 is removed: its snapshot path stays, its column-1 thumbnail
    // becomes -1 and the details records stay at three.
    Press("removePhotoButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(0), QString(), Photo(2)}));
    EXPECT_EQ(Page->GetSelectionRecord(1)->SnapshotPath, Snap(1));
    EXPECT_EQ(Page->Rows().RowImageIndex(1, 1), -1);
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace()) << "the photograph preview becomes plain";
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 3);

    // All photographs are cleared and row 0 ends up selected.
    Press("removeAllPhotosButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>(3)));
    EXPECT_EQ(SelectedRow(), 0);

    // Removing all rows also clears the details records and the counter, and both preview frames
    // go back to the button face colour.
    Press("removeAllRowsButton");
    EXPECT_EQ(Page->GetInspectionCount(), 0);
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 0);
    EXPECT_EQ(CounterText(), "Inspections: 0");
    // The folder lists keep showing their first items selected, and so keep them chosen.
    EXPECT_EQ(CurrentRow(SnapshotList()), 0);
    EXPECT_EQ(Page->Rows().CurrentSnapshot(), 0);
    EXPECT_EQ(CurrentRow(PhotoList()), 0);
    EXPECT_EQ(Page->Rows().CurrentPhoto(), 0);
    EXPECT_EQ(Page->Rows().CurrentRow(), -1);
    EXPECT_TRUE(Page->Rows().NextAddAllFromTop());
    EXPECT_EQ(FrameColourAt("snapshotPreview"), ButtonFace());
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace());
}

TEST_F(ImageSelectButtonsTest, PreviewsFollowClicksAndKeepTheOldPhotoWhenTheFileIsGone)
{
    FillFolders();
    Press("addAllSnapshotsButton");
    ClickItem(PhotoList(), 1);
    // No row is selected and all rows are empty, so photograph 1 goes into row 0.
    Press("addPhotoButton"); // row 0 <- photograph 1
    ClickRow(0);
    EXPECT_EQ(Page->Rows().CurrentRow(), 0);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(1)));
    // The snapshot is stretched over the frame; away from the centre circle its colour shows.
    const QImage expected = DibToQImage(SnapshotPreview()->Image());
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(0)));
    EXPECT_TRUE(Near(FrameColourAt("snapshotPreview", {8, 100}), expected.pixelColor(0, 0), 0));

    // Choosing a photograph in the list previews it straight away, even though no row uses it.
    ClickItem(PhotoList(), 3);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(3)));
    // Points row 1 at a file that was never created, so loading it fails.
    Page->GetSelectionRecord(1)->PhotoPath = PhotoFolder + "/deleted.jpg";
    ClickRow(1);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(3))) << "an unreadable file keeps the old picture";
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(1)));
    // Row 2 has no photograph, so the frame is painted plain instead of keeping the previous
    // picture.
    ClickRow(2);
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace()) << "a row without photograph is plain";

    // A click on empty space in the snapshot list changes nothing.
    ClickItem(SnapshotList(), 2);
    const auto before = SnapshotPreview()->Image().Bits();
    // The click lands 5 pixels in from the viewport's bottom-left corner, below the three icons,
    // so it hits no item.
    QTest::mouseClick(SnapshotList()->viewport(), Qt::LeftButton, {}, QPoint(5, SnapshotList()->viewport()->height() - 5));
    EXPECT_EQ(Page->Rows().CurrentSnapshot(), 2);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), before);
}

TEST_F(ImageSelectButtonsTest, ArrowKeysPreviewBeforeTheListMoves)
{
    FillFolders();
    QListView* snaps = SnapshotList();
    ASSERT_EQ(CurrentRow(snaps), 0);
    struct Step {
        int key;
        int expectCurrent;
    } steps[] = {{Qt::Key_Up, -1 /* unchanged */}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
    int current = Page->Rows().CurrentSnapshot();
    for (const Step& s : steps) {
        QTest::keyClick(snaps, Qt::Key(s.key));
        if (s.expectCurrent >= 0)
            current = s.expectCurrent;
        EXPECT_EQ(Page->Rows().CurrentSnapshot(), current);
        // Should the page report no chosen snapshot at the start, the list is still expected on
        // row 0.
        EXPECT_EQ(CurrentRow(snaps), current < 0 ? 0 : current) << "the list moved its selection as well";
    }
    // The steps end on item 1, so snapshot 1 is previewed.
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(1)));

    QTest::keyClick(PhotoList(), Qt::Key_Down);
    EXPECT_EQ(Page->Rows().CurrentPhoto(), 1);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(1)));

    // Delete is the list's own business: nothing is removed.
    QTest::keyClick(snaps, Qt::Key_Delete);
    EXPECT_EQ(Count(snaps), 3);

    // The inspection list moves from CurrentRow; from none, Down goes to row 0.
    Press("addAllSnapshotsButton");
    ASSERT_EQ(Page->Rows().CurrentRow(), -1);
    // With no current row, Down selects row 0. The three further presses reach row 2 and then stay
    // on it, the last row.
    QTest::keyClick(InspectionList(), Qt::Key_Down);
    EXPECT_EQ(Page->Rows().CurrentRow(), 0);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(0)));
    QTest::keyClick(InspectionList(), Qt::Key_Down);
    QTest::keyClick(InspectionList(), Qt::Key_Down);
    QTest::keyClick(InspectionList(), Qt::Key_Down);
    EXPECT_EQ(Page->Rows().CurrentRow(), 2);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2)));
    // Row 2 has no photograph, so the photograph frame is plain.
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace());
}

TEST_F(ImageSelectButtonsTest, DraggingPreviewsAndMovesNothing)
{
    FillFolders();
    QListView* snaps = SnapshotList();
    const QPoint start = ItemCentre(snaps, 2);
    QTest::mousePress(snaps->viewport(), Qt::LeftButton, {}, start);
    // A move event with the left button held, 30 pixels down and right of the press point, starts
    // a drag gesture on item 2.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 30), snaps->viewport()->mapToGlobal(start + QPoint(30, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(snaps->viewport(), &move);
    EXPECT_EQ(Page->Rows().CurrentSnapshot(), 2);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2)));
    // After release, both the page's names and the list model must still be in the original order.
    QTest::mouseRelease(snaps->viewport(), Qt::LeftButton, {}, start + QPoint(30, 30));
    EXPECT_EQ(Page->Rows().ListNames(FolderKind::Snapshots), (QStringList{"s0.ksn", "s1.ksn", "s2.ksn"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(snaps->model()->index(k, 0).data().toString(), QString("s%1.ksn").arg(k));
}

TEST_F(ImageSelectButtonsTest, EnterAndEscapeDoNothing)
{
    FillFolders();
    Press("addAllSnapshotsButton");
    // Both keys are sent to the page and to each list, where a dialog would usually accept or
    // close.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(Page, key);
        QTest::keyClick(InspectionList(), key);
        QTest::keyClick(SnapshotList(), key);
    }
    EXPECT_TRUE(Page->isVisible());
    // The page stays shown and no row or details record is added or removed.
    EXPECT_EQ(Page->GetInspectionCount(), 3);
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 3);
}

TEST_F(ImageSelectButtonsTest, EachFolderListKeepsTheFolderItWasScannedFrom)
{
    // Cameras reuse names: another day's folders hold files of the same names.
    FillFolders(3, 3);
    const QString otherSnaps = MakeSnapshotFolder("snaps2", {"s0.ksn", "s1.ksn", "s2.ksn"});
    const QString otherPhotos = MakePhotoFolder("photos2", {"p0.jpg", "p1.jpg", "p2.jpg"});
    struct Case {
        const char* how;
        const char* typedEdit; // the edit that gets the other folder typed in
        const char* refreshed; // the Refresh pressed then: the other list's
    } cases[] = {
        {"snapshot folder typed, photographs refreshed", "snapshotFolderEdit", "refreshPhotosButton"},
        {"photo folder typed, snapshots refreshed", "photoFolderEdit", "refreshSnapshotsButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Press("removeAllRowsButton");
        RefreshSnapshotsIn(SnapFolder);
        RefreshPhotosIn(PhotoFolder);
        // Picks the other snapshot or photograph folder, depending on which edit this case types
        // into.
        Control<QLineEdit>(c.typedEdit)->setText(QLatin1String(c.typedEdit) == QLatin1String("snapshotFolderEdit") ? otherSnaps : otherPhotos);
        // Refreshing the other list must not make either list adopt the typed folder.
        Press(c.refreshed);
        ASSERT_TRUE(TakeMessages().empty());

        ClickItem(SnapshotList(), 1);
        Press("addSnapshotButton");
        Press("addAllSnapshotsButton");
        ClickItem(PhotoList(), 2);
        Press("addPhotoButton");
        Press("addAllPhotosButton");
        // Paths must come from the originally scanned folders. Row 0 gets snapshot 1 and
        // photograph 2, and Add All then fills rows 1 to 3 with photographs 0 to 2.
        EXPECT_EQ(RowSnapshots(), (std::vector<QString>{Snap(1), Snap(0), Snap(1), Snap(2)}));
        EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(2), Photo(0), Photo(1), Photo(2)}));
    }
}

TEST_F(ImageSelectButtonsTest, KeysAndTypeAheadChooseWhatTheListsShowSelected)
{
    FillFolders(3, 5);
    struct Step {
        const char* what;
        bool photos;
        std::function<void(QListView*)> press;
        int expect;
    } steps[] = {
        {"End", false, [](QListView* l) { QTest::keyClick(l, Qt::Key_End); }, 2},
        {"Home", false, [](QListView* l) { QTest::keyClick(l, Qt::Key_Home); }, 0},
        {"Page Down", false, [](QListView* l) { QTest::keyClick(l, Qt::Key_PageDown); }, 2},
        {"type-ahead", false, [](QListView* l) { QTest::keyClicks(l, "s1"); }, 1},
        {"End in the photographs", true, [](QListView* l) { QTest::keyClick(l, Qt::Key_End); }, 4},
        {"type-ahead in the photographs", true, [](QListView* l) { QTest::keyClicks(l, "p3"); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QListView* list = s.photos ? PhotoList() : SnapshotList();
        s.press(list);
        // The list's current item, the page's chosen item and the preview must all agree after
        // each key.
        ASSERT_EQ(CurrentRow(list), s.expect);
        EXPECT_EQ(s.photos ? Page->Rows().CurrentPhoto() : Page->Rows().CurrentSnapshot(), s.expect);
        if (s.photos)
            EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(s.expect)));
        else
            EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(s.expect)));
    }
    // The chosen items are snapshot 1 and photograph 3, from type-ahead, so the single row pairs
    // them.
    Press("addSnapshotButton");
    Press("addPhotoButton");
    EXPECT_EQ(RowSnapshots(), std::vector<QString>{Snap(1)}) << "the snapshot shown selected is added";
    EXPECT_EQ(RowPhotos(), std::vector<QString>{Photo(3)});

    // The inspection list: its selection is the current row, and the rows' preview.
    Press("addAllSnapshotsButton");
    ClickRow(1);
    QTest::keyClick(InspectionList(), Qt::Key_End);
    EXPECT_EQ(Page->Rows().CurrentRow(), 3);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(2)));
    // Home goes to row 0, which carries photograph 3.
    QTest::keyClick(InspectionList(), Qt::Key_Home);
    EXPECT_EQ(Page->Rows().CurrentRow(), 0);
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), PhotoColour(3)));
    // The row chosen by Home, not the clicked row 1, loses its photograph.
    Press("removePhotoButton");
    EXPECT_EQ(Page->GetSelectionRecord(0)->PhotoPath, QString()) << "the row shown selected loses its photograph";
}

TEST_F(ImageSelectButtonsTest, AddPhotoShowsTheRowItSelects)
{
    FillFolders(3, 5);
    Press("addAllSnapshotsButton");
    ClickItem(PhotoList(), 1);
    // All rows are empty and none is selected, so row 0 gets photograph 1 and row 1 becomes
    // selected, current and previewed.
    Press("addPhotoButton");
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo(1), QString(), QString()}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Page->Rows().CurrentRow(), 1);
    EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(1))) << "the row shown selected is previewed";
    EXPECT_EQ(FrameColourAt("photoPreview"), ButtonFace()) << "it has no photograph yet";

    // After "<< Remove All" and New no row is left chosen: Down starts at the top again.
    for (const char* how : {"<< Remove All", "New"}) {
        SCOPED_TRACE(how);
        // Makes row 2 current first, so the check below shows that both ways of clearing reset
        // CurrentRow to -1.
        ClickRow(2);
        if (std::string(how) == "New")
            Page->ClearAll();
        else
            Press("removeAllRowsButton");
        EXPECT_EQ(Page->Rows().CurrentRow(), -1);
        // The folders are filled and rescanned again, so snapshots can be added after the clear.
        FillFolders(3, 5);
        Press("addAllSnapshotsButton");
        // With no current row left, Down starts at row 0 and previews snapshot 0.
        QTest::keyClick(InspectionList(), Qt::Key_Down);
        EXPECT_EQ(Page->Rows().CurrentRow(), 0);
        EXPECT_EQ(SelectedRow(), 0);
        EXPECT_EQ(SnapshotPreview()->Image().Bits(), RenderedBits(Snap(0)));
    }
}
