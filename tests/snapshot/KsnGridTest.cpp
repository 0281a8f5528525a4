// Decoding the sample stream into the picture grid, smoothing, and the automatic display range.
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using orvalen::cKSN;
using orvalen::test::KsnWriter;

namespace {

void Decode(cKSN& ksn, const KsnWriter& w)
{
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
}

// The decoding written out step by step, as a reference for the decoder
// (which computes each pixel directly).
std::vector<int> ReferenceDecode(const std::vector<int>& samples)
{
    constexpr int W = 160, H = 120;
    std::vector<int> b(W * H, 0), g(W * H, 0);
    for (std::size_t k = 0; k < samples.size() && k < b.size(); ++k)
        b[k] = samples[k];
    auto at = [&g](int y, int x) -> int& { return g[y * W + x]; };
    for (int y = 0; y < H; ++y) {
        for (int x = 3; x < W; ++x)
            at(y, x - 3) = b[y * W + x];
        for (int k = 0; k < 3; ++k)
            at(y, W - 3 + k) = b[y * W + k];
    }
    for (int y = 0; y < H; ++y)
        at(y, 0) = at(y, 1);
    for (int x = 0; x < W; ++x)
        at(H - 1, x) = at(H - 2, x);
    for (int k = W - 3; k < W; ++k)
        at(0, k) = at(1, k);
    at(60, W - 3) = at(61, W - 3);
    for (int r = 0; r <= H - 2; ++r)
        for (int k = W - 3; k < W; ++k)
            at(r, k) = at(r + 1, k);
    for (int y = 0; y < H; ++y)
        std::reverse(g.begin() + y * W, g.begin() + (y + 1) * W);
    return g;
}

TEST(KsnGrid, StreamMapsToThePictureAsTheCameraScans)
{
    KsnWriter w;
    w.SetStreamSamples([](int k) { return static_cast<std::int16_t>(k); });
    cKSN ksn;
    Decode(ksn, w);
    EXPECT_EQ(ksn.RawAt(0, 0), 162);
    EXPECT_EQ(ksn.RawAt(157, 0), 5);
    EXPECT_EQ(ksn.RawAt(158, 0), 4);
    EXPECT_EQ(ksn.RawAt(159, 0), 4);
    EXPECT_EQ(ksn.RawAt(0, 1), 322);
    EXPECT_EQ(ksn.RawAt(2, 59), 9760);
    // Every pixel, against the step-by-step reference.
    std::vector<int> samples(19200);
    for (int k = 0; k < 19200; ++k)
        samples[k] = k;
    const std::vector<int> expected = ReferenceDecode(samples);
    int mismatches = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            mismatches += ksn.RawAt(x, y) != expected[y * 160 + x];
    EXPECT_EQ(mismatches, 0);
}

TEST(KsnGrid, ShortOrOddBlocksLeaveMissingSamplesZero)
{
    KsnWriter w;
    w.SetStreamSamples([](int) { return std::int16_t{7}; });
    w.SampleCount = 1000;
    w.Trailing = {0x12}; // an odd last byte is not a sample
    w.SampleLength = 2001;
    cKSN ksn;
    Decode(ksn, w);
    EXPECT_EQ(ksn.RawAt(0, 0), 7);     // sample 162
    EXPECT_EQ(ksn.RawAt(0, 5), 7);     // sample 962
    EXPECT_EQ(ksn.RawAt(10, 6), 0);    // sample 1112, not in the file
}

TEST(KsnGrid, OversizedBlocksUseTheFirst19200Samples)
{
    KsnWriter w;
    w.SetStreamSamples([](int k) { return static_cast<std::int16_t>(k < 19200 ? 1 : 9999); });
    w.SampleCount = 19500;
    cKSN ksn;
    Decode(ksn, w);
    std::set<int> values;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            values.insert(ksn.RawAt(x, y));
    EXPECT_EQ(values, (std::set<int>{1})); // the decoder never reaches past sample 19199
}

TEST(KsnGrid, NoSampleBlockNoImage)
{
    KsnWriter w;
    w.SampleCount = 0;
    cKSN ksn;
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_FALSE(ksn.DecodeImage(160, 120));
    EXPECT_FALSE(ksn.HasImage());
    EXPECT_EQ(ksn.GetTemperatureAt(10, 10), 0.0);
    std::int32_t low = 11, high = 22;
    ksn.GetAutoRange(low, high);
    EXPECT_EQ(low, 11); // untouched
    EXPECT_EQ(high, 22);
    EXPECT_EQ(ksn.RenderRgb(0, 100), nullptr);
}

TEST(KsnGrid, OtherSizesAreRefused)
{
    KsnWriter w;
    cKSN ksn;
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_FALSE(ksn.DecodeImage(80, 60));
    EXPECT_FALSE(ksn.HasImage());
}

TEST(KsnGrid, SmoothingIsTheMeanReachingRightAndDown)
{
    KsnWriter w;
    w.SetGridSamples([](int x, int y) { return static_cast<std::int16_t>(x * x * 7 - y * 13); });
    cKSN ksn;
    Decode(ksn, w);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            long long sum = ksn.RawAt(x, y);
            int n = 1;
            if (y < 119)
                sum += ksn.RawAt(x, y + 1), ++n;
            if (x < 159) {
                sum += ksn.RawAt(x + 1, y), ++n;
                if (y < 119)
                    sum += ksn.RawAt(x + 1, y + 1), ++n;
            }
            ASSERT_EQ(ksn.SmoothAt(x, y), sum / n) << x << "," << y;
        }
    }
}

