/*
 * Turns the writer's public fields into the bytes of a KSN snapshot. Bytes lays out a fixed
 * 0x234-byte header with multi-byte values big-endian, then SampleCount 16-bit samples taken from
 * the stored Sample function, then Trailing. The SetGridSamples and SetDisplaySamples setters only
 * replace that function, each wrapping a coordinate map around the caller's one, so the last
 * setter called before Bytes decides every sample. WriteFile stores the result of Bytes as one
 * binary file.
 */
#include "core/KsnWriter.h"

#include <algorithm>
#include <fstream>

namespace orvalen::test {

namespace {

// Big-endian, high byte first: 2009 (0x07D9) becomes 07 D9 at b[at] and b[at + 1], both of which
// must lie inside b.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// Byte i takes bits 31 - 8i down to 24 - 8i, so 564 (0x234) is written as 00 00 02 34.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

} // namespace

void KsnWriter::SetStreamSamples(std::function<std::int16_t(int k)> sample)
{
    Sample = std::move(sample);
}

void KsnWriter::SetGridSamples(std::function<std::int16_t(int x, int y)> value)
{
    // The decoder puts stream sample 160 y + 162 - x at grid (x, y); invert that.
    Sample = [value](int k) -> std::int16_t {
        // For a given k at most one row yields a column in 0..159, and the loop only tries the
        // rows that can. For k = 500 it tries y = 1 to 3 and finds x = 480 + 162 - 500 = 142 at y
        // = 3. Samples 0 to 2 have no pixel and stay 0.
        for (int y = std::max(0, (k - 162) / kWidth - 1); y <= k / kWidth && y < kHeight; ++y) {
            const int x = kWidth * y + 162 - k;
            if (x >= 0 && x < kWidth)
                return value(x, y);
        }
        return 0;
    };
}

void KsnWriter::SetDisplaySamples(std::function<std::int16_t(int x, int y)> value)
{
    // Grid row 0 is shown at the bottom, so grid row y reads display row 119 - y. Columns are
    // passed through unchanged.
    SetGridSamples([value](int x, int y) { return value(x, kHeight - 1 - y); });
}

void KsnWriter::AddCursorAtDisplay(int x, int y)
{
    // The column is mirrored and the row kept: display (10, 5) is stored as camera (149, 5).
    Cursors.push_back({static_cast<std::uint16_t>(kWidth - 1 - x), static_cast<std::uint16_t>(y)});
}

std::vector<std::uint8_t> KsnWriter::Bytes() const
{
    // A negative SampleCount writes no samples. The extra-block size depends only on Kind (1 gives
    // 25, 2 or more gives 18, 0 gives none) and is used only for the default offset and length.
    const int samples = std::max(0, SampleCount);
    const std::size_t sampleBytes = static_cast<std::size_t>(samples) * 2;
    const std::size_t extraSize = Kind == 1 ? 25 : (Kind >= 2 ? 18 : 0);
    std::vector<std::uint8_t> b(kHeaderSize + sampleBytes, 0);

    std::copy(Magic, Magic + 3, b.begin());
    b[0x03] = VersionMajor;
    b[0x04] = VersionMinor;
    b[0x05] = Hour;
    b[0x06] = Minute;
    b[0x07] = Second;
    b[0x08] = Day;
    b[0x09] = Month;
    Put16(b, 0x0A, Year);
    b[0x0C] = SecondHour;
    b[0x0D] = SecondMinute;
    b[0x0E] = SecondSecond;
    b[0x0F] = SecondDay;
    b[0x10] = SecondMonth;
    Put16(b, 0x11, SecondYear);
    for (std::size_t i = 0; i < ShortText.size() && i < 32; ++i)
        b[0x20 + i] = static_cast<std::uint8_t>(ShortText[i]);
    b[0x40] = Kind;
    // Unset offset and length describe exactly the block written after the header. Set values are
    // stored even when they disagree with it.
    const std::int32_t sampleOffset = SampleOffset.value_or(static_cast<std::int32_t>(kHeaderSize));
    const std::int32_t sampleLength = SampleLength.value_or(static_cast<std::int32_t>(sampleBytes));
    Put32(b, 0x42, static_cast<std::uint32_t>(sampleOffset));
    Put32(b, 0x46, static_cast<std::uint32_t>(sampleLength));
    // A valid file ends with its sample block, so the extra block (whose content nobody reads)
    // is placed in the unused stretch of the header at 0x78 unless the caller says otherwise.
    const std::int32_t extraOffset = ExtraOffset.value_or(extraSize ? 0x78 : 0);
    const std::int32_t extraLength = ExtraLength.value_or(static_cast<std::int32_t>(extraSize));
    Put32(b, 0x4A, static_cast<std::uint32_t>(extraOffset));
    Put32(b, 0x4E, static_cast<std::uint32_t>(extraLength));
    Put16(b, 0x60, static_cast<std::uint16_t>(ReflectedTemperature));
    b[0x62] = PaletteCode;
    Put16(b, 0x63, static_cast<std::uint16_t>(DisplayLow));
    Put16(b, 0x65, static_cast<std::uint16_t>(DisplayHigh));
    b[0x67] = UnitCode;
    b[0x68] = Emissivity;
    for (std::size_t i = 0; i < LongText.size() && i < 256; ++i)
        b[0x100 + i] = static_cast<std::uint8_t>(LongText[i]);
    // A set CursorCount is stored as given. At most 10 cursors are written, 4 bytes each from
    // 0x201, and the ten emissivity bytes then fill the header up to its last byte, 0x233.
    b[0x200] = CursorCount.value_or(static_cast<std::uint8_t>(std::min<std::size_t>(Cursors.size(), 10)));
    for (std::size_t i = 0; i < Cursors.size() && i < 10; ++i) {
        Put16(b, 0x201 + 4 * i, Cursors[i].X);
        Put16(b, 0x203 + 4 * i, Cursors[i].Y);
    }
    for (int i = 0; i < 10; ++i)
        b[0x22A + i] = CursorEmissivity[i];
    for (int k = 0; k < samples; ++k)
        Put16(b, kHeaderSize + 2 * static_cast<std::size_t>(k), static_cast<std::uint16_t>(Sample(k)));
    b.insert(b.end(), Trailing.begin(), Trailing.end());
    return b;
}

bool KsnWriter::WriteFile(const std::filesystem::path& path) const
{
    const std::vector<std::uint8_t> bytes = Bytes();
    // Truncates any existing file. Returns false when the file cannot be opened or the write
    // fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace orvalen::test
