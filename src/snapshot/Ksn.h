#pragma once
// cKSN: one thermal snapshot read from a KSN file (big-endian header, 160 x 120 raw samples),
// with its decoded grids, temperatures, palette and rendering.
//
// Usage everywhere: build one from a path, test Open and IsValid, call DecodeImage(160, 120), use
// it and drop it. Nothing is cached between uses; opening is cheap (one read, a header copy).
//
// Reading is bounded: at most 50000 bytes are read; a file whose fixed header, sample block or
// extra block reaches past the bytes read, or whose block offsets are negative, is invalid.
// CursorCount above 10 is clamped to 10; only the first 19200 samples are used; an odd sample
// block length drops the incomplete last sample.
#include "snapshot/ColourPalette.h"
#include "snapshot/TemperatureModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvalen {

// The automatic display range of a set of raw values: the 20th value from each end among those
// that occur at least three times (fewer than 20 such values: the last one met; none: -32768).
void ComputeAutoRange(const std::int32_t* values, std::size_t count, std::int32_t& low, std::int32_t& high);

class cKSN {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr int kPixels = kWidth * kHeight;
    static constexpr int kMaxCursors = 10;
    static constexpr std::size_t kMaxRead = 50000;     // bytes read from a file
    static constexpr std::size_t kHeaderSize = 0x234;  // the fixed header: 564 bytes
    static constexpr std::size_t kRgbSize = kPixels * 3;

    cKSN();
    explicit cKSN(const std::filesystem::path& path);
    ~cKSN();
    cKSN(const cKSN&) = delete;
    cKSN& operator=(const cKSN&) = delete;

    // ---- reading ----
    // Returns every field to its empty value and frees the sample block, grids and render buffers.
    void Reset();
    // True when the file could be opened and read (whether it is a usable snapshot is IsValid()).
    bool Open(const std::filesystem::path& path);
    // Reads a snapshot from bytes already in memory; `fileLength` is the length of the whole file
    // the bytes are the start of (the bytes beyond kMaxRead are never looked at). Sets Valid.
    bool Load(const std::uint8_t* bytes, std::size_t count, std::uint64_t fileLength);
    // Convenience for whole files held in memory (fuzzing, tests): Reset, then Load of the first
    // kMaxRead bytes with the buffer's size as the file length. Returns IsValid().
    bool LoadFromMemory(const std::uint8_t* bytes, std::size_t size);
    // Copies the header fields and the sample block. False when the magic or version is refused
    // or a block lies outside the bytes given.
    bool ParseHeader(const std::uint8_t* bytes, std::size_t count);
    bool IsValid() const { return Valid; }
    // True for every version after 0.2 (and for an empty snapshot): selects the code tables.
    bool IsNewLayout() const { return VersionMajor != 0 || VersionMinor > 2; }

    // "21st March 2009". Impossible days roll into the next month (31 April -> 1st May); English
    // month names whatever the user's locale. Empty when the stored date cannot be formed.
    std::string GetDateText() const;
    // "3.05 PM" on a 12-hour clock. Empty when the stored hour is above 23 or the minute or
    // second above 59 (the reader keeps those bytes unchanged).
    std::string GetTimeText() const;

    // ---- grids ----
    // Builds RawGrid (picture order) and SmoothGrid from the sample block (the smoothed grid is
    // computed when a temperature is first read). False, with nothing changed, when there is no
    // sample block (SampleLength <= 0) or the size is not 160 x 120.
    bool DecodeImage(int width, int height);
    // SmoothGrid = 2 x 2 mean reaching right and down, truncated toward zero.
    void SmoothImage();
    // Raw range the colour scale spans when the file stores none; does nothing without a grid.
    void GetAutoRange(std::int32_t& low, std::int32_t& high) const;
    bool HasImage() const { return HasGrid; }
    // The lowest and highest value of the grid (0 without one); every smoothed value lies between them.
    std::int16_t LowestRaw() const { return RawMin; }
    std::int16_t HighestRaw() const { return RawMax; }
    // Grid value at column x, row y (0 outside the grid or without one).
    std::int32_t RawAt(int x, int y) const;
    std::int32_t SmoothAt(int x, int y) const;
    // The 160 smoothed values of grid row y; null outside the grid or without one.
    const std::int16_t* SmoothRow(int y) const;

    // ---- temperatures (in the unit UnitCode names) ----
    double RawToTemperature(std::int32_t raw, double e) const;
    // The same with another reflected temperature (degrees Celsius) than the stored one.
    double RawToTemperature(std::int32_t raw, double e, double reflectedCelsius) const;
    // The unit UnitCode names under this snapshot's layout.
    TemperatureScale ResultScale() const;
    double GetTemperatureAt(int x, int y) const;
    float GetCursorTemperature(int i) const;
    // What a cursor drawn at display column x, row y (row 0 at the top as shown) reads.
    float GetDisplayTemperature(int x, int y) const;
    float GetCursorDifference(int i, int j) const;

