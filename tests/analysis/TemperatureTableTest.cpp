// Temperatures come from tables shared by every field with the same conversion; a table must answer
// exactly what the model gives, and never what another conversion gave.
#include "AnalysisTestSupport.h"

#include "analysis/TemperatureField.h"
#include "analysis/ToolStatistics.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

using namespace orvalen;
using namespace orvalen::test;

namespace {

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

} // namespace

TEST(TemperatureTable, FieldsReadTheModelsValueForEverySmoothedValueWhateverWasConvertedBefore)
{
    struct Case {
        int Unit;
        double Emissivity;
        double Reflected;
    };
    // Repeats and near neighbours on purpose: a table reused for the wrong conversion shows here.
    const Case cases[] = {
        {0, 1.00, 20.0}, {0, 0.95, 20.0}, {1, 0.95, 20.0}, {2, 0.95, 20.0}, {0, 0.95, 20.000001},
        {0, 0.10, 80.0}, {0, 1.00, 20.0}, {1, 0.95, 20.0},
    };
    for (const Case& c : cases) {
        const auto ksn = MakeSnapshot([](int x, int y) { return std::int16_t(2000 + x + y); }, c.Unit);
        const TemperatureField field(*ksn, {c.Emissivity, c.Reflected});
        // The whole 16-bit range in steps that reach both ends, including values whose corrected
        // signal has no temperature (not a number).
        for (int v = -32768; v <= 32767; v += 97) {
            const auto raw = static_cast<std::int16_t>(v);
            const float want = static_cast<float>(ksn->RawToTemperature(raw, c.Emissivity, c.Reflected));
            ASSERT_TRUE(SameFloat(field.Temperature(raw), want))
                << v << " unit " << c.Unit << " e " << c.Emissivity << " r " << c.Reflected;
        }
        ASSERT_TRUE(SameFloat(field.Temperature(32767), float(ksn->RawToTemperature(32767, c.Emissivity, c.Reflected))));
        // And a box scanned row by row gives each cell what At gives.
        const AreaStatistics s = MeasureArea(field, {3, 4, 40, 30});
        EXPECT_TRUE(SameFloat(s.Max, field.At(40, 30)));
        EXPECT_TRUE(SameFloat(s.Min, field.At(3, 4)));
    }
}

TEST(TemperatureTable, NotANumberCellsAreLeftOutOfARowScan)
{
    // Emissivity 0.05 with warm surroundings: the cold half's corrected signals fall below the
    // curve and have no temperature; the hot half's do.
    const auto ksn = MakeSnapshot([](int x, int) { return std::int16_t(x < 80 ? -2000 : 30000 + x); });
    const TemperatureField field(*ksn, {0.05, 60.0});
    ASSERT_TRUE(std::isnan(field.At(10, 10)));
    ASSERT_TRUE(std::isfinite(field.At(120, 10)));
    // The row scan against a plain cell-by-cell reading of At.
    float max = -INFINITY, min = INFINITY;
    int maxX = -1, minX = -1, finite = 0;
    double sum = 0;
    for (int y = 10; y <= 12; ++y) {
        for (int x = 0; x < 160; ++x) {
            const float v = field.At(x, y);
            if (!std::isfinite(v))
                continue;
            if (v > max)
                max = v, maxX = x;
            if (v < min)
                min = v, minX = x;
            sum += v;
            ++finite;
        }
    }
    const AreaStatistics s = MeasureArea(field, {0, 10, 159, 12});
    EXPECT_EQ(s.FiniteCells, 3 * 81); // the column where the halves meet smooths into a hot mean
    EXPECT_EQ(s.FiniteCells, finite);
    EXPECT_EQ(s.Max, max);
    EXPECT_EQ(s.MaxX, maxX);
    EXPECT_EQ(s.MaxY, 10);
    EXPECT_EQ(s.Min, min);
    EXPECT_EQ(s.MinX, minX);
    EXPECT_DOUBLE_EQ(s.Average, sum / finite);
}

