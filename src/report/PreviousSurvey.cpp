/*
 * Reads a linked previous survey and describes it next to the current one. Load resolves the link
 * and refuses the project itself. It then reads and parses the file, and on success keeps the
 * older project with each of its inspections' differences and comparison items; any failure leaves
 * the state Unreadable with a reason. Match stores the pairing with the current inspections, which
 * OlderOf and Describe read. Compare pairs the two surveys again on each call.
 */
#include "report/PreviousSurvey.h"

#include "TextIds.h"
#include "analysis/Severity.h"
#include "document/FileReasons.h"
#include "document/KrpCodec.h"
#include "document/SurveyLink.h"
#include "platform/FormatText.h"
#include "report/ReportLanguage.h"
#include "snapshot/Readouts.h"

#include <QDir>
#include <QStringList>

namespace orvalen {

PreviousSurvey PreviousSurvey::Load(const QString& link, const QString& projectPath, const TextLookup& texts)
{
    PreviousSurvey survey;
    // An empty link leaves the default None state with nothing stored, so IsLinked is false.
    if (link.isEmpty())
        return survey;
    survey.StoredLink = link;
    // Every failure below returns in this state with the link kept; only full success reaches
    // Read.
    survey.Current = State::Unreadable;
    survey.File = ResolveSurveyLink(link, projectPath);
    // A link that cannot be resolved gets the needs-save reason.
    if (survey.File.isEmpty()) {
        survey.Reason = texts(ids::SurveyLinkNeedsSave);
        return survey;
    }
    // A project linked to itself is refused rather than compared with itself.
    if (IsSameFile(survey.File, projectPath)) {
        survey.Reason = texts(ids::SurveyLinkIsItself);
        return survey;
    }
    QByteArray bytes;
    const FileReadInfo read = ReadKrpFileBytes(survey.File, bytes);
    if (!read.Ok()) {
        survey.Reason = LocalReadReason(read, texts);
        return survey;
    }
    KrpReadResult result = ReadKrpProject(bytes);
    if (!result.Ok()) {
        QStringList lines;
        // The text of every parse error, joined by spaces, becomes the reason.
        for (const int id : result.ErrorStringIds())
            lines << texts(id);
        survey.Reason = lines.join(QLatin1Char(' '));
        return survey;
    }
    // Its extension block only refines the grading; the records are what is compared.
    survey.Older = std::move(result.Project);
    // Read with unit 0, Celsius as the header describes, so the differences are in kelvin.
    survey.OlderDifferences = SurveyDifferences(survey.Older, 0);
    survey.OlderItems = SurveyItems(survey.Older);
    survey.Current = State::Read;
    return survey;
}

QString PreviousSurvey::ProblemText(const TextLookup& texts) const
{
    if (Current != State::Unreadable)
        return {};
    // Names the resolved file when there is one, else the link as stored.
    return FormatText(texts(ids::PreviousSurveyUnreadable),
                      {QDir::toNativeSeparators(File.isEmpty() ? StoredLink : File), Reason});
}

void PreviousSurvey::Match(const std::vector<SurveyItem>& current)
{
    Matched = MatchSurveys(OlderItems, current);
}

std::optional<std::size_t> PreviousSurvey::OlderOf(std::size_t current) const
{
    // Before Match is called, or for an index beyond the matched list, there is no older
    // inspection.
    return current < Matched.OlderOf.size() ? Matched.OlderOf[current] : std::nullopt;
}

PreviousSurvey::Finding PreviousSurvey::Describe(std::size_t current, int temperatureUnit, const TextLookup& texts,
                                                  const ReportLanguage& language) const
{
    Finding finding;
    if (Current == State::Unreadable) {
        finding.Status = ProblemText(texts);
        return finding;
    }
    if (Current != State::Read)
        return finding;
    const std::optional<std::size_t> older = OlderOf(current);
    // An index past the older records is also treated as new.
    if (!older || *older >= Older.Records.size()) {
        finding.Status = texts(ids::NewSinceSurvey);
        return finding;
    }
    const InspectionRecord& record = Older.Records[*older];
    finding.Matched = true;
    finding.Inspected = record.InspectedHasDate ? language.Date(record.InspectedDate, true) : QString();
    const std::optional<double> kelvin = *older < OlderDifferences.size() ? OlderDifferences[*older] : std::nullopt;
    if (kelvin)
        finding.Difference = language.Number(FormatDelta(kelvin, temperatureUnit)) + QLatin1Char(' ')
            + QString::fromUtf8(TemperatureUnitText(temperatureUnit));
    finding.Priority = record.Priority > 0 ? QString::number(record.Priority) : QString();
    finding.Fault = record.FaultAction;
    return finding;
}

std::vector<SurveyComparisonRow> PreviousSurvey::Compare(const ReportProject& current,
                                                        const std::vector<std::optional<double>>& currentDifferences,
                                                        double thresholdKelvin) const
{
    if (Current != State::Read)
        return {};
    // Paired here from the items rather than from Match, so the result does not depend on Match
    // having been called.
    return CompareSurveys(Older, OlderDifferences, current, currentDifferences,
                          MatchSurveys(OlderItems, SurveyItems(current)), 0, thresholdKelvin);
}

} // namespace orvalen
