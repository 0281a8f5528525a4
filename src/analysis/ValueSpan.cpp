#include "analysis/ValueSpan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalen {

namespace {

#if defined(__SSE2__)
// Eight values from p on.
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
#endif

// Finds, row by row, the first cell holding the lowest value and the first holding the highest.
void Locate(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, ValueSpan& s)
{
    bool lowFound = false, highFound = false;
    for (int y = 0; y < height && !(lowFound && highFound); ++y) {
        const std::int16_t* row = rows + y * step;
        int x = 0;
#if defined(__SSE2__)
        if (width >= 8) {
            const __m128i low = _mm_set1_epi16(s.Low), high = _mm_set1_epi16(s.High);
            // Chunks of eight; the last one ends at the row's end and may go over values already
            // looked at, which did not match.
            for (;; x = std::min(x + 8, width - 8)) {
                const __m128i v = Load8(row + x);
                const int lows = lowFound ? 0 : _mm_movemask_epi8(_mm_cmpeq_epi16(v, low));
                const int highs = highFound ? 0 : _mm_movemask_epi8(_mm_cmpeq_epi16(v, high));
                if (lows != 0) {
                    s.LowX = x + __builtin_ctz(static_cast<unsigned>(lows)) / 2;
                    s.LowY = y;
                    lowFound = true;
                }
                if (highs != 0) {
                    s.HighX = x + __builtin_ctz(static_cast<unsigned>(highs)) / 2;
                    s.HighY = y;
                    highFound = true;
                }
                if (x == width - 8 || (lowFound && highFound))
                    break;
            }
            continue;
        }
#endif
        for (; x < width; ++x) {
            if (!lowFound && row[x] == s.Low) {
                s.LowX = x;
                s.LowY = y;
                lowFound = true;
            }
            if (!highFound && row[x] == s.High) {
                s.HighX = x;
                s.HighY = y;
                highFound = true;
            }
        }
    }
}

} // namespace

ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height)
{
    ValueSpan s;
    s.Low = s.High = rows[0];
#if defined(__SSE2__)
    if (width >= 8) {
        __m128i low = Load8(rows), high = low;
        for (int y = 0; y < height; ++y) {
            const std::int16_t* row = rows + y * step;
            for (int x = 0;; x = std::min(x + 8, width - 8)) {
                const __m128i v = Load8(row + x);
                low = _mm_min_epi16(low, v);
                high = _mm_max_epi16(high, v);
                if (x == width - 8)
                    break;
            }
        }
        s.Low = Across(low, [](__m128i a, __m128i b) { return _mm_min_epi16(a, b); });
        s.High = Across(high, [](__m128i a, __m128i b) { return _mm_max_epi16(a, b); });
    } else
#endif
    {
        for (int y = 0; y < height; ++y) {
            const std::int16_t* row = rows + y * step;
            for (int x = 0; x < width; ++x) {
                s.Low = std::min(s.Low, row[x]);
                s.High = std::max(s.High, row[x]);
            }
        }
    }
    Locate(rows, step, width, height, s);
    return s;
}

} // namespace orvalen
