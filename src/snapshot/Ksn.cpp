#include "snapshot/Ksn.h"

#include "platform/RegularFile.h"
#include "snapshot/TemperatureModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalen {

namespace {

std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// A 16-bit value as stored (big-endian) to the machine's order.
std::uint16_t FromBigEndian(std::uint16_t stored)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return stored;
#else
    return static_cast<std::uint16_t>((stored >> 8) | (stored << 8));
#endif
}

void StoreLittleEndian32(std::uint8_t* out, std::uint32_t value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap32(value);
#endif
    std::memcpy(out, &value, sizeof value);
}

// Grid row from the 160 big-endian samples that start at `first` (the sample of column 159; each
// column x takes sample 159 - x of them).
void DecodeRowReversed(const std::uint8_t* first, std::int16_t* row)
{
    constexpr int kWidth = cKSN::kWidth;
    int j = 0;
#if defined(__SSE2__)
    static_assert(kWidth % 8 == 0, "rows are decoded eight samples at a time");
    for (; j < kWidth; j += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 2 * j));
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); // big-endian samples
        v = _mm_shufflelo_epi16(v, 0x1B);                                // 3 2 1 0 in each half
        v = _mm_shufflehi_epi16(v, 0x1B);
        v = _mm_shuffle_epi32(v, 0x4E);                                  // and the halves swapped
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + kWidth - 8 - j), v);
    }
#endif
    for (; j < kWidth; ++j) {
        std::uint16_t raw;
        std::memcpy(&raw, first + 2 * j, 2);
        row[kWidth - 1 - j] = static_cast<std::int16_t>(FromBigEndian(raw));
    }
}

std::int16_t S16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(U16(p));
}

