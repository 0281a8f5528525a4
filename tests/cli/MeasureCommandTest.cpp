// krptool measure: every value is what krptool grid prints for its cell (with the same
// corrections), boxes and the hot and cold points found as a plain scan of that grid finds them,
// and the exit codes of wrong usage and unreadable snapshots.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "core/KsnWriter.h"
#include "document/KrpCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace orvalen;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

using Grid = std::vector<QStringList>; // [row][column] as grid prints them

// Splits grid's CSV into rows of cells. SkipEmptyParts drops only blank lines, such as the one
// after the final newline. The comma split keeps empty fields, so an empty cell stays an empty
// string at its column. A snapshot grid is 120 rows, rows 0 to 119.
Grid ParseGrid(const std::string& csv)
{
    Grid rows;
    for (const QString& line : QString::fromStdString(csv).split('\n', Qt::SkipEmptyParts))
        rows.push_back(line.split(','));
    EXPECT_EQ(rows.size(), 120u);
    return rows;
}

QJsonObject ParseJson(const std::string& text)
{
    // On a parse failure the failed expectation prints the whole text. doc.object() is then an
    // empty object, so later lookups give undefined values and fail their own checks.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// The number as grid printed it, or null for an empty cell.
QJsonValue Cell(const Grid& g, int x, int y)
{
    // Rows come first, so the cell at x, y is g[y][x]. An empty cell gives a null QJsonValue,
    // which is what measure must print for that place.
    const QString& v = g.at(std::size_t(y)).at(x);
    return v.isEmpty() ? QJsonValue() : QJsonValue(v.toDouble());
}

// The extremes and positions mean something only when N > 0. With no non-empty cell they stay 0
// and -1.
struct Scan {
    double Max = 0, Min = 0, Sum = 0;
    int MaxX = -1, MaxY = -1, MinX = -1, MinY = -1, N = 0;
};

// Walks the rectangle row by row, left to right, skipping empty cells. Strict > and < keep the
// first cell met on a tie, so the smallest y wins, then the smallest x. If (5,3) and (2,4) share
// the maximum, (5,3) wins because row 3 comes first. measure's box and hot/cold positions must
// follow the same order.
Scan ScanGrid(const Grid& g, int l, int t, int w, int h)
{
    Scan s;
    for (int y = t; y < t + h; ++y) {
        for (int x = l; x < l + w; ++x) {
            const QString& text = g.at(std::size_t(y)).at(x);
            if (text.isEmpty())
                continue;
            const double v = text.toDouble();
            // N == 0 seeds both extremes with the first non-empty cell, so the initial zeros can
            // never win.
            if (s.N == 0 || v > s.Max) { s.Max = v; s.MaxX = x; s.MaxY = y; }
            if (s.N == 0 || v < s.Min) { s.Min = v; s.MinX = x; s.MinY = y; }
            s.Sum += v;
            ++s.N;
        }
    }
    return s;
}

} // namespace

class MeasureCommandTest : public TempDirTest {
protected:
    // Every cell its own temperature, far enough apart that the printed two decimals keep their
    // order: a plain scan of the printed grid finds the same cells.
    QString Snapshot(const char* name, std::uint8_t emissivity = 95, std::int16_t reflected = 2000)
    {
        test::KsnWriter ksn;
        // Stored in hundredths: 95 is the 0.95 that measure reports.
        ksn.Emissivity = emissivity;
        // 2000 is the 20 °C that measure reports as the reflected temperature.
        ksn.ReflectedTemperature = reflected;
        ksn.SetDisplaySamples([](int x, int y) {
            // hot is the squared distance from (97,41), so samples peak near there. At (97,41):
            // 9000 - 0 + 679 + 123 = 9802. At (0,0): hot = 9409 + 1681 = 11090, and 9000 - 5545 =
            // 3455.
            const int hot = (x - 97) * (x - 97) + (y - 41) * (y - 41);
            return std::int16_t(9000 - hot / 2 + 7 * x + 3 * y);
        });
        const QString path = PathOf(name);
        EXPECT_TRUE(ksn.WriteFile(Std(path)));
        return path;
    }

