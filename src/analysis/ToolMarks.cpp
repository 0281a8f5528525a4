#include "analysis/ToolMarks.h"

#include <QPainter>

#include <algorithm>
#include <tuple>
#include <utility>

namespace orvalen {
namespace {

struct Mapping {
    float X;
    float Y;
    int CellX(int x) const { return static_cast<int>(static_cast<float>(x) * X); }
    int CellY(int y) const { return static_cast<int>(static_cast<float>(y) * Y); }
};

void Plus(GdiCanvas& dc, int px, int py)
{
    dc.FrameRect({px - 5, py - 1, px + 6, py + 2}, kToolMarkDark);
    dc.FrameRect({px - 1, py - 5, px + 2, py + 6}, kToolMarkDark);
    dc.SelectPen(GdiPen::Solid(1, kToolMarkBright));
    dc.MoveTo(px - 4, py);
    dc.LineTo(px + 5, py);
    dc.MoveTo(px, py - 4);
    dc.LineTo(px, py + 5);
}

// A diagonal cross: the dark one drawn a pixel wider around it first.
void Cross(GdiCanvas& dc, int px, int py)
{
    for (const auto& [pen, reach, spread] : {std::tuple{kToolMarkDark, 5, 1}, std::tuple{kToolMarkBright, 4, 0}}) {
        dc.SelectPen(GdiPen::Solid(1, pen));
        for (int s = -spread; s <= spread; ++s) {
            dc.MoveTo(px - reach + s, py - reach);
            dc.LineTo(px + reach + 1 + s, py + reach + 1);
            dc.MoveTo(px - reach + s, py + reach);
            dc.LineTo(px + reach + 1 + s, py - reach - 1);
        }
    }
}

void Box(GdiCanvas& dc, const GdiRect& r)
{
    dc.FrameRect({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, kToolMarkDark);
    dc.FrameRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kToolMarkDark);
    dc.FrameRect(r, kToolMarkBright);
}

// The name at (x, y), white with a dark rim, kept inside rect.
void Label(GdiCanvas& dc, const GdiRect& rect, const QString& name, int x, int y)
{
    if (name.isEmpty())
        return;
    const int width = dc.TextWidth(name) + 2;
    const int height = dc.LineHeight();
    x = std::max(rect.left + 1, std::min(x, rect.right - width - 1));
    y = std::max(rect.top + 1, std::min(y, rect.bottom - height - 1));
    dc.SetBkMode(BkMode::Transparent);
    const ColorRef old = dc.SetTextColor(kToolMarkDark);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        dc.DrawText(name, {x + dx, y + dy, x + dx + width, y + dy + height}, dt::SingleLine | dt::NoClip);
    dc.SetTextColor(kToolMarkBright);
    dc.DrawText(name, {x, y, x + width, y + height}, dt::SingleLine | dt::NoClip);
    dc.SetTextColor(old);
}

} // namespace

void DrawToolMarks(GdiCanvas* dc, const GdiRect& rect, const std::vector<ToolReading>& readings)
{
    if (dc == nullptr || readings.empty())
        return;
    const Mapping m{static_cast<float>(rect.right - rect.left) / 160.0f, static_cast<float>(rect.bottom - rect.top) / 120.0f};
    const GdiPen oldPen = dc->SelectPen(GdiPen::Solid(1, kToolMarkBright));
    const GdiBrush oldBrush = dc->SelectBrush(GdiBrush::Hollow());
    // Names in a face of about a tenth of the picture's height, never below 8 units.
    const GdiFont oldFont = dc->SelectFont(GdiFont::Make(QStringLiteral("Arial"), -std::max(8, rect.Height() / 12), 700));
    dc->Painter().save();
    dc->Painter().setClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    for (const ToolReading& r : readings) {
        const int cx = std::max(0, r.ValueX());
        const int cy = std::max(0, r.ValueY());
        // The centre of the cell.
        const int px = m.CellX(cx) + static_cast<int>(m.X / 2.0f);
        const int py = m.CellY(cy) + static_cast<int>(m.Y / 2.0f);
        switch (r.Tool.Kind) {
        case ToolKind::Spot:
            Plus(*dc, px, py);
            Label(*dc, rect, r.Tool.Name, px + 6, py - dc->LineHeight() - 1);
            break;
        case ToolKind::Hot:
        case ToolKind::Cold:
            if (r.ValueX() < 0)
                continue;
            Cross(*dc, px, py);
            Label(*dc, rect, r.Tool.Name, px + 6, py - dc->LineHeight() - 1);
            break;
        case ToolKind::Box: {
            const GdiRect box{m.CellX(r.Area.Left), m.CellY(r.Area.Top), m.CellX(r.Area.Right + 1),
                              m.CellY(r.Area.Bottom + 1)};
            Box(*dc, box);
            Label(*dc, rect, r.Tool.Name, box.left + 3, box.top + 2);
            break;
        }
        }
    }
    dc->Painter().restore();
    dc->SelectFont(oldFont);
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

} // namespace orvalen
