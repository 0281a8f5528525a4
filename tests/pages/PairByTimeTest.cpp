// "Pair by Time" on the image selection page: photographs go to the rows by the rule of
// krptool new --pair time, whatever order the photo list shows them in.
#include "ImageSelectPageFixture.h"

#include "core/ExifPhotos.h"
#include "core/PhotoFiles.h"

using namespace orvalen;

namespace {

class PairByTimeTest : public ImageSelectPageTest {
protected:
    void Snapshot(const QString& name, int day, int hour, int minute, int second)
    {
        test::KsnWriter ksn;
        ksn.Year = 2025;
        ksn.Month = 6;
        ksn.Day = std::uint8_t(day);
        ksn.Hour = std::uint8_t(hour);
        ksn.Minute = std::uint8_t(minute);
        ksn.Second = std::uint8_t(second);
        QDir().mkpath(PathOf("snaps"));
        ASSERT_TRUE(ksn.WriteFile(QFile::encodeName(PathOf("snaps/" + name)).toStdString()));
    }
    // A JPEG taken at dateTime ("YYYY:MM:DD HH:MM:SS"), in its own colour.
    void TimedPhoto(const QString& name, const char* dateTime, QColor colour)
    {
        const QByteArray jpeg = test::EncodePicture(test::HalvesPicture(64, 48, colour, colour), "JPEG");
        WriteFile("photos/" + name, test::WithExifDateTimeOriginal(jpeg, dateTime));
    }
    // A survey whose photo folder mixes BMP files (no capture time) with JPEGs, listed so that
    // pairing in list order gives every snapshot another spot's photograph.
    void MakeSurvey()
    {
        Snapshot("a.ksn", 1, 10, 0, 0);
        Snapshot("b.ksn", 1, 10, 5, 0);
        Snapshot("c.ksn", 1, 10, 10, 0);
        Snapshot("d.ksn", 1, 11, 0, 0);
        WriteFile("photos/1.bmp", test::HalvesBmp(64, 48));
        TimedPhoto("2.jpg", "2025:06:01 10:05:20", Qt::green);  // b, 20 s after
        TimedPhoto("3.jpg", "2025:06:01 09:59:50", Qt::yellow); // a, 10 s before
        TimedPhoto("4.jpg", "2025:06:01 10:12:30", Qt::cyan);   // 150 s after c: too far
        TimedPhoto("5.jpg", "2025:06:01 10:12:00", Qt::magenta); // c, exactly the largest gap
        RefreshSnapshotsIn(PathOf("snaps"));
        RefreshPhotosIn(PathOf("photos"));
        ASSERT_EQ(Count(SnapshotList()), 4);
        ASSERT_EQ(Count(PhotoList()), 5);
        ASSERT_TRUE(TakeMessages().empty());
    }
    QString Photo(const char* name) const { return PathOf(QStringLiteral("photos/") + name); }
};

} // namespace

TEST_F(PairByTimeTest, GivesEachRowThePhotographTakenNearestItsSnapshot)
{
    auto* button = Control<QPushButton>("pairByTimeButton");
    EXPECT_EQ(button->text(), "Pair by Time");
    EXPECT_TRUE(button->toolTip().contains("at most 120 seconds apart")) << button->toolTip().toStdString();
    MakeSurvey();
    Press("pairByTimeButton"); // no rows yet: nothing to do, nothing said
    EXPECT_TRUE(TakeMessages().empty());

    Press("addAllSnapshotsButton");
    Press("addAllPhotosButton");
    ASSERT_NE(RowPhotos()[0], Photo("3.jpg")) << "list order pairs the wrong photographs";
    Press("pairByTimeButton");
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(RowPhotos(), (std::vector<QString>{Photo("3.jpg"), Photo("2.jpg"), Photo("5.jpg"), QString()}));
    EXPECT_EQ(Details->Records().GetInspectionRecordCount(), 4) << "the records stay with their rows";

    // The views show it: each photograph cell its file's name and the list item's thumbnail.
    QAbstractItemModel* rows = InspectionList()->model();
    const QStringList& names = Page->Rows().ListNames(FolderKind::Photos);
    for (int r = 0; r < 3; ++r) {
        const QString name = QFileInfo(RowPhotos()[std::size_t(r)]).fileName();
        EXPECT_EQ(rows->index(r, 1).data().toString(), name);
        EXPECT_EQ(rows->index(r, 1).data(Qt::DecorationRole).value<QImage>(),
                  PhotoList()->model()->index(int(names.indexOf(name)), 0).data(Qt::DecorationRole).value<QImage>());
    }
    EXPECT_FALSE(rows->index(3, 1).data(Qt::DecorationRole).isValid());
    // The first row is chosen and shown.
    EXPECT_EQ(SelectedRow(), 0);
    ASSERT_TRUE(PhotoPreview()->Shown());
    EXPECT_TRUE(Near(FrameColourAt("photoPreview"), Qt::yellow, 40));

    // "<< Add All" then fills the row left without one at the end.
    Press("addAllPhotosButton");
    EXPECT_EQ(RowPhotos()[0], Photo("3.jpg"));
    EXPECT_FALSE(RowPhotos()[3].isEmpty());
}

TEST_F(PairByTimeTest, NothingWithinTheGapLeavesTheRowsAndSaysWhy)
{
    MakeSurvey();
    Snapshot("next-day.ksn", 2, 10, 0, 0);
    RefreshSnapshotsIn(PathOf("snaps"));
    ClickItem(SnapshotList(), Page->Rows().ListNames(FolderKind::Snapshots).indexOf("next-day.ksn"));
    Press("addSnapshotButton");
    Press("addAllPhotosButton");
    const std::vector<QString> before = RowPhotos();
    ASSERT_FALSE(before[0].isEmpty());

    Press("pairByTimeButton");
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "No photograph of the list was taken within 120 seconds of a thermal snapshot. "
                                "The inspections were left as they were.");
    EXPECT_EQ(messages[0].Icon, IconInformation);
    EXPECT_EQ(RowPhotos(), before);
}
