/*
 * Builds fuzz seeds in memory. KsnSeeds writes one plain snapshot through KsnWriter, then copies
 * it and changes a few fields per copy, so each seed is the plain one plus one kind of oddity.
 * BmpSeeds assembles BMP files byte by byte: Bmp lays out the headers with Put and appends the
 * optional table. It then patches the pixel offset and the file size, so both follow whatever was
 * appended.
 */
#pragma once
// Seed inputs for the KSN and BMP fuzz targets, made by code. The snapshot tests replay them
// under the sanitizers and can write them out as a corpus (see FuzzSeedReplayTest).
#include "core/KsnWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvalen::fuzz {

using Bytes = std::vector<std::uint8_t>;

inline std::vector<std::pair<std::string, Bytes>> KsnSeeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    auto add = [&seeds](const char* name, const test::KsnWriter& w) { seeds.emplace_back(name, w.Bytes()); };
    test::KsnWriter plain;
    // Samples are 2000 + (k*37) mod 1500, so they stay within 2000..3499; sample 50 gives 1850 mod
    // 1500 = 350, that is 2350.
    plain.SetStreamSamples([](int k) { return static_cast<std::int16_t>(2000 + (k * 37) % 1500); });
    plain.Cursors = {{10, 10}, {80, 60}, {159, 119}};
    add("plain", plain);

    test::KsnWriter old = plain;
    old.VersionMinor = 2;
    old.PaletteCode = 0;
    old.UnitCode = 1;
    add("old-layout", old);

    test::KsnWriter ten = plain;
    ten.Kind = 3;
    ten.DisplayLow = 2100;
    ten.DisplayHigh = 3000;
    // The ten cursors are appended after plain's three, so the list holds 13 entries while
    // CursorCount says 10.
    for (int i = 0; i < 10; ++i)
        ten.Cursors.push_back({static_cast<std::uint16_t>(i * 17), static_cast<std::uint16_t>(i * 13)});
    ten.CursorCount = 10;
    add("ten-cursors-kind3", ten);

    test::KsnWriter empty;
    empty.SampleCount = 0;
    add("no-samples", empty);

    test::KsnWriter odd = plain;
    odd.SampleCount = 500;
    odd.Trailing = {0x7F};
    odd.SampleLength = 1001;
    add("short-odd-block", odd);

    test::KsnWriter big = plain;
    big.SampleCount = 20000;
    add("oversized-block", big);

    test::KsnWriter extra = plain;
    extra.Kind = 1;
    add("extra-block", extra);

    test::KsnWriter weird = plain;
    // Hour 30, day 0 and month 14 lie outside the calendar, and DisplayLow is set above
    // DisplayHigh.
    weird.Hour = 30;
    weird.Day = 0;
    weird.Month = 14;
    weird.Emissivity = 3;
    weird.ReflectedTemperature = 30000;
    weird.DisplayLow = 500;
    weird.DisplayHigh = -500;
    add("odd-values", weird);

    test::KsnWriter bad = plain;
    bad.VersionMinor = 1;
    add("refused-version", bad);
    return seeds;
}

namespace detail {

// Writes the n low bytes of v at offset at, least significant first, as BMP fields are
// little-endian; at + n must not pass the end of b.
inline void Put(Bytes& b, std::size_t at, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP with a 40-byte header (or a 12-byte one), an optional table (palette or masks) and the
// pixel bytes as given.
inline Bytes Bmp(int width, int height, int bpp, int compression, const Bytes& table, const Bytes& pixels,
                 bool coreHeader = false)
{
    const std::size_t hs = coreHeader ? 12 : 40;
    Bytes b(14 + hs, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 14, static_cast<std::uint32_t>(hs), 4);
    if (coreHeader) {
        Put(b, 18, static_cast<std::uint32_t>(width), 2);
        Put(b, 20, static_cast<std::uint32_t>(height), 2);
        Put(b, 22, 1, 2);
        Put(b, 24, static_cast<std::uint32_t>(bpp), 2);
    } else {
        // A negative height is written as its two's complement, so -3 becomes FD FF FF FF, the
        // top-down form.
        Put(b, 18, static_cast<std::uint32_t>(width), 4);
        Put(b, 22, static_cast<std::uint32_t>(height), 4);
        Put(b, 26, 1, 2);
        Put(b, 28, static_cast<std::uint32_t>(bpp), 2);
        Put(b, 30, static_cast<std::uint32_t>(compression), 4);
    }
    b.insert(b.end(), table.begin(), table.end());
    // The pixel offset is written after the table is appended and before the pixels, so it points
    // at the first pixel byte.
    Put(b, 10, static_cast<std::uint32_t>(b.size()), 4);
    b.insert(b.end(), pixels.begin(), pixels.end());
    // The file size is patched last; for rgb24 at 5 x 3, 14 + 40 header bytes and 48 pixel bytes
    // give 102.
    Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    return b;
}

inline Bytes Ramp(std::size_t n, int step)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * static_cast<std::size_t>(step));
    return b;
}

} // namespace detail

inline std::vector<std::pair<std::string, Bytes>> BmpSeeds()
{
    using detail::Bmp;
    using detail::Ramp;
    std::vector<std::pair<std::string, Bytes>> seeds;
    // A row of 5 pixels at 3 bytes is 15 bytes, padded to 16, so 3 rows need 16 * 3 bytes.
    seeds.emplace_back("rgb24", Bmp(5, 3, 24, 0, {}, Ramp(16 * 3, 7)));
    seeds.emplace_back("rgb24-topdown", Bmp(5, -3, 24, 0, {}, Ramp(16 * 3, 11)));
    seeds.emplace_back("rgb32", Bmp(4, 2, 32, 0, {}, Ramp(32, 5)));
    // Compression 3 takes the table as red, green and blue masks 0xF800, 0x07E0 and 0x001F.
    seeds.emplace_back("rgb16-565", Bmp(4, 2, 16, 3, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}, Ramp(16, 9)));
    seeds.emplace_back("pal8", Bmp(4, 2, 8, 0, Ramp(16, 29), {0, 1, 2, 3, 3, 2, 1, 0}));
    seeds.emplace_back("pal4", Bmp(7, 2, 4, 0, Ramp(64, 3), {0x01, 0x23, 0x45, 0x60, 0xFE, 0xDC, 0xBA, 0x90}));
    seeds.emplace_back("pal2", Bmp(5, 1, 2, 0, Ramp(16, 13), {0x1B, 0x40, 0, 0}));
    seeds.emplace_back("pal1", Bmp(9, 2, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, {0xA5, 0x80, 0, 0, 0x5A, 0x00, 0, 0}));
    seeds.emplace_back("pal8-core", Bmp(4, 1, 8, 0, Ramp(12, 21), {0, 1, 2, 3}, true));
    // Compression 1 and 2 are RLE8 and RLE4, so these pixel bytes are run-length codes, not raw
    // pixels.
    seeds.emplace_back("rle8", Bmp(6, 2, 8, 1, Ramp(16, 17),
                                   {2, 1, 0, 3, 2, 1, 2, 0, 0, 0, 0, 2, 2, 0, 1, 2, 0, 1}));
    seeds.emplace_back("rle4", Bmp(8, 2, 4, 2, Ramp(64, 4), {4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 0, 2, 1, 1, 3, 0x7, 0, 1}));
    return seeds;
}

} // namespace orvalen::fuzz
