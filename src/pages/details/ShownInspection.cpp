/*
 * Holds the one inspection the details page shows: its 1-based number in the rows, its snapshot
 * opened and decoded once, the thermal picture rendered from that snapshot, and the photograph
 * loaded at display size. Show and Clear drop everything read and any tool gesture in progress.
 * Selection, Record and Extras look the row up again on each call instead of keeping pointers. A
 * tool gesture runs ToolPress, then any number of ToolDrag calls, then ToolRelease, and these
 * share Held, Anchor, DragEnd and PlacingMode; a pen line takes two Clicks, with Start holding the
 * first.
 */
#include "pages/details/ShownInspection.h"

#include "analysis/ToolEditing.h"
#include "analysis/ToolMarks.h"

#include "pages/models/InspectionRows.h"
#include "platform/FsPath.h"
#include "report/Composite.h"
#include "snapshot/Ksn.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QPainter>

namespace orvalen {

ShownInspection::ShownInspection() = default;
ShownInspection::~ShownInspection() = default;

void ShownInspection::SetRows(InspectionRows* rows)
{
    Rows = rows;
    // A new set of rows shows nothing until Show, so a number from the old rows is never used with
    // the new ones.
    Clear();
}

int ShownInspection::Count() const { return Rows ? Rows->GetInspectionCount() : 0; }

SelectionRecord* ShownInspection::Selection() const
{
    // Current is 1-based and the rows are 0-based; number 0 gives null without asking the rows.
    return Rows && Current >= 1 ? Rows->GetSelectionRecord(Current - 1) : nullptr;
}

InspectionRecord* ShownInspection::Record() const
{
    return Rows && Current >= 1 ? Rows->Records().GetInspectionRecord(Current - 1) : nullptr;
}

void ShownInspection::Show(int number, QSize photoSize)
{
    Current = number;
    // Everything from the previous inspection is dropped before the lookup, so a number with no
    // row, or a snapshot that will not open, leaves empty halves rather than stale ones.
    Ksn.reset();
    ThermalPicture.reset();
    Photo.reset();
    Selected = -1;
    Held.reset();
    Anchor.reset();
    const SelectionRecord* selection = Selection();
    if (!selection)
        return;
    auto ksn = std::make_unique<cKSN>();
    if (ksn->Open(FsPath(selection->SnapshotPath)) && ksn->IsValid()) {
        ksn->DecodeImage(cKSN::kWidth, cKSN::kHeight);
        Ksn = std::move(ksn);
        // The picture is rendered only after Ksn is set, because RenderThermal reads it.
        RenderThermal();
    }
    if (!selection->PhotoPath.isEmpty())
        Photo = LoadPictureFile(selection->PhotoPath, photoSize, PictureFit::Stretch);
}

bool ShownInspection::Step(int step, QSize photoSize)
{
    // A half-drawn pen line is dropped on every step, including one that fails because there are
    // fewer than two inspections.
    ResetStrokeStart();
    const int count = Count();
    if (count <= 1)
        return false;
    if (step > 0)
        Show(Current >= count ? 1 : Current + 1, photoSize);
    else
        Show(Current <= 1 ? count : Current - 1, photoSize);
    return true;
}

void ShownInspection::Clear()
{
    Current = 0;
    Ksn.reset();
    ThermalPicture.reset();
    Photo.reset();
    Selected = -1;
    Held.reset();
    Anchor.reset();
    ResetStrokeStart();
}

bool ShownInspection::ReadSnapshotAgain()
{
    const SelectionRecord* selection = Selection();
    auto ksn = std::make_unique<cKSN>();
    // The file is opened into a separate object, so a failure leaves the earlier snapshot in Ksn;
    // the thermal picture is not rendered again here.
    if (!selection || !ksn->Open(FsPath(selection->SnapshotPath)) || !ksn->IsValid())
        return false;
    ksn->DecodeImage(cKSN::kWidth, cKSN::kHeight);
    Ksn = std::move(ksn);
    return true;
}

InspectionExtras* ShownInspection::Extras() const
{
    InspectionRecord* record = Record();
    return record ? &record->Extras : nullptr;
}

void ShownInspection::SetSharedRange(const std::optional<TemperatureRange>& range)
{
    Shared = range;
    // The picture is drawn again at once, so its colours follow the new range.
    RenderThermal();
}

void ShownInspection::RenderThermal()
{
    const InspectionExtras* extras = Extras();
    InspectionPicture picture;
    // An inspection without a record renders with default extras; with no snapshot or a failed
    // render, no picture is kept rather than the old one.
    if (Ksn && RenderInspectionPicture(*Ksn, extras ? *extras : InspectionExtras{}, Shared, picture))
        ThermalPicture = std::move(picture);
    else
        ThermalPicture.reset();
}

// ---- measurement tools ----

std::optional<QPoint> ShownInspection::CellAt(QPoint point, QSize area)
{
    // Only the left part, CompositeHalf pixels wide, is thermal; the photograph is drawn to the
    // right of it.
    if (point.x() < 0 || point.y() < 0 || point.x() >= layout::CompositeHalf || point.y() >= area.height())
        return std::nullopt;
    // Pixels are scaled to cells by integer division. Example: with a thermal half 320 wide and an
    // area 240 high, the point (160, 60) falls in cell (80, 30).
    return QPoint(point.x() * cKSN::kWidth / layout::CompositeHalf, point.y() * cKSN::kHeight / area.height());
}

ShownInspection::ToolChange ShownInspection::ToolPress(QPoint cell, ToolMode mode)
{
    // Any earlier gesture is dropped first, so each press starts afresh.
    Held.reset();
    Anchor.reset();
    const InspectionExtras* extras = Extras();
    if (!extras || !Ksn || mode == ToolMode::Pen)
        return ToolChange::None;
    // A hit selects the tool and records the press cell; ToolDrag then moves the tool by
    // differences from that cell.
    if (const std::optional<int> hit = HitTool(*extras, cell.x(), cell.y())) {
        Selected = *hit;
        Held = cell;
        return ToolChange::Selected;
    }
    // A press off every tool clears the selection and starts placing; Anchor holds the first
    // corner of a box, or the press cell of a spot.
    Selected = -1;
    Anchor = cell;
    DragEnd = cell;
    PlacingMode = mode;
    return ToolChange::Selected;
}

ShownInspection::ToolChange ShownInspection::ToolDrag(QPoint cell)
{
    InspectionExtras* extras = Extras();
    if (!extras)
        return ToolChange::None;
    if (Held) {
        // The tool moves by the change since the last drag cell, which then becomes the reference:
        // held at (10, 10) and dragged to (12, 9), it moves by (2, -1). A move MoveTool refuses
        // leaves Held unchanged.
        if (!MoveTool(*extras, Selected, cell.x() - Held->x(), cell.y() - Held->y()))
            return ToolChange::None;
        Held = cell;
        return ToolChange::Changed;
    }
    // A spot does not follow the drag; a box redraws its outline only when the end cell changes.
    if (Anchor && PlacingMode == ToolMode::Box && cell != DragEnd) {
        DragEnd = cell;
        return ToolChange::Selected; // only the outline being drawn changed
    }
    return ToolChange::None;
}

ShownInspection::ToolChange ShownInspection::ToolRelease(QPoint cell)
{
    InspectionExtras* extras = Extras();
    // The anchor is copied before the gesture state is reset, so the release can still use it.
    const std::optional<QPoint> anchor = Anchor;
    Held.reset();
    Anchor.reset();
    if (!extras || !anchor)
        return ToolChange::None;
    // A box spans from the press cell to the release cell; a spot goes where the button is
    // released.
    const std::optional<int> added = PlacingMode == ToolMode::Box ? AddBox(*extras, anchor->x(), anchor->y(), cell.x(), cell.y())
                                                                  : AddSpot(*extras, cell.x(), cell.y());
    // When no index comes back, nothing was added, and that is reported as Full.
    if (!added)
        return ToolChange::Full;
    Selected = *added;
    return ToolChange::Changed;
}

bool ShownInspection::DeleteSelectedTool()
{
    InspectionExtras* extras = Extras();
    if (!extras || !DeleteTool(*extras, Selected))
        return false;
    // The selection is cleared once its tool is gone.
    Selected = -1;
    return true;
}

ShownInspection::ToolChange ShownInspection::SetFoundPoint(ToolKind kind, bool on)
{
    InspectionExtras* extras = Extras();
    if (!extras)
        return ToolChange::None;
    if (orvalen::SetFoundPoint(*extras, kind, on)) {
        // The selection is cleared because the tool list changed.
        Selected = -1;
        return ToolChange::Changed;
    }
    // The result is Full only when switching on failed and the point is still absent; switching
    // off, or switching on a point already there, gives None.
    return on && !HasFoundPoint(*extras, kind) ? ToolChange::Full : ToolChange::None;
}

bool ShownInspection::Click(QPoint point, int penSize, ColorRef colour)
{
    if (!PenPointInComposite(point.x(), point.y(), penSize))
        return false;
    // A start with x 0 counts as none started, matching the (0, 0) that ResetStrokeStart sets.
    if (Start.x() == 0) {
        Start = point;
        return false;
    }
    SelectionRecord* selection = Selection();
    if (!selection)
        return false;
    // The line runs between the two clicked composite pixels; the colour is stored as a 32-bit
    // integer in the stroke.
    selection->Strokes.push_back(
        PenStroke{Start.x(), Start.y(), point.x(), point.y(), penSize, static_cast<std::int32_t>(colour)});
    ResetStrokeStart();
    return true;
}

bool ShownInspection::UndoStroke()
{
    SelectionRecord* selection = Selection();
    if (!selection || selection->Strokes.empty())
        return false;
    selection->Strokes.pop_back();
    return true;
}

bool ShownInspection::ClearStrokes()
{
    SelectionRecord* selection = Selection();
    if (!selection || selection->Strokes.empty())
        return false;
    selection->Strokes.clear();
    return true;
}

void ShownInspection::PaintTools(QPainter& painter, GdiCanvas& dc, const GdiRect& thermal) const
{
    const InspectionExtras* extras = Extras();
    if (!extras)
        return;
    // The readings come from the snapshot with the record's corrected parameters, so the marks
    // show values under the current settings.
    const TemperatureField field(*Ksn, EffectiveParameters(*Ksn, *extras));
    const std::vector<ToolReading> readings = MeasureTools(field, extras->Tools);
    DrawToolMarks(&dc, thermal, readings);
    // The selected tool and a box being drawn out are framed in a dashed yellow line.
    const auto frame = [&](const CellArea& area) {
        // These convert cells to pixels; the frame stands 3 pixels out from the area on each side.
        const double sx = double(thermal.Width()) / cKSN::kWidth;
        const double sy = double(thermal.Height()) / cKSN::kHeight;
        const QRectF r(area.Left * sx - 3, area.Top * sy - 3, area.Width() * sx + 6, area.Height() * sy + 6);
        painter.save();
        painter.setBrush(Qt::NoBrush);
        // A solid black line under the dashed yellow one makes the frame show on both light and
        // dark colours.
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(r);
        painter.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
        painter.drawRect(r);
        painter.restore();
    };
    // A frame is drawn only for a selected index within the readings whose value position is not
    // negative.
    if (Selected >= 0 && Selected < int(readings.size()) && readings[std::size_t(Selected)].ValueX() >= 0) {
        const ToolReading& r = readings[std::size_t(Selected)];
        const bool found = r.Tool.Kind == ToolKind::Hot || r.Tool.Kind == ToolKind::Cold;
        // Hot and cold points frame the single cell where their value was found; other tools frame
        // their area.
        frame(found ? CellArea{r.ValueX(), r.ValueY(), r.ValueX(), r.ValueY()} : r.Area);
    }
    if (Anchor && PlacingMode == ToolMode::Box)
        frame(CellArea{std::min(Anchor->x(), DragEnd.x()), std::min(Anchor->y(), DragEnd.y()), std::max(Anchor->x(), DragEnd.x()),
                       std::max(Anchor->y(), DragEnd.y())});
}

void ShownInspection::Paint(QPainter& painter, QSize area, int firstCursor, int secondCursor) const
{
    using namespace layout;
    const SelectionRecord* selection = Selection();
    if (!selection || selection->SnapshotPath.isEmpty())
        return;
    constexpr ColorRef White = Rgb(255, 255, 255);
    GdiCanvas dc(painter);
    const GdiRect thermal{0, 0, CompositeHalf, area.height()};
    // Without a rendered picture, the thermal half is filled white.
    if (ThermalPicture && ThermalPicture->Picture.IsValid()) {
        DrawDib(dc, thermal, ThermalPicture->Picture);
        DrawCentreCircle(*Ksn, &dc, thermal);
        DrawCursorPair(*Ksn, &dc, thermal, firstCursor, secondCursor);
        PaintTools(painter, dc, thermal);
    } else {
        dc.FillRect(thermal, White);
    }
    // The photograph is stretched over everything to the right of the thermal half; without a
    // photograph that part is white.
    if (Photo)
        DrawStretched(*Photo, dc, CompositeHalf, 0, area.width() - CompositeHalf, area.height());
    else
        dc.FillRect(GdiRect{CompositeHalf, 0, area.width(), area.height()}, White);
    // Pen lines are drawn last, over both halves.
    DrawPenStrokes(painter, selection->Strokes);
}

} // namespace orvalen