TEST(TemperatureTable, SnapshotsWhoseUnitCodesMeanDifferentUnitsDoNotShareTemperatures)
{
    // An older camera numbers its units Kelvin, Celsius, Fahrenheit; a newer one Celsius,
    // Fahrenheit, Kelvin. Shown in Celsius and Fahrenheit respectively, both carry unit code 1.
    const auto sample = [](int x, int y) { return std::int16_t(2500 + x + y); };
    KsnWriter older;
    older.VersionMinor = 2;
    older.SetDisplaySamples(sample);
    const std::vector<std::uint8_t> bytes = older.Bytes();
    cKSN old;
    ASSERT_TRUE(old.LoadFromMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(old.DecodeImage(cKSN::kWidth, cKSN::kHeight));
    ApplyUnitRule(old, 0);
    const auto newer = MakeSnapshot(sample, 1);
    ASSERT_EQ(old.UnitCode, newer->UnitCode);
    ASSERT_EQ(old.ResultScale(), TemperatureScale::Celsius);
    ASSERT_EQ(newer->ResultScale(), TemperatureScale::Fahrenheit);

    const TemperatureField celsius(old, {0.9, 20.0});
    const TemperatureField fahrenheit(*newer, {0.9, 20.0});
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}}) {
        EXPECT_TRUE(SameFloat(celsius.At(x, y), float(old.RawToTemperature(old.SmoothAt(x, 119 - y), 0.9, 20.0))));
        EXPECT_TRUE(SameFloat(fahrenheit.At(x, y), float(newer->RawToTemperature(newer->SmoothAt(x, 119 - y), 0.9, 20.0))));
        EXPECT_NEAR(fahrenheit.At(x, y), celsius.At(x, y) * 1.8 + 32, 0.01);
    }
}

TEST(TemperatureTable, BoxesOverRisingAndNonRisingSpansAgreeWithACellByCellReading)
{
    // Spans the table sees rising throughout, spans with no temperature in part, a rising box in a
    // picture whose values do not all have one, and spans across block edges, each against the
    // plain reading of every cell.
    struct Case {
        const char* Name;
        std::function<std::int16_t(int, int)> Raw;
        double Emissivity;
        double Reflected;
        CellArea Area;
    };
    const Case cases[] = {
        {"warm gradient", [](int x, int y) { return std::int16_t(2200 + 3 * x + 5 * y); }, 1.0, 20.0, {3, 4, 40, 30}},
        {"flat", [](int, int) { return std::int16_t(3000); }, 0.95, 20.0, {10, 10, 19, 19}},
        {"peak in the middle", [](int x, int y) { return std::int16_t(5000 - 7 * std::abs(x - 80) - 9 * std::abs(y - 60)); },
         0.8, 30.0, {60, 40, 100, 80}},
        {"repeated extremes", [](int x, int) { return std::int16_t(2000 + (x % 4) * 256); }, 1.0, 20.0, {0, 0, 159, 119}},
        {"no temperature on the left", [](int x, int) { return std::int16_t(x < 80 ? -2000 : 30000 + x); }, 0.05, 60.0,
         {0, 10, 159, 12}},
        {"rising box in a picture that is not", [](int x, int y) { return std::int16_t(x < 80 ? -2000 : 30000 + x + y); },
         0.05, 60.0, {100, 10, 150, 40}},
        {"across the seam of the signal curve", [](int x, int y) { return std::int16_t(2500 + 4 * x + y); }, 1.0, 20.0,
         {0, 0, 159, 119}},
        {"emissivity 0 reads 0", [](int x, int y) { return std::int16_t(2500 + x + y); }, 0.0, 20.0, {5, 5, 30, 30}},
        {"one cell", [](int x, int y) { return std::int16_t(x * y); }, 0.9, 25.0, {17, 23, 17, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto ksn = MakeSnapshot(c.Raw);
        const TemperatureField field(*ksn, {c.Emissivity, c.Reflected});
        float max = -INFINITY, min = INFINITY;
        int maxX = -1, maxY = -1, minX = -1, minY = -1, finite = 0;
        double sum = 0;
        for (int y = c.Area.Top; y <= c.Area.Bottom; ++y) {
            for (int x = c.Area.Left; x <= c.Area.Right; ++x) {
                const float v = field.At(x, y);
                if (!std::isfinite(v))
                    continue;
                if (v > max)
                    max = v, maxX = x, maxY = y;
                if (v < min)
                    min = v, minX = x, minY = y;
                sum += v;
                ++finite;
            }
        }
        const AreaStatistics s = MeasureArea(field, c.Area);
        EXPECT_EQ(s.FiniteCells, finite);
        EXPECT_EQ(s.Max, max);
        EXPECT_EQ(s.Min, min);
        EXPECT_EQ(std::tuple(s.MaxX, s.MaxY, s.MinX, s.MinY), std::tuple(maxX, maxY, minX, minY));
        EXPECT_DOUBLE_EQ(s.Average, sum / finite);
    }
}
