/*
 * Draws the pen lines over the composite and answers two questions about them in composite units:
 * whether a click may end a line, and whether any line reaches a rectangle. DrawnWidth is the
 * width rule used both for drawing and for testing, so the tested reach matches what is painted.
 */
#include "report/Composite.h"

#include "platform/GdiCanvas.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace orvalen {

namespace {

int DrawnWidth(const PenStroke& stroke) { return std::clamp(static_cast<int>(stroke.Width), 1, 2 * layout::CompositeWidth); }

} // namespace

bool PenPointInComposite(int x, int y, int penSize)
{
    using namespace layout;
    // Example: penSize 7 gives margin 2, so x must lie from 3 to 517 and y from 3 to 195.
    const int margin = penSize >= 7 ? 2 : penSize > 2 ? 1 : 0;
    return margin < x && x < CompositeWidth - 2 * margin && margin < y && y < CompositeHeight - 2 * margin;
}

void DrawPenStrokes(QPainter& painter, const std::vector<PenStroke>& strokes)
{
    for (const PenStroke& stroke : strokes) {
        painter.setPen(QPen(ToQColor(static_cast<ColorRef>(stroke.Colour)), DrawnWidth(stroke), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(stroke.X1, stroke.Y1), QPointF(stroke.X2, stroke.Y2));
    }
}

bool StrokesReach(const std::vector<PenStroke>& strokes, const QRectF& area)
{
    for (const PenStroke& stroke : strokes) {
        // The line's bounds grown by half the pen: a little generous for slanted lines, never short.
        const double reach = DrawnWidth(stroke) / 2.0;
        // Growing by at least half a unit also gives a horizontal or vertical line some area, so
        // intersects can still find it.
        const QRectF bounds = QRectF(QPointF(stroke.X1, stroke.Y1), QPointF(stroke.X2, stroke.Y2))
                                  .normalized()
                                  .adjusted(-reach, -reach, reach, reach);
        if (bounds.intersects(area))
            return true;
    }
    return false;
}

} // namespace orvalen
