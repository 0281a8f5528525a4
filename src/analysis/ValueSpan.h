#pragma once
// The lowest and highest of a rectangle of 16-bit values whose rows lie a fixed step apart, and
// the first cell in row order holding each; optionally, in the same pass, the total of a table's
// entries for every cell. Box statistics spend most of their time here. Where the processor has
// AVX-512BW, a box up to 32 wide takes a lane per column, each noting the row where it first
// reached its extremes, so where they lie follows without looking at the rows again; elsewhere
// SSE2 compares eight values at a time, each lane noting the row likewise, and then only that row
// is searched.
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

// The ways the pass can be taken. Best takes the fastest one this processor offers that fits the
// rectangle. The others are named so each can be checked against a plain scan on any processor;
// where one does not fit the rectangle or the processor lacks it, the plain scan is taken.
enum class SpanKernel {
    Best,
    Plain,     // cell by cell
    Lanes8,    // SSE2, eight values at a time: at least 8 wide, at most 32767 rows
    Columns32, // AVX-512BW, a lane per column: at most 32 wide, at most 2048 rows
};

// Whether this processor (and this build) can take that way.
bool KernelOffered(SpanKernel kernel);

// rows[y * step + x] is the value at column x of row y; width and height at least 1.
ValueSpan SpanOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height,
                 SpanKernel kernel = SpanKernel::Best);
// The same, with the total of valueOf[v] over the cells (none when valueOf is null); valueOf is
// indexed by the signed value and must be readable for every value the rectangle holds.
ValueSpan SpanAndTotalOf(const std::int16_t* rows, std::ptrdiff_t step, int width, int height, const double* valueOf,
                         SpanKernel kernel = SpanKernel::Best);

} // namespace orvalen
