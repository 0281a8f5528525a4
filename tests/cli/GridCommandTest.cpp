// krptool grid: every temperature of a snapshot, in display orientation, as the details page's
// cursors read them.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

// The grid's lines, each split into its values; fails the test unless it is 120 lines of 160.
std::vector<QStringList> GridValues(const std::string& csv)
{
    std::vector<QStringList> rows;
    const QString text = QString::fromStdString(csv);
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        rows.push_back(line.split(QLatin1Char(',')));
        EXPECT_EQ(rows.back().size(), 160);
    }
    EXPECT_EQ(rows.size(), 120u);
    return rows;
}

} // namespace

// Each test here gets a fresh temporary directory from TempDirTest, so every test can reuse the
// name grid.ksn through PathOf.
class GridCommandTest : public TempDirTest {
protected:
    // A picture whose every position has its own temperature, and cursors at a few display
    // positions (corners included), so a grid turned or mirrored reads wrong values there.
    QString Snapshot(std::uint8_t unitCode = 0)
    {
        test::KsnWriter ksn;
        ksn.UnitCode = unitCode;
        // The sample at display (x, y) is 1000 + 37x + 11y, so (0,0) holds 1000, (159,0) holds
        // 6883 and (3,117) holds 2398; a grid read with x reversed would give 6883 at column 0
        // instead.
        ksn.SetDisplaySamples([](int x, int y) { return std::int16_t(1000 + 37 * x + 11 * y); });
        // Cursors are added in the order of Positions, so cursor index k in the test below is the
        // k-th pair here.
        for (const auto& [x, y] : Positions)
            ksn.AddCursorAtDisplay(x, y);
        const QString path = PathOf("grid.ksn");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed write still returns the path and the caller's run then fails.
        EXPECT_TRUE(ksn.WriteFile(Std(path)));
        return path;
    }

    // The pairs are (x, y) in display coordinates, and all fit a 160 by 120 grid: (0,0) and
    // (159,0) are the two ends of the top row, so a mirrored or turned grid cannot match at both.
    const std::vector<std::pair<int, int>> Positions = {{0, 0}, {159, 0}, {3, 117}, {80, 60}, {150, 20}};
};

TEST_F(GridCommandTest, EachValueIsWhatACursorThereReadsInEachUnit)
{
    const QString path = Snapshot();
    for (const int unit : {0, 1, 2}) {
        // "cfk"[unit] turns the index into the option letter: 0 gives "c", 1 "f", 2 "k".
        const test::ToolRun r = RunTool({"grid", "--unit", std::string(1, "cfk"[unit]), Std(path)});
        ASSERT_EQ(r.Code, ExitOk) << r.Err;
        const std::vector<QStringList> rows = GridValues(r.Out);
        // GridValues only records failures, so this stop keeps the rows[y][x] lookups below from
        // reading past the end.
        ASSERT_EQ(rows.size(), 120u);

        // The readout the details page shows for the same cursor.
        cKSN ksn(Std(path));
        // A separate reader of the same file, decoded at the full picture size, gives the values
        // the grid has to match.
        ASSERT_TRUE(ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight));
        // The same index 0, 1 or 2 that chose the --unit letter is passed on, so the cursor
        // readings come out in the grid's unit.
        ApplyUnitRule(ksn, unit);
        for (std::size_t k = 0; k < Positions.size(); ++k) {
            const auto [x, y] = Positions[k];
            char expected[32];
            // The grid field must be exactly the cursor temperature with two decimals; a reading
            // of 25 must appear as "25.00".
            std::snprintf(expected, sizeof expected, "%.2f", double(ksn.GetCursorTemperature(int(k))));
            // Rows are indexed by y first, then by the column x.
            EXPECT_EQ(rows[std::size_t(y)][x].toStdString(), expected) << "unit " << unit << " at " << x << "," << y;
        }
    }
}

