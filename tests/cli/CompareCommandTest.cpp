// krptool compare: two code-made surveys of one plant with every status, byte for byte.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "document/KrpCodec.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

class CompareCommandTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Points XDG_CONFIG_HOME into the temp folder for the whole test, so any settings the tool
        // reads come from there and not from the user's own.
        ConfigHome = std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(PathOf("config")));
    }

    // A snapshot whose first cursor reads 20 + difference degrees and its second 20.
    QString Snapshot(double difference)
    {
        // The file name carries the difference (d5.ksn, d6.5.ksn), so equal differences share a
        // file, which is rewritten with the same content.
        const QString path = PathOf(QStringLiteral("d%1.ksn").arg(difference));
        test::KsnWriter ksn;
        // With this emissivity the samples read as hundredths of a degree: 2000 is 20 degrees, and
        // a difference of 6.5 gives hot = 2650, 26.5 degrees.
        ksn.Emissivity = 100;
        const auto hot = std::int16_t(2000 + difference * 100);
        // The left half (x < 80) is hot and the right half is at 20, so the cursors at x 40 and x
        // 120 fall one on each half.
        ksn.SetDisplaySamples([hot](int x, int) { return std::int16_t(x < 80 ? hot : 2000); });
        ksn.AddCursorAtDisplay(40, 60);
        ksn.AddCursorAtDisplay(120, 60);
        EXPECT_TRUE(ksn.WriteFile(Std(path)));
        return path;
    }

    // One inspection of a made-up survey. A default QDate is invalid, so {} leaves that date
    // unset.
    struct Item {
        const char* Location;
        const char* Equipment;
        const char* Name;
        std::optional<double> Difference; // none: the snapshot is missing
        int Priority;
        QDate Inspected;
        QDate Repaired;
    };

    QString Project(const char* name, const std::vector<Item>& items)
    {
        ReportProject project;
        for (const Item& item : items) {
            InspectionRecord r;
            r.Location = QString::fromUtf8(item.Location);
            r.Equipment = QString::fromUtf8(item.Equipment);
            r.Name = QString::fromUtf8(item.Name);
            r.Priority = item.Priority;
            r.InspectedHasDate = item.Inspected.isValid();
            if (r.InspectedHasDate)
                r.InspectedDate = OleDateTime::FromDateTime(item.Inspected);
            r.RepairedHasDate = item.Repaired.isValid();
            if (r.RepairedHasDate)
                r.RepairedDate = OleDateTime::FromDateTime(item.Repaired);
            // Without a difference the selection names missing.ksn, which is never written, so
            // that inspection has no reading.
            project.Selections.push_back(
                {item.Difference ? Snapshot(*item.Difference) : PathOf(QStringLiteral("missing.ksn")), QString(), {}});
            project.Records.push_back(r);
        }
        return WriteFile(QString::fromUtf8(name), WriteKrpProject(project));
    }

    std::unique_ptr<test::ScopedEnv> ConfigHome;
};