std::int32_t S32(const std::uint8_t* p)
{
    const std::uint32_t v = (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                            (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
    return static_cast<std::int32_t>(v);
}

// The replacements the reader makes for a date nobody could have meant.
void FixDate(std::uint8_t& day, std::uint8_t& month, std::uint16_t& year)
{
    if (day == 0 || day > 31)
        day = 1;
    if (month == 0 || month > 12)
        month = 1;
    if (year < 2000 || year > 2999)
        year = 2000;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12) and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

struct CursorColourPair {
    std::uint32_t Bright;
    std::uint32_t Dark;
};

constexpr CursorColourPair kCursorColours[10] = {
    {0x0000FF00, 0x00008000}, {0x000080FF, 0x00004080}, {0x0000C8C8, 0x00008080}, {0x00FF8000, 0x00804000},
    {0x00FFFF00, 0x00808000}, {0x008000FF, 0x00400080}, {0x00B928B9, 0x00781E78}, {0x00FF80FF, 0x00AA00AA},
    {0x000000FF, 0x00000080}, {0x00808080, 0x00404040},
};

} // namespace

cKSN::cKSN()
{
    static const cIronbowLookup ironbow; // built once: a snapshot is made for every repaint
    Palette.CopyFrom(ironbow);
    Reset();
}

cKSN::cKSN(const std::filesystem::path& path) : cKSN()
{
    Open(path);
}

cKSN::~cKSN()
{
    Reset();
}

void cKSN::Reset()
{
    VersionMajor = 0;
    VersionMinor = 4;
    CaptureHour = CaptureMinute = CaptureSecond = 0;
    CaptureDay = CaptureMonth = 1;
    CaptureYear = 2000;
    SecondHour = SecondMinute = SecondSecond = 0;
    SecondDay = SecondMonth = 1;
    SecondYear = 2000;
    Kind = 0xFF;
    SampleOffset = SampleLength = ExtraOffset = ExtraLength = 0;
    ReflectedTemperature = 0;
    PaletteCode = 1;
    DisplayLow = DisplayHigh = 0;
    CelsiusCode = 0;
    FahrenheitCode = 1;
    KelvinCode = 2;
    UnitCode = CelsiusCode;
    Emissivity = 100;
    CursorCount = 0;
    std::fill(std::begin(CursorX), std::end(CursorX), std::uint16_t{0});
    std::fill(std::begin(CursorY), std::end(CursorY), std::uint16_t{0});
    std::fill(std::begin(CursorEmissivity), std::end(CursorEmissivity), std::uint8_t{100});
    RawScale = 10.0f;
    Valid = false;
    std::vector<std::uint8_t>().swap(SampleBlock);
    SampleStart = SampleBytes = 0;
    HasSampleBlock = false;
    HasGrid = false;
    SmoothStale = false;
    std::vector<std::uint8_t>().swap(RgbBuffer);
}

bool cKSN::Open(const std::filesystem::path& path)
{
    Reset();
    // Any length is accepted here (a long file is merely invalid), but only the first kMaxRead
    // bytes are ever read, and only from a regular file.
    std::vector<std::uint8_t> buffer;
    const FileReadInfo read = ReadRegularFile(path, buffer, UINT64_MAX, kMaxRead);
    if (!read.Ok())
        return false;
    std::size_t start = 0, bytes = 0;
    if (buffer.empty() || !ParseFields(buffer.data(), buffer.size(), start, bytes))
        return true;
    const long long expected = static_cast<long long>(SampleOffset) + static_cast<long long>(SampleLength);
    Valid = expected >= 0 && static_cast<std::uint64_t>(expected) == read.Length;
    if (bytes > 0) {
        SampleBlock = std::move(buffer);
        SampleStart = start;
        SampleBytes = bytes;
    }
    return true;
}

bool cKSN::Load(const std::uint8_t* bytes, std::size_t count, std::uint64_t fileLength)
{
    count = std::min(count, kMaxRead);
    if (bytes == nullptr || count == 0)
        return false;
    if (!ParseHeader(bytes, count))
        return false;
    const long long expected = static_cast<long long>(SampleOffset) + static_cast<long long>(SampleLength);
    return expected >= 0 && static_cast<std::uint64_t>(expected) == fileLength;
}

bool cKSN::LoadFromMemory(const std::uint8_t* bytes, std::size_t size)
{
    Reset();
    Valid = Load(bytes, size, size);
    return Valid;
}

bool cKSN::ParseHeader(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t start = 0, size = 0;
    if (!ParseFields(bytes, count, start, size))
        return false;
    SampleBlock.assign(bytes + start, bytes + start + size);
    SampleStart = 0;
    SampleBytes = size;
    return true;
}

bool cKSN::ParseFields(const std::uint8_t* b, std::size_t count, std::size_t& sampleStart, std::size_t& sampleBytes)
{
    sampleStart = sampleBytes = 0;
    if (count < 3 || std::memcmp(b, "KSN", 3) != 0)
        return false;
    if (count < 5)
        return false;
    if (b[3] == 0 && b[4] < 2)
        return false; // versions 0.0 and 0.1 are refused
    if (count < kHeaderSize)
        return false;

    VersionMajor = b[3];
    VersionMinor = b[4];
    if (IsNewLayout()) {
        CelsiusCode = 0;
        FahrenheitCode = 1;
        KelvinCode = 2;
    } else {
        KelvinCode = 0;
        CelsiusCode = 1;
        FahrenheitCode = 2;
    }

    CaptureHour = b[0x05];
    CaptureMinute = b[0x06];
    CaptureSecond = b[0x07];
    CaptureDay = b[0x08];
    CaptureMonth = b[0x09];
    CaptureYear = U16(b + 0x0A);
    FixDate(CaptureDay, CaptureMonth, CaptureYear);
    SecondHour = b[0x0C];
    SecondMinute = b[0x0D];
    SecondSecond = b[0x0E];
    SecondDay = b[0x0F];
    SecondMonth = b[0x10];
    SecondYear = U16(b + 0x11);
    FixDate(SecondDay, SecondMonth, SecondYear);

    Kind = b[0x40];
    SampleOffset = S32(b + 0x42);
    SampleLength = S32(b + 0x46);
    ExtraOffset = S32(b + 0x4A);
    ExtraLength = S32(b + 0x4E);
    ReflectedTemperature = S16(b + 0x60);
    PaletteCode = b[0x62];
    DisplayLow = S16(b + 0x63);
    DisplayHigh = S16(b + 0x65);
    UnitCode = b[0x67];
    Emissivity = b[0x68];
    RawScale = Kind <= 2 ? 100.0f : 10.0f;

    CursorCount = std::min<std::uint8_t>(b[0x200], kMaxCursors);
    for (int i = 0; i < CursorCount; ++i) {
        CursorX[i] = U16(b + 0x201 + 4 * i);
        CursorY[i] = U16(b + 0x203 + 4 * i);
    }
    for (int i = 0; i < kMaxCursors; ++i)
        CursorEmissivity[i] = b[0x22A + i];

    if (SampleLength > 0) {
        const long long end = static_cast<long long>(SampleOffset) + SampleLength;
        if (SampleOffset < 0 || end > static_cast<long long>(count))
            return false;
        // Only the samples the grid can hold are kept; an odd last byte is not a sample.
        sampleStart = static_cast<std::size_t>(SampleOffset);
        sampleBytes = std::min<std::size_t>(static_cast<std::size_t>(SampleLength), kPixels * 2) & ~std::size_t{1};
    }

    if (ExtraLength > 0 && Kind >= 1) {
        // The extra block is not used; it only has to lie within what was read.
        const long long size = Kind == 1 ? 25 : 18;
        if (ExtraOffset < 0 || static_cast<long long>(ExtraOffset) + size > static_cast<long long>(count))
            return false;
    }
    HasSampleBlock = SampleLength > 0;
    return true;
}

std::string cKSN::GetDateText() const
{
    if (CaptureYear < 1900 || CaptureMonth < 1 || CaptureMonth > 12 || CaptureDay < 1 || CaptureDay > 31)
        return std::string();
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(DaysFromCivil(CaptureYear, CaptureMonth, 1) + CaptureDay - 1, y, m, d);
    const char* suffix = "th";
    if (d == 1 || d == 21 || d == 31)
        suffix = "st";
    else if (d == 2 || d == 22)
        suffix = "nd";
    else if (d == 3 || d == 23)
        suffix = "rd";
    char text[64];
    std::snprintf(text, sizeof text, "%u%s %s %lld", d, suffix, kMonthNames[m - 1], y);
    return text;
}

std::string cKSN::GetTimeText() const
{
    if (CaptureHour > 23 || CaptureMinute > 59 || CaptureSecond > 59)
        return std::string();
    const int hour12 = CaptureHour % 12 == 0 ? 12 : CaptureHour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d %s", hour12, CaptureMinute, CaptureHour < 12 ? "AM" : "PM");
    return text;
}

std::int32_t cKSN::Sample(std::size_t k) const
{
    if (2 * k + 1 >= SampleBytes)
        return 0; // a short block leaves the missing samples 0
    const std::uint8_t* p = SampleBlock.data() + SampleStart + 2 * k;
    return static_cast<std::int16_t>((p[0] << 8) | p[1]);
}

bool cKSN::DecodeImage(int width, int height)
{
    // A block too short to hold one whole sample is still a block: its grid is all zeros.
    if (width != kWidth || height != kHeight || !HasSampleBlock)
        return false;
    // The camera streams each row right to left, three samples ahead of the picture, and a few
    // edge pixels carry no usable value and repeat a neighbour: grid (x, y) holds sample
    // 160 y + 162 - x, except that column 159 repeats column 158, (2, 59) repeats (2, 60),
    // row 118 columns 0..2 repeat row 117, and row 119 repeats row 118.
    const std::size_t available = SampleBytes / 2;
    const std::uint8_t* block = SampleBlock.data() + SampleStart;
    for (int y = 0; y < kHeight - 1; ++y) {
        std::int16_t* row = RawGrid.data() + static_cast<std::size_t>(y) * kWidth;
        const std::size_t base = static_cast<std::size_t>(kWidth) * y + 162; // sample of column 0
        if (base < available) {
            // All 160 columns (column 159 is replaced below): read forward, store backward.
            DecodeRowReversed(block + 2 * (base - (kWidth - 1)), row);
        } else {
            for (int x = 0; x < kWidth - 1; ++x)
                row[x] = static_cast<std::int16_t>(Sample(base - static_cast<std::size_t>(x)));
        }
        row[kWidth - 1] = row[kWidth - 2];
    }
    auto at = [this](int x, int y) -> std::int16_t& { return RawGrid[static_cast<std::size_t>(y) * kWidth + x]; };
    at(2, 59) = at(2, 60);
    for (int x = 0; x <= 2; ++x)
        at(x, kHeight - 2) = at(x, kHeight - 3);
    std::copy_n(RawGrid.begin() + (kHeight - 2) * kWidth, kWidth, RawGrid.begin() + (kHeight - 1) * kWidth);
    // Plain loops over 16-bit values, which the compiler turns into vector code.
    for (int y = 0; y < kHeight; ++y) {
        const std::int16_t* row = RawGrid.data() + static_cast<std::size_t>(y) * kWidth;
        std::int16_t lowest = 32767, highest = -32768;
        for (int x = 0; x < kWidth; ++x) {
            lowest = std::min(lowest, row[x]);
            highest = std::max(highest, row[x]);
        }
        RowMin[y] = lowest;
        RowMax[y] = highest;
    }
    RawMin = *std::min_element(RowMin.begin(), RowMin.end());
    RawMax = *std::max_element(RowMax.begin(), RowMax.end());
    HasGrid = true;
    // The smoothed grid is only needed for temperatures; it is built on the first readout.
    SmoothStale = true;
    return true;
}

void cKSN::SmoothImage()
{
    SmoothStale = true;
    EnsureSmooth();
}

void cKSN::EnsureSmooth() const
{
    if (!SmoothStale || !HasGrid)
        return;
    SmoothStale = false;
    constexpr int W = kWidth, H = kHeight;
    // Restrict: the grids never overlap, which lets the compiler vectorise the rows.
    const std::int16_t* __restrict r = RawGrid.data();
    std::int16_t* __restrict s = SmoothGrid.data();
    // C++ division truncates toward zero, as the mean must (-15 / 4 is -3).
    for (int y = 0; y < H - 1; ++y) {
        const std::int16_t* __restrict a = r + y * W;
        const std::int16_t* __restrict b = a + W;
        std::int16_t* __restrict out = s + y * W;
        for (int x = 0; x < W - 1; ++x)
            out[x] = static_cast<std::int16_t>((a[x] + a[x + 1] + b[x] + b[x + 1]) / 4);
        out[W - 1] = static_cast<std::int16_t>((a[W - 1] + b[W - 1]) / 2);
    }
    const std::int16_t* last = r + (H - 1) * W;
    std::int16_t* out = s + (H - 1) * W;
    for (int x = 0; x < W - 1; ++x)
        out[x] = static_cast<std::int16_t>((last[x] + last[x + 1]) / 2);
    out[W - 1] = last[W - 1];
}

namespace {

constexpr std::int32_t kLowestBin = -32768; // bins hold -32768 .. 32768
constexpr std::int32_t kHighestBin = 32768;
constexpr std::size_t kBins = kHighestBin - kLowestBin + 1;
constexpr int kWantedValues = 20;

// Scratch of the automatic range and of the rendering, one per thread (thumbnails are made on
// worker threads): plain counts over the span of values a grid holds, zero between uses (each use
// clears what it touched), and the colour of every 16-bit value, indexed by its bits. No
// allocation and no pass over all 65537 bins, on every repaint. The counts come zeroed from calloc
// and the colours are written before they are read, so only the pages a use touches are ever
// mapped.
struct SnapshotScratch {
    std::uint32_t* Counts = static_cast<std::uint32_t*>(std::calloc(kBins, sizeof(std::uint32_t)));
    std::unique_ptr<std::uint32_t[]> Colours{new std::uint32_t[65536]};
    SnapshotScratch() = default;
    SnapshotScratch(const SnapshotScratch&) = delete;
    SnapshotScratch& operator=(const SnapshotScratch&) = delete;
    ~SnapshotScratch() { std::free(Counts); }
};

SnapshotScratch& Scratch()
{
    thread_local SnapshotScratch scratch;
    if (scratch.Counts == nullptr)
        throw std::bad_alloc();
    return scratch;
}

// Walks counts[from .. to) upwards (or, when `downwards`, counts[to - 1] down to counts[from]),
// counting the bins that hold three or more values, until the 20th. Returns how many were seen
// and leaves `bin` at the last one.
int WalkOccupied(const std::uint32_t* counts, std::size_t from, std::size_t to, bool downwards, std::size_t& bin)
{
    int seen = 0;
    if (!downwards) {
        for (std::size_t b = from; b < to && seen < kWantedValues; ++b) {
            if (counts[b] >= 3) {
                bin = b;
                ++seen;
            }
        }
    } else {
        for (std::size_t b = to; b-- > from && seen < kWantedValues;) {
            if (counts[b] >= 3) {
                bin = b;
                ++seen;
            }
        }
    }
    return seen;
}

// The range from counts[0 .. bins) of the values lowest .. lowest + bins - 1. A value is taken
// when it occurs three times or more; each end is the 20th such value met from that end, or the
// last one met when there are fewer, and with none both ends are the lowest bin.
void RangeFromCounts(const std::uint32_t* counts, std::size_t bins, std::int32_t lowest, std::int32_t& low,
                     std::int32_t& high)
{
    std::size_t lowBin = 0, highBin = 0;
    if (WalkOccupied(counts, 0, bins, false, lowBin) == 0) {
        low = high = kLowestBin;
        return;
    }
    WalkOccupied(counts, 0, bins, true, highBin);
    low = lowest + static_cast<std::int32_t>(lowBin);
    high = lowest + static_cast<std::int32_t>(highBin);
}

// Counts the values (all within lowest .. highest) into counts[v - lowest], takes the range and
// clears the counts again. `inRange` says which values to count (int32 values may lie outside the
// bins).
template <typename T, typename InRange>
void AutoRangeOf(const T* values, std::size_t count, std::int32_t lowest, std::int32_t highest, InRange inRange,
                 std::int32_t& low, std::int32_t& high)
{
    if (count == 0 || lowest > highest) {
        low = high = kLowestBin;
        return;
    }
    std::uint32_t* counts = Scratch().Counts;
    const std::size_t bins = static_cast<std::size_t>(highest - lowest) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (inRange(values[i]))
            ++counts[values[i] - lowest];
    }
    RangeFromCounts(counts, bins, lowest, low, high);
    if (bins <= count) {
        std::memset(counts, 0, bins * sizeof *counts);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            if (inRange(values[i]))
                counts[values[i] - lowest] = 0;
        }
    }
}