TEST(KsnGrid, SmoothingOfNegativeBlockTruncatesTowardZero)
{
    // A decoded grid whose top-left 2 x 2 block is -3, -4, -4, -4, and -7 in the last row.
    KsnWriter w;
    w.SetGridSamples([](int x, int y) -> std::int16_t { return x == 0 && y == 0 ? -3 : -4; });
    cKSN ksn;
    Decode(ksn, w);
    ASSERT_EQ(ksn.RawAt(0, 0), -3);
    ASSERT_EQ(ksn.RawAt(1, 0), -4);
    EXPECT_EQ(ksn.SmoothAt(0, 0), -3); // -15 / 4 = -3.75 -> -3, not -4
    EXPECT_EQ(ksn.SmoothAt(1, 0), -4);
}

TEST(KsnGrid, EqualValuesSmoothToThemselvesAndGiveAFlatRange)
{
    KsnWriter w;
    w.SetStreamSamples([](int) { return std::int16_t{-1234}; });
    cKSN ksn;
    Decode(ksn, w);
    EXPECT_EQ(ksn.SmoothAt(80, 60), -1234);
    EXPECT_EQ(ksn.SmoothAt(159, 119), -1234);
    std::int32_t low = 0, high = 0;
    ksn.GetAutoRange(low, high);
    EXPECT_EQ(low, -1234);
    EXPECT_EQ(high, -1234);
}

// n distinct values 100, 110, ..., each three times, plus values that occur only twice at both
// extremes (they must not count).
std::vector<std::int32_t> OccupiedValues(int n)
{
    std::vector<std::int32_t> v;
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), 3, 100 + 10 * i);
    v.insert(v.end(), {-32768, -32768, 32767, 32767, -5, -5});
    return v;
}

TEST(KsnAutoRange, SkipsTheNineteenMostExtremeOccupiedValues)
{
    struct Row {
        int Bins;
        int LowIndex, HighIndex; // which occupied value (0-based from the bottom) each end takes
    };
    // N >= 40: low below high; 39: equal; 20: low is the highest, high the lowest; fewer: the
    // last one met, so the scale runs backwards.
    for (const Row& r : {Row{100, 19, 80}, Row{40, 19, 20}, Row{39, 19, 19}, Row{20, 19, 0}, Row{5, 4, 0}, Row{1, 0, 0}}) {
        const auto values = OccupiedValues(r.Bins);
        std::int32_t low = 0, high = 0;
        orvalen::ComputeAutoRange(values.data(), values.size(), low, high);
        EXPECT_EQ(low, 100 + 10 * r.LowIndex) << r.Bins;
        EXPECT_EQ(high, 100 + 10 * r.HighIndex) << r.Bins;
    }
}

TEST(KsnAutoRange, NothingOccupiedGivesTheLowestBinAtBothEnds)
{
    const std::vector<std::int32_t> values{5, 5, 7, 7, 32767, 32767, -100};
    std::int32_t low = 1, high = 1;
    orvalen::ComputeAutoRange(values.data(), values.size(), low, high);
    EXPECT_EQ(low, -32768);
    EXPECT_EQ(high, -32768);
}

TEST(KsnAutoRange, ExtremeBinsCount)
{
    std::vector<std::int32_t> values(3, -32768);
    values.insert(values.end(), 3, 32767);
    std::int32_t low = 0, high = 0;
    orvalen::ComputeAutoRange(values.data(), values.size(), low, high);
    EXPECT_EQ(low, 32767); // fewer than 20: the last occupied bin met walking up
    EXPECT_EQ(high, -32768);
}

TEST(KsnGrid, DisplayRangeUsesTheStoredPairUnlessBothAreZero)
{
    KsnWriter w;
    w.SetStreamSamples([](int) { return std::int16_t{500}; });
    w.DisplayLow = 900;
    w.DisplayHigh = 100; // backwards is kept as stored
    cKSN ksn;
    Decode(ksn, w);
    std::int32_t low = 0, high = 0;
    ksn.GetDisplayRange(low, high);
    EXPECT_EQ(low, 900);
    EXPECT_EQ(high, 100);
    ksn.DisplayLow = ksn.DisplayHigh = 0;
    ksn.GetDisplayRange(low, high);
    EXPECT_EQ(low, 500);
    EXPECT_EQ(high, 500);
}

} // namespace
