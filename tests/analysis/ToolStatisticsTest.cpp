// Tool statistics against a plain scan of what the snapshot's own cursor readout gives at every
// cell (or, with corrected parameters, what a snapshot stored with those parameters gives), over
// code-made pictures, in all three units.
#include "AnalysisTestSupport.h"

#include "analysis/ToolStatistics.h"

#include <cmath>
#include <limits>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// The snapshot's cell grid. The hot and cold points are expected to measure all of it.
constexpr int W = cKSN::kWidth;
constexpr int H = cKSN::kHeight;

// The expected statistics of the cells [l..r] x [t..b] of a reference reading, scanned plainly.
struct Expected {
    // The NaN and -1 defaults remain when no cell in the area has a number. The test at the end
    // expects the same from a measured box.
    float Max = std::numeric_limits<float>::quiet_NaN();
    float Min = std::numeric_limits<float>::quiet_NaN();
    double Average = std::numeric_limits<double>::quiet_NaN();
    int MaxX = -1, MaxY = -1, MinX = -1, MinY = -1;
};

// Scans row by row over the inclusive rectangle and skips only NaN cells. The first cell with a
// number seeds both extremes, and the strict comparisons keep the first cell in row order when
// values tie. The average is set only when at least one cell counted.
Expected Scan(const std::function<float(int, int)>& reference, int l, int t, int r, int b)
{
    Expected e;
    double sum = 0;
    int n = 0;
    for (int y = t; y <= b; ++y) {
        for (int x = l; x <= r; ++x) {
            const float v = reference(x, y);
            if (std::isnan(v))
                continue;
            if (n == 0 || v > e.Max) { e.Max = v; e.MaxX = x; e.MaxY = y; }
            if (n == 0 || v < e.Min) { e.Min = v; e.MinX = x; e.MinY = y; }
            sum += v;
            ++n;
        }
    }
    if (n)
        e.Average = sum / n;
    return e;
}

// Extremes and positions must match exactly, with NaN matching NaN. The average may differ by a
// relative 1e-9, since the two sums may add the same cells in another order.
void ExpectSame(const AreaStatistics& got, const Expected& want, const std::string& what)
{
    auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    EXPECT_TRUE(same(got.Max, want.Max)) << what << ": max " << got.Max << " want " << want.Max;
    EXPECT_TRUE(same(got.Min, want.Min)) << what << ": min " << got.Min << " want " << want.Min;
    EXPECT_TRUE(same(got.Average, want.Average) || std::fabs(got.Average - want.Average) <= 1e-9 * std::fabs(want.Average))
        << what << ": average " << got.Average << " want " << want.Average;
    EXPECT_EQ(got.MaxX, want.MaxX) << what;
    EXPECT_EQ(got.MaxY, want.MaxY) << what;
    EXPECT_EQ(got.MinX, want.MinX) << what;
    EXPECT_EQ(got.MinY, want.MinY) << what;
}

struct Picture {
    const char* Name;
    std::function<std::int16_t(int, int)> Raw;
};

// Three pictures. The gradient runs from -1500 at (0, 0) to 10690 at (159, 119), so it includes
// negative raw values. The hot pixel stands as a single peak on a flat ground. The plateaus form
// three levels in 20-column by 30-row blocks, so extremes tie over whole areas.
const Picture kPictures[] = {
    {"gradient", [](int x, int y) { return std::int16_t(-1500 + 37 * x + 53 * y); }},
    {"hot pixel", [](int x, int y) { return std::int16_t(x == 77 && y == 33 ? 12000 : 2500); }},
    {"plateaus", [](int x, int y) { return std::int16_t(2000 + 400 * ((x / 20 + y / 30) % 3)); }},
};

// L, T, R and B are the inclusive, clipped cells the tool must cover.
struct Tool {
    const char* Name;
    MeasurementTool Tool;
    int L, T, R, B; // the cells it must measure
};

