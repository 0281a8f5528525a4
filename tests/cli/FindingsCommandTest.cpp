// krptool findings: one CSV row per inspection with what its report page prints, read back with an
// RFC 4180 reader; and --language on findings and report.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

using Csv = std::vector<QStringList>;

// RFC 4180: records end in CR LF, a quoted field may hold commas, CR LF and doubled quotes. Fails
// the test on a bare line feed or a stray quote outside a quoted field.
Csv ReadCsv(const QString& text)
{
    Csv rows;
    QStringList row;
    QString field;
    bool quoted = false, wasQuoted = false;
    // Keeps two flags: quoted is true while inside quotes, and wasQuoted marks a field that has
    // already had its quoted part.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, and the index skips the second
            // one.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // An opening quote is allowed only at the start of a field not yet quoted, so a"b
            // fails here.
            EXPECT_TRUE(field.isEmpty() && !wasQuoted) << "quote inside an unquoted field at " << i;
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            // Any other CR or LF outside quotes is a bare line end and fails the test.
            EXPECT_FALSE(c == QLatin1Char('\r') || c == QLatin1Char('\n')) << "bare line end at " << i;
            field += c;
        }
    }
    // An open quote or an unfinished last record fails; an empty text gives no rows.
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(row.isEmpty() && field.isEmpty()) << "last record without CR LF";
    return rows;
}

// Text `id` of a language table in the sources.
QString TableText(const char* language, int id)
{
    // The tables live in the source tree as "id<TAB>text" lines. The prefix includes the tab, so
    // id 20 cannot match a line for 201.
    QFile file(QStringLiteral(ORVALEN_SOURCE_DIR "/src/lang/%1/strings.tsv").arg(QLatin1String(language)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString prefix = QString::number(id) + QLatin1Char('\t');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    // An id absent from the table fails the test and gives an empty text.
    ADD_FAILURE() << "no text " << id << " in " << language;
    return QString();
}

// Twenty-two columns; the tests below index them: 6 to 8 the cursors and difference, 9 the unit,
// 10 the emissivity, 11 the reflected temperature, and 16 the comment.
const QStringList kEnglishHeader = {
    "Insp. No.", "Inspection Name", "Location", "Equipment", "Operator", "Priority", "First Cursor",
    "Second Cursor", "Difference", "Temperature Units", "Emissivity", "Reflected Temp.", "Measured Load",
    "Rated Load", "Load %", "Fault / Recommended Action", "Comment", "Inspected", "Repaired", "Reinspected",
    "Thermal Snapshot", "Visual Image"};

} // namespace

class FindingsCommandTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The config folder and the locale are fixed for the test, so stored choices and number
        // formats do not come from the machine running it.
        ConfigHome = std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf("config")));
        Locale = std::make_unique<test::ScopedEnv>("LC_ALL", QByteArray("en_GB.UTF-8"));

        // 25 degrees on the left half, 30 on the right; cursor 1 left, cursor 2 right.
        test::KsnWriter ksn;
        // With this emissivity, 2500 reads as 25.0 and 3000 as 30.0 degrees.
        ksn.Emissivity = 100;
        ksn.SetDisplaySamples([](int x, int) { return std::int16_t(x < 80 ? 2500 : 3000); });
        ksn.AddCursorAtDisplay(40, 60);
        ksn.AddCursorAtDisplay(120, 60);
        ASSERT_TRUE(ksn.WriteFile(Std(PathOf("a.ksn"))));

        ReportProject project;
        InspectionRecord first;
        // These texts need CSV quoting (a comma, quotes, CR LF), and the comment starts with "=".
        first.Name = QStringLiteral("Pump, north");
        first.Location = QStringLiteral("Bay \"3\"");
        first.Equipment = QStringLiteral("Motor 4");
        first.Operator = QStringLiteral("Ann");
        first.Priority = 3;
        first.MeasuredLoad = QStringLiteral("10 A");
        first.RatedLoad = QStringLiteral("20 A");
        first.LoadPercent = QStringLiteral("50");
        first.FaultAction = QStringLiteral("Loose lug\r\nRetorque, then \"check\"");
        first.Comment = QStringLiteral("=SUM(A1)");
        first.InspectedHasDate = true;
        first.InspectedDate = OleDateTime::FromDateTime(QDate(2025, 6, 1), QTime(14, 30));
        first.RepairedDate = OleDateTime::FromDateTime(QDate(2025, 6, 9)); // kept, but "No Date" chosen
        first.ReinspectedHasDate = true;
        first.ReinspectedDate = OleDateTime::FromDateTime(QDate(2025, 7, 2));
        // a.jpg is never written; only its path is printed.
        project.Selections.push_back({PathOf("a.ksn"), PathOf("a.jpg"), {}});
        project.Records.push_back(first);
        // A snapshot the report cannot show, and a record as "Add >>" makes it.
        project.Selections.push_back({PathOf("gone.ksn"), QString(), {}});
        project.Records.emplace_back();
        Krp = WriteFile("survey.krp", WriteKrpProject(project));
    }

    // Runs findings to standard output and reads the table back (after checking the byte-order mark).
    Csv Findings(const Args& options, test::ToolRun& r)
    {
        Args args{"findings"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(Std(Krp));
        r = RunTool(args);
        // A failed run gives no rows; the caller checks the code.
        if (r.Code != ExitOk)
            return {};
        // The output must start with the byte-order mark, and its three bytes are skipped before
        // parsing.
        EXPECT_EQ(r.Out.rfind("\xEF\xBB\xBF", 0), 0u);
        return ReadCsv(QString::fromUtf8(r.Out.data() + 3, int(r.Out.size()) - 3));
    }

    QString Krp;
    std::unique_ptr<test::ScopedEnv> ConfigHome;
    std::unique_ptr<test::ScopedEnv> Locale;
};

