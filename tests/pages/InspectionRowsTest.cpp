// The inspection rows without a window: which row each button acts on, the details records kept
// in step with the rows, what is chosen afterwards and what the previews are asked to show.
#include "pages/models/InspectionRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

using namespace orvalen;

// Makes gtest print QStrings as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Marks a preview that was cleared, as opposed to an empty string, which means no request was made
// since the test last reset it.
constexpr const char* kPlain = "plain";

class InspectionRowsTest : public ::testing::Test {
protected:
    // Attaches a fatal QAbstractItemModelTester to the rows model and both folder list models. Qt
    // then checks the model contract on every change the tests make.
    void SetUp() override
    {
        // Qt's own checks of the model contract run on every change the tests make.
        for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&Rows), static_cast<QAbstractItemModel*>(Rows.FolderList(FolderKind::Snapshots)),
                                          static_cast<QAbstractItemModel*>(Rows.FolderList(FolderKind::Photos))})
            Testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        // Each preview signal records what the frames were last asked to show, so tests can tell a
        // new request from none.
        QObject::connect(&Rows, &InspectionRows::snapshotPreviewRequested, [this](const QString& p) { SnapshotShown = p; });
        QObject::connect(&Rows, &InspectionRows::photoPreviewRequested, [this](const QString& p) { PhotoShown = p; });
        QObject::connect(&Rows, &InspectionRows::photoPreviewCleared, [this] { PhotoShown = kPlain; });
        QObject::connect(&Rows, &InspectionRows::previewsCleared, [this] { SnapshotShown = PhotoShown = kPlain; });
    }

    // Folder lists of s0.ksn .. and p0.jpg .., each thumbnail a distinct colour.
    void ListFolders(int snapshots, int photos)
    {
        // Snapshot k is named sk.ksn with colour (10, 20k, 0), and photograph k is pk.jpg with
        // colour (200, 20k, 0). For example, photograph 1 is (200, 20, 0).
        for (FolderKind kind : {FolderKind::Snapshots, FolderKind::Photos}) {
            const bool snaps = kind == FolderKind::Snapshots;
            QStringList names;
            std::vector<QImage> thumbnails;
            for (int k = 0; k < (snaps ? snapshots : photos); ++k) {
                names << QString(snaps ? "s%1.ksn" : "p%1.jpg").arg(k);
                thumbnails.emplace_back(4, 3, QImage::Format_RGB32);
                thumbnails.back().fill(QColor(snaps ? 10 : 200, 20 * k, 0));
            }
            Rows.SetFolderList(kind, snaps ? "/day1" : "/photos", names, thumbnails);
        }
    }
    static QString Snap(int k) { return QString("/day1/s%1.ksn").arg(k); }
    static QString Photo(int k) { return QString("/photos/p%1.jpg").arg(k); }
    static QString Old() { return QString("/old/x.jpg"); }

    // One row per character of pattern ('P' has a photograph, '-' none), snapshot k on row k,
    // none selected. fromTop: what the next "<< Add All" does.
    void MakeRows(const char* pattern, bool fromTop = true, int photos = 5)
    {
        // Builds rows from a pattern: one snapshot per character, added in one Add All so row k
        // holds snapshot k.
        Rows.RemoveAllRows();
        ListFolders(int(strlen(pattern)), photos);
        Rows.AddAllSnapshots();
        // One AddPhoto turns the next Add All off the top. The rows' photographs are then set from
        // the pattern anyway.
        if (!fromTop)
            Rows.AddPhoto();
        for (int r = 0; r < Rows.GetInspectionCount(); ++r)
            Rows.SetRowPhoto(r, pattern[r] == 'P' ? Old() : QString(), pattern[r] == 'P' ? 99 : -1);
        // Leaves no row selected and empties both preview records, so each case sees only the
        // signals of the action it tests.
        Rows.ChooseRow(-1);
        ASSERT_EQ(Rows.NextAddAllFromTop(), fromTop);
        SnapshotShown.clear();
        PhotoShown.clear();
    }
    // The rows' photographs: '-' none, 'P' the old one, k photograph k.
    std::string PhotoPattern() const
    {
        // Encodes each row's photograph: '-' none, 'P' the old path, a digit for photograph k, '?'
        // anything else. For example, rows with photographs 0, none and 2 give "0-2".
        std::string pattern;
        for (int r = 0; r < Rows.GetInspectionCount(); ++r) {
            const QString path = Rows.GetSelectionRecord(r)->PhotoPath;
            char c = path.isEmpty() ? '-' : path == Old() ? 'P' : '?';
            for (int k = 0; k < 10; ++k)
                if (path == Photo(k))
                    c = char('0' + k);
            pattern += c;
        }
        return pattern;
    }
    // Each record names the row it was made for, to follow them through removals.
    void NameRecords()
    {
        // Names record r as "rr" so removals show which records survived.
        for (int r = 0; r < Rows.Records().GetInspectionRecordCount(); ++r)
            Rows.Records().GetInspectionRecord(r)->Name = QString("r%1").arg(r);
    }
    QStringList RecordNames() const
    {
        QStringList names;
        for (int r = 0; r < Rows.Records().GetInspectionRecordCount(); ++r)
            names << Rows.Records().GetInspectionRecord(r)->Name;
        return names;
    }
    QStringList RowSnapshots() const
    {
        QStringList paths;
        for (int r = 0; r < Rows.GetInspectionCount(); ++r)
            paths << Rows.GetSelectionRecord(r)->SnapshotPath;
        return paths;
    }

    // The testers are declared after Rows, so they are destroyed first, while the models they
    // watch still exist.
    InspectionRows Rows;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> Testers;
    // Empty until a request arrives after a reset; kPlain after a clear signal.
    QString SnapshotShown; // last snapshot the preview was asked to show; "plain" when cleared
    QString PhotoShown;
};

} // namespace