// Counts the values of a row that lie in [from1, to1] or [from2, to2] (inclusive; a range with
// from > to is empty) into counts[v - lowest].
void CountWithin(const std::int16_t* values, std::size_t count, std::int32_t lowest, std::int32_t from1,
                 std::int32_t to1, std::int32_t from2, std::int32_t to2, std::uint32_t* counts)
{
    auto inside = [=](std::int32_t v) { return (v >= from1 && v <= to1) || (v >= from2 && v <= to2); };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Most values lie in neither range: test eight at a time and look closer only at the groups
    // that hold one. The bounds are grid values, so they fit 16 bits (an empty range is 1 .. 0).
    auto bound = [](std::int32_t v) { return _mm_set1_epi16(static_cast<short>(v)); };
    const bool empty1 = from1 > to1, empty2 = from2 > to2;
    const __m128i f1 = bound(empty1 ? 1 : from1), t1 = bound(empty1 ? 0 : to1);
    const __m128i f2 = bound(empty2 ? 1 : from2), t2 = bound(empty2 ? 0 : to2);
    for (const std::size_t whole = count - count % 8; i < whole; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        const __m128i out1 = _mm_or_si128(_mm_cmpgt_epi16(f1, v), _mm_cmpgt_epi16(v, t1));
        const __m128i out2 = _mm_or_si128(_mm_cmpgt_epi16(f2, v), _mm_cmpgt_epi16(v, t2));
        if (_mm_movemask_epi8(_mm_and_si128(out1, out2)) == 0xFFFF)
            continue;
        for (std::size_t k = i; k < i + 8; ++k) {
            if (inside(values[k]))
                ++counts[values[k] - lowest];
        }
    }
#endif
    for (; i < count; ++i) {
        if (inside(values[i]))
            ++counts[values[i] - lowest];
    }
}

} // namespace