TEST_F(FindingsCommandTest, OneRowPerInspectionAsTheReportPrintsIt)
{
    test::ToolRun r;
    const Csv rows = Findings({"--unit", "c"}, r);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], kEnglishHeader);
    // The difference is first minus second, 25 − 30 = −5.0, and the reflected 20.0 is the camera's
    // value. The time of the inspected date is not printed, and Repaired stays empty because no
    // date was chosen.
    const QStringList first = {"1", "Pump, north", "Bay \"3\"", "Motor 4", "Ann", "3", "25.0", "30.0", "-5.0",
                               "\u00B0C", "1.00", "20.0", "10 A", "20 A", "50",
                               "Loose lug\r\nRetorque, then \"check\"", "'=SUM(A1)", "2025-06-01", "", "2025-07-02",
                               PathOf("a.ksn"), PathOf("a.jpg")};
    // The comment would run as a formula: a spreadsheet shows it as text. The negative difference
    // is a number and stays one.
    EXPECT_EQ(rows[1], first);
    test::ToolRun raw;
    // --raw leaves the comment as typed, so only column 16 differs from the normal run.
    const Csv rawRows = Findings({"--unit", "c", "--raw"}, raw);
    ASSERT_EQ(raw.Code, ExitOk) << raw.Err;
    ASSERT_EQ(rawRows.size(), 3u);
    QStringList exact = first;
    exact[16] = "=SUM(A1)";
    EXPECT_EQ(rawRows[1], exact);
    // The empty record has an unreadable snapshot: only its number, the unit and the snapshot path
    // are filled, and priority 0 shows as empty.
    const QStringList second = {"2", "", "", "", "", "", "", "", "", "\u00B0C", "", "", "", "", "", "", "", "", "",
                                "", PathOf("gone.ksn"), ""};
    EXPECT_EQ(rows[2], second);
}

TEST_F(FindingsCommandTest, UnitsAsTheReportChoosesThemAndToAFile)
{
    // Written while XDG_CONFIG_HOME points into the temp folder; the stored unit choice is the one
    // the first case below shows as kelvin.
    SettingsStore settings(SettingsStore::DefaultFilePath());
    ASSERT_EQ(settings.WriteDword(QString(), QStringLiteral("TempUnit"), 2), SettingsWriteResult::Ok);
    struct Case {
        Args Options;
        QStringList Values; // first, second, difference, unit, reflected
    };
    const Case cases[] = {
        {{}, {"298.1", "303.1", "-5.0", "K", "293.1"}}, // the stored choice
        {{"--unit", "f"}, {"77.0", "86.0", "-9.0", "\u00B0F", "68.0"}},
    };
    for (const Case& c : cases) {
        test::ToolRun r;
        const Csv rows = Findings(c.Options, r);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ((QStringList{rows[1][6], rows[1][7], rows[1][8], rows[1][9], rows[1][11]}), c.Values);
    }

    const QString csv = PathOf("findings.csv");
    // With an output path, nothing goes to standard output, and the file holds the same bytes the
    // standard-output form prints.
    const test::ToolRun toFile = RunTool({"findings", "--unit", "f", Std(Krp), Std(csv)});
    ASSERT_EQ(toFile.Code, ExitOk) << toFile.Err;
    EXPECT_TRUE(toFile.Out.empty());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), RunTool({"findings", "--unit", "f", Std(Krp)}).Out);
}

