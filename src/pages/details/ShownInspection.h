#pragma once
// The inspection the details page shows, without any widget: which one it is (browsing wraps
// around), its snapshot and photograph as read once when it was shown, and its pen lines with the
// line being drawn. Painting draws from what was read, so a repaint never opens a file.
//
// Everything the page keeps for the one inspection on screen belongs here, so later tools that
// work on the shown snapshot find it read and decoded.
#include "analysis/InspectionPicture.h"
#include "document/InspectionRecord.h"
#include "document/SelectionRecord.h"
#include "platform/GdiCanvas.h"
#include "platform/Picture.h"
#include "snapshot/DibImage.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>

class QPainter;

namespace orvalen {

class cKSN;
class InspectionRows;

class ShownInspection {
public:
    ShownInspection();
    ~ShownInspection();
    ShownInspection(const ShownInspection&) = delete;
    ShownInspection& operator=(const ShownInspection&) = delete;

    // The inspections to browse; the object shows none of them until Show.
    void SetRows(InspectionRows* rows);
    int Count() const;
    // 1-based number of the inspection on show; 0 when none.
    int Number() const { return Current; }

    // Shows inspection `number` (0: none) and reads its snapshot and photograph; the photograph
    // is decoded at photoSize, the device pixels it is drawn in. A picture that cannot be read
    // leaves its half empty, never the previous inspection's.
    void Show(int number, QSize photoSize);
    // The next (+1) or previous (-1) inspection, wrapping around at either end; false, and
    // nothing changes, with fewer than two inspections.
    bool Step(int step, QSize photoSize);
    // Shows none and drops what was read.
    void Clear();

    // Null when there is no such row or record (the rows may have changed since).
    SelectionRecord* Selection() const;
    InspectionRecord* Record() const;
    // The snapshot as read when shown, opened and decoded; null when it could not be opened.
    cKSN* Snapshot() const { return Ksn.get(); }
    // Reads the snapshot again for a handler that must see the file as it is now; false (the
    // snapshot read before is kept) when it cannot be opened.
    bool ReadSnapshotAgain();

    // ---- the thermal picture ----
    // The range the project's pictures share (none: each its own); the picture is drawn again.
    void SetSharedRange(const std::optional<TemperatureRange>& range);
    // Draws the thermal picture again from the snapshot read, after its palette or corrected
    // parameters changed.
    void RenderThermal();
    // The picture as drawn: its palette and the range its colours span; none without a snapshot.
    const std::optional<InspectionPicture>& Thermal() const { return ThermalPicture; }

    // ---- measurement tools, in cells of the 160 x 120 picture ----
    enum class ToolMode { Pen, Spot, Box };
    enum class ToolChange { None, Selected, Changed, Full };
    // The cell under a point of the picture area of `area` pixels; none outside the thermal half.
    static std::optional<QPoint> CellAt(QPoint point, QSize area);
    // A press in the picture: on a tool selects it and starts moving it; elsewhere in Spot or Box
    // mode starts placing one (a box is drawn out until the release). The pen ignores it.
    ToolChange ToolPress(QPoint cell, ToolMode mode);
    // The mouse moved with the button down: moves the tool held, or draws the box out.
    ToolChange ToolDrag(QPoint cell);
    // The release: places the spot or box started (Full at the limit of tools).
    ToolChange ToolRelease(QPoint cell);
    // The tool selected (0-based), -1 none.
    int SelectedTool() const { return Selected; }
    void SelectTool(int index) { Selected = index; }
    bool DeleteSelectedTool();
    // Switches the hot or cold point; Full when the inspection has all its tools already.
    ToolChange SetFoundPoint(ToolKind kind, bool on);

    // ---- pen lines, in composite units (picture-area pixels) ----
    // Start of the line being drawn; (0, 0) when none is started.
    QPoint StrokeStart() const { return Start; }
    void ResetStrokeStart() { Start = QPoint(); }
    // A click at a point of the picture area with a pen: the first click inside the composite
    // starts a line, the second ends it. True when a line was added.
    bool Click(QPoint point, int penSize, ColorRef colour);
    // False when there was no line to take away.
    bool UndoStroke();
    bool ClearStrokes();

    // Draws the composite at one unit per pixel into an area of `area` pixels: the snapshot with
    // its centre circle, the two chosen cursors (0-based, -1 none) and the tools (the selected one
    // framed, a box being drawn out shown), the photograph stretched over the rest, then the
    // lines. Nothing when no inspection with a snapshot is shown.
    void Paint(QPainter& painter, QSize area, int firstCursor, int secondCursor) const;

private:
    InspectionRows* Rows = nullptr;
    int Current = 0;
    InspectionExtras* Extras() const;
    void PaintTools(QPainter& painter, GdiCanvas& dc, const GdiRect& thermal) const;

    std::unique_ptr<cKSN> Ksn;
    std::optional<InspectionPicture> ThermalPicture;
    std::optional<TemperatureRange> Shared;
    std::optional<Picture> Photo;
    QPoint Start;

    // The gesture under way: moving the selected tool from Held, or a new spot or box from Anchor.
    int Selected = -1;
    std::optional<QPoint> Held;
    std::optional<QPoint> Anchor;
    QPoint DragEnd;
    ToolMode PlacingMode = ToolMode::Pen;
};

} // namespace orvalen
