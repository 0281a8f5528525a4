// Reading the pages' pictures ahead on worker threads changes nothing in the PDF: every page keeps
// its own snapshot and photograph, and the pages whose files fail print as they did.
#include "ReportTestSupport.h"

#include "PdfChecks.h"
#include "TempDirTest.h"
#include "core/PhotoFiles.h"
#include "report/PdfReport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// The PDF's bytes with its creation and modification times blanked: the only things that differ
// between two writes of the same report.
QByteArray WithoutTimes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QRegularExpression(QStringLiteral("\\(D:[0-9+\\-Z']+\\)")), QStringLiteral("(D:)"));
    // The file identifier is made from the contents, the date among them.
    text.replace(QRegularExpression(QStringLiteral("/ID \\[<[0-9a-f]+><[0-9a-f]+>\\]")), QStringLiteral("/ID []"));
    return text.toLatin1();
}

} // namespace

class ReportReadAheadTest : public TempDirTest {};

TEST_F(ReportReadAheadTest, SameFileWithAndWithoutReadingAhead)
{
    // Pages each with their own snapshot and photograph, so a picture on the wrong page shows,
    // and among them the pages whose files fail in each way.
    constexpr int kPages = 12;
    ReportProject project = MakeProject(kPages, QString());
    for (int i = 0; i < kPages; ++i) {
        SnapshotShape shape;
        shape.Samples = [i](int x, int y) -> std::int16_t { return static_cast<std::int16_t>(2000 + 40 * i + x + y); };
        shape.Cursors = {{10 + 10 * i, 20}, {100, 20 + 5 * i}};
        const QString snapshot = PathOf(QStringLiteral("snap%1.ksn").arg(i));
        ASSERT_TRUE(WriteSnapshot(snapshot, shape));
        project.Selections[i].SnapshotPath = snapshot;
        project.Selections[i].PhotoPath = WriteFile(QStringLiteral("photo%1.jpg").arg(i),
                                                    EncodePicture(HalvesPicture(400 + 40 * i, 300, QColor::fromHsv(30 * i, 200, 200)), "JPEG"));
        project.Selections[i].Strokes.push_back({5, 5, 500, 190, 3, 0x0000FF + 0x100 * i});
        project.Records[i].FirstCursor = 1;
        project.Records[i].SecondCursor = 2;
    }
    project.Selections[2].PhotoPath.clear();                                        // white half
    project.Selections[4].PhotoPath = PathOf(QStringLiteral("gone.jpg"));           // unpainted half
    project.Selections[5].PhotoPath = WriteFile(QStringLiteral("text.jpg"), "not a picture");
    project.Selections[7].SnapshotPath = PathOf(QStringLiteral("gone.ksn"));        // "Could not open KSN"
    project.Selections[8].SnapshotPath = WriteFile(QStringLiteral("bad.ksn"), QByteArray(600, 'x'));
    project.Records.pop_back(); // the last page has a selection but no record

    const QString inline_ = PathOf(QStringLiteral("inline.pdf"));
    ASSERT_EQ(WriteReportPdf(inline_, project, 1, OwnTexts(), {}, nullptr, 0), PdfReportResult::Written);
    ExpectQpdfClean(inline_);
    const QByteArray expected = WithoutTimes(inline_);
    ASSERT_GT(expected.size(), 10000);
    for (const int threads : {1, 3}) {
        const QString ahead = PathOf(QStringLiteral("ahead%1.pdf").arg(threads));
        ASSERT_EQ(WriteReportPdf(ahead, project, 1, OwnTexts(), {}, nullptr, threads), PdfReportResult::Written);
        EXPECT_TRUE(WithoutTimes(ahead) == expected) << threads << " threads";
    }
    // The pages themselves tell the cases apart (so the comparison above compares something).
    EXPECT_TRUE(PdfText(inline_, 3 + 7).contains(QStringLiteral("Could not open KSN")));
    EXPECT_FALSE(PdfText(inline_, 3 + 6).contains(QStringLiteral("Could not open KSN")));
}

TEST_F(ReportReadAheadTest, StoppingEarlyWhileReadingAheadLeavesTheOldFile)
{
    const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
    ASSERT_TRUE(WriteSnapshot(snapshot));
    const QString photo = WriteFile(QStringLiteral("photo.jpg"), EncodePicture(HalvesPicture(1600, 1200), "JPEG"));
    const ReportProject project = MakeProject(60, snapshot, photo);
    const QString target = WriteFile(QStringLiteral("old.pdf"), QByteArray("previous report"));
    int calls = 0;
    // Stopped on the second inspection page, with pictures of the next pages in hand or being read.
    EXPECT_EQ(WriteReportPdf(target, project, 0, OwnTexts(), [&calls](int done, int) { return ++calls, done < 5; }, nullptr, 2),
              PdfReportResult::Cancelled);
    EXPECT_EQ(calls, 6);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous report"));
}
