/*
 * Builds the four false-colour tables and hands out copies of them as plain cColourPalette values.
 * Each subclass constructor fills the red, green and blue planes, either from a table of (red,
 * green, blue) rows or as a ramp. MakePalette keeps one instance of each as a function-local
 * static and copies the chosen one into its result. PaletteKindForCode turns a file's palette code
 * into a kind.
 */
#include "snapshot/ColourPalette.h"

#include "snapshot/PaletteTables.h"

#include <cstring>

namespace orvalen {

namespace {

// Turns rows of (red, green, blue) into the three planes and multiplies each component by factor.
// With factor 4, a 6-bit component of 63 becomes 252.
void FillFrom(std::uint8_t (&planes)[3][256], const std::uint8_t (&table)[256][3], int factor)
{
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            planes[c][i] = static_cast<std::uint8_t>(table[i][c] * factor);
}

} // namespace

cColourPalette::cColourPalette()
{
    std::memset(PaletteTable, 0, sizeof PaletteTable);
}

void cColourPalette::CopyFrom(const cColourPalette& other)
{
    std::memcpy(PaletteTable, other.PaletteTable, sizeof PaletteTable);
}

cIronbowLookup::cIronbowLookup()
{
    // The table is kept in 6-bit components and widened to 8 bits here.
    FillFrom(PaletteTable, palette_tables::kIronbow6Bit, 4);
}

cHighContrastLookup::cHighContrastLookup()
{
    FillFrom(PaletteTable, palette_tables::kHighContrast, 1);
}

cGreyLookup::cGreyLookup()
{
    for (int i = 0; i < 256; ++i)
        PaletteTable[0][i] = PaletteTable[1][i] = PaletteTable[2][i] = static_cast<std::uint8_t>(i);
}

cRainbowLookup::cRainbowLookup()
{
    FillFrom(PaletteTable, palette_tables::kRainbow, 1);
}

// Codes 0 and 2 swap meaning with the layout; for example, code 0 is Rainbow in the old layout and
// Grey in the new one. Code 3 is always high contrast, and every other code, 1 included, is
// ironbow.
PaletteKind PaletteKindForCode(std::uint8_t paletteCode, bool newLayout)
{
    switch (paletteCode) {
    case 0:
        return newLayout ? PaletteKind::Grey : PaletteKind::Rainbow;
    case 2:
        return newLayout ? PaletteKind::Rainbow : PaletteKind::Grey;
    case 3:
        return PaletteKind::HighContrast;
    default:
        return PaletteKind::Ironbow;
    }
}

// Each static is built on the first call, and C++ guarantees that initialisation happens once even
// across threads. Later calls only copy 768 bytes.
cColourPalette MakePalette(PaletteKind kind)
{
    // The tables are built once; every rendered snapshot asks for one.
    static const cGreyLookup grey;
    static const cRainbowLookup rainbow;
    static const cHighContrastLookup highContrast;
    static const cIronbowLookup ironbow;
    cColourPalette result;
    switch (kind) {
    case PaletteKind::Grey:
        result.CopyFrom(grey);
        break;
    case PaletteKind::Rainbow:
        result.CopyFrom(rainbow);
        break;
    case PaletteKind::HighContrast:
        result.CopyFrom(highContrast);
        break;
    case PaletteKind::Ironbow:
        result.CopyFrom(ironbow);
        break;
    }
    return result;
}

// Ironbow leaves the switch and reaches the shared return, so a value outside the enum also gets
// "ironbow".
const char* PaletteKindName(PaletteKind kind)
{
    switch (kind) {
    case PaletteKind::Grey:
        return "grey";
    case PaletteKind::Rainbow:
        return "rainbow";
    case PaletteKind::HighContrast:
        return "high contrast";
    case PaletteKind::Ironbow:
        break;
    }
    return "ironbow";
}

} // namespace orvalen
