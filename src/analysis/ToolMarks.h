#pragma once
// Measurement tools drawn over a thermal picture, in the manner of the camera's cursor marks: a
// bright line with a dark outline (white on black here, so a mark reads on every palette, from
// the grey to the rainbow one), and the tool's name beside it in the same two colours. Spots are
// plus signs like the cursors, the hot and cold points plus signs turned 45 degrees, boxes framed
// rectangles. Geometry follows the cursor overlays: a 160 x 120 picture stretched into rect
// (measured from the canvas origin), each cell's position scaled in single precision and
// truncated.
#include "analysis/ToolStatistics.h"
#include "platform/GdiCanvas.h"

#include <vector>

namespace orvalen {

inline constexpr ColorRef kToolMarkBright = Rgb(255, 255, 255);
inline constexpr ColorRef kToolMarkDark = Rgb(0, 0, 0);

// Draws each reading's tool where it measured (a hot or cold point at the cell it found; nothing
// for one that found no value). A null canvas draws nothing.
void DrawToolMarks(GdiCanvas* dc, const GdiRect& rect, const std::vector<ToolReading>& readings);

} // namespace orvalen
