// The extremes of a rectangle of values and where each first lies, against a plain scan, for
// widths on both sides of the eight-value chunks and the 32 columns, rows laid out either way in
// memory, and the totals of a table over the same cells; each way of taking the pass this
// processor offers in turn.
#include "analysis/ValueSpan.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

using namespace orvalen;

namespace {

const std::vector<SpanKernel>& Kernels()
{
    static const std::vector<SpanKernel> kernels = [] {
        std::vector<SpanKernel> offered;
        for (const SpanKernel k : {SpanKernel::Best, SpanKernel::Plain, SpanKernel::Lanes8, SpanKernel::Columns32}) {
            if (KernelOffered(k))
                offered.push_back(k);
        }
        return offered;
    }();
    return kernels;
}

} // namespace

TEST(ValueSpan, ExtremesAndTheirFirstCellsMatchAPlainScan)
{
    std::mt19937 random(7);
    // A table for the totals whose entries add up exactly in any order.
    std::vector<double> table(65536);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = double(i) / 4;
    const double* valueOf = table.data() + 32768;
    for (const int width : {1, 2, 7, 8, 9, 15, 16, 17, 30, 32, 33, 160}) {
        for (const int height : {1, 3, 20, 300}) {
            for (const std::ptrdiff_t direction : {1, -1}) {
                // Few distinct values, so extremes repeat and the first one has to be picked.
                std::uniform_int_distribution<int> value(-3, 3);
                const std::ptrdiff_t stride = width + 5;
                std::vector<std::int16_t> grid(std::size_t(stride * height), 99); // 99 lies outside the rectangle
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        grid[std::size_t(y * stride + x)] = std::int16_t(value(random) * 1000);
                const std::int16_t* rows = direction > 0 ? grid.data() : grid.data() + (height - 1) * stride;
                const std::ptrdiff_t step = direction * stride;

                std::int16_t low = rows[0], high = rows[0];
                int lowX = 0, lowY = 0, highX = 0, highY = 0;
                double total = 0;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const std::int16_t v = rows[y * step + x];
                        if (v < low)
                            low = v, lowX = x, lowY = y;
                        if (v > high)
                            high = v, highX = x, highY = y;
                        total += valueOf[v];
                    }
                }
                for (const SpanKernel kernel : Kernels()) {
                    const ValueSpan s = SpanOf(rows, step, width, height, kernel);
                    EXPECT_EQ(std::tuple(s.Low, s.LowX, s.LowY, s.High, s.HighX, s.HighY),
                              std::tuple(low, lowX, lowY, high, highX, highY))
                        << width << " x " << height << " step " << step << " kernel " << int(kernel);
                    const ValueSpan t = SpanAndTotalOf(rows, step, width, height, valueOf, kernel);
                    EXPECT_EQ(std::tuple(t.Low, t.LowX, t.LowY, t.High, t.HighX, t.HighY, t.Total),
                              std::tuple(low, lowX, lowY, high, highX, highY, total))
                        << width << " x " << height << " step " << step << " kernel " << int(kernel);
                }
            }
        }
    }
}

TEST(ValueSpan, ExtremesOfTheWholeRangeAndAHitInTheOverlappingLastChunk)
{
    // A row of 10: chunks at 0 and 2; the only high value sits at 9, the only low one at 1.
    std::vector<std::int16_t> row(10, 0);
    row[9] = 32767;
    row[1] = -32768;
    for (const SpanKernel kernel : Kernels()) {
        const ValueSpan s = SpanOf(row.data(), 10, 10, 1, kernel);
        EXPECT_EQ(std::tuple(s.Low, s.LowX, s.High, s.HighX), std::tuple(std::int16_t(-32768), 1, std::int16_t(32767), 9))
            << int(kernel);
    }
}

TEST(ValueSpan, ExtremesFoundBelowTheFirstHundredsOfRows)
{
    // The low value lies only far down, and the high one both in the first rows and far down,
    // in another column, where the first must win.
    const int width = 12, height = 300;
    std::vector<std::int16_t> grid(std::size_t(width * height), 5);
    grid[std::size_t(250 * width + 7)] = -4;
    grid[std::size_t(3 * width + 2)] = 9;
    grid[std::size_t(200 * width + 1)] = 9;
    for (const SpanKernel kernel : Kernels()) {
        const ValueSpan s = SpanOf(grid.data(), width, width, height, kernel);
        EXPECT_EQ(std::tuple(s.Low, s.LowX, s.LowY, s.High, s.HighX, s.HighY),
                  std::tuple(std::int16_t(-4), 7, 250, std::int16_t(9), 2, 3))
            << int(kernel);
    }
}

TEST(ValueSpan, RectanglesAtTheEdgesOfTheColumnLanes)
{
    // Lanes right of a narrow rectangle start at the ends of the range, and the tallest
    // rectangle a lane per column takes numbers its last cell as the highest row * 32 + column.
    struct Case {
        const char* name;
        int width, height;
        std::int16_t fill;
        int lowX, lowY, highX, highY; // where -4 and 9 are put, -1 for nowhere
    };
    const Case cases[] = {
        {"every cell the highest value", 5, 3, 32767, -1, -1, -1, -1},
        {"every cell the lowest value", 5, 3, -32768, -1, -1, -1, -1},
        {"extremes in the last cells of 2048 rows", 32, 2048, 5, 31, 2047, 30, 2047},
        {"extremes in the last cells of 2049 rows", 32, 2049, 5, 31, 2048, 30, 2048},
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> grid(std::size_t(c.width * c.height), c.fill);
        if (c.lowX >= 0) {
            grid[std::size_t(c.lowY * c.width + c.lowX)] = -4;
            grid[std::size_t(c.highY * c.width + c.highX)] = 9;
        }
        const auto expected = c.lowX >= 0 ? std::tuple(std::int16_t(-4), c.lowX, c.lowY, std::int16_t(9), c.highX, c.highY)
                                          : std::tuple(c.fill, 0, 0, c.fill, 0, 0);
        for (const SpanKernel kernel : Kernels()) {
            const ValueSpan s = SpanOf(grid.data(), c.width, c.width, c.height, kernel);
            EXPECT_EQ(std::tuple(s.Low, s.LowX, s.LowY, s.High, s.HighX, s.HighY), expected)
                << c.name << ", kernel " << int(kernel);
        }
    }
}
