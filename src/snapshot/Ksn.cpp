#include "snapshot/Ksn.h"

#include "snapshot/TemperatureModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace orvalen {

namespace {

std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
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
    Palette.CopyFrom(cIronbowLookup());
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
    std::vector<std::int32_t>().swap(RawGrid);
    std::vector<std::int32_t>().swap(SmoothGrid);
    std::vector<std::uint8_t>().swap(RgbBuffer);
}

bool cKSN::Open(const std::filesystem::path& path)
{
    Reset();
    // A folder opens as a stream on some systems but cannot be read; treat it as not opened.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    if (length < 0)
        return false;
    file.seekg(0, std::ios::beg);
    const std::size_t wanted = std::min<std::uint64_t>(static_cast<std::uint64_t>(length), kMaxRead);
    std::vector<std::uint8_t> buffer(wanted);
    if (wanted > 0) {
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(wanted));
        if (file.bad())
            return false;
        buffer.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
    }
    Valid = Load(buffer.data(), buffer.size(), static_cast<std::uint64_t>(length));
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

bool cKSN::ParseHeader(const std::uint8_t* b, std::size_t count)
{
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
        const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(SampleLength), kPixels * 2) & ~std::size_t{1};
        SampleBlock.assign(b + SampleOffset, b + SampleOffset + keep);
    }

    if (ExtraLength > 0 && Kind >= 1) {
        // The extra block is not used; it only has to lie within what was read.
        const long long size = Kind == 1 ? 25 : 18;
        if (ExtraOffset < 0 || static_cast<long long>(ExtraOffset) + size > static_cast<long long>(count))
            return false;
    }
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

bool cKSN::DecodeImage(int width, int height)
{
    if (width != kWidth || height != kHeight || SampleBlock.empty())
        return false;
    constexpr int W = kWidth, H = kHeight;
    std::vector<std::int32_t> grid(kPixels, 0);
    std::vector<std::int32_t> b(kPixels, 0);
    const std::size_t samples = std::min<std::size_t>(SampleBlock.size() / 2, kPixels);
    for (std::size_t k = 0; k < samples; ++k)
        b[k] = static_cast<std::int16_t>((SampleBlock[2 * k] << 8) | SampleBlock[2 * k + 1]);
    auto at = [&grid](int y, int x) -> std::int32_t& { return grid[static_cast<std::size_t>(y) * W + x]; };
    // The stream runs three samples ahead of the picture.
    for (int y = 0; y < H; ++y) {
        for (int x = 3; x < W; ++x)
            at(y, x - 3) = b[static_cast<std::size_t>(y) * W + x];
        for (int k = 0; k < 3; ++k)
            at(y, W - 3 + k) = b[static_cast<std::size_t>(y) * W + k];
    }
    // Edge pixels without a usable value copy a neighbour.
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
    // The camera scans right to left.
    for (int y = 0; y < H; ++y)
        std::reverse(grid.begin() + static_cast<std::ptrdiff_t>(y) * W, grid.begin() + static_cast<std::ptrdiff_t>(y + 1) * W);
    RawGrid.swap(grid);
    SmoothImage();
    return true;
}

void cKSN::SmoothImage()
{
    if (RawGrid.size() != static_cast<std::size_t>(kPixels))
        return;
    SmoothGrid.assign(kPixels, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
            std::int64_t sum = RawGrid[i];
            int n = 1;
            if (y < kHeight - 1) {
                sum += RawGrid[i + kWidth];
                ++n;
            }
            if (x < kWidth - 1) {
                sum += RawGrid[i + 1];
                ++n;
                if (y < kHeight - 1) {
                    sum += RawGrid[i + kWidth + 1];
                    ++n;
                }
            }
            SmoothGrid[i] = static_cast<std::int32_t>(sum / n); // C++ division truncates toward zero
        }
    }
}

void ComputeAutoRange(const std::int32_t* values, std::size_t count, std::int32_t& low, std::int32_t& high)
{
    constexpr int kBins = 65537;
    constexpr int kWanted = 20;
    std::vector<std::uint32_t> counts(kBins, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const long long bin = static_cast<long long>(values[i]) + 32768;
        if (bin >= 0 && bin < kBins)
            ++counts[static_cast<std::size_t>(bin)];
    }
    // The range skips values seen fewer than three times and the 19 most extreme occupied
    // values at each end.
    int lowBin = 0;
    int seen = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        if (counts[bin] >= 3) {
            lowBin = bin;
            if (++seen == kWanted)
                break;
        }
    }
    int highBin = 0;
    seen = 0;
    for (int bin = kBins - 1; bin >= 0; --bin) {
        if (counts[bin] >= 3) {
            highBin = bin;
            if (++seen == kWanted)
                break;
        }
    }
    low = lowBin - 32768;
    high = highBin - 32768;
}

void cKSN::GetAutoRange(std::int32_t& low, std::int32_t& high) const
{
    if (!RawGrid.empty())
        ComputeAutoRange(RawGrid.data(), RawGrid.size(), low, high);
}

std::int32_t cKSN::RawAt(int x, int y) const
{
    if (RawGrid.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return 0;
    return RawGrid[static_cast<std::size_t>(y) * kWidth + x];
}

std::int32_t cKSN::SmoothAt(int x, int y) const
{
    if (SmoothGrid.empty() || x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return 0;
    return SmoothGrid[static_cast<std::size_t>(y) * kWidth + x];
}

double cKSN::RawToTemperature(std::int32_t raw, double e) const
{
    if (e <= 0.0)
        return 0.0;
    const double measured = TemperatureToSignal(static_cast<double>(raw) / static_cast<double>(RawScale) + 273.15);
    const double reflected = TemperatureToSignal(ReflectedTemperature / 100.0 + 273.15);
    const double object = measured * (1.0 / e) - reflected * ((1.0 - e) / e);
    const double kelvin = SignalToTemperature(object);
    if (UnitCode == KelvinCode)
        return kelvin;
    if (UnitCode == CelsiusCode)
        return kelvin - 273.15;
    if (UnitCode == FahrenheitCode)
        return (kelvin - 273.15) * 1.8 + 32.0;
    return 0.0;
}

double cKSN::GetTemperatureAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || SmoothGrid.empty())
        return 0.0;
    return RawToTemperature(SmoothGrid[static_cast<std::size_t>(y) * kWidth + x], Emissivity / 100.0);
}

float cKSN::GetCursorTemperature(int i) const
{
    if (i < 0 || i >= kMaxCursors)
        return 0.0f;
    return static_cast<float>(GetTemperatureAt(kWidth - 1 - CursorX[i], kHeight - 1 - CursorY[i]));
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
    if (RawGrid.empty() && !DecodeImage(kWidth, kHeight))
        return nullptr;
    RgbBuffer.resize(kRgbSize);
    const bool flat = high == low;
    const double k = flat ? 0.0 : 255.0 / (static_cast<double>(high) - static_cast<double>(low));
    std::uint8_t* out = RgbBuffer.data();
    for (std::int32_t v : RawGrid) {
        int level = 0;
        if (!flat) {
            const double scaled = (static_cast<double>(v) - static_cast<double>(low)) * k;
            if (scaled >= 255.0)
                level = 255;
            else if (scaled > 0.0)
                level = static_cast<int>(scaled);
        }
        *out++ = Palette.GetBlue(level);
        *out++ = Palette.GetGreen(level);
        *out++ = Palette.GetRed(level);
    }
    return RgbBuffer.data();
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
