#pragma once
// What became of each finding since an earlier survey of the same plant: the inspections of the
// two projects matched by where they are, and each matched pair judged by its temperature
// difference.
//
// Matching: first by Location and Equipment together, then, for the inspections still unmatched,
// by Inspection Name. Texts are compared trimmed, case-folded and with every run of white space as
// one space. Several inspections with one key are paired in their order (the first new with the
// first old, ...). An empty key matches nothing: two inspections with neither location nor
// equipment typed are not the same place, and unnamed ones are not the same item.
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace orvalen {

struct SurveyItem {
    QString Location;
    QString Equipment;
    QString Name;
};

// A key text as compared ("  Bay 3\tMotor " -> "bay 3 motor").
QString SurveyMatchText(const QString& text);

struct SurveyMatches {
    // For each inspection of the newer survey, the index of its match in the older one.
    std::vector<std::optional<std::size_t>> OlderOf;
    // The older survey's inspections that match none, in their order.
    std::vector<std::size_t> UnmatchedOlder;
};

SurveyMatches MatchSurveys(const std::vector<SurveyItem>& older, const std::vector<SurveyItem>& newer);

enum class SurveyChange { New, Gone, Worse, Better, Same, RepairedStillHot, NoReading };

// The word scripts read: "new", "gone", "worse", "better", "same", "repaired-still-hot", "no-reading".
const char* SurveyChangeWord(SurveyChange change);

// A matched pair. Differences are absolute, in kelvin; none where a reading could not be made.
// Repaired since: the older record has a Repaired date, so a difference still above 0.8 times the
// old one means the repair did not hold. Otherwise a change by more than the threshold is worse or
// better.
// The change in kelvin beyond which a finding counts as worse or better unless told otherwise.
constexpr double kDefaultSurveyThreshold = 2.0;

SurveyChange JudgeSurveyChange(std::optional<double> olderDifference, std::optional<double> newerDifference,
                               bool olderRepaired, double thresholdKelvin);

} // namespace orvalen
