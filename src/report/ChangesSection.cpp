/*
 * Builds the changes section by comparing a previous survey with the current project, and counts
 * the section's pages. When the previous survey was not read, MakeChangesSection stops after the
 * title and the problem text. Otherwise it tallies each comparison row's status into the counts
 * table, then lists the changed rows, still-hot ones first, each with its differences and page.
 * ChangesPageCount uses only the title and the size of the changed table.
 */
#include "report/ChangesSection.h"

#include "TextIds.h"
#include "analysis/Severity.h"
#include "platform/FormatText.h"
#include "report/PreviousSurvey.h"
#include "snapshot/Readouts.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace orvalen {

namespace {

// The order of the counts: what needs action first.
constexpr SurveyChange kCountOrder[] = {SurveyChange::RepairedStillHot, SurveyChange::Worse, SurveyChange::New,
                                        SurveyChange::NoReading,        SurveyChange::Better, SurveyChange::Same,
                                        SurveyChange::Gone};

// Every cell of the row gets the same optional colour; with nullopt, the page keeps the canvas's
// current text colour.
ReportRow Row(std::initializer_list<QString> texts, std::optional<std::uint32_t> colour = std::nullopt)
{
    ReportRow row;
    for (const QString& text : texts)
        row.push_back({text, colour});
    return row;
}

} // namespace

QString SurveyChangeText(SurveyChange change, const TextLookup& texts)
{
    switch (change) {
    case SurveyChange::New: return texts(ids::ChangeNew);
    case SurveyChange::Gone: return texts(ids::ChangeGone);
    case SurveyChange::Worse: return texts(ids::ChangeWorse);
    case SurveyChange::Better: return texts(ids::ChangeBetter);
    case SurveyChange::Same: return texts(ids::ChangeSame);
    case SurveyChange::RepairedStillHot: return texts(ids::ChangeRepairedStillHot);
    case SurveyChange::NoReading: return texts(ids::ChangeNoReading);
    }
    return {};
}

ChangesSection MakeChangesSection(const PreviousSurvey& previous, const ReportProject& current,
                                  const std::vector<std::optional<double>>& currentDifferences, int temperatureUnit,
                                  const TextLookup& texts, const ReportLanguage& language,
                                  const std::function<int(int)>& pageOf)
{
    ChangesSection section;
    section.Title = texts(ids::ChangesSinceSurvey);
    if (previous.Status() != PreviousSurvey::State::Read) {
        section.Source = previous.ProblemText(texts);
        return section;
    }
    section.Readable = true;
    section.Source = FormatText(texts(ids::PreviousSurveyFile), {QFileInfo(previous.Path()).fileName()});

    const std::vector<SurveyComparisonRow> rows = previous.Compare(current, currentDifferences);
    // Reading counts with operator[] in the loop below creates a zero entry for each status no row
    // had, so every status in kCountOrder gets a row, even with a count of 0.
    std::map<SurveyChange, int> counts;
    for (const SurveyComparisonRow& row : rows)
        ++counts[row.Change];
    section.Counts.HeaderRow = true;
    section.Counts.Rows.push_back(Row({texts(ids::SurveyStatus), texts(ids::InspectionCount)}));
    for (const SurveyChange change : kCountOrder) {
        // Only a non-zero still-hot count is coloured; a count of 0 keeps the default colour.
        const bool alarm = change == SurveyChange::RepairedStillHot && counts[change] > 0;
        section.Counts.Rows.push_back(Row({SurveyChangeText(change, texts), QString::number(counts[change])},
                                          alarm ? std::optional<std::uint32_t>(kStillHotColour) : std::nullopt));
    }

    const QString unit = QString::fromUtf8(TemperatureUnitText(temperatureUnit));
    const auto delta = [&](std::optional<double> kelvin) {
        // A missing difference prints as an em dash instead of a number.
        return kelvin ? language.Number(FormatDelta(kelvin, temperatureUnit)) : QStringLiteral("\u2014");
    };
    section.Changed.HeaderRow = true;
    section.Changed.Rows.push_back(Row({texts(ids::InspNo), texts(ids::Location), texts(ids::Equipment),
                                        texts(ids::SurveyStatus), texts(ids::TemperatureRise), texts(ids::PageNo)}));
    // Repaired but still hot first, then the rest in the comparison's order.
    for (const bool stillHot : {true, false}) {
        for (const SurveyComparisonRow& row : rows) {
            // Rows with status Same are counted above but never listed in the changed table.
            if (row.Change == SurveyChange::Same || (row.Change == SurveyChange::RepairedStillHot) != stillHot)
                continue;
            // When Newer is empty, the record comes from the previous project, so Older must be
            // set because it is dereferenced; such a row has no number and no page.
            const InspectionRecord& record =
                row.Newer ? current.Records[*row.Newer] : previous.Project().Records[*row.Older];
            // Numbers are one-based: newer index 4 prints as 5.
            const QString number = row.Newer ? QString::number(*row.Newer + 1) : QString();
            const QString page = row.Newer && pageOf ? QString::number(pageOf(int(*row.Newer))) : QString();
            const QString change = delta(row.OlderDifference) + QStringLiteral(" \u2192 ")
                + delta(row.NewerDifference) + QLatin1Char(' ') + unit;
            section.Changed.Rows.push_back(
                Row({stillHot ? QStringLiteral("! ") + number : number, record.Location, record.Equipment,
                     SurveyChangeText(row.Change, texts), change, page},
                    stillHot ? std::optional<std::uint32_t>(kStillHotColour) : std::nullopt));
        }
    }
    // A table with only its header row means nothing changed; NoChanges is then printed in place
    // of the empty table.
    if (section.Changed.Rows.size() == 1)
        section.NoChanges = texts(ids::NoChangedInspections);
    return section;
}

int ChangesPageCount(const ChangesSection& section)
{
    // An empty title marks a section that was never built, as a default ChangesSection is, and it
    // takes no page.
    if (section.Title.isEmpty())
        return 0;
    // The header row is not counted.
    const int rows = section.Changed.Rows.empty() ? 0 : int(section.Changed.Rows.size()) - 1;
    if (rows <= layout::ChangesRowsFirstPage)
        return 1;
    // For example, with 50 changed rows, 50 - 18 = 32 rows are left, and (32 + 24) / 25 = 2 more
    // pages, so 3 in all; 18 rows or fewer fit on the first page.
    return 1 + (rows - layout::ChangesRowsFirstPage + layout::ChangesRowsPerPage - 1) / layout::ChangesRowsPerPage;
}

} // namespace orvalen