    // ---- palette and rendering ----
    void SetPalette(const cColourPalette& palette) { Palette.CopyFrom(palette); }
    const cColourPalette& GetPalette() const { return Palette; }
    // The palette that PaletteCode selects for this snapshot's layout.
    PaletteKind SelectedPaletteKind() const { return PaletteKindForCode(PaletteCode, IsNewLayout()); }
    // 57600 bytes, blue, green, red per pixel, grid row 0 first; valid until the next RenderRgb,
    // Reset, Open or the end of the snapshot. Null when invalid or without an image.
    const std::uint8_t* RenderRgb(std::int32_t low, std::int32_t high);
    // The same into a caller's buffer of kRgbSize bytes; false (nothing written) when invalid or
    // not decoded.
    bool RenderRgbInto(std::int32_t low, std::int32_t high, std::uint8_t* out) const;
    // The stored display range, or the automatic one when both stored ends are 0.
    void GetDisplayRange(std::int32_t& low, std::int32_t& high) const;
    // Bright (cross) and dark (outline) colours of cursor i, as 0x00BBGGRR.
    static void GetCursorColours(int i, std::uint32_t& bright, std::uint32_t& dark);

    // ---- header fields, as stored (after the reader's replacements) ----
    std::uint8_t VersionMajor = 0;
    std::uint8_t VersionMinor = 4;
    std::uint8_t CaptureHour = 0, CaptureMinute = 0, CaptureSecond = 0;
    std::uint8_t CaptureDay = 1, CaptureMonth = 1;
    std::uint16_t CaptureYear = 2000;
    std::uint8_t SecondHour = 0, SecondMinute = 0, SecondSecond = 0;
    std::uint8_t SecondDay = 1, SecondMonth = 1;
    std::uint16_t SecondYear = 2000;
    std::uint8_t Kind = 0xFF;
    std::int32_t SampleOffset = 0, SampleLength = 0;
    std::int32_t ExtraOffset = 0, ExtraLength = 0;
    std::int16_t ReflectedTemperature = 0; // hundredths of a degree Celsius
    std::uint8_t PaletteCode = 1;
    std::int16_t DisplayLow = 0, DisplayHigh = 0; // raw units; both 0 = automatic
    std::uint8_t UnitCode = 0;  // unit of every temperature result; callers may overwrite it
    std::uint8_t Emissivity = 100; // percent
    std::uint8_t CursorCount = 0;
    std::uint16_t CursorX[kMaxCursors] = {};
    std::uint16_t CursorY[kMaxCursors] = {};
    std::uint8_t CursorEmissivity[kMaxCursors] = {};
    std::uint8_t CelsiusCode = 0, FahrenheitCode = 1, KelvinCode = 2;
    float RawScale = 10.0f; // raw units per degree

private:
    // The header checks and field copies; reports where the sample block lies in `bytes` (the
    // part of it that the grid can use) without copying it.
    bool ParseFields(const std::uint8_t* bytes, std::size_t count, std::size_t& sampleStart, std::size_t& sampleBytes);
    std::int32_t Sample(std::size_t k) const;
    void EnsureSmooth() const;

    bool Valid = false;
    // The sample block is SampleBytes bytes from SampleStart of this buffer (Open keeps the
    // bytes it read instead of copying the block out of them).
    std::vector<std::uint8_t> SampleBlock;
    std::size_t SampleStart = 0;
    std::size_t SampleBytes = 0;
    bool HasSampleBlock = false; // SampleLength > 0 in a header that was accepted
    // The grids have a fixed size and live inside the object, which the program builds on the
    // stack for each use: rebuilding a snapshot on every repaint then costs no heap traffic for
    // them. Raw samples are 16-bit, and so are their means.
    bool HasGrid = false;
    std::array<std::int16_t, kPixels> RawGrid;
    mutable std::array<std::int16_t, kPixels> SmoothGrid; // built on the first temperature readout
    mutable bool SmoothStale = false;
    std::int16_t RawMin = 0, RawMax = 0; // of RawGrid
    // The lowest and highest value of each grid row: the automatic range looks only at the rows
    // that reach the ends of the scale.
    std::array<std::int16_t, kHeight> RowMin, RowMax;
    std::vector<std::uint8_t> RgbBuffer;
    cColourPalette Palette;
};

} // namespace orvalen
