// The window-free checks of a project's snapshot and photograph files, and their messages.
#include "TempDirTest.h"
#include "core/KsnWriter.h"

#include "document/ProjectFileCheck.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>

using namespace orvalen;
using orvalen::test::KsnWriter;

namespace {

// Texts as "T<id>", so the tests see exactly which texts a message joins and how.
QString FakeText(int id) { return QStringLiteral("T%1").arg(id); }

// Encodes the image into memory in the given format. A failed save fails the test but still
// returns whatever was written.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A 64 × 48 single-colour image, so any pixel of its thumbnail should show that colour.
QImage Solid(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ProjectFileCheckTest : public TempDirTest {
protected:
    // Writes the snapshot inside the temporary folder, passing the path as 8-bit file-system
    // bytes, and returns that path.
    QString WriteKsn(const QString& name, const KsnWriter& writer)
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(writer.WriteFile(QFile::encodeName(path).toStdString()));
        return path;
    }
    // A default KsnWriter is relied on as a snapshot that passes every check.
    QString ValidKsn(const QString& name) { return WriteKsn(name, KsnWriter()); }
};

} // namespace

// Codes 1, 3, 6 and 7 put the path before text 229; every other code, -1 and 9 included, puts it
// after. Text 230 ends the message on its own line.
TEST(NotFoundMessageTest, WordOrderFollowsTheLanguage)
{
    const QString path = QStringLiteral("/photos/p1.jpg");
    for (int code : {1, 3, 6, 7}) {
        EXPECT_TRUE(PathComesFirst(code));
        EXPECT_EQ(NotFoundMessage(path, FakeText, code), "/photos/p1.jpg T229\nT230") << code;
    }
    for (int code : {-1, 0, 2, 4, 5, 8, 9}) {
        EXPECT_FALSE(PathComesFirst(code));
        EXPECT_EQ(NotFoundMessage(path, FakeText, code), "T229 /photos/p1.jpg\nT230") << code;
    }
    EXPECT_EQ(AbortingLoadMessage(ids::JpegFailed, FakeText), "T233\nT230");
}

// Each case fails one check later than the one before: an empty path (228), a missing file (229
// with the path), a folder (229 plus the folder line), unreadable content (231) and no samples
// (232). Each of these shows icon 16 and no thumbnail.
TEST_F(ProjectFileCheckTest, SnapshotFailuresInTheOrderTheyAreChecked)
{
    KsnWriter noSamples;
    noSamples.SampleCount = 0;
    QDir(Dir.path()).mkdir("folder.ksn");
    const QString missing = PathOf("gone.ksn");
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {QString(), "T228\nT230"},
        {missing, "T229 " + missing + "\nT230"},
        // Not merely missing: why, on a line of its own.
        {PathOf("folder.ksn"), "T229 " + PathOf("folder.ksn") + "\nT" + QString::number(ids::IsAFolder) + "\nT230"},
        {WriteFile("junk.ksn", "not a snapshot at all"), "T231\nT230"},
        {WriteKsn("empty.ksn", noSamples), "T232\nT230"},
    };
    for (const Case& c : cases) {
        // Language code 0 puts the path after text 229.
        const FileCheckResult result = CheckSnapshotFile(c.path, FakeText, 0);
        EXPECT_FALSE(result.Ok) << c.path.toStdString();
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.Icon, 16);
        EXPECT_TRUE(result.Thumbnail.isNull());
    }
}

// Two snapshots that differ only in their cursors must give different thumbnails of the fixed
// size.
TEST_F(ProjectFileCheckTest, SnapshotThumbnailCarriesItsCursors)
{
    KsnWriter plain;
    KsnWriter marked;
    marked.AddCursorAtDisplay(40, 30);
    marked.AddCursorAtDisplay(120, 90);
    const FileCheckResult a = CheckSnapshotFile(WriteKsn("plain.ksn", plain), FakeText, 0);
    const FileCheckResult b = CheckSnapshotFile(WriteKsn("marked.ksn", marked), FakeText, 0);
    ASSERT_TRUE(a.Ok);
    ASSERT_TRUE(b.Ok);
    EXPECT_TRUE(a.Message.isEmpty());
    ASSERT_EQ(a.Thumbnail.size(), QSize(kThumbnailWidth, kThumbnailHeight));
    EXPECT_NE(a.Thumbnail, b.Thumbnail) << "the cursors must be drawn into the thumbnail";

    QImage folderThumb;
    ASSERT_TRUE(MakeSnapshotThumbnail(PathOf("marked.ksn"), folderThumb));
    EXPECT_EQ(folderThumb, b.Thumbnail) << "folder lists and project loads show the same thumbnail";
    // A missing file makes no thumbnail.
    EXPECT_FALSE(MakeSnapshotThumbnail(PathOf("gone.ksn"), folderThumb));
}