TEST_F(GridCommandTest, WithoutAUnitTheSnapshotsOwnAndToAFile)
{
    // No --unit is passed below, so the stored unit code alone decides the unit.
    const QString path = Snapshot(1); // Fahrenheit in the new code table
    const test::ToolRun own = RunTool({"grid", Std(path)});
    const test::ToolRun fahrenheit = RunTool({"grid", "--unit", "f", Std(path)});
    ASSERT_EQ(own.Code, ExitOk) << own.Err;
    // The two outputs must be identical, byte for byte.
    EXPECT_EQ(own.Out, fahrenheit.Out);

    const QString csv = PathOf("grid.csv");
    // A second file argument sends the grid to that file instead of standard output, which must
    // then stay empty.
    const test::ToolRun toFile = RunTool({"grid", "--unit", "f", Std(path), Std(csv)});
    ASSERT_EQ(toFile.Code, ExitOk) << toFile.Err;
    EXPECT_TRUE(toFile.Out.empty());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), fahrenheit.Out);
}

TEST_F(GridCommandTest, ATemperatureThatIsNotANumberIsAnEmptyField)
{
    // A reflected temperature far above the surface at 1 % emissivity has no real solution.
    test::KsnWriter ksn;
    // Only these two fields are set; everything else, the samples included, keeps the writer's
    // defaults.
    ksn.Emissivity = 1;
    ksn.ReflectedTemperature = 10000;
    ASSERT_TRUE(ksn.WriteFile(Std(PathOf("nan.ksn"))));
    const test::ToolRun r = RunTool({"grid", "--unit", "c", Std(PathOf("nan.ksn"))});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    const std::vector<QStringList> rows = GridValues(r.Out);
    ASSERT_FALSE(rows.empty());
    // Joining with an empty separator gives the empty string only if all 160 fields of the first
    // row are empty, which means the line is 159 bare commas.
    EXPECT_EQ(rows[0].join(QString()), QString());
}

TEST_F(GridCommandTest, RefusesSnapshotsWithoutTemperaturesAndWrongUsage)
{
    test::KsnWriter noImage;
    // With no samples the file holds no picture, which the third case below expects to be refused.
    noImage.SampleCount = 0;
    ASSERT_TRUE(noImage.WriteFile(Std(PathOf("empty.ksn"))));
    struct Case {
        QString Path;
        std::string Message;
    };
    // Each message must match stderr exactly; for the missing file the path and the system's error
    // text follow on a second line.
    const Case cases[] = {
        {WriteFile("bad.ksn", "not a snapshot"), "Could not open KSN"},
        {PathOf("missing.ksn"), "Could not open KSN\n" + Std(PathOf("missing.ksn")) + ": No such file or directory"},
        {PathOf("empty.ksn"), "Failed to get bitmap from snapshot"},
    };
    for (const Case& c : cases) {
        const test::ToolRun r = RunTool({"grid", Std(c.Path)});
        // Every one of the three files ends with ExitBadInput and nothing on standard output; the
        // message is streamed only to name the failing case.
        EXPECT_EQ(r.Code, ExitBadInput) << c.Message;
        EXPECT_EQ(r.Err, c.Message + "\n");
        EXPECT_TRUE(r.Out.empty());
    }

    // A real snapshot is written so that each argument list below fails on its arguments, not on
    // the file.
    const std::string ksn = Std(Snapshot());
    // The five lists are: no file, two output files, an unknown unit letter, --unit with no value,
    // and an unknown option; each must exit with ExitUsage and print the grid usage line.
    for (const Args& args : {Args{"grid"}, Args{"grid", ksn, "a.csv", "b.csv"}, Args{"grid", "--unit", "x", ksn},
                             Args{"grid", "--unit"}, Args{"grid", "--rows", ksn}}) {
        const test::ToolRun r = RunTool(args);
        EXPECT_EQ(r.Code, ExitUsage) << args.size();
        EXPECT_NE(r.Err.find("usage: krptool grid"), std::string::npos);
    }
}
