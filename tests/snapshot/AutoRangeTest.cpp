// The automatic display range against the plain 65537-bin histogram it replaces, on grids of
// every spread, one after the other (the range keeps scratch between calls) and on other threads.
// A snapshot's range counts only the values near each end, widening while too few are found, so
// the grids include ends that are sparse, far out, or held by a few rows.
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using orvalen::cKSN;
using orvalen::test::KsnWriter;

namespace {

// The range as first written: count every value in a table of 65537 bins, then walk the table
// from each end to the 20th bin holding three or more.
void HistogramRange(const std::vector<std::int32_t>& values, std::int32_t& low, std::int32_t& high)
{
    std::vector<int> counts(65537, 0);
    for (const std::int32_t v : values) {
        if (v >= -32768 && v <= 32768)
            ++counts[static_cast<std::size_t>(v + 32768)];
    }
    int lowBin = 0, highBin = 0, seen = 0;
    for (int b = 0; b <= 65536 && seen < 20; ++b) {
        if (counts[b] >= 3)
            lowBin = b, ++seen;
    }
    seen = 0;
    for (int b = 65536; b >= 0 && seen < 20; --b) {
        if (counts[b] >= 3)
            highBin = b, ++seen;
    }
    low = lowBin - 32768;
    high = highBin - 32768;
}

struct Grid {
    std::string Name;
    std::function<std::int16_t(int x, int y, std::mt19937& random)> Value;
};

std::vector<Grid> Grids()
{
    auto uniform = [](int from, int to) {
        return [from, to](int, int, std::mt19937& r) {
            return static_cast<std::int16_t>(std::uniform_int_distribution<int>(from, to)(r));
        };
    };
    return {
        {"flat", [](int, int, std::mt19937&) { return std::int16_t{2500}; }},
        {"scene", [](int x, int y, std::mt19937& r) { return std::int16_t(2000 + x * 3 + y * 2 + int(r() % 7)); }},
        {"hot spot", [](int x, int y, std::mt19937&) {
             return std::int16_t((x - 80) * (x - 80) + (y - 60) * (y - 60) < 50 ? 9000 + x : 2100 + y);
         }},
        {"full-range noise", uniform(-32768, 32767)},        // few values three times
        {"wide noise", uniform(-3000, 3000)},                // many occupied, spread over words
        {"narrow noise", uniform(-40, 40)},                  // every value occupied many times
        {"thirty values", uniform(100, 129)},                // fewer than 40 occupied: ends cross
        {"extremes", [](int x, int, std::mt19937&) { return std::int16_t(x % 2 ? -32768 : 32767); }},
        {"word edges", [](int x, int y, std::mt19937&) { return std::int16_t(-32768 + 64 * (x % 9) + (y % 2 ? 63 : 0)); }},
        {"singles and pairs", [](int x, int y, std::mt19937&) { return std::int16_t((y * 160 + x) / 2); }},
        // Dead pixels far below and above the scene, once or twice each: they do not count, so
        // the range has to look well past them.
        {"lone outliers", [](int x, int y, std::mt19937& r) {
             if (y == 30 && x < 4)
                 return std::int16_t(-20000 + 500 * (x / 2));
             if (y == 90 && x < 2)
                 return std::int16_t(31000);
             return std::int16_t(2000 + x * 3 + y * 2 + int(r() % 7));
         }},
        // Both ends held by a few rows, their values three times each and far apart.
        {"sparse ends in a few rows", [](int x, int y, std::mt19937&) {
             if (y == 10 && x < 60)
                 return std::int16_t(-5000 + 400 * (x / 3));
             if (y == 100 && x < 60)
                 return std::int16_t(12000 - 300 * (x / 3));
             return std::int16_t(2000 + (x + y) % 50);
         }},
    };
}

TEST(AutoRange, MatchesTheFullHistogramOnEveryKindOfGrid)
{
    std::mt19937 random(12345);
    for (int round = 0; round < 2; ++round) {
        for (const Grid& grid : Grids()) {
            SCOPED_TRACE(grid.Name);
            KsnWriter w;
            w.SetGridSamples([&](int x, int y) { return grid.Value(x, y, random); });
            const auto bytes = w.Bytes();
            cKSN ksn;
            ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
            ASSERT_TRUE(ksn.DecodeImage(160, 120));
            std::vector<std::int32_t> decoded;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x)
                    decoded.push_back(ksn.RawAt(x, y));
            std::int32_t expectedLow = 0, expectedHigh = 0, low = 1, high = 1;
            HistogramRange(decoded, expectedLow, expectedHigh);
            ksn.GetAutoRange(low, high);
            EXPECT_EQ(low, expectedLow);
            EXPECT_EQ(high, expectedHigh);
        }
    }
}

TEST(AutoRange, Int32ValuesOutsideTheBinsAreIgnored)
{
    std::mt19937 random(7);
    std::vector<std::vector<std::int32_t>> tables = {
        {},
        {40000, 40000, 40000, -40000, -40000, -40000, 5, 5, 5},
        {32768, 32768, 32768, -32768, -32768, -32768, -32769, -32769, -32769},
    };
    std::vector<std::int32_t> mixed;
    for (int i = 0; i < 5000; ++i)
        mixed.push_back(std::uniform_int_distribution<std::int32_t>(-34000, 34000)(random) / 50 * 50);
    tables.push_back(mixed);
    for (const auto& values : tables) {
        std::int32_t expectedLow = 0, expectedHigh = 0, low = 1, high = 1;
        HistogramRange(values, expectedLow, expectedHigh);
        orvalen::ComputeAutoRange(values.data(), values.size(), low, high);
        EXPECT_EQ(low, expectedLow) << values.size();
        EXPECT_EQ(high, expectedHigh) << values.size();
    }
}

TEST(AutoRange, ThreadsEachGetTheirOwnRange)
{
    // Thumbnails are made on worker threads at the same time.
    auto rangeOf = [](std::int32_t base, std::int32_t& low, std::int32_t& high) {
        std::vector<std::int32_t> values;
        for (int round = 0; round < 200; ++round) {
            values.clear();
            for (int i = 0; i < 100; ++i)
                values.insert(values.end(), 3, base + i);
            orvalen::ComputeAutoRange(values.data(), values.size(), low, high);
            if (low != base + 19 || high != base + 80)
                return;
        }
    };
    std::int32_t lows[4] = {}, highs[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(rangeOf, t * 1000, std::ref(lows[t]), std::ref(highs[t]));
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(lows[t], t * 1000 + 19);
        EXPECT_EQ(highs[t], t * 1000 + 80);
    }
}

} // namespace
