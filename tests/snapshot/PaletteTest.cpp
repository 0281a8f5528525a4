// Palettes: the four tables and which one a snapshot's code selects.
#include "snapshot/ColourPalette.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Packs the channels as 0xRRGGBB so they can be compared with the hex values in the tables.
std::uint32_t RgbOf(const cColourPalette& p, int level)
{
    return (p.GetRed(level) << 16) | (p.GetGreen(level) << 8) | p.GetBlue(level);
}

// Every table is black at level 0. The top level is white, except in Ironbow, whose top is
// 0xFCFCFC because its channels are multiples of four.
TEST(Palette, TellingRowsAndEnds)
{
    const cIronbowLookup ironbow;
    const cHighContrastLookup contrast;
    const cRainbowLookup rainbow;
    const cGreyLookup grey;
    struct Row {
        const cColourPalette* Palette;
        int Level;
        std::uint32_t Rgb;
    };
    const Row rows[] = {
        {&ironbow, 128, 0xCC2428}, {&ironbow, 192, 0xF0AC04}, {&ironbow, 255, 0xFCFCFC}, {&ironbow, 0, 0x000000},
        {&ironbow, 13, 0x04004C},  {&contrast, 96, 0x170DF0}, {&contrast, 160, 0x00EE7F}, {&contrast, 0, 0},
        {&contrast, 255, 0xFFFFFF}, {&contrast, 57, 0xFF00F5}, {&rainbow, 80, 0x08FF74},  {&rainbow, 224, 0xFF0100},
        {&rainbow, 0, 0},          {&rainbow, 255, 0xFFFFFF}, {&rainbow, 2, 0x020006},   {&grey, 0, 0},
        {&grey, 100, 0x646464},    {&grey, 255, 0xFFFFFF},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RgbOf(*r.Palette, r.Level), r.Rgb) << r.Level;
}

TEST(Palette, IronbowComponentsAreMultiplesOfFour)
{
    const cIronbowLookup ironbow;
    // OR-ing the three channels and masking with 3 checks all their low bits in one go.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ((ironbow.GetRed(i) | ironbow.GetGreen(i) | ironbow.GetBlue(i)) & 3, 0) << i;
}

// Levels outside 0 to 255 give 0, and a default-built palette gives 0 even inside that range.
TEST(Palette, LevelsOutsideTheTableGiveZero)
{
    const cGreyLookup grey;
    EXPECT_EQ(grey.GetRed(-1), 0);
    EXPECT_EQ(grey.GetGreen(256), 0);
    EXPECT_EQ(cColourPalette().GetBlue(200), 0);
}

TEST(Palette, CopyFromTakesEveryPlane)
{
    cColourPalette p;
    // Rainbow level 80 has distinct values in all three planes, so a plane left out of the copy
    // would show.
    p.CopyFrom(cRainbowLookup());
    EXPECT_EQ(RgbOf(p, 80), 0x08FF74u);
}

// The old layout swaps codes 0 and 2 between Rainbow and Grey, while 1 and 3 mean the same in
// both. Codes 7 and 255 fall back to Ironbow.
TEST(Palette, CodeSelectsByLayout)
{
    struct Row {
        int Code;
        bool NewLayout;
        PaletteKind Kind;
    };
    const Row rows[] = {
        {0, true, PaletteKind::Grey},     {0, false, PaletteKind::Rainbow}, {1, true, PaletteKind::Ironbow},
        {1, false, PaletteKind::Ironbow}, {2, true, PaletteKind::Rainbow},  {2, false, PaletteKind::Grey},
        {3, true, PaletteKind::HighContrast}, {3, false, PaletteKind::HighContrast},
        {7, true, PaletteKind::Ironbow},  {255, false, PaletteKind::Ironbow},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PaletteKindForCode(static_cast<std::uint8_t>(r.Code), r.NewLayout), r.Kind) << r.Code;
    EXPECT_EQ(RgbOf(MakePalette(PaletteKind::HighContrast), 96), 0x170DF0u);
}

} // namespace
