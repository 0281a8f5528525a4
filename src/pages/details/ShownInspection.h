#pragma once
// The inspection the details page shows, without any widget: which one it is (browsing wraps
// around), its snapshot and photograph as read once when it was shown, and its pen lines with the
// line being drawn. Painting draws from what was read, so a repaint never opens a file.
//
// Everything the page keeps for the one inspection on screen belongs here, so later tools that
// work on the shown snapshot find it read and decoded.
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
    // its centre circle and the two chosen cursors (0-based, -1 none), the photograph stretched
    // over the rest, then the lines. Nothing when no inspection with a snapshot is shown.
    void Paint(QPainter& painter, QSize area, int firstCursor, int secondCursor) const;

private:
    InspectionRows* Rows = nullptr;
    int Current = 0;
    std::unique_ptr<cKSN> Ksn;
    DibImage Thermal;
    std::optional<Picture> Photo;
    QPoint Start;
};

} // namespace orvalen
