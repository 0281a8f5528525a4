/*
 * Field-by-field equality for the extras types, including the unknown JSON members each one keeps.
 * WriteNested in ExtrasJson compares nested objects with a default-constructed value to decide
 * whether to write them, so a value that carries only unread members still counts as different and
 * is written back.
 */
#include "document/InspectionExtras.h"
#include "document/JsonWriter.h"
#include "document/ProjectExtras.h"

namespace orvalen {

// Compares X, Y, Width and Height for every kind. ReadTool clears positions that do not belong to
// the kind, so tools read from a file compare equal to the tools that were written.
bool operator==(const MeasurementTool& a, const MeasurementTool& b)
{
    return a.Kind == b.Kind && a.Name == b.Name && a.X == b.X && a.Y == b.Y && a.Width == b.Width
        && a.Height == b.Height && a.Unknown == b.Unknown;
}

bool operator==(const MeasurementReference& a, const MeasurementReference& b)
{
    return a.From == b.From && a.Number == b.Number;
}

// Tools compare element by element in order, so the same tools in another order are unequal.
bool operator==(const InspectionExtras& a, const InspectionExtras& b)
{
    return a.Tools == b.Tools && a.Reference == b.Reference && a.Emissivity == b.Emissivity
        && a.ReflectedTemperature == b.ReflectedTemperature && a.Palette == b.Palette && a.Voltage == b.Voltage
        && a.Asset == b.Asset && a.Distance == b.Distance && a.Status == b.Status && a.Ambient == b.Ambient
        && a.Unknown == b.Unknown;
}

bool operator==(const SharedScale& a, const SharedScale& b)
{
    return a.Use == b.Use && a.Low == b.Low && a.High == b.High;
}

// Scale.Low and High take part even while the scale is off, though the writer leaves them out, so
// two values can differ here and still give the same block.
bool operator==(const ProjectExtras& a, const ProjectExtras& b)
{
    return a.Scale == b.Scale && a.ShowColourScale == b.ShowColourScale && a.Criteria == b.Criteria
        && a.Instrument == b.Instrument && a.Thermographer == b.Thermographer && a.Conditions == b.Conditions
        && a.NotInspected == b.NotInspected && a.PreviousSurvey == b.PreviousSurvey && a.Unknown == b.Unknown && a.BlockUnknown == b.BlockUnknown;
}

bool operator==(const SeverityClassDef& a, const SeverityClassDef& b)
{
    return a.Name == b.Name && a.From == b.From && a.Priority == b.Priority && a.Unknown == b.Unknown;
}

// Classes compare in order through the SeverityClassDef operator, so thresholds kept out of order
// stay distinct.
bool operator==(const SeverityCriteria& a, const SeverityCriteria& b)
{
    return a.Use == b.Use && a.CustomReference == b.CustomReference && a.Classes == b.Classes
        && a.LoadCorrection == b.LoadCorrection && a.LoadExponent == b.LoadExponent && a.Unknown == b.Unknown;
}

bool operator==(const InstrumentInfo& a, const InstrumentInfo& b)
{
    return a.Make == b.Make && a.Model == b.Model && a.Serial == b.Serial && a.Calibrated == b.Calibrated
        && a.Unknown == b.Unknown;
}

bool operator==(const Qualification& a, const Qualification& b)
{
    return a.Level == b.Level && a.Number == b.Number && a.Unknown == b.Unknown;
}

// With this operator, conditions whose fields all equal a default-constructed value and that hold
// no unknown members are not written.
bool operator==(const SurveyConditions& a, const SurveyConditions& b)
{
    return a.Ambient == b.Ambient && a.Wind == b.Wind && a.Weather == b.Weather && a.Distance == b.Distance
        && a.Unknown == b.Unknown;
}

bool operator==(const NotInspectedItem& a, const NotInspectedItem& b)
{
    return a.Name == b.Name && a.Location == b.Location && a.Reason == b.Reason && a.Unknown == b.Unknown;
}

} // namespace orvalen
