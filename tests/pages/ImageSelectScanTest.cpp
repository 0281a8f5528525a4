// Folder scanning: Browse and Refresh of both folders, the extension lists and their order, the
// files that are skipped, the messages, and what a failed or cancelled scan leaves behind.
#include "ImageSelectPageFixture.h"

#include "pages/imageselect/BusyProgress.h"
#include "platform/FolderScan.h"

#include <QProgressDialog>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvalen;

namespace {

// Fixture for scan tests; its teardown puts back the real folder lister, removes any progress
// observer, and restores the progress show delay of 500.
class ImageSelectScanTest : public ImageSelectPageTest {
protected:
    void TearDown() override
    {
        SetFolderListerForTests({});
        BusyProgress::SetObserverForTests({});
        BusyProgress::SetShowDelayForTests(500);
        ImageSelectPageTest::TearDown();
    }

    // a.jpg, b.bmp, c.JPG, d.BMP, B2.jpg and the files that must never be listed.
    QString MixedPhotoFolder()
    {
        // Five listable photographs: two JPEG and two BMP suffixes in mixed case, plus B2.jpg,
        // which tests ordering that ignores case.
        WritePhoto("mixed/a.jpg", Qt::red);
        WritePhoto("mixed/b.bmp", Qt::green);
        WritePhoto("mixed/c.JPG", Qt::blue);
        WritePhoto("mixed/d.BMP", Qt::yellow, "BMP");
        WritePhoto("mixed/B2.jpg", Qt::cyan);
        // None of the following may appear in a list: a hidden file, a folder named like a
        // photograph, a text file, an undecodable JPEG, and a dangling symbolic link.
        WritePhoto("mixed/.hidden.jpg", Qt::red);
        QDir().mkpath(PathOf("mixed/sub.jpg"));
        WriteFile("mixed/notes.txt", "text");
        WriteFile("mixed/broken.jpg", "not a jpeg");              // listed by the scan, no thumbnail
        symlink("nowhere.jpg", QFile::encodeName(PathOf("mixed/dangling.jpg")).constData()); // cannot be opened
        // A FIFO must not be opened: opening it for reading would block while no writer exists.
        mkfifo(QFile::encodeName(PathOf("mixed/pipe.jpg")).constData(), 0600);             // never opened
        return PathOf("mixed");
    }

    // The display texts of a list view's items, compared against the page's ListNames to check
    // item k shows name k.
    QStringList ItemTexts(QListView* list) const
    {
        QStringList texts;
        for (int i = 0; i < Count(list); ++i)
            texts << list->model()->index(i, 0).data().toString();
        return texts;
    }
};

} // namespace

// SplitExtensionList splits on ',', ';' or '#' and drops empty pieces, so ",," gives an empty
// list.
TEST(SplitExtensionListTest, AnyOfTheThreeSeparatorsAndNoEmptyPieces)
{
    EXPECT_EQ(SplitExtensionList("jpg,bmp"), (QStringList{"jpg", "bmp"}));
    EXPECT_EQ(SplitExtensionList(";jpg##bmp;,ksn"), (QStringList{"jpg", "bmp", "ksn"}));
    EXPECT_TRUE(SplitExtensionList(",,").isEmpty());
}

