/*
 * Compares two surveys inspection by inspection. SurveyDifferences opens each snapshot once and
 * reduces it to one temperature difference in the report's unit: the graded ΔT to the reference
 * when the project uses criteria, else the absolute cursor difference. SurveyItems gives location,
 * equipment and name in the same order. CompareSurveys takes the matches and the two difference
 * lists, converts the differences back to kelvin to judge each newer inspection against its older
 * one, and then appends the unmatched older ones as Gone.
 */
#include "report/SurveyComparison.h"

#include "analysis/MeasurementTable.h"
#include "analysis/Severity.h"
#include "report/ReportReadouts.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <algorithm>
#include <cmath>

namespace orvalen {

namespace {

// A Fahrenheit degree is 1/1.8 K; Celsius and Kelvin differences are the same number.
double DegreesPerKelvin(int unit) { return unit == 1 ? 1.8 : 1.0; }

// Drops NaN and infinities as well as an absent value.
std::optional<double> Finite(std::optional<double> value)
{
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

std::optional<double> SurveyDifference(cKSN& ksn, const InspectionRecord& stored, const ProjectExtras& extras,
                                       int temperatureUnit)
{
    // Cursors not chosen yet count as the report's default choice, as DefaultCursorChoices makes
    // it, without opening the snapshot a second time.
    InspectionRecord record = stored;
    // Settled on a copy, so the stored record's choices are left as they were.
    const CursorChoices chosen = SettledCursorChoices(record.FirstCursor, record.SecondCursor, ksn.CursorCount);
    record.FirstCursor = chosen.First;
    record.SecondCursor = chosen.Second;
    // Graded projects use the ΔT to the reference. The unit rule is applied before the measurement
    // table is built from the snapshot.
    if (extras.Criteria.Use != SeverityCriteria::Table::None) {
        ApplyUnitRule(ksn, temperatureUnit);
        const FindingSeverity grade =
            AssessFinding(BuildMeasurementTable(ksn, record), temperatureUnit, record, extras);
        if (!grade.DeltaKelvin)
            return std::nullopt;
        // DeltaKelvin is in kelvin; it is scaled to the unit, so 5 K gives 9.0 in Fahrenheit.
        return Finite(*grade.DeltaKelvin * DegreesPerKelvin(temperatureUnit));
    }
    // Without criteria, the cursor difference is used; ReadInspectionReadouts applies the unit
    // rule itself.
    const InspectionReadouts readouts = ReadInspectionReadouts(ksn, record, temperatureUnit);
    if (!readouts.DifferenceValue)
        return std::nullopt;
    // The absolute value drops the sign: -3.2 and 3.2 both give 3.2.
    return Finite(std::abs(*readouts.DifferenceValue));
}

std::vector<std::optional<double>> SurveyDifferences(const ReportProject& project, int temperatureUnit)
{
    std::vector<std::optional<double>> differences;
    // Only indexes present in both lists are used; entries beyond the shorter list are ignored.
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    differences.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A fresh snapshot object each time keeps only one snapshot in memory. One that fails to
        // open still pushes none, so the indexes stay aligned with the records.
        cKSN ksn;
        differences.push_back(OpenReportSnapshot(project.Selections[i].SnapshotPath, ksn)
                                  ? SurveyDifference(ksn, project.Records[i], project.Extras, temperatureUnit)
                                  : std::nullopt);
    }
    return differences;
}

std::vector<SurveyItem> SurveyItems(const ReportProject& project)
{
    std::vector<SurveyItem> items;
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        items.push_back({project.Records[i].Location, project.Records[i].Equipment, project.Records[i].Name});
    return items;
}

std::vector<SurveyComparisonRow> CompareSurveys(const ReportProject& older,
                                                const std::vector<std::optional<double>>& olderDifferences,
                                                const ReportProject& newer,
                                                const std::vector<std::optional<double>>& newerDifferences,
                                                const SurveyMatches& matches, int temperatureUnit,
                                                double thresholdKelvin)
{
    const auto at = [](const std::vector<std::optional<double>>& values, std::size_t i) {
        // A list shorter than the index reads as no difference.
        return i < values.size() ? values[i] : std::nullopt;
    };
    const auto kelvin = [temperatureUnit](std::optional<double> v) {
        // Back to kelvin for the threshold: 9.0 in Fahrenheit gives 5 K.
        return v ? std::optional<double>(*v / DegreesPerKelvin(temperatureUnit)) : std::nullopt;
    };
    std::vector<SurveyComparisonRow> rows;
    rows.reserve(matches.OlderOf.size() + matches.UnmatchedOlder.size());
    // Bounded by both the matches and the newer records.
    for (std::size_t n = 0; n < matches.OlderOf.size() && n < newer.Records.size(); ++n) {
        SurveyComparisonRow row;
        row.Newer = n;
        row.NewerDifference = at(newerDifferences, n);
        const std::optional<std::size_t> o = matches.OlderOf[n];
        // No match, or an older index out of range, makes the row New with no older values.
        if (!o || *o >= older.Records.size()) {
            row.Change = SurveyChange::New;
        } else {
            const InspectionRecord& before = older.Records[*o];
            row.Older = o;
            row.OlderDifference = at(olderDifferences, *o);
            // Counts as repaired only with the date flag set and a valid date.
            const bool repaired = before.RepairedHasDate && before.RepairedDate.IsValid();
            row.Change = JudgeSurveyChange(kelvin(row.OlderDifference), kelvin(row.NewerDifference), repaired,
                                           thresholdKelvin);
        }
        rows.push_back(row);
    }
    for (const std::size_t o : matches.UnmatchedOlder) {
        // Out-of-range older indexes are skipped rather than read.
        if (o >= older.Records.size())
            continue;
        SurveyComparisonRow row;
        row.Older = o;
        // Gone rows leave Newer and NewerDifference at their defaults.
        row.Change = SurveyChange::Gone;
        row.OlderDifference = at(olderDifferences, o);
        rows.push_back(row);
    }
    return rows;
}

} // namespace orvalen
