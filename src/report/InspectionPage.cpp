// The page of one inspection: its typed-in data, the snapshot's date and time, the composite picture
// (thermal snapshot and photograph side by side, with cursor marks and pen lines), the cursor
// temperatures, the measurement parameters, the repair dates, the fault and the priority.
#include "report/InspectionReport.h"

#include "analysis/ToolMarks.h"
#include "platform/FormatText.h"
#include "report/ReportPictures.h"
#include "report/ReportReadouts.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QPainter>

#include <algorithm>

namespace orvalen {
namespace {

constexpr unsigned StyleL = dt::Left | dt::VCenter;
constexpr unsigned StyleC = dt::Center | dt::VCenter;
constexpr unsigned StyleT = dt::Bottom;
constexpr unsigned StyleW = dt::WordBreak | dt::WordEllipsis | dt::ModifyString;

// A cursor choice k > 0 names the snapshot's cursor k - 1; anything else draws nothing.
int CursorIndex(int choice) { return choice > 0 ? choice - 1 : -1; }

} // namespace

void InspectionReport::DrawMissingSnapshotPage(GdiCanvas& dc, const QString& heading)
{
    const GdiFont previous = dc.SelectFont(HeadingFont());
    Caption(dc, {100, 100, 2380, 170}, heading, StyleL, false);
    dc.SelectFont(previous);
    Caption(dc, {100, 300, 2380, 370}, Text(ids::CouldNotOpenKsn), StyleL, true);
    Footer(dc);
}

void InspectionReport::DrawInspectionPage(GdiCanvas* dc, int i)
{
    if (dc == nullptr)
        return;
    const SelectionRecord* selection = Selection(i);
    const InspectionRecord* record = Record(i);
    const QString heading = InspectionHeading(Texts, i, record ? record->Name : QString());

    // Everything the page needs from its files is read before anything is drawn (often ahead, on
    // another thread), so a snapshot that fails gives a clean page that still carries its number.
    InspectionPictures pictures = TakePictures(i);
    if (!selection || !record || !pictures.Snapshot) {
        DrawMissingSnapshotPage(*dc, heading);
        return;
    }
    cKSN& ksn = *pictures.Snapshot;

    // 1. Heading.
    const GdiFont previous = dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, heading, StyleL, false);
    dc->SelectFont(previous);

    // 2. Upper tables.
    Box(*dc, {100, 300, 430, 370}, Text(ids::Operator), StyleL);
    Box(*dc, {430, 300, 1200, 370}, record->Operator, StyleL);
    Box(*dc, {100, 370, 430, 440}, Text(ids::Location), StyleL);
    Box(*dc, {430, 370, 1200, 440}, record->Location, StyleL);
    Box(*dc, {100, 440, 430, 580}, Text(ids::Equipment), StyleL);
    Box(*dc, {430, 440, 1200, 580}, record->Equipment, StyleW);
    Caption(*dc, {1300, 300, 2380, 370}, Text(ids::Snapshot), StyleL, true);
    Box(*dc, {1300, 370, 1840, 440}, Text(ids::Date), StyleL);
    Box(*dc, {1840, 370, 2380, 440}, QString::fromStdString(ksn.GetDateText()), StyleL);
    Box(*dc, {1300, 440, 1840, 580}, Text(ids::Time), StyleL);
    Box(*dc, {1840, 440, 2380, 580}, QString::fromStdString(ksn.GetTimeText()), StyleL);
    Caption(*dc, {100, 680, 2380, 750}, Text(ids::Comment), StyleL, true);
    Box(*dc, {100, 750, 2380, 1030}, record->Comment, StyleW);
    Caption(*dc, {326, 1130, 1239, 1200}, Text(ids::ThermalSnapshot), StyleL, true);
    Caption(*dc, {1239, 1130, 2380, 1200}, Text(ids::VisualImage), StyleL, true);

    // 3. The composite picture.
    DrawComposite(*dc, *selection, *record, ksn, pictures.Thermal, pictures.Photo);

