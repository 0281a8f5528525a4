#pragma once
// The previous survey a project is linked to, read once: its project and each of its inspections'
// difference, and which of its inspections each current one matches. The details page and the
// report's changes section show from it; reading a previous survey of thousands of inspections
// reads each of its snapshots once, when the link is made or the project opened.
#include "analysis/SurveyChange.h"
#include "document/ReportProject.h"
#include "report/SurveyComparison.h"
#include "platform/TextLookup.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace orvalen {

class ReportLanguage;

class PreviousSurvey {
public:
    enum class State {
        None,       // no link
        Read,       // read; Project() and Differences() hold it
        Unreadable, // linked but not read: Problem() says why; the link stays
    };

    PreviousSurvey() = default;

    // Reads the survey a project links to (its ProjectExtras::PreviousSurvey) for the project
    // saved as projectPath (empty: not saved yet). Reasons are in the language of texts.
    static PreviousSurvey Load(const QString& link, const QString& projectPath, const TextLookup& texts);

    State Status() const { return Current; }
    bool IsLinked() const { return Current != State::None; }
    // The previous survey's file as resolved (empty when the link cannot be followed).
    const QString& Path() const { return File; }
    // The stored link it was read from.
    const QString& Link() const { return StoredLink; }
    // Why it could not be read ("No such file or directory", ...).
    const QString& Problem() const { return Reason; }
    // "Previous survey /x/2024.KRP could not be read: ..." for an unreadable one, else empty.
    QString ProblemText(const TextLookup& texts) const;

    const ReportProject& Project() const { return Older; }
    // Each previous inspection's difference in kelvin (SurveyDifference in Celsius, whose
    // differences are kelvin); none where it has none.
    const std::vector<std::optional<double>>& Differences() const { return OlderDifferences; }

    // Matches the current survey's inspections with the previous one's; until called, none matches.
    void Match(const std::vector<SurveyItem>& current);
    const SurveyMatches& Matches() const { return Matched; }
    // The previous inspection the current inspection i matches; none for a new one.
    std::optional<std::size_t> OlderOf(std::size_t current) const;

    // The whole comparison with a current survey whose differences (in kelvin) were read:
    // CompareSurveys in kelvin, matched afresh. Empty unless Read.
    std::vector<SurveyComparisonRow> Compare(const ReportProject& current,
                                             const std::vector<std::optional<double>>& currentDifferences,
                                             double thresholdKelvin = kDefaultSurveyThreshold) const;

    // What the details page shows of the previous survey for current inspection i (0-based): the
    // matched inspection's date, difference (in the unit), priority and fault text; "new" when it
    // matches none; why the survey could not be read. Empty texts without a link.
    struct Finding {
        bool Matched = false;
        QString Status; // "New: not in the previous survey", or the problem; empty when matched
        QString Inspected;
        QString Difference;
        QString Priority;
        QString Fault;
    };
    Finding Describe(std::size_t current, int temperatureUnit, const TextLookup& texts,
                     const ReportLanguage& language) const;

private:
    State Current = State::None;
    QString StoredLink;
    QString File;
    QString Reason;
    ReportProject Older;
    std::vector<std::optional<double>> OlderDifferences;
    std::vector<SurveyItem> OlderItems;
    SurveyMatches Matched;
};

} // namespace orvalen
