#include "analysis/ToolMarks.h"

#include "analysis/LabelPlacement.h"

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

// The size a name takes: its text with a pixel of rim each side, one line high.
struct NameSize {
    int Width;
    int Height;
};

NameSize SizeOf(GdiCanvas& dc, const QString& name) { return {dc.TextWidth(name) + 2, dc.LineHeight()}; }

// The name at the first of the spots where it is on the picture and clear of the names placed
// already, white with a dark rim.
void Label(GdiCanvas& dc, const GdiRect& rect, const QString& name, NameSize size, const std::vector<LabelSpot>& spots,
           std::vector<GdiRect>& placed)
{
    if (name.isEmpty())
        return;
    const GdiRect r = PlaceLabel(size.Width, size.Height, spots, rect, placed);
    placed.push_back(r);
    dc.SetBkMode(BkMode::Transparent);
    const ColorRef old = dc.SetTextColor(kToolMarkDark);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        dc.DrawText(name, {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, dt::SingleLine | dt::NoClip);
    dc.SetTextColor(kToolMarkBright);
    dc.DrawText(name, r, dt::SingleLine | dt::NoClip);
    dc.SetTextColor(old);
}

// A point mark's name: right of it and above, else below, else left of it above or below.
std::vector<LabelSpot> BesidePoint(NameSize size, int px, int py)
{
    return {{px + 6, py - size.Height - 1}, {px + 6, py + 2}, {px - 6 - size.Width, py - size.Height - 1},
            {px - 6 - size.Width, py + 2}};
}

// A box's name: inside its top left corner, else its bottom left one, else above or below it.
std::vector<LabelSpot> InsideBox(NameSize size, const GdiRect& box)
{
    return {{box.left + 3, box.top + 2}, {box.left + 3, box.bottom - size.Height - 2}, {box.left, box.top - size.Height - 2},
            {box.left, box.bottom + 2}};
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
    std::vector<GdiRect> placed;
    for (const ToolReading& r : readings) {
        const NameSize size = SizeOf(*dc, r.Tool.Name);
        const int cx = std::max(0, r.ValueX());
        const int cy = std::max(0, r.ValueY());
        // The centre of the cell.
        const int px = m.CellX(cx) + static_cast<int>(m.X / 2.0f);
        const int py = m.CellY(cy) + static_cast<int>(m.Y / 2.0f);
        switch (r.Tool.Kind) {
        case ToolKind::Spot:
            Plus(*dc, px, py);
            Label(*dc, rect, r.Tool.Name, size, BesidePoint(size, px, py), placed);
            break;
        case ToolKind::Hot:
        case ToolKind::Cold:
            if (r.ValueX() < 0)
                continue;
            Cross(*dc, px, py);
            Label(*dc, rect, r.Tool.Name, size, BesidePoint(size, px, py), placed);
            break;
        case ToolKind::Box: {
            const GdiRect box{m.CellX(r.Area.Left), m.CellY(r.Area.Top), m.CellX(r.Area.Right + 1),
                              m.CellY(r.Area.Bottom + 1)};
            Box(*dc, box);
            Label(*dc, rect, r.Tool.Name, size, InsideBox(size, box), placed);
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