void ComputeAutoRange(const std::int32_t* values, std::size_t count, std::int32_t& low, std::int32_t& high)
{
    auto inBins = [](std::int32_t v) { return v >= kLowestBin && v <= kHighestBin; };
    std::int32_t lowest = kHighestBin, highest = kLowestBin;
    for (std::size_t i = 0; i < count; ++i) {
        if (inBins(values[i])) {
            lowest = std::min(lowest, values[i]);
            highest = std::max(highest, values[i]);
        }
    }
    AutoRangeOf(values, count, lowest, highest, inBins, low, high);
}

void cKSN::GetAutoRange(std::int32_t& low, std::int32_t& high) const
{
    if (!HasGrid)
        return;
    // Only the values near each end decide the range. Count the few dozen lowest and highest
    // values first, and widen an end (eightfold each time) only while it holds fewer than 20
    // values that occur three times; a scene whose ends are sparse ends up counted whole.
    constexpr std::int32_t kFirstWindow = 32;
    const std::int32_t lowest = RawMin, highest = RawMax;
    const std::size_t bins = static_cast<std::size_t>(highest - lowest) + 1;
    std::uint32_t* counts = Scratch().Counts;
    const std::int16_t* values = RawGrid.data();
    // Counted so far: lowest .. lowEnd - 1 and highStart .. highest.
    std::int32_t lowEnd = lowest, highStart = highest + 1;
    std::int32_t lowWidth = kFirstWindow, highWidth = kFirstWindow;
    bool lowFound = false, highFound = false;
    std::size_t lowBin = 0, highBin = 0;
    while (!(lowFound && highFound) && lowEnd < highStart) {
        const std::int32_t nextLowEnd = lowFound ? lowEnd : std::min(lowEnd + lowWidth, highStart);
        const std::int32_t nextHighStart = highFound ? highStart : std::max(highStart - highWidth, nextLowEnd);
        const std::int32_t from1 = lowEnd, to1 = nextLowEnd - 1, from2 = nextHighStart, to2 = highStart - 1;
        for (int y = 0; y < kHeight; ++y) {
            // The extremes of a scene sit in a few rows; the others hold nothing to count.
            const bool reaches1 = from1 <= to1 && RowMin[y] <= to1 && RowMax[y] >= from1;
            const bool reaches2 = from2 <= to2 && RowMin[y] <= to2 && RowMax[y] >= from2;
            if (reaches1 || reaches2)
                CountWithin(values + static_cast<std::size_t>(y) * kWidth, kWidth, lowest, from1, to1, from2, to2, counts);
        }
        lowEnd = nextLowEnd;
        highStart = nextHighStart;
        lowWidth *= 8;
        highWidth *= 8;
        const std::size_t lowCounted = static_cast<std::size_t>(lowEnd - lowest);
        const std::size_t highCounted = static_cast<std::size_t>(highStart - lowest);
        lowFound = lowFound || WalkOccupied(counts, 0, lowCounted, false, lowBin) == kWantedValues;
        highFound = highFound || WalkOccupied(counts, highCounted, bins, true, highBin) == kWantedValues;
    }
    if (lowFound && highFound) {
        low = lowest + static_cast<std::int32_t>(lowBin);
        high = lowest + static_cast<std::int32_t>(highBin);
        std::memset(counts, 0, static_cast<std::size_t>(lowEnd - lowest) * sizeof *counts);
        std::memset(counts + (highStart - lowest), 0, static_cast<std::size_t>(highest + 1 - highStart) * sizeof *counts);
        return;
    }
    // Everything is counted: walk the whole span.
    RangeFromCounts(counts, bins, lowest, low, high);
    if (bins <= RawGrid.size()) {
        std::memset(counts, 0, bins * sizeof *counts);
    } else {
        for (const std::int16_t v : RawGrid)
            counts[v - lowest] = 0;
    }
}