TEST_F(CompareCommandTest, EveryStatusInTheNewOrderThenTheGoneOnes)
{
    const QDate june(2024, 6, 3), july(2024, 7, 1), now(2025, 6, 2);
    const QString older = Project("2024.krp", {
                                                  {"Bay 1", "Motor 1", "Pump A", 5.0, 2, june, {}},
                                                  {"Bay 2", "Motor 2", "Fan", 10.0, 4, june, {}},
                                                  {"Old store", "Heater", "Heater", 5.0, 1, june, {}},
                                                  {"Bay 3", "Board", "Lug", 5.0, 2, june, {}},
                                                  {"Bay 4", "Breaker", "B4", 10.0, 5, june, july},
                                                  {"Bay 5", "Cable", "=Tray", 5.0, 3, june, {}},
                                                  {"Hall", "", "Sump pump", 5.0, 0, {}, {}},
                                              });
    const QString newer = Project("2025.krp", {
                                                  {"Roof", "Fan 9", "Extract fan", 3.0, 1, now, {}},
                                                  {" bay 1", "MOTOR  1", "Pump A", 10.0, 4, now, {}},
                                                  {"Bay 2", "Motor 2", "Fan", 5.0, 2, now, {}},
                                                  {"Bay 3", "Board", "Lug", 6.5, 2, now, {}},
                                                  {"Bay 4", "Breaker", "B4", 8.5, 5, now, {}},
                                                  {"Bay 5", "Cable", "=Tray", std::nullopt, 3, now, {}},
                                                  {"Hall B", "", "SUMP pump", 5.0, 0, now, {}},
                                              });
    // Rows follow the newer survey, then the gone ones from the older. Matching ignores the
    // leading space, the letter case and the doubled space of " bay 1"/"MOTOR  1". Changes of 5
    // count as worse or better, while 1.5 counts as same. Bay 4 was repaired and is still hot. Bay
    // 5 has no reading, and "=Tray" is printed behind an apostrophe.
    const test::ToolRun r = RunTool({"compare", "--unit", "c", "--language", "English", Std(older), Std(newer)});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    const std::string expected =
        "\xEF\xBB\xBF"
        "Location,Equipment,Inspection Name,Status,Inspected (previous),Inspected,\xCE\x94T (previous),\xCE\x94T,"
        "Repair Priority (previous),Repair Priority\r\n"
        "Roof,Fan 9,Extract fan,new,,2025-06-02,,3.00,,1\r\n"
        " bay 1,MOTOR  1,Pump A,worse,2024-06-03,2025-06-02,5.00,10.00,2,4\r\n"
        "Bay 2,Motor 2,Fan,better,2024-06-03,2025-06-02,10.00,5.00,4,2\r\n"
        "Bay 3,Board,Lug,same,2024-06-03,2025-06-02,5.00,6.50,2,2\r\n"
        "Bay 4,Breaker,B4,repaired-still-hot,2024-06-03,2025-06-02,10.00,8.50,5,5\r\n"
        "Bay 5,Cable,'=Tray,no-reading,2024-06-03,2025-06-02,5.00,,3,3\r\n"
        "Hall B,,SUMP pump,same,,2025-06-02,5.00,5.00,,\r\n"
        "Old store,Heater,Heater,gone,2024-06-03,,5.00,,1,\r\n";
    EXPECT_EQ(r.Out, expected);
    // The summary goes to standard error in a fixed status order; the two "same" are Bay 3 and
    // Hall B.
    EXPECT_EQ(r.Err, "krptool compare: new 1 gone 1 worse 1 better 1 same 2 repaired-still-hot 1 no-reading 1\n");

    // In Fahrenheit the differences print 1.8 times as large and are judged the same; a larger
    // threshold turns the worse and better ones into the same.
    const test::ToolRun f = RunTool({"compare", "--unit", "f", "--threshold", "6", "--language", "English", Std(older),
                                     Std(newer), Std(PathOf("changes.csv"))});
    ASSERT_EQ(f.Code, ExitOk) << f.Err;
    EXPECT_EQ(f.Err, "krptool compare: new 1 gone 1 worse 0 better 0 same 4 repaired-still-hot 1 no-reading 1\n");
    QFile file(PathOf("changes.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(" bay 1,MOTOR  1,Pump A,same,2024-06-03,2025-06-02,9.00,18.00,2,4\r\n"));
}

TEST_F(CompareCommandTest, WrongUsageAndUnreadableSurveys)
{
    const QString survey = Project("survey.krp", {{"Bay 1", "Motor 1", "Pump", 5.0, 1, {}, {}}});
    struct Case {
        Args Arguments;
        int Code;
    };
    // Usage errors are a missing second survey and a threshold that is negative or not a number.
    // Unreadable input on either side, or an output path naming an input, is bad input.
    const Case cases[] = {
        {{"compare", Std(survey)}, ExitUsage},
        {{"compare", "--threshold", "-1", Std(survey), Std(survey)}, ExitUsage},
        {{"compare", "--threshold", "two", Std(survey), Std(survey)}, ExitUsage},
        {{"compare", Std(PathOf("none.krp")), Std(survey)}, ExitBadInput},
        {{"compare", Std(survey), Std(PathOf("none.krp"))}, ExitBadInput},
        {{"compare", Std(survey), Std(survey), Std(survey)}, ExitBadInput}, // never over an input
    };
    for (const Case& c : cases) {
        const test::ToolRun r = RunTool(c.Arguments);
        // The last argument is printed to tell the failing case apart.
        EXPECT_EQ(r.Code, c.Code) << c.Arguments.back() << ": " << r.Err;
        // No case may print any table.
        EXPECT_TRUE(r.Out.empty());
    }
}
