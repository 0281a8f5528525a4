#pragma once
// The report's "Changes since the previous survey" section, printed after the summary when the
// project links a previous survey: how many inspections took each status, then the inspections
// that changed with the page each is printed on. Repaired findings that are still hot come first
// and in red: they are what a maintenance manager must see first.
#include "analysis/SurveyChange.h"
#include "platform/TextLookup.h"
#include "report/ReportContent.h"
#include "report/ReportLanguage.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvalen {

class PreviousSurvey;

struct ChangesSection {
    QString Title;
    // "Previous survey: 2025.KRP"; for one that cannot be read, that it could not and why (and
    // the tables stay empty).
    QString Source;
    bool Readable = false;
    ReportTable Counts;  // header row (status, inspections), then one row per status
    ReportTable Changed; // header row (no., location, equipment, status, ΔT before → now, page), then each changed inspection
    QString NoChanges;   // said instead of an empty table
};

// The status as the report names it ("Repaired, still hot").
QString SurveyChangeText(SurveyChange change, const TextLookup& texts);

// The text colour of a repaired finding that is still hot.
constexpr std::uint32_t kStillHotColour = 0x000000CC;

// The section for a linked previous survey. currentDifferences are the current inspections'
// differences in kelvin (SurveyDifferences in Celsius); pageOf gives the report page of current
// inspection i.
ChangesSection MakeChangesSection(const PreviousSurvey& previous, const ReportProject& current,
                                  const std::vector<std::optional<double>>& currentDifferences, int temperatureUnit,
                                  const TextLookup& texts, const ReportLanguage& language,
                                  const std::function<int(int)>& pageOf);

// Pages of the section in the PDF: the first holds the counts and ChangesRowsFirstPage changed
// rows, each later one ChangesRowsPerPage.
namespace layout {
constexpr int ChangesRowsFirstPage = 18;
constexpr int ChangesRowsPerPage = 25;
} // namespace layout
int ChangesPageCount(const ChangesSection& section);

} // namespace orvalen
