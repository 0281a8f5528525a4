// krptool dump: the JSON it prints, the program's texts for refused files, exit codes.
#include "cli/Commands.h"

#include "document/KrpCodec.h"

#include "TempDirTest.h"

#include <limits>
#include <sstream>

using namespace orvalen;

namespace {

class DumpCommandTest : public TempDirTest {
protected:
    // Both streams are emptied before each run, so every check sees only that run's output.
    int Dump(const cli::Args& args)
    {
        Out.str({});
        Err.str({});
        return cli::RunDump(args, Out, Err);
    }

    std::ostringstream Out;
    std::ostringstream Err;
};

ReportProject OneInspection()
{
    ReportProject p;
    // A non-ASCII path checks that the JSON carries it as UTF-8 text, unescaped.
    p.Title.LogoPath = QStringLiteral("/logos/Ä.jpg");
    p.Title.Company = QStringLiteral("A");
    // 18:00 is three quarters of a day, hence the .75 in the printed day count 39893.75.
    p.Title.ReportDate = OleDateTime::FromDateTime(QDate(2009, 3, 21), QTime(18, 0));
    p.Title.GeneralComments = QStringLiteral("one\r\ntwo");
    SelectionRecord s;
    s.SnapshotPath = QStringLiteral("/ir/IR0001.ksn");
    // The second stroke's last value, 0xFF00FF00 stored in a signed 32-bit field, prints as
    // -16711936, while 0x0000FF prints as 255.
    s.Strokes = {{1, 2, 3, 4, 5, 0x0000FF}, {-7, 0, 0, 0, 0, std::int32_t(0xFF00FF00)}};
    p.Selections.push_back(s);
    InspectionRecord r;
    r.Name = QStringLiteral("Main \"panel\"");
    r.Priority = 3;
    // The statuses print as numbers: Invalid as 1 and Null as 2. A NaN day count prints as null,
    // while an untouched date shows 0.0 with status 0.
    r.RepairedDate = {0.0, OleDateTime::Invalid};
    r.ReinspectedDate = {std::numeric_limits<double>::quiet_NaN(), OleDateTime::Null};
    r.InspectedHasDate = true;
    // Only the second cursor is set; the first keeps its default of -1.
    r.SecondCursor = 1;
    p.Records.push_back(r);
    return p;
}

} // namespace

TEST_F(DumpCommandTest, PrintsTheProjectAsOneJsonObject)
{
    const QString file = WriteFile("one.krp", WriteKrpProject(OneInspection()));
    ASSERT_EQ(Dump({file.toStdString()}), cli::ExitOk) << Err.str();
    EXPECT_EQ(Out.str(), R"({
  "format_mark": 1.0,
  "title": {
    "logo_path": "/logos/Ä.jpg",
    "company": "A",
    "author": "",
    "has_date": true,
    "report_date": {"days": 39893.75, "status": 0},
    "general_comments": "one\r\ntwo"
  },
  "selections": [
    {
      "snapshot_path": "/ir/IR0001.ksn",
      "photo_path": "",
      "strokes": [
        [1, 2, 3, 4, 5, 255],
        [-7, 0, 0, 0, 0, -16711936]
      ]
    }
  ],
  "records": [
    {
      "name": "Main \"panel\"",
      "operator": "",
      "location": "",
      "equipment": "",
      "comment": "",
      "measured_load": "",
      "rated_load": "",
      "load_percent": "",
      "priority": 3,
      "fault_action": "",
      "inspected_date": {"days": 0.0, "status": 0},
      "repaired_date": {"days": 0.0, "status": 1},
      "reinspected_date": {"days": null, "status": 2},
      "inspected_has_date": true,
      "repaired_has_date": false,
      "reinspected_has_date": false,
      "inspected_initials": "",
      "repaired_initials": "",
      "reinspected_initials": "",
      "first_cursor": -1,
      "second_cursor": 1
    }
  ]
}
)");
    EXPECT_EQ(Err.str(), "");
}

TEST_F(DumpCommandTest, PrintsTheFormatMarkFoundAndEmptyLists)
{
    QByteArray bytes = WriteKrpProject(ReportProject{});
    // The leading four bytes are the format mark, overwritten here with the bytes the comment
    // gives as 2.5, so dump must print the mark it finds.
    bytes.replace(0, 4, QByteArray::fromHex("00002040")); // 2.5
    ASSERT_EQ(Dump({WriteFile("mark.krp", bytes).toStdString()}), cli::ExitOk);
    // rfind at position 0 returning 0 checks that the output starts with this text.
    EXPECT_EQ(Out.str().rfind("{\n  \"format_mark\": 2.5,\n", 0), 0u) << Out.str();
    EXPECT_NE(Out.str().find("\"selections\": [],\n  \"records\": []\n}"), std::string::npos) << Out.str();
}

TEST_F(DumpCommandTest, RefusedFilesPrintTheProgramsTextsAndExitOne)
{
    ReportProject mismatch;
    // Two selections with one record trigger the count-mismatch refusal.
    mismatch.Selections.resize(2);
    mismatch.Records.resize(1);
    const QByteArray good = WriteKrpProject(OneInspection());
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Error;
    } cases[] = {
        {"cut.krp", good.left(good.size() - 1), "Error reading KRP file\n"},
        {"empty.krp", QByteArray(), "Error reading KRP file\n"},
        {"counts.krp", WriteKrpProject(mismatch), "KRP File Error\nNumber of selections is not equal to number of reports\n"},
    };
    for (const Case& c : cases) {
        // A refused file prints nothing on standard output, and only the program's own message
        // text on standard error.
        EXPECT_EQ(Dump({WriteFile(c.Name, c.Bytes).toStdString()}), cli::ExitBadInput) << c.Name;
        EXPECT_EQ(Err.str(), c.Error) << c.Name;
        EXPECT_EQ(Out.str(), "") << c.Name;
    }

    // A path that does not exist is bad input with its own "cannot read" message.
    EXPECT_EQ(Dump({PathOf("missing.krp").toStdString()}), cli::ExitBadInput);
    EXPECT_NE(Err.str().find("cannot read"), std::string::npos) << Err.str();
}

TEST_F(DumpCommandTest, WrongUsageExitsTwo)
{
    const std::string file = WriteFile("a.krp", WriteKrpProject(ReportProject{})).toStdString();
    // Each case is a usage error: no file, two files, and an option dump does not take.
    for (const cli::Args& args : {cli::Args{}, cli::Args{file, file}, cli::Args{"--pretty"}}) {
        EXPECT_EQ(Dump(args), cli::ExitUsage);
        EXPECT_NE(Err.str().find("usage: krptool dump FILE.krp"), std::string::npos);
        EXPECT_EQ(Out.str(), "");
    }
}