    // 4. Temperature measurements, in the chosen unit.
    const InspectionReadouts readouts = ReadInspectionReadouts(ksn, *record, Unit);
    Caption(*dc, {100, 2000, 1200, 2070}, Text(ids::TemperatureMeasurements), StyleL, true);
    const auto cursorRow = [&](int top, int choice, const QString& temperature) {
        const bool chosen = choice > 0;
        std::uint32_t bright = 0, dark = 0;
        cKSN::GetCursorColours(CursorIndex(choice), bright, dark);
        const ColorRef oldColour = chosen ? dc->SetTextColor(bright) : dc->TextColor();
        Box(*dc, {100, top, 430, top + 70}, chosen ? FormatText(QStringLiteral("%s %d"), {Text(ids::Cursor), choice}) : QString(),
            StyleL);
        dc->SetTextColor(oldColour);
        Box(*dc, {430, top, 970, top + 70}, readouts.WithUnit(temperature), StyleL);
    };
    cursorRow(2070, readouts.FirstChoice, readouts.FirstTemperature);
    cursorRow(2140, readouts.SecondChoice, readouts.SecondTemperature);
    Box(*dc, {100, 2210, 430, 2280}, Text(ids::Difference), StyleL);
    Box(*dc, {430, 2210, 970, 2280}, readouts.WithUnit(readouts.Difference), StyleL);

    // 5. Measurement parameters.
    Caption(*dc, {1300, 2000, 2380, 2070}, Text(ids::MeasurementParameters), StyleL, true);
    Box(*dc, {1300, 2070, 1840, 2140}, Text(ids::Emissivity), StyleL);
    Box(*dc, {1840, 2070, 2380, 2140}, InspectionReadouts::WithCamera(readouts.Emissivity, readouts.CameraEmissivity, Texts),
        StyleL);
    Box(*dc, {1300, 2140, 1840, 2210}, Text(ids::ReflectedTemp), StyleL);
    Box(*dc, {1840, 2140, 2380, 2210},
        InspectionReadouts::WithCamera(readouts.WithUnit(readouts.ReflectedTemperature),
                                       readouts.WithUnit(readouts.CameraReflectedTemperature), Texts),
        StyleL);
    Box(*dc, {1300, 2210, 1840, 2280}, Text(ids::MeasuredLoad), StyleL);
    Box(*dc, {1840, 2210, 2380, 2280}, record->MeasuredLoad, StyleL);
    Box(*dc, {1300, 2280, 1840, 2350}, Text(ids::RatedLoad), StyleL);
    Box(*dc, {1840, 2280, 2380, 2350}, record->RatedLoad, StyleL);
    Box(*dc, {1300, 2350, 1840, 2420}, Text(ids::LoadPercent), StyleL);
    Box(*dc, {1840, 2350, 2380, 2420}, record->LoadPercent, StyleL);

    // 6. Repair action.
    Caption(*dc, {1300, 2520, 2380, 2590}, Text(ids::RepairAction), StyleL, true);
    Box(*dc, {1300, 2590, 1660, 2660}, Text(ids::Action), StyleL);
    Box(*dc, {1660, 2590, 2020, 2660}, Text(ids::Date), StyleL);
    Box(*dc, {2020, 2590, 2380, 2660}, Text(ids::Initials), StyleL);
    Box(*dc, {1300, 2660, 1660, 2730}, Text(ids::Inspected), StyleL);
    Box(*dc, {1300, 2730, 1660, 2800}, Text(ids::Repaired), StyleL);
    Box(*dc, {1300, 2800, 1660, 2870}, Text(ids::Reinspected), StyleL);
    Box(*dc, {1660, 2660, 2020, 2730}, record->InspectedHasDate ? FormatOrdinalDate(record->InspectedDate, true) : QString(),
        StyleL);
    Box(*dc, {1660, 2730, 2020, 2800}, record->RepairedHasDate ? FormatOrdinalDate(record->RepairedDate, true) : QString(),
        StyleL);
    Box(*dc, {1660, 2800, 2020, 2870},
        record->ReinspectedHasDate ? FormatOrdinalDate(record->ReinspectedDate, true) : QString(), StyleL);
    Box(*dc, {2020, 2660, 2380, 2730}, record->InspectedInitials, StyleL);
    Box(*dc, {2020, 2730, 2380, 2800}, record->RepairedInitials, StyleL);
    Box(*dc, {2020, 2800, 2380, 2870}, record->ReinspectedInitials, StyleL);