// The upper-case .BMP extension is decoded by its content, so a JPEG inside it loads. Lower-case
// .bmp is read as a bitmap file, so the same JPEG fails with text 234, while a broken JPEG gives
// 233.
TEST_F(ProjectFileCheckTest, PhotoChecksFollowTheCaseSensitiveBmpRule)
{
    const QByteArray bmp = Encode(Solid(Qt::red), "BMP");
    const QByteArray jpeg = Encode(Solid(Qt::blue), "JPEG");
    const QString missing = PathOf("gone.jpg");
    struct Case {
        QString path;
        bool ok;
        QString message;
        QColor colour;
    } cases[] = {
        {WriteFile("p.bmp", bmp), true, QString(), Qt::red},
        {WriteFile("p.BMP", bmp), true, QString(), Qt::red},   // decoded as a picture
        {WriteFile("p.jpg", jpeg), true, QString(), Qt::blue},
        {WriteFile("jpeg-inside.BMP", jpeg), true, QString(), Qt::blue},
        {WriteFile("jpeg-inside.bmp", jpeg), false, "T234\nT230", {}}, // read as a bitmap file
        {WriteFile("bad.jpg", "garbage"), false, "T233\nT230", {}},
        {missing, false, "T229 " + missing + "\nT230", {}},
    };
    for (const Case& c : cases) {
        const FileCheckResult result = CheckPhotoFile(c.path, FakeText, 2);
        EXPECT_EQ(result.Ok, c.ok) << c.path.toStdString();
        EXPECT_EQ(result.Message, c.message) << c.path.toStdString();
        if (c.ok) {
            ASSERT_EQ(result.Thumbnail.size(), QSize(kThumbnailWidth, kThumbnailHeight));
            // A point inside the thumbnail, allowing 8 per channel for JPEG loss and scaling.
            const QColor got = result.Thumbnail.pixelColor(50, 40);
            EXPECT_NEAR(got.red(), c.colour.red(), 8);
            EXPECT_NEAR(got.blue(), c.colour.blue(), 8);
        }
    }
    // An empty photograph path passes with no thumbnail, unlike an empty snapshot path, which
    // fails.
    const FileCheckResult none = CheckPhotoFile(QString(), FakeText, 0);
    EXPECT_TRUE(none.Ok);
    EXPECT_TRUE(none.Thumbnail.isNull());
}

TEST_F(ProjectFileCheckTest, ProjectCheckStopsAtTheFirstFailureSnapshotsFirst)
{
    const QString s0 = ValidKsn("s0.ksn");
    const QString photo = WriteFile("p.jpg", Encode(Solid(Qt::green), "JPEG"));
    std::vector<SelectionRecord> selections(2);
    selections[0].SnapshotPath = s0;
    selections[0].PhotoPath = PathOf("missing.jpg");
    selections[1].SnapshotPath = PathOf("missing.ksn");

    // Selection 0's photograph and selection 1's snapshot are both missing. The snapshot is the
    // one reported, because all snapshots are checked before any photograph.
    ProjectFileCheckResult result = CheckProjectFiles(selections, FakeText, 0);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Index, 1);
    EXPECT_FALSE(result.IsPhoto) << "every snapshot is checked before any photograph";
    EXPECT_EQ(result.Message, "T229 " + PathOf("missing.ksn") + "\nT230");

    // With both snapshots present, the missing photograph of selection 0 is reported, with its
    // path.
    selections[1].SnapshotPath = s0;
    result = CheckProjectFiles(selections, FakeText, 0);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Index, 0);
    EXPECT_TRUE(result.IsPhoto);
    EXPECT_EQ(result.Path, PathOf("missing.jpg"));

    selections[0].PhotoPath = photo;
    ReportProject project;
    project.Selections = selections;
    // The overload taking a whole project gives the same answer. Success reports index -1, and an
    // empty list passes.
    result = CheckProjectFiles(project, FakeText, 0);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Index, -1);
    EXPECT_TRUE(CheckProjectFiles(std::vector<SelectionRecord>{}, FakeText, 0).Ok);
}
