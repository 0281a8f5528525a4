#include "analysis/ValueSpan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalen {

namespace {

// The total of valueOf over one row: two sums taking two cells at a time, so additions need not
// wait for each other; four values come in one load and are split in registers, which leaves the
// loads to the table.
double RowTotal(const std::int16_t* row, int width, const double* valueOf)
{
    double sums[2] = {0.0, 0.0};
    int i = 0;
    for (; i + 3 < width; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, row + i, sizeof four);
        sums[0] += valueOf[static_cast<std::int16_t>(four)] + valueOf[static_cast<std::int16_t>(four >> 16)];
        sums[1] += valueOf[static_cast<std::int16_t>(four >> 32)] + valueOf[static_cast<std::int16_t>(four >> 48)];
    }
    for (; i < width; ++i)
        sums[0] += valueOf[row[i]];
    return sums[0] + sums[1];
}

ValueSpan PlainSpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
    ValueSpan s;
    s.Low = s.High = rows[0];
    for (int y = 0; y < height; ++y) {
        const std::int16_t* row = rows + y * step;
        for (int x = 0; x < width; ++x) {
            if (row[x] < s.Low)
                s.Low = row[x], s.LowX = x, s.LowY = y;
            if (row[x] > s.High)
                s.High = row[x], s.HighX = x, s.HighY = y;
        }
        if (valueOf != nullptr)
            s.Total += RowTotal(row, width, valueOf);
    }
    return s;
}

#if defined(__SSE2__)
// The first cell in row order holding each extreme, and the sum of the totals, where a and b are
// the spans of two bands of rows and b starts bandTop rows below a.
ValueSpan Join(const ValueSpan& a, ValueSpan b, int bandTop)
{
    b.LowY += bandTop;
    b.HighY += bandTop;
    ValueSpan s = a;
    if (b.Low < a.Low)
        s.Low = b.Low, s.LowX = b.LowX, s.LowY = b.LowY;
    if (b.High > a.High)
        s.High = b.High, s.HighX = b.HighX, s.HighY = b.HighY;
    s.Total += b.Total;
    return s;
}

// Rows held at once by the eight-at-a-time pass; a taller rectangle is taken in bands.
constexpr int kBandRows = 128;

__m128i Load8(const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The lowest (or highest) of the eight lanes.
template <typename Pick>
std::int16_t Across(__m128i v, Pick pick)
{
    v = pick(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = pick(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    v = pick(v, _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::int16_t>(_mm_cvtsi128_si32(v));
}

// The first cell holding value, given each row's lanes of lowest (or highest) values: the first
// row whose lanes hold it, then the first chunk of that row that does.
void Find(const std::int16_t* rows, std::ptrdiff_t step, int width, const __m128i* rowLanes, std::int16_t value,
          int& foundX, int& foundY)
{
    const __m128i wanted = _mm_set1_epi16(value);
    int y = 0;
    while (_mm_movemask_epi8(_mm_cmpeq_epi16(rowLanes[y], wanted)) == 0)
        ++y;
    const std::int16_t* row = rows + y * step;
    // Chunks of eight; the last one ends at the row's end and may go over values already looked
    // at, which did not match.
    for (int x = 0;; x = std::min(x + 8, width - 8)) {
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(Load8(row + x), wanted));
        if (hits != 0) {
            foundX = x + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
            foundY = y;
            return;
        }
    }
}

// One band of at most kBandRows rows at least eight values wide.
ValueSpan BandSpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
    __m128i rowLows[kBandRows], rowHighs[kBandRows];
    __m128i low = Load8(rows), high = low;
    ValueSpan s;
    for (int y = 0; y < height; ++y) {
        const std::int16_t* row = rows + y * step;
        __m128i rowLow = Load8(row), rowHigh = rowLow;
        for (int x = std::min(8, width - 8);; x = std::min(x + 8, width - 8)) {
            const __m128i v = Load8(row + x);
            rowLow = _mm_min_epi16(rowLow, v);
            rowHigh = _mm_max_epi16(rowHigh, v);
            if (x == width - 8)
                break;
        }
        rowLows[y] = rowLow;
        rowHighs[y] = rowHigh;
        low = _mm_min_epi16(low, rowLow);
        high = _mm_max_epi16(high, rowHigh);
        if (valueOf != nullptr)
            s.Total += RowTotal(row, width, valueOf);
    }
    s.Low = Across(low, [](__m128i a, __m128i b) { return _mm_min_epi16(a, b); });
    s.High = Across(high, [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
    Find(rows, step, width, rowLows, s.Low, s.LowX, s.LowY);
    Find(rows, step, width, rowHighs, s.High, s.HighX, s.HighY);
    return s;
}
#endif

ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
#if defined(__SSE2__)
    if (width >= 8) {
        ValueSpan s = BandSpanOf(rows, step, width, std::min(height, kBandRows), valueOf);
        for (int top = kBandRows; top < height; top += kBandRows)
            s = Join(s, BandSpanOf(rows + top * step, step, width, std::min(height - top, kBandRows), valueOf), top);
        return s;
    }
#endif
    return PlainSpanOf(rows, step, width, height, valueOf);
}

} // namespace

ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height)
{
    return SpanOf(rows, step, width, height, nullptr);
}

ValueSpan SpanAndTotalOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
    return SpanOf(rows, step, width, height, valueOf);
}

} // namespace orvalen