    // 7. Fault.
    Caption(*dc, {100, 2520, 1200, 2590}, Text(ids::FaultRecommendedAction), StyleL, true);
    Box(*dc, {100, 2590, 1200, 2870}, record->FaultAction, StyleW);

    // 8. Priority.
    Caption(*dc, {100, 2970, 970, 3110}, FormatText(QStringLiteral("%s\n%s"), {Text(ids::RepairPriority), Text(ids::PriorityScale)}),
            StyleT, true);
    Box(*dc, {100, 3100, 430, 3240}, record->Priority > 0 ? FormatText(QStringLiteral("\n%d"), {record->Priority}) : QString(),
        StyleC);

    // 9. Footer.
    Footer(*dc);
}

// The composite is laid out in its own 522 x 200 units (the strokes were recorded in them) and
// printed 3.5 times as large. It is drawn straight onto the page under that scale rather than
// into a 522 x 200 bitmap first, so the photograph keeps its detail and the lines stay sharp.
void InspectionReport::DrawComposite(GdiCanvas& dc, const SelectionRecord& selection, const InspectionRecord& record,
                                     const cKSN& ksn, const DibImage& thermal, const QImage& photo)
{
    using namespace layout;
    QPainter& painter = dc.Painter();
    painter.save();
    painter.translate(CompositeLeft, CompositeTop);
    painter.scale(CompositeScale, CompositeScale);
    painter.setClipRect(QRect(0, 0, CompositeWidth, CompositeHeight), Qt::IntersectClip);
    {
        // A fresh drawing state, as a memory device context of its own would have.
        GdiCanvas composite(painter);
        const GdiRect thermalRect{0, 0, CompositeHalf, CompositeHeight};

        // Thermal half: every pixel a measurement, so square blocks without smoothing, stored
        // losslessly in the PDF.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        DrawDib(composite, thermalRect, thermal);
        painter.setRenderHint(QPainter::LosslessImageRendering, false);
        DrawCentreCircle(ksn, &composite, thermalRect);
        DrawCursorPair(ksn, &composite, thermalRect, CursorIndex(EffectiveCursorChoice(record.FirstCursor, ksn.CursorCount)),
                       CursorIndex(EffectiveCursorChoice(record.SecondCursor, ksn.CursorCount)));
        if (!record.Extras.Tools.empty()) {
            // The inspection's measurement tools, where they measured.
            const TemperatureField field(ksn, EffectiveParameters(ksn, record.Extras));
            std::vector<ToolReading> readings;
            for (const MeasurementTool& tool : record.Extras.Tools)
                readings.push_back(MeasureTool(field, tool));
            DrawToolMarks(&composite, thermalRect, readings);
        }

        // Visual half: decoded at its printed size; left unpainted when the photo does not load.
        const GdiRect photoRect{CompositeHalf, 0, CompositeWidth, CompositeHeight};
        if (selection.PhotoPath.isEmpty()) {
            composite.FillRect(photoRect, Rgb(255, 255, 255));
        } else if (!photo.isNull()) {
            painter.drawImage(QRectF(photoRect.left, photoRect.top, photoRect.Width(), photoRect.Height()), photo);
        }

        // Pen lines in recorded order, later over earlier; a width of 0 draws as 1.
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const PenStroke& stroke : selection.Strokes) {
            // A line wider than the composite covers all of it anyway; the cap keeps a corrupt
            // width from costing the stroker time.
            const int width = std::clamp(static_cast<int>(stroke.Width), 1, 2 * CompositeWidth);
            QPen pen(ToQColor(static_cast<ColorRef>(stroke.Colour)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawLine(QPointF(stroke.X1, stroke.Y1), QPointF(stroke.X2, stroke.Y2));
        }
    }
    painter.restore();
}

} // namespace orvalen