TEST_F(InspectionRowsTest, AddSnapshotAddsTheChosenSnapshotWithARecordEachTime)
{
    // A new list starts with its first item chosen; choosing -1 makes AddSnapshot fail and add
    // nothing.
    ListFolders(3, 0);
    EXPECT_EQ(Rows.CurrentSnapshot(), 0) << "a new list starts with its first item chosen";
    Rows.ChooseSnapshot(-1);
    EXPECT_FALSE(Rows.AddSnapshot()) << "nothing chosen";
    EXPECT_EQ(Rows.GetInspectionCount(), 0);

    Rows.ChooseSnapshot(1);
    EXPECT_EQ(SnapshotShown, Snap(1));
    EXPECT_TRUE(Rows.PreviewFromSnapshotList());
    std::vector<std::pair<int, int>> inserted;
    // Records must already exist when rowsInserted is emitted, so views and the details page never
    // see a row without its record.
    QObject::connect(&Rows, &InspectionRows::rowsInserted, [&](const QModelIndex&, int first, int last) {
        EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), Rows.GetInspectionCount()) << "records arrive with the rows";
        inserted.emplace_back(first, last);
    });
    // The same snapshot can be added twice; each row gets its own default record.
    EXPECT_TRUE(Rows.AddSnapshot());
    EXPECT_TRUE(Rows.AddSnapshot());
    EXPECT_EQ(RowSnapshots(), (QStringList{Snap(1), Snap(1)}));
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 2);
    EXPECT_EQ(*Rows.Records().GetInspectionRecord(1), InspectionRecord());
    // A new row uses the same thumbnail index as the list item it came from.
    EXPECT_EQ(Rows.RowImageIndex(1, 0), Rows.ListItemImage(FolderKind::Snapshots, 1));
    EXPECT_EQ(Rows.RowImageIndex(1, 1), -1);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(PhotoShown, kPlain) << "the new row has no photograph";
    EXPECT_EQ(Rows.CurrentRow(), -1) << "adding selects no row";

    // Each Add All appends the whole list in a single insertion: 2 + 3 + 3 = 8 rows, the last
    // batch being rows 5 to 7.
    EXPECT_TRUE(Rows.AddAllSnapshots());
    EXPECT_TRUE(Rows.AddAllSnapshots());
    EXPECT_EQ(Rows.GetInspectionCount(), 8);
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 8);
    EXPECT_EQ(inserted.back(), std::make_pair(5, 7));
    EXPECT_EQ(RowSnapshots().mid(2), (QStringList{Snap(0), Snap(1), Snap(2), Snap(0), Snap(1), Snap(2)}));
}

