// The survey's files inside the report PDF, read back with poppler's pdfdetach: named by their file
// names, byte-identical, each snapshot once; an unreadable snapshot is left out and named.
#include "ReportTestSupport.h"

#include "PdfChecks.h"
#include "TempDirTest.h"
#include "report/PdfFinish.h"
#include "report/PdfReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace orvalen;
using namespace orvalen::test;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names pdfdetach -list gives ("1: name" lines), in the PDF's order (sorted, as a name tree is).
QStringList AttachedNames(const QString& pdf)
{
    QStringList names;
    for (const QString& line : RunTool(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0 && line.left(colon).trimmed().toInt() > 0)
            names << line.mid(colon + 2);
    }
    return names;
}

} // namespace

class PdfAttachmentTest : public TempDirTest {};

TEST_F(PdfAttachmentTest, ProjectAndEachSnapshotOnceByteIdenticalUnreadableOnesNamed)
{
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("east")));
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("west")));
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("folder.ksn")));
    const QString east = PathOf(QStringLiteral("east/IR_0001.KSN"));
    const QString west = PathOf(QStringLiteral("west/IR_0001.KSN")); // the same name in another folder
    const QString second = PathOf(QStringLiteral("east/IR_0002.KSN"));
    ASSERT_TRUE(WriteSnapshot(east));
    ASSERT_TRUE(WriteSnapshot(west, {{{10, 10}}, 95}));
    ASSERT_TRUE(WriteSnapshot(second, {{{20, 20}}, 90}));
    const QString unreadable = PathOf(QStringLiteral("folder.ksn"));

    ReportProject project = MakeProject(5, east);
    project.Selections[1].SnapshotPath = west;
    project.Selections[2].SnapshotPath = second;
    project.Selections[3].SnapshotPath = second; // one snapshot, two inspections: attached once
    project.Selections[4].SnapshotPath = unreadable;
    const QByteArray projectBytes("KRP bytes as on disk");

    QStringList skipped;
    const std::vector<PdfAttachment> attachments =
        ReportAttachments(project, QStringLiteral("site.KRP"), projectBytes, &skipped);
    EXPECT_EQ(skipped, QStringList{unreadable});

    const QString pdf = PathOf(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_EQ(WriteReportPdf(pdf, project, 0, OwnTexts(), {}, &error, -1, attachments), PdfReportResult::Written)
        << error.toStdString();
    ExpectQpdfClean(pdf);
    EXPECT_EQ(AttachedNames(pdf), (QStringList{"IR_0001 (2).KSN", "IR_0001.KSN", "IR_0002.KSN", "site.KRP"}));

    const QString saved = PathOf(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(saved));
    RunTool(QStringLiteral("pdfdetach"), {QStringLiteral("-saveall"), QStringLiteral("-o"), saved, pdf});
    EXPECT_EQ(Bytes(saved + QStringLiteral("/site.KRP")), projectBytes);
    EXPECT_EQ(Bytes(saved + QStringLiteral("/IR_0001.KSN")), Bytes(east));
    EXPECT_EQ(Bytes(saved + QStringLiteral("/IR_0001 (2).KSN")), Bytes(west));
    EXPECT_EQ(Bytes(saved + QStringLiteral("/IR_0002.KSN")), Bytes(second));
    EXPECT_NE(Bytes(east), Bytes(west));

    // The report itself is the one without attachments, and it lists none.
    const QString plain = PathOf(QStringLiteral("plain.pdf"));
    ASSERT_EQ(WriteReportPdf(plain, project, 0, OwnTexts()), PdfReportResult::Written);
    ExpectQpdfClean(plain);
    EXPECT_TRUE(AttachedNames(plain).isEmpty());
    EXPECT_EQ(PdfText(pdf), PdfText(plain));
    EXPECT_EQ(PdfInfoValue(pdf, QStringLiteral("Author")), project.Title.Author);
}
