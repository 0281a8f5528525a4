#pragma once
// Drawing a snapshot's picture and its overlays onto a GdiCanvas: the centre circle and the
// measurement cursors (bright plus signs with a dark outline), placed for a 160 x 120 picture
// stretched to rect. Positions are measured from the canvas origin (rect's left and top are not
// added; callers pass rectangles at 0, 0); rect's edges clip the cursor outlines. A null canvas
// draws nothing.
#include "platform/GdiCanvas.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"

#include <QImage>

namespace orvalen {

void DrawCentreCircle(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect);
// Cursor i (0-based); a negative index, or one past the ten cursors a snapshot holds, draws nothing.
void DrawCursor(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect, int i);
// Cursor i, then cursor j; either may be negative ("none").
void DrawCursorPair(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect, int i, int j);
// Cursors 0 .. CursorCount - 1, in order.
void DrawAllCursors(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect);

// The whole bitmap stretched into dst with the canvas's stretch mode (nothing when empty).
void DrawDib(GdiCanvas& dc, const GdiRect& dst, const DibImage& dib);
// The bitmap as a QImage (RGB888, top row first); a null image when the bitmap is empty.
QImage DibToQImage(const DibImage& dib);

} // namespace orvalen
