#pragma once
// Builds KSN snapshot files for tests, benchmarks and sample data. Every header field is
// settable; samples come from a function, either in the stream order the camera writes or in
// picture coordinates (which the writer maps back to stream order so that the decoded grid shows
// them). Defaults make a valid new-layout snapshot with a full sample block.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvalen::test {

struct KsnCursor {
    std::uint16_t X = 0; // camera coordinates as stored
    std::uint16_t Y = 0;
};

class KsnWriter {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr std::size_t kHeaderSize = 0x234;

    // ---- header fields (stored as given; no replacement or check) ----
    char Magic[3] = {'K', 'S', 'N'};
    std::uint8_t VersionMajor = 0;
    std::uint8_t VersionMinor = 3;
    std::uint8_t Hour = 14, Minute = 35, Second = 20;
    std::uint8_t Day = 21, Month = 3;
    std::uint16_t Year = 2009;
    std::uint8_t SecondHour = 14, SecondMinute = 35, SecondSecond = 20;
    std::uint8_t SecondDay = 21, SecondMonth = 3;
    std::uint16_t SecondYear = 2009;
    std::string ShortText;  // at most 32 bytes are stored
    std::string LongText;   // at most 256 bytes are stored
    std::uint8_t Kind = 1;
    // Unset: the sample block follows the header (offset 564) and holds every sample written.
    std::optional<std::int32_t> SampleOffset;
    std::optional<std::int32_t> SampleLength;
    // Unset: for a Kind that has an extra block (25 or 18 bytes), it points into the header's
    // unused stretch at 0x78, so the file still ends with its sample block.
    std::optional<std::int32_t> ExtraOffset;
    std::optional<std::int32_t> ExtraLength;
    std::int16_t ReflectedTemperature = 2000; // hundredths of a degree Celsius
    std::uint8_t PaletteCode = 1;
    std::int16_t DisplayLow = 0;
    std::int16_t DisplayHigh = 0;
    std::uint8_t UnitCode = 0;
    std::uint8_t Emissivity = 95;
    // Unset: the number of entries in Cursors (at most 10 are stored).
    std::optional<std::uint8_t> CursorCount;
    std::vector<KsnCursor> Cursors;
    std::uint8_t CursorEmissivity[10] = {95, 95, 95, 95, 95, 95, 95, 95, 95, 95};

    // ---- samples ----
    // Number of samples written (19200 for a full block); 0 writes no sample block.
    int SampleCount = kWidth * kHeight;
    // Sample k of the stream. Default: 2500 everywhere (25 degrees at 100 raw units per degree).
    void SetStreamSamples(std::function<std::int16_t(int k)> sample);
    // Value of grid column x, row y of the decoded picture (row 0 is the first row stored,
    // shown at the bottom). The stream is filled so that the decoder puts f(x, y) at (x, y) for
    // every pixel the decoder does not overwrite with a neighbour.
    void SetGridSamples(std::function<std::int16_t(int x, int y)> value);
    // The same in display coordinates: column x from the left, row y from the top as shown.
    void SetDisplaySamples(std::function<std::int16_t(int x, int y)> value);
    // Adds a cursor drawn at display (x, y), i.e. camera (159 - x, y).
    void AddCursorAtDisplay(int x, int y);

    // Bytes appended after everything else (makes the length check fail unless SampleLength
    // accounts for them).
    std::vector<std::uint8_t> Trailing;

    std::vector<std::uint8_t> Bytes() const;
    bool WriteFile(const std::filesystem::path& path) const;

private:
    std::function<std::int16_t(int)> Sample = [](int) -> std::int16_t { return 2500; };
};

} // namespace orvalen::test
