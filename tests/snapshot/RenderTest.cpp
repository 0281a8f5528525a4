// Rendering: raw values to palette levels, the 24-bit bitmap, and the chain from a file.
#include "TempDirTest.h"
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace orvalen;
using orvalen::test::KsnWriter;

namespace {

// A decoded grey snapshot whose grid holds `value` at every pixel except (x0, y0) = 0, 0 which
// holds `first` (the decoder copies column 1 into column 0, so the first value sits at 1, 0).
void LoadGrey(cKSN& ksn, std::function<std::int16_t(int, int)> grid)
{
    KsnWriter w;
    w.SetGridSamples(std::move(grid));
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    ksn.SetPalette(cGreyLookup());
}

std::array<int, 3> PixelBgr(const std::uint8_t* rgb, int x, int y)
{
    const std::uint8_t* p = rgb + (y * 160 + x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(RenderRgb, LevelsScaleClampAndTruncate)
{
    // Grid values by column: 100, 300, -5, 0, 255, 128.
    const std::int16_t values[] = {100, 300, -5, 0, 255, 128};
    cKSN ksn;
    LoadGrey(ksn, [&](int x, int) { return values[(x / 10) % 6]; });
    const std::uint8_t* rgb = ksn.RenderRgb(0, 255);
    ASSERT_NE(rgb, nullptr); // decodes on demand
    EXPECT_EQ(PixelBgr(rgb, 5, 30), (std::array<int, 3>{100, 100, 100}));
    EXPECT_EQ(PixelBgr(rgb, 15, 30), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(PixelBgr(rgb, 25, 30), (std::array<int, 3>{0, 0, 0}));
    // Backwards scale: 0 gives 255, 255 gives 0; 128 -> (128 - 255) * -1 = 127.
    rgb = ksn.RenderRgb(255, 0);
    EXPECT_EQ(PixelBgr(rgb, 35, 30)[0], 255);
    EXPECT_EQ(PixelBgr(rgb, 45, 30)[0], 0);
    EXPECT_EQ(PixelBgr(rgb, 55, 30)[0], 127);
    // Truncation toward zero: (100 - 0) * 255 / 1000 = 25.5 -> 25.
    rgb = ksn.RenderRgb(0, 1000);
    EXPECT_EQ(PixelBgr(rgb, 5, 30)[0], 25);
    // A flat range gives level 0 everywhere.
    rgb = ksn.RenderRgb(100, 100);
    for (int x = 0; x < 160; x += 7)
        EXPECT_EQ(PixelBgr(rgb, x, 30)[0], 0) << x;
}

TEST(RenderRgb, GridsOfMoreValuesThanPixelsAreColouredByTheSameRule)
{
    // Noise spread over 60000 values: coloured pixel by pixel rather than through a table of
    // every value, with the same levels.
    cKSN ksn;
    LoadGrey(ksn, [](int x, int y) { return std::int16_t((x * 7919 + y * 104729) % 60000 - 30000); });
    for (const auto& range : {std::array<int, 2>{-20000, 20000}, std::array<int, 2>{25000, -25000}}) {
        const std::uint8_t* rgb = ksn.RenderRgb(range[0], range[1]);
        ASSERT_NE(rgb, nullptr);
        const double k = 255.0 / (double(range[1]) - range[0]);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const double scaled = (ksn.RawAt(x, y) - double(range[0])) * k;
                const int level = scaled >= 255.0 ? 255 : scaled > 0.0 ? int(scaled) : 0;
                ASSERT_EQ(PixelBgr(rgb, x, y)[0], level) << x << "," << y;
            }
        }
    }
}

TEST(RenderRgb, WritesBlueGreenRedOfThePalette)
{
    cKSN ksn;
    LoadGrey(ksn, [](int, int) { return std::int16_t{128}; });
    ksn.SetPalette(cIronbowLookup());
    const std::uint8_t* rgb = ksn.RenderRgb(0, 255);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(PixelBgr(rgb, 80, 60), (std::array<int, 3>{0x28, 0x24, 0xCC}));
}

TEST(RenderRgb, NothingForAnInvalidOrImagelessSnapshot)
{
    cKSN empty;
    EXPECT_EQ(empty.RenderRgb(0, 100), nullptr);
    KsnWriter w;
    w.SampleCount = 0;
    const auto bytes = w.Bytes();
    cKSN ksn;
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(ksn.RenderRgb(0, 100), nullptr);
}

TEST(DibImage, CreateFromRgbPadsRowsAndKeepsThemBottomUp)
{
    std::vector<std::uint8_t> rgb(106 * 2 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i * 7);
    DibImage dib;
    dib.CreateFromRgb(106, 2, rgb.data());
    ASSERT_TRUE(dib.IsValid());
    const BitmapInfoHeader* h = dib.InfoHeader();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->biSize, 40u);
    EXPECT_EQ(h->biWidth, 106);
    EXPECT_EQ(h->biHeight, 2);
    EXPECT_EQ(h->biPlanes, 1);
    EXPECT_EQ(h->biBitCount, 24);
    EXPECT_EQ(h->biCompression, 0u);
    EXPECT_EQ(h->biSizeImage, 640u); // 318 bytes + 2 pad per row
    ASSERT_EQ(dib.Bits().size(), 640u);
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.begin() + 318, dib.Bits().begin()));
    EXPECT_EQ(dib.Bits()[318], 0);
    EXPECT_EQ(dib.Bits()[319], 0);
    EXPECT_TRUE(std::equal(rgb.begin() + 318, rgb.end(), dib.Bits().begin() + 320));
    // The first row given is the bottom row shown.
    std::uint8_t b = 0, g = 0, r = 0;
    ASSERT_TRUE(dib.PixelAt(0, 1, b, g, r));
    EXPECT_EQ(b, rgb[0]);

    dib.CreateFromRgb(106, 1, nullptr);
    EXPECT_EQ(dib.InfoHeader()->biSizeImage, 320u);
    EXPECT_EQ(std::count(dib.Bits().begin(), dib.Bits().end(), 0), 320);

    dib.CreateFromRgb(0, 5, nullptr);
    EXPECT_FALSE(dib.IsValid());
    EXPECT_EQ(dib.InfoHeader(), nullptr);
}