    void ExpectMatchesGrid(const QJsonObject& json, const Grid& g)
    {
        // Items come in the order of the Tools arguments: two spots, the box, the zero-width box,
        // hot, cold.
        const QJsonArray items = json["items"].toArray();
        ASSERT_EQ(items.size(), 6);
        EXPECT_EQ(items[0].toObject()["kind"], "spot");
        EXPECT_EQ(items[0].toObject()["value"], Cell(g, 12, 34));
        // The last column and last row of the 160 by 120 grid.
        EXPECT_EQ(items[1].toObject()["value"], Cell(g, 159, 119));

        const QJsonObject box = items[2].toObject();
        EXPECT_EQ(box["kind"], "box");
        EXPECT_EQ(box["width"], 50);
        // The box argument is X,Y,W,H, so this covers columns 80 to 129 and rows 30 to 69.
        const Scan s = ScanGrid(g, 80, 30, 50, 40);
        EXPECT_EQ(box["max"], s.Max);
        EXPECT_EQ(box["min"], s.Min);
        // Grid's cells are rounded to two decimals, each off by up to 0.005. An average of them
        // can therefore differ slightly from measure's own average.
        EXPECT_NEAR(box["avg"].toDouble(), s.Sum / s.N, 0.006);
        EXPECT_EQ(box["max_x"], s.MaxX);
        EXPECT_EQ(box["max_y"], s.MaxY);
        EXPECT_EQ(box["min_x"], s.MinX);
        EXPECT_EQ(box["min_y"], s.MinY);

        const QJsonObject zero = items[3].toObject(); // a box of width 0 reads as a spot
        EXPECT_EQ(zero["max"], Cell(g, 7, 8));
        EXPECT_EQ(zero["min"], Cell(g, 7, 8));
        EXPECT_EQ(zero["max_x"], 7) << QJsonDocument(zero).toJson().toStdString();

        // Hot and cold are the extremes of the whole 160 by 120 grid, with the same tie order as
        // the box.
        const Scan all = ScanGrid(g, 0, 0, 160, 120);
        const QJsonObject hot = items[4].toObject();
        EXPECT_EQ(hot["kind"], "hot");
        EXPECT_EQ(hot["value"], all.Max);
        EXPECT_EQ(hot["x"], all.MaxX);
        EXPECT_EQ(hot["y"], all.MaxY);
        const QJsonObject cold = items[5].toObject();
        EXPECT_EQ(cold["kind"], "cold");
        EXPECT_EQ(cold["value"], all.Min);
        EXPECT_EQ(cold["x"], all.MinX);
        EXPECT_EQ(cold["y"], all.MinY);
    }

    // Appended after the snapshot in both tests. The second test puts --unit before these and the
    // first after, so option order must not matter.
    const std::vector<std::string> Tools = {"--spot", "12,34", "--spot", "159,119", "--box", "80,30,50,40",
                                            "--box", "7,8,0,5", "--hot", "--cold"};
};

TEST_F(MeasureCommandTest, ValuesAreTheGridsCellsInEveryUnit)
{
    const std::string snap = Std(Snapshot("a.ksn"));
    for (const char* unit : {"c", "f", "k"}) {
        SCOPED_TRACE(unit);
        const auto grid = RunTool({"grid", "--unit", unit, snap});
        ASSERT_EQ(grid.Code, 0) << grid.Err;
        std::vector<std::string> args = {"measure", snap};
        args.insert(args.end(), Tools.begin(), Tools.end());
        args.insert(args.end(), {"--unit", unit});
        const auto r = RunTool(args);
        ASSERT_EQ(r.Code, 0) << r.Err;
        const QJsonObject json = ParseJson(r.Out);
        EXPECT_EQ(json["unit"], unit);
        EXPECT_EQ(json["emissivity"], 0.95);
        // 20 °C is 20 × 9/5 + 32 = 68 °F, and 20 + 273.15 = 293.15 K.
        EXPECT_EQ(json["reflected"], unit[0] == 'c' ? 20.0 : unit[0] == 'f' ? 68.0 : 293.15);
        ExpectMatchesGrid(json, ParseGrid(grid.Out));
    }
}