// Worked clips. Bx1 at (10, 20), 30 x 15, covers 10..39 x 20..34. Bx4 at (-5, -7), 10 x 12, keeps
// 0..4 x 0..4. Bx5 lies wholly outside and shrinks to the one cell (159, 0). A zero-width box and
// the outside spot clamp to a single cell.
const Tool kTools[] = {
    {"box inside", {ToolKind::Box, "Bx1", 10, 20, 30, 15, {}}, 10, 20, 39, 34},
    {"box over the hot pixel", {ToolKind::Box, "Bx2", 70, 30, 10, 10, {}}, 70, 30, 79, 39},
    {"box past the right and bottom edges", {ToolKind::Box, "Bx3", 150, 110, 40, 40, {}}, 150, 110, 159, 119},
    {"box past the left and top edges", {ToolKind::Box, "Bx4", -5, -7, 10, 12, {}}, 0, 0, 4, 4},
    {"box wholly outside", {ToolKind::Box, "Bx5", 300, -50, 5, 5, {}}, 159, 0, 159, 0},
    {"zero-width box is a spot", {ToolKind::Box, "Bx6", 44, 55, 0, 9, {}}, 44, 55, 44, 55},
    {"one-cell box", {ToolKind::Box, "Bx7", 159, 119, 1, 1, {}}, 159, 119, 159, 119},
    {"spot", {ToolKind::Spot, "Sp1", 12, 99, 0, 0, {}}, 12, 99, 12, 99},
    {"spot outside", {ToolKind::Spot, "Sp2", -3, 500, 0, 0, {}}, 0, 119, 0, 119},
    {"hot point", {ToolKind::Hot, "Hs1", 5, 5, 0, 0, {}}, 0, 0, W - 1, H - 1},
    {"cold point", {ToolKind::Cold, "Cs1", 5, 5, 0, 0, {}}, 0, 0, W - 1, H - 1},
};

} // namespace

// Every picture, tool and unit code 0 to 2 is built with the snapshot's own parameters. So each
// tool must match a scan of GetDisplayTemperature over its expected cells, and the clipped area
// must match too.
TEST(ToolStatistics, EveryToolOnEveryPictureInEveryUnitMatchesAPlainScanOfTheCursorReadout)
{
    for (const Picture& picture : kPictures) {
        for (int unit = 0; unit < 3; ++unit) {
            const auto ksn = MakeSnapshot(picture.Raw, unit, 95);
            const TemperatureField field(*ksn, CameraParameters(*ksn));
            const auto reference = [&ksn](int x, int y) { return ksn->GetDisplayTemperature(x, y); };
            for (const Tool& t : kTools) {
                const std::string what = std::string(picture.Name) + ", " + t.Name + ", unit " + std::to_string(unit);
                const ToolReading r = MeasureTool(field, t.Tool);
                EXPECT_EQ(r.Area.Left, t.L) << what;
                EXPECT_EQ(r.Area.Top, t.T) << what;
                EXPECT_EQ(r.Area.Right, t.R) << what;
                EXPECT_EQ(r.Area.Bottom, t.B) << what;
                ExpectSame(r.Stats, Scan(reference, t.L, t.T, t.R, t.B), what);
            }
            // The cursors read what the snapshot's own readout gives.
            for (int i = 0; i < ksn->CursorCount; ++i)
                EXPECT_EQ(field.Cursor(i), ksn->GetCursorTemperature(i)) << picture.Name << " cursor " << i;
        }
    }
}

// The four lifted cells tie, and the first in row order is (76, 33). It carries the same value the
// readout gives at (77, 34).
TEST(ToolStatistics, TheHotPixelIsFoundWhereTheSmoothingPutsItAndTiesGoToTheFirstCellInRowOrder)
{
    // The readouts use the 2 x 2 mean reaching right and down in the grid (up on the screen): a
    // hot picture pixel at display (77, 33) lifts (76, 33), (77, 33), (76, 34) and (77, 34) equally.
    const auto ksn = MakeSnapshot([](int x, int y) { return std::int16_t(x == 77 && y == 33 ? 12000 : 2500); });
    const TemperatureField field(*ksn, CameraParameters(*ksn));
    const ToolReading hot = MeasureTool(field, {ToolKind::Hot, "Hs1", 0, 0, 0, 0, {}});
    EXPECT_EQ(hot.ValueX(), 76);
    EXPECT_EQ(hot.ValueY(), 33);
    EXPECT_EQ(hot.Value(), ksn->GetDisplayTemperature(77, 34));
    const ToolReading cold = MeasureTool(field, {ToolKind::Cold, "Cs1", 0, 0, 0, 0, {}});
    EXPECT_EQ(cold.ValueX(), 0); // every other cell ties at 25 degrees
    EXPECT_EQ(cold.ValueY(), 0);
    EXPECT_NEAR(cold.Value(), 25.0f, 1e-4);

    // The box covers 100..107 x 50..53, 32 equal cells: the maximum stays at the first cell. The
    // mean of equal cells is expected to come back exactly as one cell's value.
    const ToolReading flat = MeasureTool(field, {ToolKind::Box, "Bx1", 100, 50, 8, 4, {}});
    EXPECT_EQ(flat.Stats.MaxX, 100);
    EXPECT_EQ(flat.Stats.MaxY, 50);
    EXPECT_EQ(flat.Stats.FiniteCells, 32);
    EXPECT_EQ(flat.Stats.Average, double(field.At(100, 50)));
}

