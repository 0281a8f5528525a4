/*
 * Builds the sample report project for a set that WriteSampleSet has just written. Each snapshot
 * path in the set yields a selection, holding the snapshot, its paired photo and any pen marks,
 * plus an inspection record. The record is filled from a table of typed-in survey details, keyed
 * by the stem of the snapshot path. Date, time and cursors come from the scene in SampleScenes
 * with the same stem. Two items get extra measurement tools, and the project carries the audit
 * details and a link by name to last year's survey. WriteSampleProject saves the result as
 * DIR/Sample.KRP, and SampleHistory derives last year's project from SampleProject.
 */
#include "SampleProject.h"

#include "SampleHistory.h"

#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <map>

namespace orvalen::samples {
namespace {

// What the thermographer typed in for one scene.
struct SurveyEntry {
    const char* Name;
    const char* Operator;
    const char* Location;
    const char* Equipment;
    const char* Comment;
    // Load texts as typed; an empty string means no load was taken.
    const char* MeasuredLoad;
    const char* RatedLoad;
    const char* LoadPercent;
    // Repair priority from 1 (low) to 5 (high), the scale the general comments describe.
    int Priority;
    const char* FaultAction;
    QDate Repaired;    // invalid: not repaired yet
    const char* RepairedBy;
    QDate Reinspected; // invalid: not reinspected yet
    int FirstCursor;   // -1: the report's default choice
    // Same rule as FirstCursor; SampleProject turns numbers above the scene's cursor count into
    // -1.
    int SecondCursor;
    bool Marked;       // pen marks pointing at the fault
};

// Keyed by scene stem; a snapshot whose stem is missing here gets only its stem as name.
const std::map<QString, SurveyEntry>& Entries()
{
    static const std::map<QString, SurveyEntry> entries = {
        {QStringLiteral("IR01_breaker_panel"),
         {"DB-2 breaker C16 no. 3", "D. Marsh", "Plant room, L1", "DB-2, MCB 3 (C16)",
          "Outgoing terminal of MCB 3 (lighting circuit L3) runs about 20 \u00B0C above the neighbouring breakers "
          "at similar load. The cable insulation just above the terminal is warm as well. Other breakers are "
          "uniform.",
          "13.5 A", "16 A", "84", 3,
          "Loose terminal on MCB 3. Isolate, retorque and re-survey under load.",
          QDate(2025, 3, 20), "PK", QDate(2025, 4, 2), 1, 2, true}},
        {QStringLiteral("IR02_cable_lugs"),
         {"MSB-1 incoming lug L2", "D. Marsh", "Main switch room", "MSB-1 incomer, L2 lug",
          "The crimp lug on phase L2 is far hotter than L1 and L3 under balanced load. The visual image shows "
          "discolouration of the lug barrel.",
          "412 A", "630 A", "65", 5,
          "Overheated crimp lug on L2. Urgent: replace it and clean the bus bar.",
          QDate(2025, 3, 14), "RT", QDate(2025, 3, 26), 1, 2, true}},
        {QStringLiteral("IR03_motor_bearing"),
         {"CW pump P-3 motor bearing", "S. Okafor", "Cooling towers", "P-3 motor, DE bearing",
          "Drive-end bearing housing well above the non-drive end and the motor frame. Slight noise from the "
          "bearing noted during the survey.",
          "61 A", "68 A", "90", 4,
          "Drive-end bearing hot. Check lubrication and vibration; plan a new bearing.",
          QDate(), "", QDate(), 1, 3, true}},
        {QStringLiteral("IR04_transformer_bushing"),
         {"TX-1 HV bushing phase B", "D. Marsh", "Substation S1", "TX-1 HV bushing B",
          "Connector clamp on the phase B bushing warmer than phases A and C. Clear sky: reflected temperature "
          "set to -5 \u00B0C.",
          "48 A", "53 A", "91", 2, "Warm bushing clamp. Clean and retighten it at the next planned outage.",
          QDate(), "", QDate(), -1, -1, false}},
        {QStringLiteral("IR05_fuse_holders"),
         {"MCC-2 fuse holder F7", "S. Okafor", "MCC room", "MCC-2 fuse holder F7",
          "Fuse blade contact of F7 phase L1 hot; the other phases and fuse ways are normal.", "118 A", "160 A",
          "74", 4, "Poor blade contact in F7 L1. Replace the fuse holder and the fuse.",
          QDate(2025, 3, 27), "PK", QDate(), 1, 2, true}},
        {QStringLiteral("IR06_contactor"),
         {"Compressor starter K1", "S. Okafor", "Compressor house", "C-1 starter, K1",
          "Top terminal of K1 phase L2 warmer than L1 and L3.", "88 A", "110 A", "80", 3,
          "Retighten the K1 terminals; inspect the contact tips for wear.", QDate(), "", QDate(), 1,
          2, false}},
        {QStringLiteral("IR07_pump_coupling"),
         {"BFP-2 coupling", "D. Marsh", "Boiler house", "BFP-2 coupling",
          "Coupling element warmer than the shafts on both sides, suggesting misalignment.", "", "", "", 2,
          "Check pump and motor alignment; replace the coupling element if worn.", QDate(),
          "", QDate(), 1, 2, false}},
        {QStringLiteral("IR08_cable_tray"),
         {"DB-3 feeder to AHU-4", "D. Marsh", "Level 2 corridor", "Feeder to AHU-4",
          "One feeder in the tray runs much hotter than the cables beside it. Its measured current is above the "
          "cable rating.",
          "58 A", "50 A", "116", 5, "Feeder overloaded (116 %). Rebalance loads or upsize the cable. Fire risk.",
          QDate(), "", QDate(), 1, 2, true}},
        {QStringLiteral("IR09_line_clamp"),
         {"Pole 47 dead-end clamp", "D. Marsh", "11 kV line, P47", "Dead-end clamp C",
          "Dead-end clamp on phase C warm at the conductor entry.", "22 A", "200 A", "", 4,
          "High-resistance joint. Replace the clamp at a planned outage.", QDate(), "",
          QDate(), 1, 2, true}},
        {QStringLiteral("IR10_steam_valve"),
         {"Heating riser valve V-12", "S. Okafor", "Plant room, L3", "LTHW valve V-12",
          "The valve body and flanges are uninsulated and lose heat into the plant room.", "", "", "", 1,
          "Fit a removable insulation jacket to the valve and flanges.", QDate(), "", QDate(), -1, -1, false}},
        {QStringLiteral("IR11_wall_insulation"),
         {"North facade, level 2", "S. Okafor", "North facade", "Cavity wall, level 2",
          "Survey from outside at dawn, 14 \u00B0C inside to outside. Warm band below the level 2 windows shows "
          "missing cavity insulation.",
          "", "", "", 2, "About 6 m\u00B2 without cavity insulation. Inject it; check the wall ties.",
          QDate(), "", QDate(), 1, 2, false}},
        {QStringLiteral("IR12_transformer_radiator"),
         {"TX-2 radiator panel 3", "D. Marsh", "Substation S2", "TX-2 radiator 3",
          "Radiator panel 3 is cold while the other panels are warm: no oil flows through it.", "310 A", "400 A", "78",
          3, "Check the panel valve and the oil level; take an oil sample.", QDate(), "", QDate(), 2, 1,
          false}},
    };
    return entries;
}

// The survey details of the electrical items: their voltage and circuit or asset id.
struct AssetEntry {
    const char* Voltage;
    const char* Asset;
};

// Items with an entry here also get the Finding status; an empty voltage marks a non-electrical
// item.
const std::map<QString, AssetEntry>& Assets()
{
    static const std::map<QString, AssetEntry> assets = {
        {QStringLiteral("IR01_breaker_panel"), {"230 V", "DB-2/L3"}},
        {QStringLiteral("IR02_cable_lugs"), {"400 V", "MSB-1/INC"}},
        {QStringLiteral("IR03_motor_bearing"), {"400 V", "P-3"}},
        {QStringLiteral("IR04_transformer_bushing"), {"11 kV", "TX-1"}},
        {QStringLiteral("IR05_fuse_holders"), {"400 V", "MCC-2/F7"}},
        {QStringLiteral("IR06_contactor"), {"400 V", "C-1/K1"}},
        {QStringLiteral("IR07_pump_coupling"), {"", "BFP-2"}},
        {QStringLiteral("IR08_cable_tray"), {"400 V", "DB-3/AHU-4"}},
        {QStringLiteral("IR09_line_clamp"), {"11 kV", "P47/C"}},
        {QStringLiteral("IR10_steam_valve"), {"", "V-12"}},
        {QStringLiteral("IR11_wall_insulation"), {"", "N-FACADE-L2"}},
        {QStringLiteral("IR12_transformer_radiator"), {"11 kV", "TX-2"}},
    };
    return assets;
}

// The scene's stem from a snapshot path: ".../IR01_breaker_panel.ksn" -> "IR01_breaker_panel".
QString StemOf(const QString& path) { return QFileInfo(path).completeBaseName(); }

// The picture strip is 522 x 200: the snapshot in the left 261, the photograph in the right.
QPointF ThermalPoint(const QPointF& scene) { return {scene.x() * 261.0 / 160.0, scene.y() * 200.0 / 120.0}; }

// Packs red into the low byte, so Colour(230, 30, 30) is 0x1E1EE6.
std::int32_t Colour(int r, int g, int b) { return static_cast<std::int32_t>(r | (g << 8) | (b << 16)); }

// Both ends are rounded to whole pixels with lround, halves away from zero, so 121.5 becomes 122.
PenStroke Line(QPointF a, QPointF b, int width, std::int32_t colour)
{
    return {static_cast<std::int32_t>(std::lround(a.x())), static_cast<std::int32_t>(std::lround(a.y())),
            static_cast<std::int32_t>(std::lround(b.x())), static_cast<std::int32_t>(std::lround(b.y())), width, colour};
}

// An arrow pointing at the fault on the thermal image, and a box around it on the photograph.
std::vector<PenStroke> MarkFault(const QPointF& scenePoint)
{
    // For scene point (80, 60) the tip is (130.5, 100). Both tests below fail, so the arrow comes
    // from the upper left, running from (84.5, 60) to (121.5, 92). It stops 9 and 8 pixels short
    // of the tip, so the head leaves the spot visible.
    std::vector<PenStroke> strokes;
    const QPointF tip = ThermalPoint(scenePoint);
    // Come in from the side with more room.
    const double dx = tip.x() < 130 ? 1.0 : -1.0;
    const double dy = tip.y() < 100 ? 1.0 : -1.0;
    const QPointF start(tip.x() + dx * 46, tip.y() + dy * 40);
    const QPointF end(tip.x() + dx * 9, tip.y() + dy * 8);
    const std::int32_t white = Colour(255, 255, 255);
    strokes.push_back(Line(start, end, 2, white));
    // angle points from the head back along the shaft; each barb turns 0.45 rad (about 26°) off it
    // and runs 12 pixels, forming the two sides of the head.
    const double angle = std::atan2(start.y() - end.y(), start.x() - end.x());
    for (const double side : {-0.45, 0.45})
        strokes.push_back(Line(end, QPointF(end.x() + 12 * std::cos(angle + side), end.y() + 12 * std::sin(angle + side)), 2, white));

    // The same point in the photograph half of the strip, 261 pixels to the right, framed by a 36
    // x 30 box centred on it.
    const QPointF c(tip.x() + 261, tip.y());
    const std::int32_t red = Colour(230, 30, 30);
    const QRectF box(c.x() - 18, c.y() - 15, 36, 30);
    strokes.push_back(Line(box.topLeft(), box.topRight(), 1, red));
    strokes.push_back(Line(box.topRight(), box.bottomRight(), 1, red));
    strokes.push_back(Line(box.bottomRight(), box.bottomLeft(), 1, red));
    strokes.push_back(Line(box.bottomLeft(), box.topLeft(), 1, red));
    return strokes;
}

OleDateTime Date(const QDate& date, const QTime& time = QTime(0, 0)) { return OleDateTime::FromDateTime(date, time); }

} // namespace

// Needs set from WriteSampleSet: the logo path, and snapshot and photo paths in matching order.
ReportProject SampleProject(const SampleSetResult& set)
{
    ReportProject project;
    TitlePageData& title = project.Title;
    title.LogoPath = set.Logo;
    title.Company = QStringLiteral("Riverside Business Park");
    title.Author = QStringLiteral("David Marsh, Level II Thermographer");
    title.HasDate = true;
    title.ReportDate = Date(QDate(2025, 4, 4), QTime(16, 30));
    title.GeneralComments = QStringLiteral(
        "This report collects the findings of the thermographic surveys of the electrical distribution and the "
        "mechanical plant of Riverside Business Park, carried out under normal operating load by Thermal Surveys "
        "Ltd.\r\n"
        "\r\n"
        "Twelve items showed temperature anomalies. Each is reported on its own page with its thermal and visual "
        "images, the temperatures at the measurement cursors, the load at the time of the survey and a "
        "recommended repair priority from 1 (low) to 5 (high). The summary at the end lists every item.\r\n"
        "\r\n"
        "Items of priority 4 and 5 should be repaired as soon as possible and surveyed again under load to "
        "confirm the repair. Dates and initials of repairs already made are entered on the item's page.\r\n"
        "\r\n"
        "All temperatures are apparent temperatures corrected for the emissivity and reflected temperature shown "
        "on each page. Loads were read from the panel meters or with a clamp meter at the time of the survey.");

    const std::vector<SampleScene> scenes = SampleScenes();
    // One selection and one record are pushed per snapshot, in set order, so record i belongs to
    // snapshot i even for unknown stems.
    for (int i = 0; i < set.Snapshots.size(); ++i) {
        SelectionRecord selection;
        selection.SnapshotPath = set.Snapshots[i];
        // A snapshot without a matching photo gets an empty photo path.
        selection.PhotoPath = i < set.Photos.size() ? set.Photos[i] : QString();
        InspectionRecord record;

        const QString stem = StemOf(set.Snapshots[i]);
        const SampleScene* scene = nullptr;
        // The loop has no break, so if two scenes shared a stem the last one would be used.
        for (const SampleScene& s : scenes) {
            if (s.FileStem == stem)
                scene = &s;
        }
        const auto entry = Entries().find(stem);
        // Without both a table entry and a scene, the record keeps only the stem as its name.
        if (entry != Entries().end() && scene != nullptr) {
            const SurveyEntry& e = entry->second;
            record.Name = QString::fromUtf8(e.Name);
            record.Operator = QString::fromUtf8(e.Operator);
            record.Location = QString::fromUtf8(e.Location);
            record.Equipment = QString::fromUtf8(e.Equipment);
            record.Comment = QString::fromUtf8(e.Comment);
            record.MeasuredLoad = QString::fromUtf8(e.MeasuredLoad);
            record.RatedLoad = QString::fromUtf8(e.RatedLoad);
            record.LoadPercent = QString::fromUtf8(e.LoadPercent);
            record.Priority = e.Priority;
            record.FaultAction = QString::fromUtf8(e.FaultAction);
            // Inspection and reinspection initials follow the operator: a name starting with 'D'
            // gets one pair, any other name the second.
            const QString surveyor = record.Operator.startsWith(QLatin1Char('D')) ? QStringLiteral("DM") : QStringLiteral("SO");
            record.InspectedHasDate = true;
            record.InspectedDate = Date(QDate(scene->Year, scene->Month, scene->Day), QTime(scene->Hour, scene->Minute));
            record.InspectedInitials = surveyor;
            // An invalid QDate in the table leaves the repair unset; the reinspection below
            // follows the same rule.
            if (e.Repaired.isValid()) {
                record.RepairedHasDate = true;
                record.RepairedDate = Date(e.Repaired);
                record.RepairedInitials = QString::fromUtf8(e.RepairedBy);
            }
            if (e.Reinspected.isValid()) {
                record.ReinspectedHasDate = true;
                record.ReinspectedDate = Date(e.Reinspected);
                record.ReinspectedInitials = surveyor;
            }
            const int cursors = static_cast<int>(scene->Cursors.size());
            // Cursor numbers up to the scene's cursor count are kept, and -1 passes through. With
            // two cursors, 1 and 2 stay while 3 becomes -1.
            record.FirstCursor = e.FirstCursor <= cursors ? e.FirstCursor : -1;
            record.SecondCursor = e.SecondCursor <= cursors ? e.SecondCursor : -1;
            // The fault mark is drawn at the scene's first cursor, and only when the scene has
            // one.
            if (e.Marked && !scene->Cursors.empty())
                selection.Strokes = MarkFault(scene->Cursors.front());
            // Voltage, asset and the Finding status are set only for stems listed in Assets().
            if (const auto asset = Assets().find(stem); asset != Assets().end()) {
                record.Extras.Voltage = QString::fromUtf8(asset->second.Voltage);
                record.Extras.Asset = QString::fromUtf8(asset->second.Asset);
                record.Extras.Status = InspectionStatus::Finding;
            }
        } else {
            record.Name = stem;
        }
        // Measurements beyond the camera's cursors on two items, so a new user sees them at once:
        // on the breaker panel the hottest point, a box over the row of breakers and a spot on
        // the terminal of the breaker beside the faulty one, the similar component the finding is
        // graded against; and the cable lugs' emissivity corrected for bare copper.
        if (stem == QLatin1String("IR01_breaker_panel")) {
            // Three named tools of different kinds; the reference below picks one of them by
            // number.
            record.Extras.Tools = {{ToolKind::Hot, QStringLiteral("Hs1"), 0, 0, 0, 0, {}},
                                   {ToolKind::Box, QStringLiteral("Bx1"), 20, 25, 60, 20, {}},
                                   {ToolKind::Spot, QStringLiteral("Sp1"), 44, 35, 0, 0, {}}};
            // Source Tool with number 3: of the three tools above, the spot Sp1 is the third.
            record.Extras.Reference = {MeasurementReference::Source::Tool, 3};
        } else if (stem == QLatin1String("IR02_cable_lugs")) {
            // Changes the emissivity on this one record only; the snapshot written for the scene
            // keeps the scene's emissivity.
            record.Extras.Emissivity = 0.80;
            record.Extras.Tools = {{ToolKind::Box, QStringLiteral("Bx1"), 60, 48, 40, 30, {}}};
        }
        project.Selections.push_back(selection);
        project.Records.push_back(record);
    }
    // The colour scale beside every thermal picture of the report.
    project.Extras.ShowColourScale = true;
    // A survey an audit accepts: instrument, qualification, conditions, findings graded against
    // similar components, and what could not be inspected.
    ProjectExtras& x = project.Extras;
    x.Instrument = {QStringLiteral("Tolvane"), QStringLiteral("TI-160"), QStringLiteral("16-04711"),
                    QStringLiteral("2025-01-15"), {}};
    x.Thermographer = {QStringLiteral("Level II"), QStringLiteral("TH-2-3318"), {}};
    x.Conditions.Ambient = 18.0;
    x.Conditions.Wind = QStringLiteral("calm indoors; 2 m/s at the substations");
    x.Conditions.Weather = QStringLiteral("overcast, dry");
    // Findings are graded against similar components, which the breaker panel's reference tool
    // supplies.
    x.Criteria.Use = SeverityCriteria::Table::Similar;
    // Last year's survey of the same plant (SampleHistory), beside this file.
    x.PreviousSurvey = kPreviousSurveyName;
    // Each entry gives the item, its place and why it was not inspected.
    x.NotInspected = {{QStringLiteral("UPS-1 battery cabinet"), QStringLiteral("Server room"),
                       QStringLiteral("No access: cabinet locked, key holder absent"), {}},
                      {QStringLiteral("Chiller CH-2 starter"), QStringLiteral("Roof plant"),
                       QStringLiteral("Out of service for maintenance"), {}}};
    return project;
}

// set must be filled by WriteSampleSet first; a null set returns false without any error text.
bool WriteSampleProject(const QString& dir, SampleSetResult* set)
{
    if (set == nullptr)
        return false;
    const QString path = QDir(dir).absoluteFilePath(QStringLiteral("Sample.KRP"));
    QString error;
    if (!WriteFileAtomically(path, WriteKrpProject(SampleProject(*set)), &error)) {
        set->Error = QStringLiteral("cannot write %1: %2").arg(path, error);
        return false;
    }
    return true;
}

} // namespace orvalen::samples