std::int32_t cKSN::RawAt(int x, int y) const
{
    if (!HasGrid || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return 0;
    return RawGrid[static_cast<std::size_t>(y) * kWidth + x];
}

std::int32_t cKSN::SmoothAt(int x, int y) const
{
    EnsureSmooth();
    if (!HasGrid || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return 0;
    return SmoothGrid[static_cast<std::size_t>(y) * kWidth + x];
}

const std::int16_t* cKSN::SmoothRow(int y) const
{
    EnsureSmooth();
    if (!HasGrid || y < 0 || y >= kHeight)
        return nullptr;
    return SmoothGrid.data() + static_cast<std::size_t>(y) * kWidth;
}

double cKSN::RawToTemperature(std::int32_t raw, double e) const
{
    return RawToTemperature(raw, e, ReflectedTemperature / 100.0);
}

double cKSN::RawToTemperature(std::int32_t raw, double e, double reflectedCelsius) const
{
    return RawTemperature(static_cast<double>(raw), static_cast<double>(RawScale), ResultScale(), e, reflectedCelsius);
}

TemperatureScale cKSN::ResultScale() const
{
    // Kelvin first: where codes coincide, that is the order results were always resolved in.
    if (UnitCode == KelvinCode)
        return TemperatureScale::Kelvin;
    if (UnitCode == CelsiusCode)
        return TemperatureScale::Celsius;
    if (UnitCode == FahrenheitCode)
        return TemperatureScale::Fahrenheit;
    return TemperatureScale::None;
}

double cKSN::GetTemperatureAt(int x, int y) const
{
    EnsureSmooth();
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !HasGrid)
        return 0.0;
    return RawToTemperature(SmoothGrid[static_cast<std::size_t>(y) * kWidth + x], Emissivity / 100.0);
}

float cKSN::GetCursorTemperature(int i) const
{
    if (i < 0 || i >= kMaxCursors)
        return 0.0f;
    // A cursor is drawn at display column 159 - x, row y.
    return GetDisplayTemperature(kWidth - 1 - CursorX[i], CursorY[i]);
}

float cKSN::GetDisplayTemperature(int x, int y) const
{
    // The grid is stored bottom row first.
    return static_cast<float>(GetTemperatureAt(x, kHeight - 1 - y));
}

float cKSN::GetCursorDifference(int i, int j) const
{
    const float a = GetCursorTemperature(i);
    const float b = GetCursorTemperature(j);
    return static_cast<float>(a - b);
}

const std::uint8_t* cKSN::RenderRgb(std::int32_t low, std::int32_t high)
{
    if (!Valid)
        return nullptr;
    if (!HasGrid && !DecodeImage(kWidth, kHeight))
        return nullptr;
    RgbBuffer.resize(kRgbSize);
    RenderRgbInto(low, high, RgbBuffer.data());
    return RgbBuffer.data();
}

bool cKSN::RenderRgbInto(std::int32_t low, std::int32_t high, std::uint8_t* out) const
{
    if (!Valid || !HasGrid || out == nullptr)
        return false;
    const bool flat = high == low;
    const double k = flat ? 0.0 : 255.0 / (static_cast<double>(high) - static_cast<double>(low));
    const double base = static_cast<double>(low);
    auto levelOf = [flat, k, base](int v) -> std::uint8_t {
        if (flat)
            return 0;
        const double scaled = (static_cast<double>(v) - base) * k;
        if (scaled >= 255.0)
            return 255;
        return scaled > 0.0 ? static_cast<std::uint8_t>(scaled) : 0;
    };
    // Blue, green, red of each level in the low three bytes of a word.
    std::uint32_t bgr[256];
    for (int i = 0; i < 256; ++i)
        bgr[i] = Palette.GetBlue(i) | (Palette.GetGreen(i) << 8) | (static_cast<std::uint32_t>(Palette.GetRed(i)) << 16);
    // A pixel is one 4-byte store whose fourth byte the next pixel overwrites; the last pixel,
    // which has no next one, is stored byte by byte.
    static_assert(kPixels % 8 == 0, "the grid is coloured eight pixels at a time");
    auto fill = [this, out](auto colourOf) mutable {
        const std::int16_t* v = RawGrid.data();
        std::uint8_t* p = out;
        for (int i = 0; i < kPixels - 8; i += 8, v += 8, p += 24) {
            for (int k = 0; k < 8; ++k)
                StoreLittleEndian32(p + 3 * k, colourOf(v[k]));
        }
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t c = colourOf(v[k]);
            p[3 * k] = static_cast<std::uint8_t>(c);
            p[3 * k + 1] = static_cast<std::uint8_t>(c >> 8);
            p[3 * k + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    };
    // The colour of every value the grid holds, computed once per value rather than per pixel;
    // a grid holding more distinct values than pixels (noise) is coloured pixel by pixel.
    const std::size_t span = static_cast<std::size_t>(RawMax - RawMin) + 1;
    if (span > RawGrid.size()) {
        fill([&bgr, &levelOf](std::int16_t v) { return bgr[levelOf(v)]; });
        return true;
    }
    // Indexed by the value's 16 bits, so a pixel's colour is one load without an offset.
    std::uint32_t* colours = Scratch().Colours.get();
    for (int v = RawMin; v <= RawMax; ++v)
        colours[static_cast<std::uint16_t>(v)] = bgr[levelOf(v)];
    fill([colours](std::int16_t v) { return colours[static_cast<std::uint16_t>(v)]; });
    return true;
}

void cKSN::GetDisplayRange(std::int32_t& low, std::int32_t& high) const
{
    low = DisplayLow;
    high = DisplayHigh;
    if (low == 0 && high == 0)
        GetAutoRange(low, high);
}

void cKSN::GetCursorColours(int i, std::uint32_t& bright, std::uint32_t& dark)
{
    if (i >= 0 && i < 10) {
        bright = kCursorColours[i].Bright;
        dark = kCursorColours[i].Dark;
    } else {
        bright = 0x00FFFFFF;
        dark = 0x00000000;
    }
}

} // namespace orvalen
