// krptool check: the lines for what a profile requires and a project lacks, the exit code, the CSV
// form, and criteria given on the command line.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "document/KrpCodec.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

// A record that no profile finds lacking: a finding with a priority, both loads, an asset and a
// voltage.
InspectionRecord CompleteRecord()
{
    InspectionRecord r;
    r.Location = QStringLiteral("Hall A");
    r.Equipment = QStringLiteral("Breaker 3");
    r.Priority = 2;
    r.MeasuredLoad = QStringLiteral("80 A");
    r.RatedLoad = QStringLiteral("100 A");
    r.Extras.Status = InspectionStatus::Finding;
    r.Extras.Asset = QStringLiteral("F-1");
    r.Extras.Voltage = QStringLiteral("400 V");
    return r;
}

// Complete for both profiles.
ReportProject CompleteProject()
{
    // Company, author, full instrument details, a thermographer level and the similar-equipment
    // table together meet the survey-level requirements of both profiles.
    ReportProject p;
    p.Title.Company = QStringLiteral("Plant");
    p.Title.Author = QStringLiteral("Ann");
    p.Extras.Instrument = {QStringLiteral("Make"), QStringLiteral("M7"), QStringLiteral("123"), QStringLiteral("2026-01-05"), {}};
    p.Extras.Thermographer.Level = QStringLiteral("Level II");
    p.Extras.Criteria.Use = SeverityCriteria::Table::Similar;
    // Each record gets its own selection, because projects whose selection and record counts
    // differ are refused.
    for (int i = 0; i < 3; ++i) {
        p.Selections.push_back({QStringLiteral("/s/IR_%1.ksn").arg(i), QString(), {}});
        p.Records.push_back(CompleteRecord());
    }
    return p;
}

} // namespace

class CheckCommandTest : public TempDirTest {
protected:
    // Builds "check OPTIONS FILE": the subcommand goes first, and the project is written to p.krp
    // in the temp folder, whose path goes last. Each call overwrites the same file.
    test::ToolRun Check(const ReportProject& project, Args options)
    {
        options.insert(options.begin(), "check");
        options.push_back(Std(WriteFile("p.krp", WriteKrpProject(project))));
        return RunTool(options);
    }
};

