#pragma once
// What an inspection holds beyond the typed-in record: measurement tools placed after the fact,
// the reference the other readouts are compared with, corrected measurement parameters and the
// palette. A default value is an inspection that uses none of it.
#include "document/ExtraMembers.h"
#include "snapshot/ColourPalette.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvalen {

enum class ToolKind { Spot, Box, Hot, Cold };

// Positions are display pixels of the 160 x 120 picture (x to the right, y down). A box spans
// X..X+Width-1 and Y..Y+Height-1; spots, hot and cold points use X and Y only (the hot and cold
// points are found, not placed, so theirs are not stored).
struct MeasurementTool {
    ToolKind Kind = ToolKind::Spot;
    QString Name; // "Sp1", "Bx1", ...
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    ExtraMembers Unknown;
};

// The readout the others show their difference to: one of the snapshot's cursors or one of the
// inspection's tools, numbered from 1 as the page shows them.
struct MeasurementReference {
    enum class Source { None, Cursor, Tool };
    Source From = Source::None;
    int Number = 0;
};

// What the inspection found, as the survey's inventory lists it.
enum class InspectionStatus { Unset, Finding, NoFault, RepairedOnSite };

struct InspectionExtras {
    static constexpr int kMaxTools = 10;

    std::vector<MeasurementTool> Tools;
    MeasurementReference Reference;
    // Corrected measurement parameters; the snapshot's own are used where none is set.
    std::optional<double> Emissivity;            // 0.01 .. 1.00
    std::optional<double> ReflectedTemperature;  // degrees Celsius
    std::optional<PaletteKind> Palette;          // the snapshot's own palette when none
    // Survey details of this piece of equipment.
    QString Voltage;
    QString Asset;    // circuit or asset id
    QString Distance;
    InspectionStatus Status = InspectionStatus::Unset;
    std::optional<double> Ambient; // degrees Celsius; the survey's when none
    ExtraMembers Unknown;
};

bool operator==(const MeasurementTool& a, const MeasurementTool& b);
bool operator==(const MeasurementReference& a, const MeasurementReference& b);
bool operator==(const InspectionExtras& a, const InspectionExtras& b);
inline bool operator!=(const InspectionExtras& a, const InspectionExtras& b) { return !(a == b); }

constexpr double kMinCorrectedEmissivity = 0.01;
constexpr double kMaxCorrectedEmissivity = 1.0;

} // namespace orvalen
