#pragma once
// Two surveys of one plant compared inspection by inspection: each inspection's temperature
// difference read from its snapshot, the inspections matched (MatchSurveys) and each pair judged
// (JudgeSurveyChange). krptool compare, the report's changes section and the details page all
// compare through here.
#include "analysis/SurveyChange.h"
#include "document/ReportProject.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace orvalen {

class cKSN;

// The difference a comparison judges an inspection by, as a number in the unit (0 Celsius,
// 1 Fahrenheit, else Kelvin): the graded ΔT where the project has severity criteria, else the
// absolute difference of the two chosen cursors (cursors not chosen yet as the report chooses
// them). None where it gives no difference. The snapshot must be open and decoded; it is put in
// the unit.
std::optional<double> SurveyDifference(cKSN& ksn, const InspectionRecord& record, const ProjectExtras& extras,
                                       int temperatureUnit);

// SurveyDifference of every inspection of a project, each snapshot read once; none where a
// snapshot cannot be read.
std::vector<std::optional<double>> SurveyDifferences(const ReportProject& project, int temperatureUnit);

// What the matching compares of each inspection.
std::vector<SurveyItem> SurveyItems(const ReportProject& project);

struct SurveyComparisonRow {
    std::optional<std::size_t> Older; // index into the older project; none: new
    std::optional<std::size_t> Newer; // index into the newer project; none: gone
    SurveyChange Change = SurveyChange::Same;
    std::optional<double> OlderDifference; // in the unit
    std::optional<double> NewerDifference;
};

// One row per inspection of either survey: the newer survey's in its order, then the older one's
// that match none. Differences are in the unit of temperatureUnit; thresholdKelvin as
// JudgeSurveyChange takes it.
std::vector<SurveyComparisonRow> CompareSurveys(const ReportProject& older,
                                                const std::vector<std::optional<double>>& olderDifferences,
                                                const ReportProject& newer,
                                                const std::vector<std::optional<double>>& newerDifferences,
                                                const SurveyMatches& matches, int temperatureUnit,
                                                double thresholdKelvin = kDefaultSurveyThreshold);

} // namespace orvalen