TEST_F(FindingsCommandTest, LanguageNamedOnTheCommandLine)
{
    // The stored choice is German; a language named on the command line wins over it.
    SettingsStore settings(SettingsStore::DefaultFilePath());
    ASSERT_EQ(settings.WriteDword(SettingsStore::LanguageSection(), QStringLiteral("Language"), 1),
              SettingsWriteResult::Ok);
    struct Case {
        Args Options;
        QString InspNo, FirstCursor;
    };
    const Case cases[] = {
        {{}, TableText("german", 201), TableText("german", 57380)},
        {{"--language", "English"}, "Insp. No.", "First Cursor"},
        {{"--language", "French"}, TableText("french", 201), TableText("french", 57380)},
        {{"--language", "US"}, "Insp. No.", "First Cursor"},
    };
    for (const Case& c : cases) {
        test::ToolRun r;
        const Csv rows = Findings(c.Options, r);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0][0], c.InspNo);
        EXPECT_EQ(rows[0][6], c.FirstCursor);
    }

    // A library that cannot be loaded stops the command with the program's start-up message.
    for (const char* command : {"findings", "report"}) {
        // An unknown language is bad input with the exact start-up message, and the output path is
        // not created.
        const test::ToolRun r = RunTool({command, "--language", "Klingon", Std(Krp), Std(PathOf("out"))});
        EXPECT_EQ(r.Code, ExitBadInput) << command;
        EXPECT_EQ(r.Err, "Error loading:\nKRP Klingon.so\n") << command;
        EXPECT_FALSE(QFileInfo::exists(PathOf("out")));
    }
}

TEST_F(FindingsCommandTest, BadProjectsAndWrongUsage)
{
    const test::ToolRun missing = RunTool({"findings", Std(PathOf("missing.krp"))});
    EXPECT_EQ(missing.Code, ExitBadInput);
    EXPECT_NE(missing.Err.find("cannot read"), std::string::npos) << missing.Err;
    // A two-byte file cannot be read as a project.
    const test::ToolRun bad = RunTool({"findings", Std(WriteFile("bad.krp", QByteArray("\x05\x00", 2)))});
    EXPECT_EQ(bad.Code, ExitBadInput);
    EXPECT_NE(bad.Err.find("Error reading KRP file"), std::string::npos) << bad.Err;

    const std::string krp = Std(Krp);
    // Each case is a usage error: no file, two outputs, an unknown unit, --language with no value,
    // and an unknown option.
    for (const Args& args : {Args{"findings"}, Args{"findings", krp, "a.csv", "b.csv"},
                             Args{"findings", "--unit", "x", krp}, Args{"findings", krp, "--language"},
                             Args{"findings", "--csv", krp}}) {
        const test::ToolRun r = RunTool(args);
        EXPECT_EQ(r.Code, ExitUsage) << args.size();
        EXPECT_NE(r.Err.find("usage: krptool findings"), std::string::npos);
    }
}

