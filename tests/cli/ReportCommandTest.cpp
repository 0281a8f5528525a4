// krptool report: a project's PDF without a window, its checks, its language and its errors.
#include "CliTestSupport.h"
#include "PdfChecks.h"
#include "TempDirTest.h"

#include "TextIds.h"
#include "cli/Commands.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "platform/LanguageLibrary.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::ScopedEnv;
using orvalen::test::Std;
using Result = orvalen::test::ToolRun;

namespace {

// Runs an external program, waits up to 60 seconds, and returns its standard output as UTF-8; exit
// status and standard error are ignored, so a failed run gives an empty string.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class ReportCommandTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The user's settings and locale are this test's: no stored language, an English locale.
        ConfigHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf(QStringLiteral("config"))));
        Locale = std::make_unique<ScopedEnv>("LC_ALL", QByteArray("en_US.UTF-8"));
        test::KsnWriter ksn;
        // The snapshot has two cursors on the same row, at display (40, 60) and (120, 60).
        ksn.Emissivity = 100;
        ksn.AddCursorAtDisplay(40, 60);
        ksn.AddCursorAtDisplay(120, 60);
        ASSERT_TRUE(ksn.WriteFile(QFile::encodeName(PathOf(QStringLiteral("a.ksn"))).toStdString()));
        // A plain 400 by 300 photo, saved as JPEG because of its file name.
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(qRgb(80, 120, 200));
        ASSERT_TRUE(photo.save(PathOf(QStringLiteral("a.jpg"))));
    }

    QString Project(int n, const QString& snapshot, const QString& photo)
    {
        // The counter gives each project of a test its own name, project1.krp, project2.krp and so
        // on; the previous-survey test relies on its first project being project1.krp.
        ++Projects;
        ReportProject project;
        project.Title.Company = QStringLiteral("Acme");
        for (int i = 0; i < n; ++i) {
            project.Selections.push_back({snapshot, photo, {}});
            InspectionRecord record;
            record.Name = QStringLiteral("Board %1").arg(i + 1);
            project.Records.push_back(record);
        }
        return WriteFile(QStringLiteral("project%1.krp").arg(Projects), WriteKrpProject(project));
    }

    // krptool report with the options given, then the PDF's text (empty when it was not written).
    QString Report(const QString& krp, const QString& pdf, const std::vector<std::string>& options, Result& result)
    {
        // The arguments begin with the subcommand, then the options, then the project and output
        // paths.
        Args args{"report"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(Std(krp));
        args.push_back(Std(pdf));
        result = RunTool(args);
        // The PDF's structure is checked only when the tool succeeded; pdftotext runs either way
        // and gives empty text when there is no PDF.
        if (result.Code == ExitOk)
            ExpectQpdfClean(pdf);
        return Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    int Projects = 0;
    std::unique_ptr<ScopedEnv> ConfigHome;
    std::unique_ptr<ScopedEnv> Locale;
};

TEST_F(ReportCommandTest, WritesTheReportInTheChosenUnit)
{
    const QString krp = Project(2, PathOf(QStringLiteral("a.ksn")), PathOf(QStringLiteral("a.jpg")));
    struct Case {
        std::vector<std::string> Unit;
        const char* Text;
    };
    // 25 °C is 77 °F (25 × 9/5 + 32) and 298.15 K, which the report shows as 298.1; a lowercase
    // "f" and an uppercase "K" are both accepted.
    const Case cases[] = {{{}, "25.0 \u00B0C"}, {{"--unit", "f"}, "77.0 \u00B0F"}, {{"--unit", "K"}, "298.1 K"}};
    int n = 0;
    for (const Case& c : cases) {
        Result r;
        const QString text = Report(krp, PathOf(QStringLiteral("out%1.pdf").arg(++n)), c.Unit, r);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        EXPECT_TRUE(r.Err.empty()) << r.Err;
        // The tool reports the page count on standard output.
        EXPECT_NE(r.Out.find("5 pages"), std::string::npos) << r.Out;
        EXPECT_TRUE(text.contains(QStringLiteral("Inspection 2 - Board 2"))) << text.toStdString();
        // Cursor choices were filled in as the program does before a report.
        EXPECT_TRUE(text.contains(QStringLiteral("Cursor 1")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << c.Text;
        EXPECT_TRUE(text.contains(QStringLiteral("Page 5 of 5")));
    }
}

TEST_F(ReportCommandTest, WithoutAUnitTheStoredChoiceIsUsed)
{
    const QString krp = Project(1, PathOf(QStringLiteral("a.ksn")), QString());
    // The default settings path must lie inside the test's config folder, which shows the
    // XDG_CONFIG_HOME redirect is in effect and the user's own settings are not touched.
    SettingsStore settings(SettingsStore::DefaultFilePath());
    ASSERT_TRUE(settings.FilePath().startsWith(PathOf(QStringLiteral("config"))));
    struct Case {
        std::uint32_t Stored;
        std::vector<std::string> Unit;
        const char* Text;
    };
    const Case cases[] = {
        {1, {}, "77.0 \u00B0F"}, {2, {}, "298.1 K"},
        {9, {}, "77.0 \u00B0F"},              // a stored value above 2 reads as Fahrenheit, as in the program
        {2, {"--unit", "c"}, "25.0 \u00B0C"}, // the option wins
    };
    int n = 0;
    for (const Case& c : cases) {
        // The unit is written to the root section before each run, so each case sees only its own
        // stored value.
        ASSERT_EQ(settings.WriteDword(QString(), QStringLiteral("TempUnit"), c.Stored), SettingsWriteResult::Ok);
        Result r;
        const QString text = Report(krp, PathOf(QStringLiteral("stored%1.pdf").arg(++n)), c.Unit, r);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << c.Stored << " " << c.Text;
    }
}

TEST_F(ReportCommandTest, RefusesProjectsTheProgramWouldNotLoad)
{
    const QString pdf = PathOf(QStringLiteral("out.pdf"));
    const QString gone = PathOf(QStringLiteral("gone.jpg"));
    struct Case {
        QString Krp;
        std::string Message;
    };
    // The cases are: a missing photo, a missing snapshot, a project with no inspections, a
    // two-byte file that is not a readable project, and a project file that does not exist.
    const Case cases[] = {
        {Project(1, PathOf(QStringLiteral("a.ksn")), gone), "Could not find " + Std(gone) + "\nAborting Load."},
        {Project(1, PathOf(QStringLiteral("gone.ksn")), QString()), "Could not find " + Std(PathOf(QStringLiteral("gone.ksn")))},
        {Project(0, QString(), QString()), "No reports selected"},
        {WriteFile(QStringLiteral("bad.krp"), QByteArray("\x05\x00", 2)), "Error reading KRP file"},
        {PathOf(QStringLiteral("missing.krp")), "cannot read"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool({"report", Std(c.Krp), Std(pdf)});
        EXPECT_EQ(r.Code, ExitBadInput) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // All cases share one output path, and none of them may create it.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.Message;
    }
}

TEST_F(ReportCommandTest, AFailedWriteIsReported)
{
    const QString krp = Project(1, PathOf(QStringLiteral("a.ksn")), QString());
    // The output folder cannot exist: its parent is a regular file.
    const Result r = RunTool({"report", Std(krp), Std(krp + QStringLiteral("/out.pdf"))});
    EXPECT_EQ(r.Code, ExitBadInput);
    // The whole message is fixed, including the system's error text.
    EXPECT_EQ(r.Err, "krptool report: cannot write " + Std(krp) + "/out.pdf: Not a directory\n");
}

TEST_F(ReportCommandTest, WordDocumentAndAttachedSourceFiles)
{
    const QString krp = Project(2, PathOf(QStringLiteral("a.ksn")), PathOf(QStringLiteral("a.jpg")));

    // A Word document by --format or by the name; a zip package whose main part holds the texts.
    for (const auto& [options, name] : {std::pair<std::vector<std::string>, const char*>{{"--format", "docx"}, "r.doc"},
                                        {{}, "r.DOCX"}}) {
        Args args{"report"};
        args.insert(args.end(), options.begin(), options.end());
        const QString out = PathOf(QLatin1String(name));
        args.insert(args.end(), {Std(krp), Std(out)});
        const Result r = RunTool(args);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        // For a Word document, standard output gives the path and the inspection count.
        EXPECT_EQ(r.Out, Std(out) + ": 2 inspections\n");
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // "PK\x03\x04" is the signature that starts a zip file.
        EXPECT_TRUE(file.read(4) == QByteArray("PK\x03\x04", 4)) << name;
        // Python's zipfile reads the main document part, so its text can be searched without a
        // Word reader.
        const QString document = Tool(QStringLiteral("/usr/bin/python3"),
                                      {QStringLiteral("-c"),
                                       QStringLiteral("import sys, zipfile; "
                                                      "print(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())"),
                                       out});
        EXPECT_TRUE(document.contains(QStringLiteral("Inspection 2 - Board 2"))) << name;
    }

    // --attach: the project file byte for byte and its snapshot, by their file names.
    const QString pdf = PathOf(QStringLiteral("attached.pdf"));
    // --attach embeds the project file and its snapshot in the PDF.
    const Result r = RunTool({"report", "--attach", Std(krp), Std(pdf)});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    ExpectQpdfClean(pdf);
    const QString list = Tool(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), pdf});
    // Sorted by name, as the PDF lists them.
    EXPECT_TRUE(list.startsWith(QStringLiteral("2 embedded files\n1: a.ksn\n2: ") + QFileInfo(krp).fileName() + '\n'))
        << list.toStdString();
    const QString saved = PathOf(QStringLiteral("saved.krp"));
    // Attachment 2 is extracted so it can be compared byte for byte with the project file.
    Tool(QStringLiteral("pdfdetach"), {QStringLiteral("-save"), QStringLiteral("2"), QStringLiteral("-o"), saved, pdf});
    QFile original(krp), copy(saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
}

TEST_F(ReportCommandTest, WrongUsageExitsWithTwo)
{
    const std::string krp = Std(Project(1, PathOf(QStringLiteral("a.ksn")), QString()));
    // Among the cases: a bad unit, options missing their value, an unknown option, an unknown
    // format, and --attach with a Word document given by option or by name.
    const std::vector<Args> cases = {
        {"report"}, {"report", krp}, {"report", krp, "a.pdf", "b.pdf"}, {"report", "--unit", "x", krp, "a.pdf"},
        {"report", krp, "a.pdf", "--unit"}, {"report", "--verbose", krp, "a.pdf"},
        {"report", "--format", "rtf", krp, "a.rtf"}, {"report", krp, "a.pdf", "--format"},
        {"report", "--attach", "--format", "docx", krp, "a.docx"}, {"report", "--attach", krp, "a.docx"},
    };
    for (const Args& args : cases) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.Code, ExitUsage) << args.size();
        EXPECT_NE(r.Err.find("usage: krptool report"), std::string::npos);
    }
}

TEST_F(ReportCommandTest, TextsComeFromTheStoredLanguageChoice)
{
    const QString krp = Project(1, PathOf(QStringLiteral("a.ksn")), QString());
    SettingsStore settings(SettingsStore::DefaultFilePath());
    ASSERT_TRUE(settings.FilePath().startsWith(PathOf(QStringLiteral("config"))));

    // A stored German: the report's texts come from the German library beside the program.
    ASSERT_EQ(settings.WriteDword(SettingsStore::LanguageSection(), QStringLiteral("Language"), 1), SettingsWriteResult::Ok);
    Result r = RunTool({"report", Std(krp), Std(PathOf(QStringLiteral("de.pdf")))});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    auto german = LanguageLibrary::Load(LanguageLibraryFileName(1), QCoreApplication::applicationDirPath());
    ASSERT_NE(german, nullptr);
    const QString text = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PathOf(QStringLiteral("de.pdf")), QStringLiteral("-")});
    // The report title loaded from the German library must appear in the PDF's text.
    EXPECT_TRUE(text.contains(german->Resources().LoadString(ids::ReportTitle))) << text.toStdString();

    // The built-in English needs no library; the US library is found beside the program.
    for (const std::uint32_t code : {0u, 8u}) {
        ASSERT_EQ(settings.WriteDword(SettingsStore::LanguageSection(), QStringLiteral("Language"), code),
                  SettingsWriteResult::Ok);
        r = RunTool({"report", Std(krp), Std(PathOf(QStringLiteral("en.pdf")))});
        EXPECT_EQ(r.Code, ExitOk) << code << r.Err;
    }
}

