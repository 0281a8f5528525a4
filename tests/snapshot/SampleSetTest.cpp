// The demo data set written by tools/make-samples: every snapshot is a valid, decodable file with
// one to ten cursors inside the picture, and every photograph and the logo decode.
#include "TempDirTest.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <set>

using namespace orvalen;

class SampleSet : public TempDirTest {};

TEST_F(SampleSet, MakeSamplesWritesUsableFiles)
{
    const QString tool = QStringLiteral(ORVALEN_TEST_BIN_DIR) + "/make-samples";
    if (!QFileInfo::exists(tool))
        GTEST_SKIP() << "make-samples is not built";
    QProcess process;
    process.start(tool, {Dir.path()});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const QDir snapshots(PathOf("snapshots"));
    const QFileInfoList files = snapshots.entryInfoList({"*.ksn"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    std::set<int> palettes, counts;
    std::set<bool> layouts;
    for (const QFileInfo& file : files) {
        cKSN ksn(file.absoluteFilePath().toStdString());
        ASSERT_TRUE(ksn.IsValid()) << file.fileName().toStdString();
        ASSERT_TRUE(ksn.DecodeImage(160, 120));
        EXPECT_GE(ksn.CursorCount, 1);
        EXPECT_LE(ksn.CursorCount, 10);
        for (int i = 0; i < ksn.CursorCount; ++i) {
            EXPECT_LE(ksn.CursorX[i], 159);
            EXPECT_LE(ksn.CursorY[i], 119);
        }
        EXPECT_FALSE(ksn.GetTimeText().empty());
        palettes.insert(static_cast<int>(ksn.SelectedPaletteKind()));
        counts.insert(ksn.CursorCount);
        layouts.insert(ksn.IsNewLayout());
        DibImage dib;
        EXPECT_TRUE(RenderSnapshotToDib(file.absoluteFilePath().toStdString(), dib));
        EXPECT_TRUE(dib.IsValid());

        // Its photograph: same number, JPEG or BMP.
        const QString stem = "PH" + file.completeBaseName().mid(2);
        const QStringList photos = QDir(PathOf("photos")).entryList({stem + ".jpg", stem + ".bmp"});
        ASSERT_EQ(photos.size(), 1) << stem.toStdString();
        EXPECT_FALSE(QImage(PathOf("photos/" + photos.front())).isNull());
    }
    EXPECT_EQ(palettes.size(), 4u);   // all four palettes appear
    EXPECT_EQ(layouts.size(), 2u);    // both file versions
    EXPECT_GE(counts.size(), 5u);     // a spread of cursor counts
    EXPECT_FALSE(QImage(PathOf("logo.png")).isNull());
    EXPECT_FALSE(QDir(PathOf("photos")).entryList({"*.bmp"}).isEmpty());
}