TEST_F(ImageSelectScanTest, PhotoOrderFollowsTheChosenFileType)
{
    const QString folder = MixedPhotoFolder();
    // Expected JPEG order is by name ignoring case, so B2.jpg falls between a.jpg and c.JPG.
    const QStringList jpegs{"a.jpg", "B2.jpg", "c.JPG"}; // name order ignoring case
    const QStringList bmps{"b.bmp", "d.BMP"};
    struct Case {
        const char* how;
        int filterIndex; // -1: Refresh
        QStringList expect;
    } cases[] = {
        {"Browse, all image files", 0, jpegs + bmps},
        {"Browse, JPEG files", 1, jpegs},
        {"Browse, BMP files", 2, bmps},
        {"Browse, all files", 3, jpegs + bmps},
        {"Refresh", -1, bmps + jpegs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each scan appends one thumbnail per listed name, so the first list item's image index
        // equals the count before the scan.
        const int imagesBefore = Page->Rows().InspectionImageCount();
        if (c.filterIndex >= 0) {
            // The dialog answers with a file inside the folder; the page scans that file's folder
            // with the chosen file type.
            AnswerFileDialog(folder + "/a.jpg", c.filterIndex);
            Press("browsePhotosButton");
        } else {
            Press("refreshPhotosButton");
        }
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(Page->Rows().ListFolder(FolderKind::Photos), folder);
        EXPECT_EQ(Control<QLineEdit>("photoFolderEdit")->text(), folder);
        EXPECT_EQ(Page->Rows().ListNames(FolderKind::Photos), c.expect);
        EXPECT_EQ(ItemTexts(PhotoList()), c.expect) << "item k belongs to name k";
        EXPECT_EQ(Page->Rows().InspectionImageCount(), imagesBefore + c.expect.size()) << "every rescan appends copies";
        EXPECT_EQ(Page->Rows().ListItemImage(FolderKind::Photos, 0), imagesBefore);
        EXPECT_EQ(CurrentRow(PhotoList()), 0);
        EXPECT_EQ(Page->Rows().CurrentPhoto(), 0) << "the item shown selected is the chosen one";
        EXPECT_TRUE(PhotoPreview()->IsCleared());
    }
    // The file dialog offers four filters, one for each filter index used above, and a default
    // suffix of jpg.
    ASSERT_FALSE(FileRequests.empty());
    EXPECT_EQ(FileRequests.back().DefaultSuffix, "jpg");
    EXPECT_EQ(FileRequests.back().Filters.size(), 4);
    // The upper-case BMP went through the picture decoder and still got its colour.
    const QImage d = Page->Rows().InspectionImage(Page->Rows().ListItemImage(FolderKind::Photos, 1));
    EXPECT_TRUE(Near(d.pixelColor(50, 40), Qt::yellow));
}

TEST_F(ImageSelectScanTest, RescanningKeepsWhatTheRowsShow)
{
    // The upper-case .KSN suffix is listed too.
    const QString snaps = MakeSnapshotFolder("snaps", {"x.ksn", "y.KSN"});
    AnswerFileDialog(snaps + "/x.ksn", 0);
    Press("browseSnapshotsButton");
    EXPECT_EQ(Page->Rows().ListNames(FolderKind::Snapshots), (QStringList{"x.ksn", "y.KSN"}));
    EXPECT_EQ(Page->Rows().CurrentSnapshot(), 0) << "the item shown selected is the current one";
    EXPECT_EQ(CurrentRow(SnapshotList()), 0);
    EXPECT_TRUE(SnapshotPreview()->IsCleared());
    // Two rows are added, taking the first scan's thumbnails at indices 0 and 1.
    Press("addAllSnapshotsButton");
    const QImage rowImage = Page->Rows().InspectionImage(Page->Rows().RowImageIndex(1, 0));

    // The snapshot of the second row changes on disk; a rescan gives the list a new thumbnail
    // but the row keeps its own copy.
    WriteSnapshot("snaps/y.KSN", 4, 3);
    // Rescanning appends two new thumbnails, indices 2 and 3. Row 1 keeps index 1 and its old
    // picture, while list item 1 points at the newly rendered y.KSN with three cursors.
    Press("refreshSnapshotsButton");
    EXPECT_EQ(Page->Rows().InspectionImageCount(), 4);
    EXPECT_EQ(Page->Rows().RowImageIndex(1, 0), 1);
    EXPECT_EQ(Page->Rows().InspectionImage(1), rowImage);
    EXPECT_NE(Page->Rows().InspectionImage(Page->Rows().ListItemImage(FolderKind::Snapshots, 1)), rowImage);
}

// A .ksn file that yields no thumbnail is left out of both the names and the list items. This
// keeps list item k and name k aligned.
TEST_F(ImageSelectScanTest, FilesWithoutThumbnailAreDroppedFromTheNames)
{
    MakeSnapshotFolder("snaps", {"a.ksn", "c.ksn"});
    WriteFile("snaps/b.ksn", "not a snapshot");
    RefreshSnapshotsIn(PathOf("snaps"));
    EXPECT_EQ(Page->Rows().ListNames(FolderKind::Snapshots), (QStringList{"a.ksn", "c.ksn"}));
    EXPECT_EQ(ItemTexts(SnapshotList()), (QStringList{"a.ksn", "c.ksn"}));
    ClickItem(SnapshotList(), 1);
    // Adding list item 1 must give c.ksn, not the dropped b.ksn.
    Press("addSnapshotButton");
    EXPECT_EQ(Page->GetSelectionRecord(0)->SnapshotPath, PathOf("snaps") + "/c.ksn");
}

TEST_F(ImageSelectScanTest, FailedScansShowTheirMessageAndKeepTheList)
{
    const QString good = MakeSnapshotFolder("good", {"s.ksn"});
    MakePhotoFolder("photos", {"p.jpg"});
    // The folder holds only a text file; the folder named missing is never created, and underFile
    // is a path below a regular file.
    const QString empty = PathOf("empty");
    QDir().mkpath(empty);
    WriteFile("empty/readme.txt", "x");
    const QString missing = PathOf("missing");
    const QString underFile = WriteFile("plainfile", "x") + "/sub";

    // A failed Refresh puts the previous folder back in the edit. A failed Browse leaves the
    // chosen folder there. The lists and thumbnails stay as they were in every case.
    struct Case {
        const char* how;
        bool snapshots;
        bool browse;
        QString folder;       // typed in, or the folder of the file the dialog answers with
        QString message;
        int icon;
        QString editAfter;    // "" = the folder before the scan
    } cases[] = {
        {"Refresh of an empty snapshot folder", true, false, "", "Invalid snapshot folder", 48, ""},
        {"Refresh of an empty image folder", false, false, "", "Invalid image folder", 48, ""},
        {"Refresh without snapshots", true, false, empty, "KSN snapshot files not found in this folder.", 48, ""},
        {"Refresh of a missing folder", true, false, missing, "KSN snapshot files not found in this folder.", 48, ""},
        {"Refresh under a regular file", false, false, underFile, "Image files not found in this folder.", 48, ""},
        {"Browse without snapshots", true, true, empty, "KSN snapshot files not found in this folder.", 48, empty},
        {"Browse without photographs", false, true, empty, "Image files not found in this folder.", 48, empty},
    };
    // Each case starts from one snapshot and one photograph listed and no pending messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        RefreshSnapshotsIn(good);
        RefreshPhotosIn(PathOf("photos"));
        TakeMessages();
        const int images = Page->Rows().InspectionImageCount();
        QLineEdit* edit = Control<QLineEdit>(c.snapshots ? "snapshotFolderEdit" : "photoFolderEdit");
        const QString before = edit->text();
        if (c.browse) {
            // Only the folder of the answered file matters; the file itself need not exist.
            AnswerFileDialog(c.folder + "/chosen.file", 0);
            Press(c.snapshots ? "browseSnapshotsButton" : "browsePhotosButton");
        } else {
            edit->setText(c.folder);
            Press(c.snapshots ? "refreshSnapshotsButton" : "refreshPhotosButton");
        }
        const auto messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, c.message);
        EXPECT_EQ(messages[0].Icon, c.icon);
        EXPECT_EQ(edit->text(), c.editAfter.isEmpty() ? before : c.editAfter);
        EXPECT_EQ(Count(SnapshotList()), 1) << "the lists keep their items";
        EXPECT_EQ(Count(PhotoList()), 1);
        EXPECT_EQ(Page->Rows().ListNames(FolderKind::Snapshots), QStringList{"s.ksn"});
        EXPECT_EQ(Page->Rows().InspectionImageCount(), images);
    }
}