class RenderChain : public TempDirTest {};

TEST_F(RenderChain, FileToBitmapUsesItsPaletteAndRange)
{
    KsnWriter w;
    w.VersionMinor = 2;  // old layout: code 0 is rainbow
    w.PaletteCode = 0;
    w.DisplayLow = 0;
    w.DisplayHigh = 255;
    w.SetDisplaySamples([](int x, int) { return static_cast<std::int16_t>(x); });
    const std::string path = PathOf("a.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(path));
    DibImage dib;
    ASSERT_TRUE(RenderSnapshotToDib(path, dib));
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib.Width(), 160);
    EXPECT_EQ(dib.Height(), 120);
    EXPECT_EQ(dib.Bits().size(), 57600u);
    const cRainbowLookup rainbow;
    std::uint8_t b = 0, g = 0, r = 0;
    ASSERT_TRUE(dib.PixelAt(80, 10, b, g, r)); // display column 80 holds raw 80
    EXPECT_EQ(r, rainbow.GetRed(80));
    EXPECT_EQ(g, rainbow.GetGreen(80));
    EXPECT_EQ(b, rainbow.GetBlue(80));
}

TEST_F(RenderChain, AutomaticRangeWhenBothEndsAreZero)
{
    KsnWriter w;
    w.PaletteCode = 0; // grey in the new layout
    w.SetDisplaySamples([](int x, int) { return static_cast<std::int16_t>(1000 + x); });
    const std::string path = PathOf("auto.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(path));
    cKSN ksn(path);
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
    std::int32_t low = 0, high = 0;
    ksn.GetAutoRange(low, high);
    ASSERT_LT(low, high);
    DibImage dib;
    ASSERT_TRUE(RenderSnapshotToDib(path, dib));
    std::uint8_t b = 0, g = 0, r = 0;
    ASSERT_TRUE(dib.PixelAt(80, 60, b, g, r));
    const double expected = (1080 - low) * (255.0 / (high - low));
    EXPECT_EQ(r, static_cast<int>(expected));
}

TEST_F(RenderChain, FailsOnlyForFilesThatAreNotSnapshots)
{
    DibImage dib;
    EXPECT_FALSE(RenderSnapshotToDib(PathOf("missing.ksn").toStdString(), dib));
    const std::string bad = WriteFile("bad.ksn", "not a snapshot").toStdString();
    EXPECT_FALSE(RenderSnapshotToDib(bad, dib));

    // A valid snapshot without samples succeeds and leaves the bitmap as it was.
    dib.CreateFromRgb(2, 2, nullptr);
    KsnWriter w;
    w.SampleCount = 0;
    const std::string empty = PathOf("empty.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(empty));
    EXPECT_TRUE(RenderSnapshotToDib(empty, dib));
    EXPECT_EQ(dib.Width(), 2);
}

TEST_F(RenderChain, ASampleBlockShorterThanOneSampleIsAPictureOfZeros)
{
    // One byte of block: no whole sample, but a block all the same, unlike SampleLength 0.
    KsnWriter w;
    w.SampleCount = 0;
    w.Trailing = {0x7F};
    w.SampleLength = 1;
    w.Emissivity = 100;
    w.PaletteCode = 0; // grey in the new layout
    w.DisplayLow = -100;
    w.DisplayHigh = 100;
    w.Cursors = {{80, 60}};
    const std::string path = PathOf("one-byte.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(path));

    cKSN ksn(path);
    ASSERT_TRUE(ksn.IsValid());
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
    int nonZero = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            nonZero += ksn.RawAt(x, y) != 0;
    EXPECT_EQ(nonZero, 0);
    EXPECT_NEAR(ksn.GetCursorTemperature(0), 0.0, 0.001); // raw 0 at emissivity 1: 0 degrees Celsius

    DibImage dib;
    ASSERT_TRUE(RenderSnapshotToDib(path, dib));
    ASSERT_TRUE(dib.IsValid());
    EXPECT_EQ(dib.Width(), 160);
    std::uint8_t b = 0, g = 0, r = 0;
    ASSERT_TRUE(dib.PixelAt(0, 0, b, g, r));
    const cGreyLookup grey;
    EXPECT_EQ(r, grey.GetRed(127)); // 0 is the middle of -100..100
}

// The chain written out plainly: the grid read back pixel by pixel, the range the file stores (or
// the automatic one), a level per pixel in double precision and the palette's colour for it, rows
// in grid order (the bitmap's bottom row first).
std::vector<std::uint8_t> PlainRendering(const std::string& path)
{
    cKSN ksn(path);
    EXPECT_TRUE(ksn.DecodeImage(160, 120));
    std::int32_t low = ksn.DisplayLow, high = ksn.DisplayHigh;
    if (low == 0 && high == 0)
        ksn.GetAutoRange(low, high);
    cColourPalette palette;
    switch (ksn.SelectedPaletteKind()) {
    case PaletteKind::Grey:
        palette = cGreyLookup();
        break;
    case PaletteKind::Rainbow:
        palette = cRainbowLookup();
        break;
    case PaletteKind::HighContrast:
        palette = cHighContrastLookup();
        break;
    case PaletteKind::Ironbow:
        palette = cIronbowLookup();
        break;
    }
    std::vector<std::uint8_t> bits;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            int level = 0;
            if (high != low) {
                const double scaled = (ksn.RawAt(x, y) - double(low)) * (255.0 / (double(high) - double(low)));
                level = scaled >= 255.0 ? 255 : scaled > 0.0 ? int(scaled) : 0;
            }
            bits.insert(bits.end(), {palette.GetBlue(level), palette.GetGreen(level), palette.GetRed(level)});
        }
    }
    return bits;
}

TEST_F(RenderChain, BitmapMatchesAPlainRenderingForEveryPaletteAndRange)
{
    // Grids whose values cluster, straddle zero, spread wider than the pixels, or span the whole
    // 16-bit scale, each over the automatic range and stored ranges forward, backward and flat;
    // the eight palette choices (four codes in two layouts) rotate through the cases.
    struct GridCase {
        const char* Name;
        std::function<std::int16_t(int, int)> Value;
    };
    const GridCase grids[] = {
        {"scene", [](int x, int y) { return std::int16_t(2500 + 3 * x + y + (x * 7 + y * 13) % 21); }},
        {"around zero", [](int x, int y) { return std::int16_t((x * 37 + y * 11) % 601 - 300); }},
        {"wide noise", [](int x, int y) { return std::int16_t((x * 7919 + y * 104729) % 60000 - 30000); }},
        {"extremes", [](int x, int y) { return std::int16_t((x + y) % 3 == 0 ? -32768 : (x + y) % 3 == 1 ? 32767 : 0); }},
    };
    const std::array<std::int16_t, 2> ranges[] = {{0, 0}, {2400, 3200}, {250, -250}, {2600, 2600}, {-32768, 32767}};
    int caseNumber = 0;
    for (const GridCase& grid : grids) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(std::string(grid.Name) + " " + std::to_string(range[0]) + ".." + std::to_string(range[1]));
            KsnWriter w;
            w.SetGridSamples(grid.Value);
            w.DisplayLow = range[0];
            w.DisplayHigh = range[1];
            w.PaletteCode = static_cast<std::uint8_t>(caseNumber % 4);
            w.VersionMinor = caseNumber / 4 % 2 == 0 ? 3 : 2;
            ++caseNumber;
            const std::string path = PathOf("case.ksn").toStdString();
            ASSERT_TRUE(w.WriteFile(path));
            DibImage dib;
            ASSERT_TRUE(RenderSnapshotToDib(path, dib));
            ASSERT_TRUE(dib.IsValid());
            const std::vector<std::uint8_t> expected = PlainRendering(path);
            ASSERT_EQ(dib.Bits().size(), expected.size());
            EXPECT_TRUE(dib.Bits() == expected);
            // The snapshot's own buffer holds the same rows.
            cKSN ksn(path);
            ksn.SetPalette(MakePalette(ksn.SelectedPaletteKind()));
            std::int32_t low = 0, high = 0;
            ksn.DecodeImage(160, 120);
            ksn.GetDisplayRange(low, high);
            const std::uint8_t* rgb = ksn.RenderRgb(low, high);
            ASSERT_NE(rgb, nullptr);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rgb));
        }
    }
}

} // namespace