// Each case pairs the corrected values with stored fields a hundred times larger: 0.80 with 80,
// 30.0 with 3000. The field, built from a snapshot stored with 95 and 2000, must then read exactly
// what a snapshot stored with the corrected values reads.
TEST(ToolStatistics, CorrectedParametersReadAsASnapshotStoredWithThemAndNaNCellsAreLeftOut)
{
    // Half the picture hot, half at -10 degrees: at an emissivity of 0.05 with a reflected
    // temperature of 60 degrees the cold half has no real solution (not a number).
    const auto raw = [](int x, int) { return std::int16_t(x < 60 ? -1000 : 9000); };
    struct Case {
        double Emissivity;
        double Reflected;
        std::uint8_t StoredEmissivity;
        std::int16_t StoredReflected;
        bool ColdHalfIsNaN;
    };
    const Case cases[] = {{0.80, 30.0, 80, 3000, false}, {0.05, 60.0, 5, 6000, true}, {1.0, -20.0, 100, -2000, false}};
    for (const Case& c : cases) {
        for (int unit = 0; unit < 3; ++unit) {
            const auto camera = MakeSnapshot(raw, unit, 95, 2000);
            const auto stored = MakeSnapshot(raw, unit, c.StoredEmissivity, c.StoredReflected);
            InspectionExtras extras;
            extras.Emissivity = c.Emissivity;
            extras.ReflectedTemperature = c.Reflected;
            const TemperatureField field(*camera, EffectiveParameters(*camera, extras));
            const std::string what = "e " + std::to_string(c.Emissivity) + ", unit " + std::to_string(unit);
            // A sample of every 7th row and every 3rd column. It is compared exactly, with NaN
            // matching NaN.
            for (int y = 0; y < H; y += 7) {
                for (int x = 0; x < W; x += 3) {
                    const float want = stored->GetDisplayTemperature(x, y);
                    const float got = field.At(x, y);
                    EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << what << " at " << x << "," << y;
                }
            }
            // (10, 10) lies in the cold half, x < 60.
            EXPECT_EQ(std::isnan(field.At(10, 10)), c.ColdHalfIsNaN) << what;
            const auto reference = [&stored](int x, int y) { return stored->GetDisplayTemperature(x, y); };
            for (const Tool& t : kTools)
                ExpectSame(MeasureTool(field, t.Tool).Stats, Scan(reference, t.L, t.T, t.R, t.B), what + ", " + t.Name);
        }
    }
    // A box wholly in the not-a-number half has no value and no position.
    const auto ksn = MakeSnapshot(raw);
    InspectionExtras extras;
    extras.Emissivity = 0.05;
    extras.ReflectedTemperature = 60.0;
    const TemperatureField field(*ksn, EffectiveParameters(*ksn, extras));
    // Cells 0..19 x 0..19 all lie in the cold half, so no cell counts.
    const ToolReading r = MeasureTool(field, {ToolKind::Box, "Bx1", 0, 0, 20, 20, {}});
    EXPECT_TRUE(std::isnan(r.Value()));
    EXPECT_TRUE(std::isnan(r.Stats.Average));
    EXPECT_EQ(r.Stats.MaxX, -1);
    EXPECT_EQ(r.Stats.FiniteCells, 0);
}