// A lister that opens the folder and returns a file, but also reports an error, must have its
// error text shown. The list keeps its previous item.
TEST_F(ImageSelectScanTest, AnErrorWhileListingShowsTheSystemText)
{
    const QString good = MakeSnapshotFolder("good", {"s.ksn"});
    RefreshSnapshotsIn(good);
    SetFolderListerForTests([](const QString&) {
        FolderListing listing;
        listing.Opened = true;
        listing.Files = {"s.ksn"};
        // The expected text is built the same way as the listing's error, so the check does not
        // depend on the platform's wording.
        listing.Error = QString::fromStdString(std::make_error_code(std::errc::io_error).message());
        return listing;
    });
    RefreshSnapshotsIn(good);
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, QString::fromStdString(std::make_error_code(std::errc::io_error).message()));
    EXPECT_EQ(messages[0].Icon, 16);
    EXPECT_EQ(Count(SnapshotList()), 1);
}

// Scanning four snapshots with the dialog shown at once, then cancelling after two, must leave the
// earlier list, thumbnails and folder untouched.
TEST_F(ImageSelectScanTest, ProgressDialogIsModalGuardsThePageAndCancelKeepsTheList)
{
    const QString first = MakeSnapshotFolder("first", {"a.ksn"});
    const QString second = MakeSnapshotFolder("second", {"b1.ksn", "b2.ksn", "b3.ksn", "b4.ksn"});
    RefreshSnapshotsIn(first);
    const int images = Page->Rows().InspectionImageCount();

    BusyProgress::SetShowDelayForTests(0);
    bool sawDialog = false;
    // While the dialog is open, the page reports busy, and both Add All and ClearAll must be
    // ignored. The checks after the scan show no row added and the old list and thumbnails kept.
    BusyProgress::SetObserverForTests([&](QProgressDialog& dialog, int done) {
        sawDialog = sawDialog || (dialog.isVisible() && dialog.windowModality() == Qt::WindowModal);
        EXPECT_TRUE(Page->IsBusy());
        // A click that reaches the page meanwhile must not change the rows.
        Control<QPushButton>("addAllSnapshotsButton")->click();
        Page->ClearAll();
        if (done == 2)
            dialog.cancel();
    });
    RefreshSnapshotsIn(second);
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(Page->IsBusy());
    EXPECT_EQ(Page->GetInspectionCount(), 0);
    EXPECT_EQ(Page->Rows().ListNames(FolderKind::Snapshots), QStringList{"a.ksn"});
    EXPECT_EQ(ItemTexts(SnapshotList()), QStringList{"a.ksn"});
    EXPECT_EQ(Page->Rows().InspectionImageCount(), images);
    // Cancelling puts the previous folder back in the edit and shows no message.
    EXPECT_EQ(Control<QLineEdit>("snapshotFolderEdit")->text(), first);
    EXPECT_TRUE(TakeMessages().empty());

    // With the observer removed, the same scan completes and lists all four snapshots.
    BusyProgress::SetObserverForTests({});
    RefreshSnapshotsIn(second);
    EXPECT_EQ(Count(SnapshotList()), 4);
}
