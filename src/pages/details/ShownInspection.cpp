#include "pages/details/ShownInspection.h"

#include "pages/models/InspectionRows.h"
#include "platform/FsPath.h"
#include "report/Composite.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QPainter>

namespace orvalen {

ShownInspection::ShownInspection() = default;
ShownInspection::~ShownInspection() = default;

void ShownInspection::SetRows(InspectionRows* rows)
{
    Rows = rows;
    Clear();
}

int ShownInspection::Count() const { return Rows ? Rows->GetInspectionCount() : 0; }

SelectionRecord* ShownInspection::Selection() const
{
    return Rows && Current >= 1 ? Rows->GetSelectionRecord(Current - 1) : nullptr;
}

InspectionRecord* ShownInspection::Record() const
{
    return Rows && Current >= 1 ? Rows->Records().GetInspectionRecord(Current - 1) : nullptr;
}

void ShownInspection::Show(int number, QSize photoSize)
{
    Current = number;
    Ksn.reset();
    Thermal.Clear();
    Photo.reset();
    const SelectionRecord* selection = Selection();
    if (!selection)
        return;
    auto ksn = std::make_unique<cKSN>();
    if (RenderSnapshotToDib(FsPath(selection->SnapshotPath), Thermal, *ksn))
        Ksn = std::move(ksn);
    if (!selection->PhotoPath.isEmpty())
        Photo = LoadPictureFile(selection->PhotoPath, photoSize, PictureFit::Stretch);
}

bool ShownInspection::Step(int step, QSize photoSize)
{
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
    Thermal.Clear();
    Photo.reset();
    ResetStrokeStart();
}

bool ShownInspection::ReadSnapshotAgain()
{
    const SelectionRecord* selection = Selection();
    auto ksn = std::make_unique<cKSN>();
    if (!selection || !ksn->Open(FsPath(selection->SnapshotPath)) || !ksn->IsValid())
        return false;
    ksn->DecodeImage(cKSN::kWidth, cKSN::kHeight);
    Ksn = std::move(ksn);
    return true;
}

bool ShownInspection::Click(QPoint point, int penSize, ColorRef colour)
{
    if (!PenPointInComposite(point.x(), point.y(), penSize))
        return false;
    if (Start.x() == 0) {
        Start = point;
        return false;
    }
    SelectionRecord* selection = Selection();
    if (!selection)
        return false;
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

void ShownInspection::Paint(QPainter& painter, QSize area, int firstCursor, int secondCursor) const
{
    using namespace layout;
    const SelectionRecord* selection = Selection();
    if (!selection || selection->SnapshotPath.isEmpty())
        return;
    constexpr ColorRef White = Rgb(255, 255, 255);
    GdiCanvas dc(painter);
    const GdiRect thermal{0, 0, CompositeHalf, area.height()};
    if (Thermal.IsValid()) {
        DrawDib(dc, thermal, Thermal);
        if (Ksn) {
            DrawCentreCircle(*Ksn, &dc, thermal);
            DrawCursorPair(*Ksn, &dc, thermal, firstCursor, secondCursor);
        }
    } else {
        dc.FillRect(thermal, White);
    }
    if (Photo)
        DrawStretched(*Photo, dc, CompositeHalf, 0, area.width() - CompositeHalf, area.height());
    else
        dc.FillRect(GdiRect{CompositeHalf, 0, area.width(), area.height()}, White);
    DrawPenStrokes(painter, selection->Strokes);
}

} // namespace orvalen
