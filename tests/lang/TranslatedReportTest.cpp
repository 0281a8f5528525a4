// A report made in Japanese (the command-line tool picks the language as the program does): its
// headings and footers come from the Japanese table, a CJK font is embedded, and the text comes
// back out of the PDF.
#include "PdfChecks.h"
#include "TempDirTest.h"

#include "TextIds.h"
#include "core/KsnWriter.h"
#include "document/InspectionRecord.h"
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

// Findings typed in Chinese and Japanese: sentences without spaces wrap inside their boxes and every
// character comes back out of the PDF in order, as itself: 见 and 页 share their glyphs with the
// radicals ⻅ and ⻚ in the CJK faces, and 𠮟 lies beyond U+FFFF, where the writer names nothing.
// Each language's own CJK face is embedded.
TEST_F(TranslatedReportTest, CjkFindingsWrapAndCopyOutAsTypedInTheLanguagesFace)
{
    struct Case {
        const char* Language;
        QString Comment;
        QString Fault;
        const char* Face;
    };
    const Case cases[] = {
        {"Chinese",
         QStringLiteral("变电站主断路器二次侧端子发现异常发热，请见附页。负载电流约为额定值的六成，疑为端子紧固不良。"
                        "停电检修时应重新紧固，并在带负载条件下再次测量温度，以确认修复效果。详见第三页的热像图。"),
         QStringLiteral("重新紧固端子并清洁接触面，修复后在负载下复测，见下页记录。"), "NotoSansCJKsc-Regular"},
        {"Japanese",
         QStringLiteral("変電所の主遮断器二次側端子で異常な発熱を確認しました。負荷電流は定格の約六割であり、端子の締め付け"
                        "不良が疑われます。停電作業時に増し締めを行い、負荷をかけた状態で再測定してください。見積書は別紙。"
                        "作業者を𠮟る前に手順を確認。"),
         QStringLiteral("端子を増し締めし接触面を清掃、修理後に負荷状態で再測定すること。見出しの頁を参照。"),
         "NotoSansCJKjp-Regular"},
    };
    test::KsnWriter ksn;
    ksn.AddCursorAtDisplay(40, 60);
    ASSERT_TRUE(ksn.WriteFile(QFile::encodeName(PathOf("a.ksn")).toStdString()));
    for (const Case& c : cases) {
        ReportProject project;
        project.Selections.push_back({PathOf("a.ksn"), QString(), {}});
        InspectionRecord record;
        record.Comment = c.Comment;
        record.FaultAction = c.Fault;
        project.Records.push_back(record);
        const QString krp = WriteFile("cjk.krp", WriteKrpProject(project));
        const QString pdf = PathOf(QStringLiteral("%1.pdf").arg(QLatin1String(c.Language)));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", PathOf("config"));
        int code = -1;
        const QString said = RunTool(QStringLiteral(ORVALEN_TEST_BIN_DIR "/krptool"),
                                     {"report", "--language", c.Language, krp, pdf}, env, &code);
        ASSERT_EQ(code, 0) << said.toStdString();

        // The inspection page (3): the comment and the fault in full, in order.
        const QString page = RunTool(QStringLiteral("pdftotext"), {"-f", "3", "-l", "3", pdf, QStringLiteral("-")});
        const QString text = Comparable(page);
        EXPECT_TRUE(text.contains(Comparable(c.Comment))) << c.Language << "\n" << page.toStdString();
        EXPECT_TRUE(text.contains(Comparable(c.Fault))) << c.Language << "\n" << page.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}]")))) << c.Language;
        EXPECT_FALSE(text.contains(QStringLiteral("..."))) << c.Language;
        // Wrapped inside its box: no line holds the whole comment, and every word drawn in the
        // comment box (750 to 1030 units down) ends left of its inset right edge (2370 units,
        // 568.8 pt; pdftotext reports clipped text too, so a line running on would show here).
        for (const QString& line : page.split(QLatin1Char('\n')))
            EXPECT_FALSE(Comparable(line).contains(Comparable(c.Comment))) << c.Language;
        const QString boxes = RunTool(QStringLiteral("pdftotext"), {"-bbox", "-f", "3", "-l", "3", pdf, QStringLiteral("-")});
        QRegularExpressionMatchIterator words =
            QRegularExpression(QStringLiteral("xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<")).globalMatch(boxes);
        int inBox = 0;
        while (words.hasNext()) {
            const QRegularExpressionMatch word = words.next();
            const double bottom = word.captured(2).toDouble();
            if (bottom < 750 * 0.24 || bottom > 1030 * 0.24)
                continue;
            ++inBox;
            EXPECT_LE(word.captured(1).toDouble(), 568.8) << c.Language << " " << word.captured(3).toStdString();
        }
        EXPECT_GT(inBox, 0) << boxes.toStdString();
        EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {pdf}).contains(QLatin1String(c.Face))) << c.Language;
    }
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
