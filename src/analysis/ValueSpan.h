#pragma once
// The lowest and highest of a rectangle of 16-bit values whose rows lie a fixed step apart, and
// the first cell in row order holding each; optionally, in the same pass, the total of a table's
// entries for every cell. Box statistics spend most of their time here, so where the processor
// has SSE2 the pass compares eight values at a time and notes, lane by lane, the row where each
// extreme was first reached; finding where they lie then looks at one row only.
#include <cstddef>
#include <cstdint>

namespace orvalen {

struct ValueSpan {
    std::int16_t Low = 0, High = 0;
    // Column and row within the rectangle of the first cell holding each.
    int LowX = 0, LowY = 0;
    int HighX = 0, HighY = 0;
    // Of valueOf[v] over every cell, where asked for.
    double Total = 0.0;
};

// rows[y * step + x] is the value at column x of row y; width and height at least 1.
ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height);
// The same, with the total of valueOf[v] over the cells; valueOf is indexed by the signed value
// and must be readable for every value the rectangle holds.
ValueSpan SpanAndTotalOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf);

} // namespace orvalen
