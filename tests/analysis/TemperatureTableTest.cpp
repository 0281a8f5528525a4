// Temperatures come from tables shared by every field with the same conversion; a table must answer
// exactly what the model gives, and never what another conversion gave.
#include "AnalysisTestSupport.h"

#include "analysis/TemperatureField.h"
#include "analysis/ToolStatistics.h"

#include <cmath>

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