TEST_F(InspectionRowsTest, AddPhotoChoosesItsRowAndTheSelectionFollows)
{
    // Without a selected row, the photograph goes to the first row of the trailing run of rows
    // without one, or to row 0 if the last row has one. The row after the filled one is then
    // selected and shown. With "PP-", the last row is filled, nothing is selected and the frames
    // stay unchanged.
    struct Case {
        const char* name;
        const char* photos; // per row: 'P' has a photograph, '-' has none
        int selected;       // row shown selected before; -1 none
        int photo;          // photograph chosen; -1 none
        const char* expect; // photographs afterwards
        int expectCurrent;  // row selected afterwards
        int expectPreview;  // row the frames show; -1: unchanged
    } cases[] = {
        {"fills the first row of the trailing run", "P--", -1, 2, "P2-", 2, 2},
        {"every row has one: replaces row 0", "PPP", -1, 2, "2PP", 1, 1},
        {"a gap before the last photograph does not count", "-P-P", -1, 2, "2P-P", 1, 1},
        {"the selected row is replaced", "PPP", 2, 2, "PP2", 2, 2},
        {"the selected row gets one", "---", 1, 2, "-2-", 2, 2},
        {"none chosen: the first photograph", "---", -1, -1, "0--", 1, 1},
        // After "Add All >>" no row is selected: row 0 gets it and row 1 is both selected and shown.
        {"fresh rows: the next row is selected and shown", "---", -1, 3, "3--", 1, 1},
        {"the last row filled with none selected", "PP-", -1, 1, "PP1", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRows(c.photos);
        Rows.ChooseRow(c.selected);
        // Choosing -1 leaves AddPhoto to use photograph 0.
        Rows.ChoosePhoto(c.photo);
        SnapshotShown.clear();
        PhotoShown.clear();

        EXPECT_TRUE(Rows.AddPhoto());
        EXPECT_EQ(PhotoPattern(), c.expect);
        EXPECT_EQ(Rows.CurrentPhoto(), c.photo < 0 ? 0 : c.photo);
        EXPECT_EQ(Rows.CurrentRow(), c.expectCurrent);
        // An empty SnapshotShown means the snapshot frame was not asked to change.
        EXPECT_EQ(SnapshotShown, c.expectPreview < 0 ? QString() : Snap(c.expectPreview));
        EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), int(strlen(c.photos))) << "photographs never touch the records";
        // After any AddPhoto, the next Add All continues instead of starting at the top.
        EXPECT_FALSE(Rows.NextAddAllFromTop());
    }

    MakeRows("");
    // With no rows, AddPhoto adds nothing and returns false.
    EXPECT_FALSE(Rows.AddPhoto()) << "no rows: no photograph is added";
}

TEST_F(InspectionRowsTest, AddAllPhotosStartsAtTheTopThenContinues)
{
    struct Case {
        const char* name;
        const char* photos;
        bool fromTop;
        int listed;         // photographs in the list
        const char* expect;
        int expectCurrent;  // row selected and shown afterwards; -1: nothing happened
    } cases[] = {
        {"from the top: overwrites, surplus photographs ignored", "P-P", true, 5, "012", 2},
        {"from the top with fewer photographs", "P---", true, 2, "01--", 2},
        {"later: continues after the last row that has one", "01-P-", false, 5, "01-P0", 4},
        {"later: nothing when the last row has one", "0-P", false, 5, "0-P", -1},
        {"no rows", "", true, 5, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeRows only knows 'P' and '-', so digit rows are set to photograph k afterwards.
        std::string pattern = c.photos;
        for (char& ch : pattern)
            ch = ch == '-' ? '-' : 'P';
        MakeRows(pattern.c_str(), c.fromTop, c.listed);
        for (int r = 0; c.photos[r]; ++r)
            if (c.photos[r] >= '0' && c.photos[r] <= '9')
                Rows.SetRowPhoto(r, Photo(c.photos[r] - '0'), 0);

        // AddAllPhotos returns true only when it filled at least one row.
        EXPECT_EQ(Rows.AddAllPhotos(), c.expectCurrent >= 0);
        EXPECT_EQ(PhotoPattern(), c.expect);
        EXPECT_EQ(Rows.CurrentRow(), c.expectCurrent);
        EXPECT_EQ(SnapshotShown, c.expectCurrent < 0 ? QString() : Snap(c.expectCurrent));
        if (*c.photos)
            EXPECT_FALSE(Rows.NextAddAllFromTop());
    }
}

TEST_F(InspectionRowsTest, RemovingPhotographsAndTheNextFillFromTheTop)
{
    // Three photographs fill three rows from the top, giving "012".
    MakeRows("---", true, 3);
    Rows.AddAllPhotos();
    Rows.ChooseRow(1);
    EXPECT_EQ(PhotoShown, Photo(1));
    // RemovePhoto clears the selected row's photograph and image index, keeps the row, and clears
    // the photo frame.
    EXPECT_TRUE(Rows.RemovePhoto());
    EXPECT_EQ(PhotoPattern(), "0-2");
    EXPECT_EQ(Rows.RowImageIndex(1, 1), -1);
    EXPECT_EQ(Rows.GetSelectionRecord(1)->SnapshotPath, Snap(1)) << "the row stays";
    EXPECT_EQ(PhotoShown, kPlain);

    Rows.ChooseRow(-1);
    EXPECT_FALSE(Rows.RemovePhoto()) << "no row selected";
    EXPECT_EQ(PhotoPattern(), "0-2");

    // RemoveAllPhotos selects and shows row 0, makes the next Add All start at the top, and leaves
    // the records alone.
    Rows.RemoveAllPhotos();
    EXPECT_EQ(PhotoPattern(), "---");
    EXPECT_EQ(Rows.CurrentRow(), 0);
    EXPECT_EQ(SnapshotShown, Snap(0));
    EXPECT_TRUE(Rows.NextAddAllFromTop());
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 3);
}

