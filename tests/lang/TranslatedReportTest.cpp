// A report made in Japanese (the command-line tool picks the language as the program does): its
// headings and footers come from the Japanese table, a CJK font is embedded, and the text comes
// back out of the PDF.
#include "PdfChecks.h"
#include "TempDirTest.h"

#include "TextIds.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "platform/FormatText.h"
#include "platform/LanguageLibrary.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

using namespace orvalen;

namespace {

QString RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {},
            int* exitCode = nullptr)
{
    QProcess process;
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Compared without white space, which pdftotext puts between words as the layout suggests. The
// characters must be exact: a CJK face draws 赤 and the radical ⾚ with one glyph, and the report
// must give back the ideograph.
QString Comparable(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class TranslatedReportTest : public TempDirTest {
protected:
    // A one-inspection project whose snapshot exists.
    QString OneInspectionProject()
    {
        test::KsnWriter ksn;
        ksn.AddCursorAtDisplay(40, 60);
        EXPECT_TRUE(ksn.WriteFile(QFile::encodeName(PathOf("a.ksn")).toStdString()));
        ReportProject project;
        project.Title.Company = QStringLiteral("Acme");
        project.Selections.push_back({PathOf("a.ksn"), QString(), {}});
        project.Records.emplace_back();
        return WriteFile("plant.krp", WriteKrpProject(project));
    }

    // Runs krptool report as a Japanese user with no stored choice: the locale decides.
    QString ReportAsJapaneseUser(const QString& tool, const QString& krp, const QString& pdf, int* exitCode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", PathOf("config"));
        env.insert("LC_ALL", "ja_JP.UTF-8");
        return RunTool(tool, {"report", krp, pdf}, env, exitCode);
    }
};

TEST_F(TranslatedReportTest, JapaneseReportEmbedsACjkFontAndReadsBack)
{
    int code = -1;
    const QString pdf = PathOf("report.pdf");
    const QString said =
        ReportAsJapaneseUser(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), OneInspectionProject(), pdf, &code);
    ASSERT_EQ(code, 0) << said.toStdString();
    ExpectQpdfClean(pdf);
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("(\\d+) pages")).match(said);
    ASSERT_TRUE(pages.hasMatch()) << said.toStdString();

    auto japanese = LanguageLibrary::Load(LanguageLibraryFileName(6), QStringLiteral(ORVALEN_TEST_BIN_DIR));
    ASSERT_NE(japanese, nullptr);
    const ResourceModule& texts = japanese->Resources();
    const QString text = Comparable(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    const QString lastFooter = FormatText(texts.LoadString(ids::PageOf), {pages.captured(1).toInt(), pages.captured(1).toInt()});
    for (const QString& expected : {texts.LoadString(ids::ReportTitle), texts.LoadString(ids::Contents), texts.LoadString(ids::Summary), lastFooter})
        EXPECT_TRUE(text.contains(Comparable(expected))) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}]")))) << text.toStdString();

    // The report's "Arial" falls back glyph by glyph to an installed CJK face, which is embedded.
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("CJK\\S*\\s.*\\byes\\b")).match(fonts).hasMatch())
        << fonts.toStdString();
}

TEST_F(TranslatedReportTest, MissingLibraryStopsTheReportAsItStopsTheProgram)
{
    // A broken install: the tool without its language libraries, a Japanese user.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("bin"));
    const QString tool = PathOf("bin/krptool");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"), tool));
    int code = -1;
    const QString said = ReportAsJapaneseUser(tool, OneInspectionProject(), PathOf("report.pdf"), &code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains("Error loading:\nKRP Japanese.so")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(PathOf("report.pdf")));
}