TEST_F(CheckCommandTest, ACompleteProjectPassesBothProfiles)
{
    // With no --profile the result matches basic, as the later checks of this gappy project show.
    for (const Args& options : {Args{}, Args{"--profile", "basic"}, Args{"--profile", "nfpa70b"}}) {
        const test::ToolRun r = Check(CompleteProject(), options);
        // A passing check prints nothing and exits with ExitOk; the streams are shown on failure.
        EXPECT_EQ(r.Code, ExitOk) << r.Out << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

TEST_F(CheckCommandTest, EachGapIsOneLineAndTheProfileDecidesWhatCounts)
{
    ReportProject p = CompleteProject();
    p.Extras.Instrument.Serial.clear();
    p.Extras.Instrument.Calibrated.clear();
    p.Records[0].Equipment.clear();
    p.Records[2].MeasuredLoad = QStringLiteral("n/a"); // no number
    p.Records[2].RatedLoad = QStringLiteral("0 A");    // no usable rated load
    p.Records[2].Extras.Voltage.clear();
    // No fault found: no priority and no loads needed.
    p.Records[1].Priority = 0;
    p.Records[1].MeasuredLoad.clear();
    p.Records[1].RatedLoad.clear();
    p.Records[1].Extras.Status = InspectionStatus::NoFault;
    // Mechanical: no voltage, no loads, and none needed.
    p.Selections.push_back({QStringLiteral("/s/IR_pump.ksn"), QString(), {}});
    p.Records.push_back(CompleteRecord());
    p.Records[3].MeasuredLoad.clear();
    p.Records[3].RatedLoad.clear();
    p.Records[3].Extras.Voltage.clear();

    // Survey lines come first, then inspections numbered from 1 in record order. Inspection 3
    // still has load texts, so it is held to voltage and loads, with "n/a" and "0 A" counting as
    // absent. Inspections 2 and 4 raise nothing under these rules.
    test::ToolRun r = Check(p, {"--profile", "nfpa70b"});
    EXPECT_EQ(r.Code, ExitBadInput);
    EXPECT_EQ(r.Out, "survey: no instrument serial number\n"
                     "survey: no last calibration date\n"
                     "inspection 1: no equipment\n"
                     "inspection 3: no voltage\n"
                     "inspection 3: no measured load\n"
                     "inspection 3: no rated load\n");
    // The default profile counts only the missing equipment; the instrument, voltage and load gaps
    // do not count.
    r = Check(p, {});
    EXPECT_EQ(r.Code, ExitBadInput);
    EXPECT_EQ(r.Out, "inspection 1: no equipment\n");

    r = Check(p, {"--format", "csv", "--profile", "basic"});
    EXPECT_EQ(r.Code, ExitBadInput);
    // The CSV form starts with the byte-order mark, has a header and CR LF line ends, and gives
    // the bare inspection number. The exit code is the same as for the text form.
    EXPECT_EQ(r.Out, "\xEF\xBB\xBFinspection,missing\r\n1,no equipment\r\n");
}

TEST_F(CheckCommandTest, CriteriaFromTheCommandLineCountWithoutChangingTheFile)
{
    ReportProject p = CompleteProject();
    // Clearing the criteria is itself one survey-level gap under nfpa70b.
    p.Extras.Criteria = {};
    test::ToolRun r = Check(p, {"--profile", "nfpa70b"});
    EXPECT_EQ(r.Out, "survey: no severity criteria\n");
    // The ambient table needs an ambient temperature, from the survey or the inspection.
    p.Records[1].Extras.Ambient = 18.0;
    r = Check(p, {"--profile", "nfpa70b", "--criteria", "ambient"});
    EXPECT_EQ(r.Out, "inspection 1: no ambient temperature\ninspection 3: no ambient temperature\n");
    // A survey-wide ambient from the command line (68 °F with --unit f) fills both gaps, so the
    // check passes.
    r = Check(p, {"--profile", "nfpa70b", "--criteria", "ambient", "--ambient", "68", "--unit", "f"});
    EXPECT_EQ(r.Code, ExitOk) << r.Out;
    QFile file(PathOf("p.krp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The project still has record 1's ambient and no criteria, so equal bytes show that the
    // command-line criteria were not written back.
    EXPECT_EQ(file.readAll(), WriteKrpProject(p)); // the file as written, criteria none

    // A custom table that cannot grade is named.
    p.Extras.Criteria.Use = SeverityCriteria::Table::Custom;
    r = Check(p, {"--profile", "nfpa70b"});
    EXPECT_EQ(r.Out, "survey: severity criteria cannot grade\n");
}

TEST_F(CheckCommandTest, WrongUsageAndUnreadableProjects)
{
    const std::string krp = Std(WriteFile("p.krp", WriteKrpProject(CompleteProject())));
    // Each case is a usage error: no file, an unknown profile, an unknown format, a repeated
    // profile, two files, an option check does not take, and --criteria taking the file as its
    // value so that no file is left.
    for (const Args& args : {Args{"check"}, Args{"check", "--profile", "iso", krp}, Args{"check", "--format", "json", krp},
                             Args{"check", "--profile", "basic", "--profile", "basic", krp}, Args{"check", krp, krp},
                             Args{"check", "--language", "German", krp}, Args{"check", "--criteria", krp}}) {
        const test::ToolRun r = RunTool(args);
        // The argument count is printed to tell the failing case apart.
        EXPECT_EQ(r.Code, ExitUsage) << args.size();
        EXPECT_NE(r.Err.find("usage: krptool check"), std::string::npos);
    }
    // A file that cannot be read is bad input, not a usage error, and the message names the file.
    const test::ToolRun missing = RunTool({"check", Std(PathOf("none.krp"))});
    EXPECT_EQ(missing.Code, ExitBadInput);
    EXPECT_NE(missing.Err.find("none.krp"), std::string::npos) << missing.Err;
    EXPECT_EQ(RunTool({"help", "check"}).Code, ExitOk);
}