TEST_F(InspectionRowsTest, RemoveRowTakesItsRecordAlong)
{
    struct Case {
        const char* name;
        int selected;
        QStringList expectRecords;
        int expectCurrent;
        int expectPreview; // snapshot of the row shown; -1 unchanged
    } cases[] = {
        {"none selected: nothing", -1, {"r0", "r1", "r2"}, -1, -1},
        {"the next row moves into place, selected and shown", 1, {"r0", "r2"}, 1, 2},
        {"the last row: nothing moves in, the frames keep what they show", 2, {"r0", "r1"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRows("---");
        NameRecords();
        Rows.ChooseRow(c.selected);
        SnapshotShown.clear();
        EXPECT_EQ(Rows.RemoveRow(), c.selected >= 0);
        EXPECT_EQ(RecordNames(), c.expectRecords);
        EXPECT_EQ(Rows.GetInspectionCount(), c.expectRecords.size());
        EXPECT_EQ(Rows.CurrentRow(), c.expectCurrent);
        EXPECT_EQ(SnapshotShown, c.expectPreview < 0 ? QString() : Snap(c.expectPreview));
    }
    MakeRows("---");
    Rows.ChooseRow(1);
    Rows.RemoveRow();
    EXPECT_EQ(RowSnapshots(), (QStringList{Snap(0), Snap(2)}));
    // The row that moved up keeps snapshot 2's thumbnail.
    EXPECT_EQ(Rows.RowImageIndex(1, 0), Rows.ListItemImage(FolderKind::Snapshots, 2)) << "the moved row keeps its thumbnail";
}

TEST_F(InspectionRowsTest, RemoveAllRowsAndClearAllLeaveNoStaleRow)
{
    // Starting with Add All set to continue shows that RemoveAllRows resets it to the top.
    MakeRows("---", false);
    Rows.ChooseSnapshot(2);
    Rows.ChoosePhoto(1);
    Rows.ChooseRow(2);
    // Rows, records, selection and both previews are cleared, but the folder lists keep their
    // chosen items, so AddSnapshot adds snapshot 2.
    Rows.RemoveAllRows();
    EXPECT_EQ(Rows.GetInspectionCount(), 0);
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 0);
    EXPECT_EQ(Rows.CurrentRow(), -1);
    EXPECT_EQ(SnapshotShown, kPlain);
    EXPECT_EQ(PhotoShown, kPlain);
    EXPECT_TRUE(Rows.NextAddAllFromTop());
    // The folder lists keep showing their selected items: they stay the choice.
    EXPECT_EQ(Rows.CurrentSnapshot(), 2);
    EXPECT_EQ(Rows.CurrentPhoto(), 1);
    EXPECT_TRUE(Rows.AddSnapshot());
    EXPECT_EQ(RowSnapshots(), QStringList{Snap(2)});

    // A reset leaves nothing chosen: no stale row for the next rows.
    Rows.ChooseRow(0);
    // ClearAll also empties both lists and every thumbnail and unchooses everything. AddSnapshot
    // then fails, and an out-of-range list path gives an empty string.
    Rows.ClearAll();
    EXPECT_EQ(Rows.CurrentRow(), -1);
    EXPECT_EQ(Rows.CurrentSnapshot(), -1);
    EXPECT_EQ(Rows.CurrentPhoto(), -1);
    EXPECT_EQ(Rows.ListCount(FolderKind::Snapshots), 0);
    EXPECT_EQ(Rows.InspectionImageCount(), 0);
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 0) << "the records go with the rows";
    EXPECT_FALSE(Rows.AddSnapshot());
    EXPECT_EQ(Rows.ListItemPath(FolderKind::Snapshots, 0), QString());
}

