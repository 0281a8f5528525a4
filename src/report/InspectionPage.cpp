// The page of one inspection: its typed-in data, the snapshot's date and time, the composite picture
// (thermal snapshot and photograph side by side, with cursor marks and pen lines), the cursor
// temperatures, the measurement parameters, the repair dates, the fault and the priority.
#include "report/InspectionReport.h"

#include "analysis/ToolMarks.h"
#include "report/ColourScale.h"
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
    // Everything the page needs from its files is read before anything is drawn (often ahead, on
    // another thread), so a snapshot that fails gives a clean page that still carries its number.
    LastSection.reset();
    InspectionSection section = Report.Inspection(i);
    const auto keepForMeasurements = [this, &section] {
        if (section.MeasurementPages == 0)
            return;
        section.Pictures = InspectionPictures();
        LastSection = std::move(section);
    };
    if (!section.Complete) {
        DrawMissingSnapshotPage(*dc, section.Heading);
        keepForMeasurements();
        return;
    }
    const auto cell = [](const ReportTable& table, std::size_t row, std::size_t column) -> const ReportCell& {
        return table.Rows.at(row).at(column);
    };
    const auto text = [&cell](const ReportTable& table, std::size_t row, std::size_t column) -> const QString& {
        return cell(table, row, column).Text;
    };

    // 1. Heading.
    const GdiFont previous = dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, section.Heading, StyleL, false);
    dc->SelectFont(previous);

    // 2. Upper tables.
    const ReportTable& details = section.Details;
    Box(*dc, {100, 300, 430, 370}, text(details, 0, 0), StyleL);
    Box(*dc, {430, 300, 1200, 370}, text(details, 0, 1), StyleL);
    Box(*dc, {100, 370, 430, 440}, text(details, 1, 0), StyleL);
    Box(*dc, {430, 370, 1200, 440}, text(details, 1, 1), StyleL);
    Box(*dc, {100, 440, 430, 580}, text(details, 2, 0), StyleL);
    Box(*dc, {430, 440, 1200, 580}, text(details, 2, 1), StyleW);
    const ReportTable& snapshot = section.Snapshot;
    Caption(*dc, {1300, 300, 2380, 370}, snapshot.Caption, StyleL, true);
    Box(*dc, {1300, 370, 1840, 440}, text(snapshot, 0, 0), StyleL);
    Box(*dc, {1840, 370, 2380, 440}, text(snapshot, 0, 1), StyleL);
    Box(*dc, {1300, 440, 1840, 580}, text(snapshot, 1, 0), StyleL);
    Box(*dc, {1840, 440, 2380, 580}, text(snapshot, 1, 1), StyleL);
    Caption(*dc, {100, 680, 2380, 750}, section.CommentCaption, StyleL, true);
    Box(*dc, {100, 750, 2380, 1030}, section.Comment, StyleW);
    Caption(*dc, {326, 1130, 1239, 1200}, section.ThermalCaption, StyleL, true);
    Caption(*dc, {1239, 1130, 2380, 1200}, section.VisualCaption, StyleL, true);

    // 3. The composite picture.
    const InspectionPictures& pictures = section.Pictures;
    DrawComposite(*dc, *section.Selection, *section.Record, *pictures.Snapshot, pictures.Thermal, pictures.Photo);
    if (section.ColourScale)
        DrawColourScale(*dc, *section.ColourScale, layout::CompositeLeft, layout::CompositeTop,
                        layout::CompositeTop + layout::PhotoPrintHeight);

    // 4. Temperature measurements, in the chosen unit; a chosen cursor's label in its colour.
    const ReportTable& readings = section.Readings;
    Caption(*dc, {100, 2000, 1200, 2070}, readings.Caption, StyleL, true);
    for (std::size_t row = 0; row < 3; ++row) {
        const int top = 2070 + 70 * static_cast<int>(row);
        const ReportCell& label = cell(readings, row, 0);
        const ColorRef oldColour = label.Colour ? dc->SetTextColor(*label.Colour) : dc->TextColor();
        Box(*dc, {100, top, 430, top + 70}, label.Text, StyleL);
        dc->SetTextColor(oldColour);
        Box(*dc, {430, top, 970, top + 70}, text(readings, row, 1), StyleL);
    }

    // 5. Measurement parameters.
    const ReportTable& parameters = section.Parameters;
    Caption(*dc, {1300, 2000, 2380, 2070}, parameters.Caption, StyleL, true);
    for (std::size_t row = 0; row < parameters.Rows.size(); ++row) {
        const int top = 2070 + 70 * static_cast<int>(row);
        Box(*dc, {1300, top, 1840, top + 70}, text(parameters, row, 0), StyleL);
        Box(*dc, {1840, top, 2380, top + 70}, text(parameters, row, 1), StyleL);
    }

    // 6. Repair action: the header row, then the action, date and initials columns.
    const ReportTable& repair = section.Repair;
    Caption(*dc, {1300, 2520, 2380, 2590}, repair.Caption, StyleL, true);
    static const int columnEdges[] = {1300, 1660, 2020, 2380};
    for (std::size_t column = 0; column < 3; ++column)
        Box(*dc, {columnEdges[column], 2590, columnEdges[column + 1], 2660}, text(repair, 0, column), StyleL);
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 1; row < 4; ++row) {
            const int top = 2590 + 70 * static_cast<int>(row);
            Box(*dc, {columnEdges[column], top, columnEdges[column + 1], top + 70}, text(repair, row, column), StyleL);
        }
    }

    // 7. Fault.
    Caption(*dc, {100, 2520, 1200, 2590}, section.FaultCaption, StyleL, true);
    Box(*dc, {100, 2590, 1200, 2870}, section.Fault, StyleW);

    // 8. Priority.
    Caption(*dc, {100, 2970, 970, 3110}, FormatText(QStringLiteral("%s\n%s"), {section.PriorityCaption, section.PriorityScale}),
            StyleT, true);
    Box(*dc, {100, 3100, 430, 3240}, section.Priority.isEmpty() ? QString() : QStringLiteral("\n") + section.Priority, StyleC);

    DrawSeverity(*dc, section);

    // 9. Footer.
    Footer(*dc);
    keepForMeasurements();
}

