#include "report/Composite.h"

#include "platform/GdiCanvas.h"

#include <QPainter>

#include <algorithm>

namespace orvalen {

bool PenPointInComposite(int x, int y, int penSize)
{
    using namespace layout;
    const int margin = penSize >= 7 ? 2 : penSize > 2 ? 1 : 0;
    return margin < x && x < CompositeWidth - 2 * margin && margin < y && y < CompositeHeight - 2 * margin;
}

void DrawPenStrokes(QPainter& painter, const std::vector<PenStroke>& strokes)
{
    for (const PenStroke& stroke : strokes) {
        const int width = std::clamp(static_cast<int>(stroke.Width), 1, 2 * layout::CompositeWidth);
        painter.setPen(QPen(ToQColor(static_cast<ColorRef>(stroke.Colour)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(stroke.X1, stroke.Y1), QPointF(stroke.X2, stroke.Y2));
    }
}

} // namespace orvalen
