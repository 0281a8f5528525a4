/*
 * Draws a snapshot's overlays onto a GdiCanvas, scaled from the 160 x 120 grid to the target
 * rectangle, and hands its bitmap to the canvas or to Qt. Each overlay routine selects its own pen
 * and hollow brush, draws, and then selects back the pen and brush it replaced. DrawCursorPair and
 * DrawAllCursors both go through DrawCursor, which alone checks the cursor index.
 */
#include "snapshot/draw/KsnOverlays.h"

#include <algorithm>

namespace orvalen {

namespace {

struct Scale {
    float X;
    float Y;
};

// Single-precision scale of the grid onto the rectangle, as the overlay geometry is defined.
Scale ScaleOf(const GdiRect& rect)
{
    // Example: a 320 x 240 rectangle gives a scale of 2 on each axis.
    return {static_cast<float>(rect.right - rect.left) / 160.0f, static_cast<float>(rect.bottom - rect.top) / 120.0f};
}

} // namespace

void DrawCentreCircle(const cKSN&, GdiCanvas* dc, const GdiRect& rect)
{
    if (dc == nullptr)
        return;
    const Scale s = ScaleOf(rect);
    const GdiPen oldPen = dc->SelectPen(GdiPen::Solid(1, Rgb(0, 255, 0)));
    const GdiBrush oldBrush = dc->SelectBrush(GdiBrush::Hollow());
    dc->SetBkMode(BkMode::Transparent);
    // A circle of radius two grid pixels around grid point (80, 60). At scale 2 its bounding box
    // runs from 156, 116 to 164, 124.
    dc->Ellipse(static_cast<int>(80.0f * s.X - 2.0f * s.X), static_cast<int>(60.0f * s.Y - 2.0f * s.Y),
                static_cast<int>(80.0f * s.X + 2.0f * s.X), static_cast<int>(60.0f * s.Y + 2.0f * s.Y));
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

void DrawCursor(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect, int i)
{
    // A snapshot holds ten cursor positions; any other index has no position to draw.
    if (dc == nullptr || i < 0 || i >= cKSN::kMaxCursors)
        return;
    const Scale s = ScaleOf(rect);
    // X is mirrored to column 159 - CursorX. For example, CursorX 9 at scale 2 lands at (159 - 9)
    // * 2 = 300.
    const int px = static_cast<int>(static_cast<float>(159 - static_cast<int>(ksn.CursorX[i])) * s.X);
    const int py = static_cast<int>(static_cast<float>(ksn.CursorY[i]) * s.Y);
    std::uint32_t bright = 0, dark = 0;
    cKSN::GetCursorColours(i, bright, dark);
    const GdiPen oldPen = dc->SelectPen(GdiPen::Solid(1, bright));
    const GdiBrush oldBrush = dc->SelectBrush(GdiBrush::Hollow());
    dc->SetBkMode(BkMode::Transparent);

    auto clip = [&rect](GdiRect r) {
        r.left = std::max(r.left, rect.left);
        r.top = std::max(r.top, rect.top);
        r.right = std::min(r.right, rect.right);
        r.bottom = std::min(r.bottom, rect.bottom);
        return r;
    };
    // Two thin dark rectangles, one across and one upright, outline the plus sign before the
    // bright lines are drawn over them. They are clipped so that an outline near an edge stays
    // inside rect.
    dc->FrameRect(clip({px - 5, py - 1, px + 6, py + 2}), dark);
    dc->FrameRect(clip({px - 1, py - 5, px + 2, py + 6}), dark);
    dc->MoveTo(std::max(px - 4, rect.left), py);
    dc->LineTo(std::min(px + 5, rect.right), py);
    dc->MoveTo(px, std::max(py - 4, rect.top));
    dc->LineTo(px, std::min(py + 5, rect.bottom));

    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

void DrawCursorPair(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect, int i, int j)
{
    if (i >= 0)
        DrawCursor(ksn, dc, rect, i);
    if (j >= 0)
        DrawCursor(ksn, dc, rect, j);
}

void DrawAllCursors(const cKSN& ksn, GdiCanvas* dc, const GdiRect& rect)
{
    // Indices that fail DrawCursor's range check draw nothing, so a CursorCount larger than
    // kMaxCursors draws only kMaxCursors cursors.
    for (int i = 0; i < ksn.CursorCount; ++i)
        DrawCursor(ksn, dc, rect, i);
}

void DrawDib(GdiCanvas& dc, const GdiRect& dst, const DibImage& dib)
{
    if (!dib.IsValid())
        return;
    dc.StretchDib(dst, dib.Width(), dib.Height(), dib.Bits().data(), dib.Bits().size());
}

QImage DibToQImage(const DibImage& dib)
{
    if (!dib.IsValid())
        return QImage();
    // This QImage only borrows dib's bytes, laid out as BGR rows with dib's stride.
    const QImage wrapped(dib.Bits().data(), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_BGR888);
    // Rows are stored bottom-up; mirrored() also makes a deep copy that outlives dib.
    return wrapped.mirrored(false, true).convertToFormat(QImage::Format_RGB888);
}

} // namespace orvalen