TEST_F(FindingsCommandTest, ToolColumnsWhenAnInspectionHasTools)
{
    QFile file(Krp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The project written in SetUp is read back so that tools can be added to its first record.
    const KrpReadResult read = ReadKrpProject(file.readAll());
    ASSERT_TRUE(read.Ok());
    ReportProject project = read.Project;
    InspectionExtras& e = project.Records[0].Extras;
    // The spot at (40, 60) is on the 25-degree half. The box from x 70, 20 wide, crosses the edge
    // at x 80. The hot spot has no position.
    e.Tools = {{ToolKind::Spot, "Sp1", 40, 60, 0, 0, {}},
               {ToolKind::Box, "Bx1", 70, 50, 20, 20, {}}, // 25 degrees, the smoothed edge at 27.5, then 30
               {ToolKind::Hot, "Hs1", 0, 0, 0, 0, {}}};
    // Cursor 1 (25.0) is the reference: the spot differs by 0.0, while the box maximum and the hot
    // spot differ by 30 − 25 = 5.0.
    e.Reference = {MeasurementReference::Source::Cursor, 1};
    e.ReflectedTemperature = 25.0; // no effect at emissivity 1, but shown beside the camera's
    Krp = WriteFile("tools.krp", WriteKrpProject(project));

    test::ToolRun r;
    const Csv rows = Findings({"--unit", "c"}, r);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    ASSERT_EQ(rows.size(), 3u);
    // Added after the fixed columns: Reference, then seven columns per tool, its name followed by
    // six values.
    QStringList header = kEnglishHeader;
    header << "Reference";
    for (const char* tool : {"Tool 1", "Tool 2", "Tool 3"}) {
        header << tool;
        for (const char* column : {"Kind", "Value", "Max.", "Min.", "Avg.", "Difference"})
            header << QString("%1 %2").arg(tool, column);
    }
    EXPECT_EQ(rows[0], header);

    const QStringList first = rows[1].mid(kEnglishHeader.size());
    const QStringList want = {"Cursor 1",
                              "Sp1", "Spot", "25.0", "", "", "", "0.0",
                              "Bx1", "Box", "", "30.0", "25.0", "27.6", "5.0",
                              "Hs1", "Hot spot", "30.0", "", "", "", "5.0"};
    EXPECT_EQ(first, want);
    EXPECT_EQ(rows[1][10], "1.00");
    // The reflected column shows the value set on the inspection, with the camera's own value in
    // brackets.
    EXPECT_EQ(rows[1][11], "25.0 (camera 20.0)");
    // An inspection without tools fills the columns with nothing.
    EXPECT_EQ(rows[2].mid(kEnglishHeader.size()), QStringList(want.size(), QString()));
}

TEST_F(FindingsCommandTest, GradeColumnsWhenCriteriaAreChosenWithoutChangingTheFile)
{
    QFile file(Krp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are kept to show later that command-line criteria leave the file unchanged.
    const QByteArray before = file.readAll();
    file.close();

    // Cursors at 25 and 30 degrees: 5 K to each other, 10 K over an ambient of 20 degrees.
    const struct {
        Args Options;
        QStringList First;
    } cases[] = {
        {{"--unit", "c", "--criteria", "similar"}, {"5.00", "Probable deficiency", "3"}},
        {{"--unit", "f", "--criteria", "similar"}, {"9.00", "Probable deficiency", "3"}},
        {{"--unit", "k", "--criteria", "ambient", "--ambient", "293.15"}, {"10.00", "Possible deficiency", "2"}},
        {{"--criteria", "ambient", "--unit", "f", "--ambient", "68"}, {"18.00", "Possible deficiency", "2"}},
        // No ambient temperature anywhere: the rise cannot be graded.
        {{"--unit", "c", "--criteria", "ambient"}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        test::ToolRun r;
        const Csv rows = Findings(c.Options, r);
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        ASSERT_EQ(rows.size(), 3u);
        // Each case adds exactly three columns after the fixed ones.
        EXPECT_EQ(rows[0].mid(kEnglishHeader.size()), QStringList({"ΔT", "Class", "Suggested Priority"}));
        EXPECT_EQ(rows[1].mid(kEnglishHeader.size()), c.First) << c.Options[1] << " " << c.Options[3];
        // A snapshot that cannot be read cannot be graded.
        EXPECT_EQ(rows[2].mid(kEnglishHeader.size()), QStringList({"", "", ""}));
    }
    QFile again(Krp);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), before);

    // The project's own criteria, with the load correction: 10 A of 20 A doubles the difference
    // twice over (5 K becomes 20 K, a major deficiency).
    ReportProject project = ReadKrpProject(before).Project;
    project.Extras.Criteria.Use = SeverityCriteria::Table::Similar;
    project.Extras.Criteria.LoadCorrection = true;
    Krp = WriteFile("graded.krp", WriteKrpProject(project));
    test::ToolRun r;
    const Csv rows = Findings({"--unit", "c"}, r);
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    // The larger corrected difference moves the grade to the top class with suggested priority 5.
    EXPECT_EQ(rows[1].mid(kEnglishHeader.size()), QStringList({"20.00", "Major deficiency", "5"}));

    // Each case is a usage error: an unknown table, a non-numeric ambient, a repeated --criteria,
    // and a trailing --ambient with no value.
    for (const Args& wrong : {Args{"findings", "--criteria", "nema", Std(Krp)}, Args{"findings", "--ambient", "warm", Std(Krp)},
                              Args{"findings", "--criteria", "similar", "--criteria", "ambient", Std(Krp)},
                              Args{"findings", Std(Krp), "--ambient"}}) {
        const test::ToolRun bad = RunTool(wrong);
        EXPECT_EQ(bad.Code, ExitUsage) << wrong[1] << " " << wrong[2];
        EXPECT_NE(bad.Err.find("usage: krptool findings"), std::string::npos);
    }
}
