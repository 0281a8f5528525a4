#pragma once
// The composite picture of an inspection: the thermal snapshot and the photograph side by side in
// 522 x 200 units of their own, with the pen lines over them. The details page shows it at one
// unit per pixel and records lines in these units; the report prints it 3.5 times as large.
#include "document/PenStroke.h"

#include <vector>

class QPainter;
class QRectF;

namespace orvalen {

namespace layout {
constexpr int CompositeWidth = 522;
constexpr int CompositeHeight = 200;
// The thermal half is x 0 to 260, the photograph x 261 to 521.
constexpr int CompositeHalf = 261;
// Where the report prints it, and how much larger.
constexpr int CompositeLeft = 326;
constexpr int CompositeTop = 1200;
constexpr double CompositeScale = 3.5;
// The photograph's printed size in device pixels (261 x 200 composite units).
constexpr int PhotoPrintWidth = 913;
constexpr int PhotoPrintHeight = 700;
} // namespace layout

// Whether a click at (x, y) in composite units can end a line drawn with a pen of penSize: a
// wider pen keeps a wider margin, so its round ends stay inside the composite.
bool PenPointInComposite(int x, int y, int penSize);

// The pen lines in recorded order, later over earlier, in composite units: solid, round ends,
// each stroke's colour; a width below 1 draws as 1, and one wider than twice the composite as
// that (it covers all of it anyway, and the cap keeps a corrupt width from costing the stroker
// time). Smoothing is the caller's: the report prints enlarged and smooths, the page stays crisp.
void DrawPenStrokes(QPainter& painter, const std::vector<PenStroke>& strokes);

// Whether any of the strokes, with its round ends, reaches into the rectangle (composite units).
bool StrokesReach(const std::vector<PenStroke>& strokes, const QRectF& area);

} // namespace orvalen
