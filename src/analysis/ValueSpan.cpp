#include "analysis/ValueSpan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The 32-column way needs AVX-512BW, which not every x86-64 processor has: it is compiled for it
// alone and taken only where the processor reports it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVALEN_SPAN_COLUMNS32 1
// GCC 12's AVX-512 header seeds some results with an undefined vector and then warns that it is
// used uninitialised (fixed in later releases); the warning is the header's, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define ORVALEN_AVX512BW __attribute__((target("avx512bw")))
#endif

namespace orvalen {

namespace {

// Running totals of valueOf over rows of cells, carried from row to row in eight sums kept in
// registers, so additions need not wait for each other and short rows pay little for their ends.
class Totals {
public:
    void Add(const std::int16_t* row, int width, const double* valueOf)
    {
        int i = 0;
        for (; i + 7 < width; i += 8) {
            S0 += valueOf[row[i]];
            S1 += valueOf[row[i + 1]];
            S2 += valueOf[row[i + 2]];
            S3 += valueOf[row[i + 3]];
            S4 += valueOf[row[i + 4]];
            S5 += valueOf[row[i + 5]];
            S6 += valueOf[row[i + 6]];
            S7 += valueOf[row[i + 7]];
        }
        for (; i + 1 < width; i += 2) {
            S0 += valueOf[row[i]];
            S1 += valueOf[row[i + 1]];
        }
        if (i < width)
            S2 += valueOf[row[i]];
    }
    double Total() const { return ((S0 + S1) + (S2 + S3)) + ((S4 + S5) + (S6 + S7)); }

private:
    double S0 = 0.0, S1 = 0.0, S2 = 0.0, S3 = 0.0, S4 = 0.0, S5 = 0.0, S6 = 0.0, S7 = 0.0;
};

ValueSpan PlainSpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf)
{
    ValueSpan s;
    Totals totals;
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
            totals.Add(row, width, valueOf);
    }
    s.Total = totals.Total();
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
    Totals totals;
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
            totals.Add(row, width, valueOf);
    }
    s.Total = totals.Total();
    s.Low = Lowest(low);
    s.High = Across(high, [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
    Find(rows, step, width, low, lowRows, s.Low, s.LowX, s.LowY);
    Find(rows, step, width, high, highRows, s.High, s.HighX, s.HighY);
    return s;
}
#endif

#if defined(ORVALEN_SPAN_COLUMNS32)
// The lowest of 32 lanes taken as unsigned.
ORVALEN_AVX512BW std::uint16_t LowestUnsigned(__m512i v)
{
    // Halves, then quarters, folded onto each other; then the lowest of the first eight.
    v = _mm512_min_epu16(v, _mm512_shuffle_i64x2(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm512_min_epu16(v, _mm512_shuffle_i64x2(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint16_t>(_mm_cvtsi128_si32(_mm_minpos_epu16(_mm512_castsi512_si128(v))));
}

// Flipping bits turns the signed order into the unsigned one (0x8000), or into its reverse (0x7FFF).
ORVALEN_AVX512BW std::int16_t LowestSigned(__m512i v)
{
    return static_cast<std::int16_t>(LowestUnsigned(_mm512_xor_si512(v, _mm512_set1_epi16(-0x8000))) ^ 0x8000);
}

ORVALEN_AVX512BW std::int16_t HighestSigned(__m512i v)
{
    return static_cast<std::int16_t>(LowestUnsigned(_mm512_xor_si512(v, _mm512_set1_epi16(0x7FFF))) ^ 0x7FFF);
}

// The first cell holding value, where each lane of lanes is a column's running extreme and the
// same lane of firstRows the row where that column first reached it: row * 32 + column orders the
// cells as they are read, so the lowest such number among the columns that reached the value.
ORVALEN_AVX512BW void FirstCell(__m512i lanes, __m512i firstRows, std::int16_t value, int& foundX, int& foundY)
{
    const __m512i column = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                            13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __mmask32 holds = _mm512_cmpeq_epi16_mask(lanes, _mm512_set1_epi16(value));
    const __m512i order = _mm512_or_si512(_mm512_slli_epi16(firstRows, 5), column);
    const std::uint16_t first = LowestUnsigned(_mm512_mask_blend_epi16(holds, _mm512_set1_epi16(-1), order));
    foundX = first & 31;
    foundY = first >> 5;
}

// At most 32 values wide and 2048 rows (row * 32 + column fits 16 bits). A lane per column, so
// where the extremes lie follows from the lanes alone, without a second look at the rows. Lanes
// right of the rectangle are neither loaded nor compared; they keep their starting bounds, which
// an extreme equals only when every cell holds it, and then the first cell wins all the same.
ORVALEN_AVX512BW ValueSpan ColumnsSpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height,
                                         const double* valueOf)
{
    const __mmask32 columns = width >= 32 ? ~0u : (1u << width) - 1u;
    __m512i low = _mm512_set1_epi16(0x7FFF), high = _mm512_set1_epi16(-0x8000);
    __m512i lowRows = _mm512_setzero_si512(), highRows = lowRows;
    Totals totals;
    for (int y = 0; y < height; ++y) {
        const std::int16_t* row = rows + y * step;
        const __m512i v = _mm512_maskz_loadu_epi16(columns, row);
        const __m512i thisRow = _mm512_set1_epi16(static_cast<std::int16_t>(y));
        // Strictly lower or higher: a column keeps the first row that reached its extreme.
        lowRows = _mm512_mask_mov_epi16(lowRows, _mm512_mask_cmplt_epi16_mask(columns, v, low), thisRow);
        highRows = _mm512_mask_mov_epi16(highRows, _mm512_mask_cmpgt_epi16_mask(columns, v, high), thisRow);
        low = _mm512_mask_min_epi16(low, columns, low, v);
        high = _mm512_mask_max_epi16(high, columns, high, v);
        if (valueOf != nullptr)
            totals.Add(row, width, valueOf);
    }
    ValueSpan s;
    s.Total = totals.Total();
    s.Low = LowestSigned(low);
    s.High = HighestSigned(high);
    FirstCell(low, lowRows, s.Low, s.LowX, s.LowY);
    FirstCell(high, highRows, s.High, s.HighX, s.HighY);
    return s;
}

bool HasAvx512bw()
{
    static const bool has = __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

bool Fits(SpanKernel kernel, int width, int height)
{
    if (!KernelOffered(kernel))
        return false;
    switch (kernel) {
    case SpanKernel::Lanes8:
        return width >= 8 && height <= 0x7FFF;
    case SpanKernel::Columns32:
        return width <= 32 && height <= 2048;
    default:
        return true;
    }
}

} // namespace

bool KernelOffered(SpanKernel kernel)
{
    switch (kernel) {
    case SpanKernel::Lanes8:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case SpanKernel::Columns32:
#if defined(ORVALEN_SPAN_COLUMNS32)
        return HasAvx512bw();
#else
        return false;
#endif
    default:
        return true;
    }
}

ValueSpan SpanAndTotalOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf,
                         SpanKernel kernel)
{
    // Best tries the ways fastest first.
    const auto takes = [&](SpanKernel way) {
        return (kernel == way || kernel == SpanKernel::Best) && Fits(way, width, height);
    };
#if defined(ORVALEN_SPAN_COLUMNS32)
    if (takes(SpanKernel::Columns32))
        return ColumnsSpanOf(rows, step, width, height, valueOf);
#endif
#if defined(__SSE2__)
    if (takes(SpanKernel::Lanes8))
        return LanesSpanOf(rows, step, width, height, valueOf);
#endif
    return PlainSpanOf(rows, step, width, height, valueOf);
}

ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, SpanKernel kernel)
{
    return SpanAndTotalOf(rows, step, width, height, nullptr, kernel);
}

} // namespace orvalen