void InspectionReport::DrawMeasurementPage(GdiCanvas* dc, int i, int part)
{
    if (dc == nullptr)
        return;
    if (!LastSection || LastSection->Index != i)
        LastSection = Report.Inspection(i); // drawn out of order: read again
    const InspectionSection& section = *LastSection;
    if (!section.Complete) {
        DrawMissingSnapshotPage(*dc, section.MeasurementHeading);
        return;
    }
    const GdiFont previous = dc->SelectFont(HeadingFont());
    Caption(*dc, {100, 100, 2380, 170}, section.MeasurementHeading, StyleL, false);
    dc->SelectFont(previous);

    // Each row 70 units as on the inspection page: a full page of rows and the corrections end
    // above the footer. Each page repeats the header row.
    int top = 300;
    const auto table = [&](const ReportTable& t, const std::vector<int>& edges, std::size_t first, std::size_t end) {
        Caption(*dc, {edges.front(), top, edges.back(), top + 70}, t.Caption, StyleL, true);
        top += 70;
        std::vector<const ReportRow*> rows;
        if (!t.Rows.empty())
            rows.push_back(&t.Rows.front());
        for (std::size_t r = first; r < end && r < t.Rows.size(); ++r)
            rows.push_back(&t.Rows[r]);
        for (const ReportRow* rowPointer : rows) {
            const ReportRow& row = *rowPointer;
            for (std::size_t c = 0; c + 1 < edges.size(); ++c) {
                const ReportCell* cell = c < row.size() ? &row[c] : nullptr;
                const ColorRef oldColour = cell && cell->Colour ? dc->SetTextColor(*cell->Colour) : dc->TextColor();
                Box(*dc, {edges[c], top, edges[c + 1], top + 70}, cell ? cell->Text : QString(), StyleL);
                dc->SetTextColor(oldColour);
            }
            top += 70;
        }
        top += 100;
    };
    const std::size_t perPage = layout::MeasurementRowsPerPage;
    const std::size_t first = 1 + perPage * static_cast<std::size_t>(part);
    if (part == 0 || first < section.Measurements.Rows.size())
        table(section.Measurements, {100, 440, 860, 1164, 1468, 1772, 2076, 2380}, first, first + perPage);
    if (part == section.MeasurementPages - 1 && !section.Corrections.Rows.empty())
        table(section.Corrections, {100, 900, 1640, 2380}, 1, section.Corrections.Rows.size());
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

        painter.setRenderHint(QPainter::Antialiasing, true);
        DrawPenStrokes(painter, selection.Strokes);
    }
    painter.restore();
}

QImage RenderCompositePicture(const InspectionSection& section, const QRect& part, const QSize& pixels)
{
    using namespace layout;
    const InspectionPictures& pictures = section.Pictures;
    if (!section.Complete || !pictures.Snapshot)
        return QImage();
    const QRect whole(0, 0, qRound(CompositeWidth * CompositeScale), qRound(CompositeHeight * CompositeScale));
    const QRect area = part.isNull() ? whole : part.intersected(whole);
    if (area.isEmpty())
        return QImage();
    // A part that is the photograph's half, with no pen line reaching into it, is the photograph
    // itself, which is read at that size already.
    const QRect photoHalf(QPoint(qRound(CompositeHalf * CompositeScale), 0), whole.bottomRight());
    const QRectF partUnits(area.left() / CompositeScale, area.top() / CompositeScale, area.width() / CompositeScale,
                           area.height() / CompositeScale);
    const QSize size = pixels.isEmpty() ? area.size() : pixels;
    if (area == photoHalf && size == area.size() && pictures.Photo.size() == area.size() && pictures.Photo.format() == QImage::Format_RGB32
        && !section.Selection->PhotoPath.isEmpty()
        && !StrokesReach(section.Selection->Strokes, partUnits))
        return pictures.Photo;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(double(size.width()) / area.width(), double(size.height()) / area.height());
    // Whatever falls outside the part is clipped by the image's own edges.
    painter.translate(-CompositeLeft - area.left(), -CompositeTop - area.top());
    {
        GdiCanvas dc(painter);
        InspectionReport::DrawComposite(dc, *section.Selection, *section.Record, *pictures.Snapshot, pictures.Thermal,
                                        pictures.Photo);
    }
    painter.end();
    return image;
}

} // namespace orvalen