TEST_F(ReportCommandTest, ALinkedPreviousSurveyEndsTheReportAndIsNeverWrittenOver)
{
    // The first project is project1.krp; the second is read back so that its previous-survey link
    // can be set. ReadKrpFileBytes' result is not checked.
    const QString older = Project(1, PathOf(QStringLiteral("a.ksn")), PathOf(QStringLiteral("a.jpg")));
    QByteArray bytes;
    ReadKrpFileBytes(Project(2, PathOf(QStringLiteral("a.ksn")), PathOf(QStringLiteral("a.jpg"))), bytes);
    ReportProject project = ReadKrpProject(bytes).Project;
    // Only the file name is stored; "gone.krp" is later reported as a path in the test folder, so
    // the link is looked up beside the project.
    project.Extras.PreviousSurvey = QFileInfo(older).fileName();
    const QString linked = WriteFile(QStringLiteral("linked.krp"), WriteKrpProject(project));
    project.Extras.PreviousSurvey = QStringLiteral("gone.krp");
    const QString broken = WriteFile(QStringLiteral("broken.krp"), WriteKrpProject(project));

    Result r;
    QString text = Report(linked, PathOf(QStringLiteral("linked.pdf")), {"--unit", "c"}, r);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    // Six pages, one more than the five of the two-inspection project in the first test, for the
    // linked survey.
    EXPECT_NE(r.Out.find("6 pages"), std::string::npos) << r.Out;
    EXPECT_TRUE(text.contains(QStringLiteral("Previous survey: project1.krp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 6 of 6")));

    // A survey that cannot be read is said, and the report is made all the same.
    text = Report(broken, PathOf(QStringLiteral("broken.pdf")), {"--unit", "c"}, r);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    const std::string said = "The previous survey " + Std(PathOf(QStringLiteral("gone.krp")))
        + " could not be read: No such file or directory\n";
    EXPECT_EQ(r.Err, said);
    EXPECT_TRUE(text.contains(QStringLiteral("could not be read: No such file or directory"))) << text.toStdString();

    // Last year's survey is one of the report's inputs.
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = file.readAll();
    file.close();
    // Asking to write the report over the linked survey is refused as bad input, and the survey's
    // bytes stay the same.
    Report(linked, older, {"--unit", "c"}, r);
    EXPECT_EQ(r.Code, ExitBadInput);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), oldBytes);
}
