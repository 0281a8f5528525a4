#include "analysis/ValueSpan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalen {

namespace {

// The total of valueOf over one row, in four sums so additions need not wait for each other.
double RowTotal(const std::int16_t* row, int width, const double* valueOf)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    int i = 0;
    for (; i + 3 < width; i += 4) {
        sums[0] += valueOf[row[i]];
        sums[1] += valueOf[row[i + 1]];
        sums[2] += valueOf[row[i + 2]];
        sums[3] += valueOf[row[i + 3]];
    }
    for (; i < width; ++i)
        sums[0] += valueOf[row[i]];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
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

std::int16_t Lowest(__m128i v)
{
    return Across(v, [](__m128i a, __m128i b) { return _mm_min_epi16(a, b); });
}

// Where a lane is set, from; elsewhere, otherwise.
__m128i Select(__m128i where, __m128i from, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(where, from), _mm_andnot_si128(where, otherwise));
}

// The first cell holding value. Each lane of lanes holds its running extreme and the same lane
// of firstRows the row where that lane first reached it, so the first row holding the value is
// the lowest such row among the lanes that reached it; then the first chunk of that row that
// holds it.
void Find(const std::int16_t* rows, std::ptrdiff_t step, int width, __m128i lanes, __m128i firstRows,
          std::int16_t value, int& foundX, int& foundY)
{
    const __m128i wanted = _mm_set1_epi16(value);
    foundY = Lowest(Select(_mm_cmpeq_epi16(lanes, wanted), firstRows, _mm_set1_epi16(0x7FFF)));
    const std::int16_t* row = rows + foundY * step;
    // Chunks of eight; the last one ends at the row's end and may go over values already looked
    // at, which did not match.
    for (int x = 0;; x = std::min(x + 8, width - 8)) {
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(Load8(row + x), wanted));
        if (hits != 0) {
            foundX = x + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
            return;
        }
    }
}

// At least eight values wide and at most 32767 rows (row numbers are kept in 16-bit lanes).
// Eight lanes take the values x, x + 8, ... of each row (the last chunk overlapping), and each
// lane notes the row where its extremes first rose or fell: no per-row reduction and no second
// look at the rows beyond the one holding each extreme.
ValueSpan LanesSpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
    __m128i low = Load8(rows), high = low;
    __m128i lowRows = _mm_setzero_si128(), highRows = lowRows;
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
        // Strictly lower or higher: a lane keeps the first row that reached its extreme.
        const __m128i thisRow = _mm_set1_epi16(static_cast<std::int16_t>(y));
        lowRows = Select(_mm_cmplt_epi16(rowLow, low), thisRow, lowRows);
        highRows = Select(_mm_cmpgt_epi16(rowHigh, high), thisRow, highRows);
        low = _mm_min_epi16(low, rowLow);
        high = _mm_max_epi16(high, rowHigh);
        if (valueOf != nullptr)
            s.Total += RowTotal(row, width, valueOf);
    }
    s.Low = Lowest(low);
    s.High = Across(high, [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
    Find(rows, step, width, low, lowRows, s.Low, s.LowX, s.LowY);
    Find(rows, step, width, high, highRows, s.High, s.HighX, s.HighY);
    return s;
}
#endif

ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
#if defined(__SSE2__)
    if (width >= 8 && height <= 0x7FFF)
        return LanesSpanOf(rows, step, width, height, valueOf);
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
