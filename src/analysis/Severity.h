#pragma once
// Grading a finding by the project's severity criteria: the temperature difference (ΔT) of the
// inspection to its reference, optionally scaled to the rated load, the class of a criteria table
// it falls in and the Repair Priority that class suggests, and the check that the load was high
// enough for a finding to show. The page, the report and krptool all grade through here.
//
// Differences are in kelvin. In Fahrenheit they are shown as 1.8 times that; the classes never
// change with the unit.
#include "analysis/MeasurementTable.h"
#include "document/ProjectExtras.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvalen {

// The classes the two standard tables name (their texts come from the string table).
enum class StandardClass { None, Possible, Probable, Serious, Major, Custom };

// One class of a table: it holds the differences from From on, up to the next class; From itself
// belongs to it when FromInclusive (the top class of each standard table starts just above its
// bound).
struct SeverityBand {
    StandardClass Standard = StandardClass::Custom;
    QString Name; // a custom class's name
    double From = 0.0;
    bool FromInclusive = true;
    int Priority = 1;
};

// What is wrong with a custom table; None when it can grade.
enum class CriteriaProblem { None, TooFewClasses, OutOfOrder, EmptyName, BadPriority, BadExponent };
CriteriaProblem CheckCriteria(const SeverityCriteria& criteria);

// The table of the criteria, from the lowest class; empty for no criteria and for a custom table
// with a problem (it grades nothing rather than making a class up).
std::vector<SeverityBand> CriteriaBands(const SeverityCriteria& criteria);

// The reference a table compares with.
SeverityCriteria::Reference CriteriaReference(const SeverityCriteria& criteria);

// The index into bands of the class a difference falls in; none for a negative or unknown
// difference or an empty table.
std::optional<std::size_t> ClassifyDelta(const std::vector<SeverityBand>& bands, double kelvin);

// The number in a load text as typed ("13.5 A", "13,5 A", "1,200.5 A", "80 %"); none when it holds
// none. A comma is the decimal mark only when the text has no point.
std::optional<double> LoadNumber(const QString& text);

// Measured / rated load from the record's Measured and Rated Load, else its Load % / 100; none when
// neither gives a number (a rated load of 0 gives none).
std::optional<double> LoadRatio(const InspectionRecord& record);

// True when the load was below 40 % of the rated load: a finding may then be understated.
bool IsLowLoad(const InspectionRecord& record);
constexpr double kLowLoadRatio = 0.40;

// A difference in the unit's degrees (0 Celsius, 1 Fahrenheit, 2 Kelvin) in kelvin. Temperatures
// convert with CelsiusToUnit and UnitToCelsius (analysis/TemperatureField.h).
double DeltaToKelvin(double delta, int unit);
// A difference in kelvin as the unit shows it ("%.2f", 1.8 times in Fahrenheit); "---" for none.
QString FormatDelta(std::optional<double> kelvin, int unit);

// The grade of one inspection.
struct FindingSeverity {
    SeverityCriteria::Reference ReferenceKind = SeverityCriteria::Reference::Similar;
    std::optional<double> DeltaKelvin; // after the load correction; none: cannot be graded ("---")
    bool LoadCorrected = false;        // the correction was applied
    std::optional<SeverityBand> Class;
    bool LowLoad = false;
    // The user's Repair Priority (set, 1 .. 5) is not the class's suggestion: shown, never changed.
    bool PriorityDiffers = false;
};

// The ambient temperature of an inspection in degrees Celsius: its own, else the survey's.
std::optional<double> EffectiveAmbient(const InspectionRecord& record, const ProjectExtras& extras);

// ΔT before the load correction, from the inspection's measurement table (values in `unit`):
// with a reference, the hottest other readout against it (similar) or the hottest readout against
// the ambient air; without one, the two chosen cursors (the absolute difference, or the hotter
// against the ambient air).
std::optional<double> FindingDelta(const MeasurementTable& table, int unit, SeverityCriteria::Reference kind,
                                   std::optional<double> ambientCelsius);

// The factor (rated / measured)^n; none when the loads give no usable ratio.
std::optional<double> LoadCorrectionFactor(const InspectionRecord& record, double exponent);

// Grades one inspection by the project's criteria. Without criteria only the load check is set.
FindingSeverity AssessFinding(const MeasurementTable& table, int unit, const InspectionRecord& record,
                              const ProjectExtras& extras);

} // namespace orvalen
