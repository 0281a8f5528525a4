#pragma once
// False-colour palettes: 256 levels, each a red, green and blue byte. A snapshot embeds one
// cColourPalette; the four subclasses only differ in the table their constructor fills in.
#include <cstdint>

namespace orvalen {

class cColourPalette {
public:
    cColourPalette(); // all entries 0
    virtual ~cColourPalette() = default;
    cColourPalette(const cColourPalette&) = default;
    cColourPalette& operator=(const cColourPalette&) = default;

    void CopyFrom(const cColourPalette& other);

    // Component of a level; a level outside 0..255 gives 0.
    std::uint8_t GetRed(int level) const { return Get(0, level); }
    std::uint8_t GetGreen(int level) const { return Get(1, level); }
    std::uint8_t GetBlue(int level) const { return Get(2, level); }

protected:
    // Planes in the order red, green, blue.
    std::uint8_t PaletteTable[3][256];

private:
    std::uint8_t Get(int plane, int level) const
    {
        return level >= 0 && level <= 255 ? PaletteTable[plane][level] : 0;
    }
};

// Black through blue, violet, red, orange and yellow to near-white (level 255 is 252, 252, 252).
class cIronbowLookup : public cColourPalette {
public:
    cIronbowLookup();
    ~cIronbowLookup() override = default;
};

class cHighContrastLookup : public cColourPalette {
public:
    cHighContrastLookup();
    ~cHighContrastLookup() override = default;
};

// Level i is grey i.
class cGreyLookup : public cColourPalette {
public:
    cGreyLookup();
    ~cGreyLookup() override = default;
};

class cRainbowLookup : public cColourPalette {
public:
    cRainbowLookup();
    ~cRainbowLookup() override = default;
};

enum class PaletteKind { Grey, Ironbow, Rainbow, HighContrast };

// Which palette a snapshot's palette code names; the old file layout (version 0.2) swaps the
// codes of grey and rainbow.
PaletteKind PaletteKindForCode(std::uint8_t paletteCode, bool newLayout);
// The palette's table for a kind.
cColourPalette MakePalette(PaletteKind kind);
// "grey", "ironbow", "rainbow" or "high contrast".
const char* PaletteKindName(PaletteKind kind);

} // namespace orvalen
