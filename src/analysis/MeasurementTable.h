#pragma once
// The readouts of one inspection, as the page's measurement table and the report list them: the
// cursors chosen for it, then every tool, each with its difference to the reference when one is
// chosen. Every value comes from the same temperature field (the inspection's corrected
// parameters where it has them), in the unit the snapshot's UnitCode names.
#include "analysis/ToolStatistics.h"
#include "document/InspectionRecord.h"

#include <optional>
#include <vector>

namespace orvalen {

struct MeasurementRow {
    MeasurementReference::Source From = MeasurementReference::Source::Cursor; // Cursor or Tool
    int Number = 0;        // the cursor's number (from 1), or the tool's position (from 1)
    float Value = 0.0f;    // the cursor's reading, or the tool's Value()
    std::optional<ToolReading> Tool; // for a tool row
    bool IsReference = false;
    // This row's value minus the reference's, both in single precision and the result rounded to
    // it again, as the cursor difference is; none when no reference is chosen, or for the
    // reference's own row.
    std::optional<float> Difference;
};

struct MeasurementTable {
    MeasurementParameters Parameters; // the parameters the values were read with
    bool Corrected = false;           // an emissivity or reflected temperature was corrected
    std::vector<MeasurementRow> Rows;
    // The reference's value, when the reference names a cursor the snapshot has or a tool the
    // inspection has.
    std::optional<float> ReferenceValue;
};

// The table for a decoded snapshot (UnitCode already set) and its record. The cursors are the
// record's two choices as the page shows them (EffectiveCursorChoice with its defaults), each once.
MeasurementTable BuildMeasurementTable(const cKSN& ksn, const InspectionRecord& record);

// A difference as the page shows it: one between -0.1 and 0 loses its minus sign, so it never
// reads "-0.0".
float ShownDifference(float d);

// True when an inspection has something the report prints a measurement table for: a tool, a
// reference or a corrected parameter.
bool HasMeasurementExtras(const InspectionExtras& extras);

} // namespace orvalen