TEST_F(InspectionRowsTest, RescanningKeepsTheRowsThumbnailsAndPaths)
{
    ListFolders(2, 1);
    Rows.AddAllSnapshots();
    const int images = Rows.InspectionImageCount();
    const QImage rowImage = Rows.InspectionImage(Rows.RowImageIndex(1, 0));
    QImage other(4, 3, QImage::Format_RGB32);
    other.fill(Qt::white);
    // Rescanning the snapshots from another folder appends one thumbnail. Rows keep their pictures
    // and paths, and the photo list keeps its folder.
    Rows.SetFolderList(FolderKind::Snapshots, "/day2", {"s1.ksn"}, {other});
    EXPECT_EQ(Rows.InspectionImageCount(), images + 1) << "every scan appends its own copies";
    EXPECT_EQ(Rows.InspectionImage(Rows.RowImageIndex(1, 0)), rowImage);
    EXPECT_EQ(Rows.GetSelectionRecord(1)->SnapshotPath, Snap(1));
    EXPECT_EQ(Rows.ListItemPath(FolderKind::Snapshots, 0), "/day2/s1.ksn");
    EXPECT_EQ(Rows.ListItemPath(FolderKind::Photos, 0), Photo(0)) << "the other list keeps its own folder";
}

TEST_F(InspectionRowsTest, TheViewsSeeNamesThumbnailsAndEveryChange)
{
    ListFolders(2, 2);
    // Column titles set here are what the horizontal header reports.
    Rows.SetColumnTitles("Snapshot", "Photo");
    EXPECT_EQ(Rows.headerData(InspectionRows::PhotoColumn, Qt::Horizontal).toString(), "Photo");
    const QAbstractItemModel& photos = *Rows.FolderList(FolderKind::Photos);
    ASSERT_EQ(photos.rowCount(), 2);
    EXPECT_EQ(photos.index(1, 0).data().toString(), "p1.jpg");
    // List items carry their thumbnail as a QImage in the decoration role.
    EXPECT_EQ(photos.index(1, 0).data(Qt::DecorationRole).value<QImage>().pixelColor(0, 0), QColor(200, 20, 0));

    Rows.AddAllSnapshots();
    ASSERT_EQ(Rows.rowCount(), 2);
    ASSERT_EQ(Rows.columnCount(), 2);
    const QModelIndex snapshot = Rows.index(1, InspectionRows::SnapshotColumn);
    const QModelIndex photo = Rows.index(0, InspectionRows::PhotoColumn);
    EXPECT_EQ(snapshot.data().toString(), "s1.ksn");
    // A snapshot cell shows the file name, gives the full path as its tooltip, and has the list
    // thumbnail as its decoration.
    EXPECT_EQ(snapshot.data(Qt::ToolTipRole).toString(), Snap(1));
    EXPECT_EQ(snapshot.data(Qt::DecorationRole).value<QImage>().pixelColor(0, 0), QColor(10, 20, 0));
    // A row without a photograph gives invalid data for that cell in every role.
    EXPECT_FALSE(photo.data().isValid()) << "no photograph yet";
    EXPECT_FALSE(photo.data(Qt::DecorationRole).isValid());

    // Adding a photograph to the selected row emits exactly one dataChanged, covering only that
    // row's photo cell.
    QSignalSpy changed(&Rows, &InspectionRows::dataChanged);
    Rows.ChooseRow(0);
    ASSERT_TRUE(Rows.AddPhoto());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), photo);
    EXPECT_EQ(changed[0][1].toModelIndex(), photo);
    EXPECT_EQ(photo.data().toString(), "p0.jpg");
    EXPECT_EQ(photo.data(Qt::DecorationRole).value<QImage>().pixelColor(0, 0), QColor(200, 0, 0));

    // Rescanning the photographs leaves what the rows show alone.
    ListFolders(2, 1);
    // Rescanning to a single photograph leaves the row's photograph thumbnail as it was.
    EXPECT_EQ(photo.data(Qt::DecorationRole).value<QImage>().pixelColor(0, 0), QColor(200, 0, 0));
    EXPECT_EQ(photos.rowCount(), 1);

    // Rows and their records go together, also when everything is cleared.
    Rows.ClearAll();
    EXPECT_EQ(Rows.rowCount(), 0);
    EXPECT_EQ(Rows.Records().GetInspectionRecordCount(), 0);
    EXPECT_EQ(photos.rowCount(), 0);
    EXPECT_EQ(Rows.FolderList(FolderKind::Snapshots)->rowCount(), 0);
}
