#pragma once
// The lowest and highest of a rectangle of 16-bit values whose rows lie a fixed step apart, and
// the first cell in row order holding each. Box statistics spend much of their time here, so both
// passes compare eight values at a time where the processor has SSE2.
#include <cstddef>
#include <cstdint>

namespace orvalen {

struct ValueSpan {
    std::int16_t Low = 0, High = 0;
    // Column and row within the rectangle of the first cell holding each.
    int LowX = 0, LowY = 0;
    int HighX = 0, HighY = 0;
};

// rows[y * step + x] is the value at column x of row y; width and height at least 1.
ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height);

} // namespace orvalen