TEST_F(MeasureCommandTest, CorrectionsGiveWhatGridCorrectedGivesForAnInspectionWithThem)
{
    ReportProject project;
    // Two inspections; only the second gets corrections, and the first checks the uncorrected
    // path.
    project.Selections.resize(2);
    project.Records.resize(2);
    project.Selections[0].SnapshotPath = Snapshot("a.ksn");
    project.Selections[1].SnapshotPath = Snapshot("b.ksn");
    project.Records[1].Extras.Emissivity = 0.8;
    project.Records[1].Extras.ReflectedTemperature = 35.0;
    const QString krp = WriteFile("p.krp", WriteKrpProject(project));

    // The reflected temperature of 35 °C given in each unit: 35 × 9/5 + 32 = 95 °F, and 35 +
    // 273.15 = 308.15 K.
    for (const auto& [unit, reflected] : {std::pair{"c", "35"}, std::pair{"f", "95"}, std::pair{"k", "308.15"}}) {
        SCOPED_TRACE(unit);
        // The trailing "2" picks the second inspection, so inspections are counted from 1.
        const auto corrected = RunTool({"grid", "--unit", unit, "--corrected", Std(krp), "2"});
        ASSERT_EQ(corrected.Code, 0) << corrected.Err;
        // The same as a snapshot the camera had stored with those parameters.
        const auto stored = RunTool({"grid", "--unit", unit, Std(Snapshot("stored.ksn", 80, 3500))});
        EXPECT_EQ(corrected.Out, stored.Out);
        // The corrected grid must differ from the raw one, so the corrections actually take
        // effect.
        EXPECT_NE(corrected.Out, RunTool({"grid", "--unit", unit, Std(project.Selections[1].SnapshotPath)}).Out);

        // The same corrections given by hand to measure on the raw snapshot must reproduce the
        // corrected grid.
        std::vector<std::string> args = {"measure", Std(project.Selections[1].SnapshotPath), "--emissivity", "0.8",
                                         "--reflected", reflected, "--unit", unit};
        args.insert(args.end(), Tools.begin(), Tools.end());
        const auto r = RunTool(args);
        ASSERT_EQ(r.Code, 0) << r.Err;
        const QJsonObject json = ParseJson(r.Out);
        EXPECT_EQ(json["emissivity"], 0.8);
        ExpectMatchesGrid(json, ParseGrid(corrected.Out));
    }
    // The first inspection has no corrections: its grid is the plain one.
    EXPECT_EQ(RunTool({"grid", "--corrected", Std(krp), "1"}).Out,
              RunTool({"grid", Std(project.Selections[0].SnapshotPath)}).Out);
}

TEST_F(MeasureCommandTest, ValuesWithoutARealSolutionAreNull)
{
    // Emissivity 0.01 with surroundings far hotter than the object: no real temperature.
    const auto r = RunTool({"measure", Std(Snapshot("a.ksn")), "--box", "0,0,10,10", "--spot", "3,3",
                            "--emissivity", "0.01", "--reflected", "500"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QJsonObject json = ParseJson(r.Out);
    // Items follow the command line here too: the box first, then the spot.
    const QJsonObject box = json["items"].toArray()[0].toObject();
    for (const char* key : {"max", "min", "avg", "max_x", "max_y", "min_x", "min_y"})
        EXPECT_TRUE(box[key].isNull()) << key;
    EXPECT_TRUE(json["items"].toArray()[1].toObject()["value"].isNull());
    // The reflected value is echoed as given, 500, with no unit option.
    EXPECT_EQ(json["reflected"], 500);
}

TEST_F(MeasureCommandTest, WrongUsageAndUnreadableSnapshots)
{
    const std::string snap = Std(Snapshot("a.ksn"));
    const std::string notKsn = Std(WriteFile("not.ksn", "hello"));
    struct Case {
        std::vector<std::string> Args;
        int Code;
        const char* Says;
    };
    // Code 2 is wrong usage and 1 an unreadable file; Says is a fragment stderr must contain.
    // Column 160 and row 120 are one past the last. A box at 150 with width 11 reaches column 160.
    const Case cases[] = {
        {{"measure"}, 2, "usage"},
        {{"measure", snap, "--spot", "160,0"}, 2, "outside"},
        {{"measure", snap, "--spot", "-1,0"}, 2, "outside"},
        {{"measure", snap, "--spot", "1,2,3"}, 2, "X,Y"},
        {{"measure", snap, "--box", "150,100,11,5"}, 2, "outside"},
        {{"measure", snap, "--box", "0,0,-1,5"}, 2, "outside"},
        {{"measure", snap, "--box", "1,2"}, 2, "X,Y,W,H"},
        {{"measure", snap, "--emissivity", "0"}, 2, "0.01 to 1.00"},
        {{"measure", snap, "--emissivity", "1.01"}, 2, "0.01 to 1.00"},
        {{"measure", snap, "--reflected", "warm"}, 2, "temperature"},
        {{"measure", snap, "--unit", "x"}, 2, "c, f or k"},
        {{"measure", snap, "--width"}, 2, "usage"},
        {{"measure", snap, snap}, 2, "usage"},
        {{"measure", Std(PathOf("missing.ksn"))}, 1, "missing.ksn"},
        {{"measure", notKsn}, 1, "not a thermal snapshot"},
    };
    for (const Case& c : cases) {
        const auto r = RunTool(c.Args);
        EXPECT_EQ(r.Code, c.Code) << c.Args.back();
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << c.Args.back() << ": " << r.Err;
        // Every failure leaves standard output empty.
        EXPECT_TRUE(r.Out.empty());
    }
    // No tool at all is fine: the parameters alone.
    const auto r = RunTool({"measure", snap, "--unit", "k"});
    ASSERT_EQ(r.Code, 0);
    // measure still succeeds with no tool, printing an empty items list.
    EXPECT_TRUE(ParseJson(r.Out)["items"].toArray().isEmpty());
}
