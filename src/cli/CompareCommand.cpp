// krptool compare [--unit c|f|k] [--language NAME] [--threshold K] OLD.krp NEW.krp [OUT.csv]: what
// became of each finding since the earlier survey, one CSV row per inspection of either project,
// with the conventions of krptool findings (byte-order mark, CR LF, RFC 4180, ISO dates, texts a
// spreadsheet would run neutralised). The status words stay English so that scripts can read them.
#include "cli/Commands.h"

#include "analysis/SurveyChange.h"
#include "cli/CliFiles.h"
#include "cli/CliNumbers.h"
#include "platform/CsvRow.h"
#include "platform/FormatText.h"
#include "report/InspectionReport.h"
#include "report/ReportReadouts.h"
#include "report/ReportText.h"
#include "snapshot/Ksn.h"

#include <QByteArray>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool compare [--unit c|f|k] [--language NAME] [--threshold K] OLD.krp NEW.krp [OUT.csv]\n";
}

// Each inspection's absolute cursor difference in the report's unit; none where the snapshot
// cannot be read or two cursors are not chosen. Every snapshot is read once.
std::vector<std::optional<double>> Differences(const ReportProject& project, int temperatureUnit)
{
    std::vector<std::optional<double>> differences;
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    for (std::size_t i = 0; i < count; ++i) {
        cKSN ksn;
        std::optional<double> difference;
        if (OpenReportSnapshot(project.Selections[i].SnapshotPath, ksn)) {
            const InspectionReadouts readouts = ReadInspectionReadouts(ksn, project.Records[i], temperatureUnit);
            if (readouts.DifferenceValue && std::isfinite(*readouts.DifferenceValue))
                difference = std::abs(*readouts.DifferenceValue);
        }
        differences.push_back(difference);
    }
    return differences;
}

std::vector<SurveyItem> Items(const ReportProject& project)
{
    std::vector<SurveyItem> items;
    const std::size_t count = std::min(project.Selections.size(), project.Records.size());
    for (std::size_t i = 0; i < count; ++i)
        items.push_back({project.Records[i].Location, project.Records[i].Equipment, project.Records[i].Name});
    return items;
}

QString Difference(const std::optional<double>& value)
{
    return value ? QString::fromStdString(TwoDecimals(*value)) : QString();
}

QString Priority(const InspectionRecord& record)
{
    return record.Priority > 0 ? QString::number(record.Priority) : QString();
}

bool ParseThreshold(const std::string& text, double& kelvin)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data(), end, kelvin);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(kelvin) && kelvin >= 0;
}

} // namespace

int RunCompare(const Args& args, std::ostream& out, std::ostream& err)
{
    Args rest;
    std::optional<double> threshold;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--threshold") {
            double kelvin = 0;
            if (threshold || i + 1 >= args.size() || !ParseThreshold(args[i + 1], kelvin)) {
                err << "krptool compare: --threshold takes a number of kelvin, 0 or more\n";
                return ExitUsage;
            }
            threshold = kelvin;
            ++i;
        } else {
            rest.push_back(args[i]);
        }
    }
    CommonOptions options;
    if (!ParseCommonOptions(rest, true, options) || options.Paths.size() < 2 || options.Paths.size() > 3) {
        Usage(err);
        return ExitUsage;
    }
    ProjectCommand run;
    if (!StartProjectCommand(options, "compare", run, err))
        return ExitBadInput;
    ReportProject& older = run.Project;
    ReportProject newer;
    if (!ReadCliProject(options.Paths[1], "compare", run.Texts, newer, err))
        return ExitBadInput;
    DefaultCursorChoices(older);
    DefaultCursorChoices(newer);
    const std::optional<std::string> target =
        options.Paths.size() == 3 ? std::optional<std::string>(options.Paths[2]) : std::nullopt;
    CliOutput output;
    if (!CheckCliOutput(target, "compare",
                        ProjectInputs(options.Paths[0], older) + ProjectInputs(options.Paths[1], newer), output, err))
        return ExitBadInput;

    const int unit = run.TemperatureUnit;
    // Differences are printed in the unit and judged in kelvin (a Fahrenheit degree is 1/1.8 K).
    const double perKelvin = unit == 1 ? 1.8 : 1.0;
    const std::vector<std::optional<double>> olderDifferences = Differences(older, unit);
    const std::vector<std::optional<double>> newerDifferences = Differences(newer, unit);
    const SurveyMatches matches = MatchSurveys(Items(older), Items(newer));

    const TextLookup& texts = run.Texts;
    const auto previous = [&texts](int id) { return FormatText(texts(ids::PreviousSurveyColumn), {texts(id)}); };
    QByteArray csv("\xEF\xBB\xBF");
    AppendCsvRow(csv,
                 {texts(ids::Location), texts(ids::Equipment), texts(ids::InspectionName), texts(ids::SurveyStatus),
                  previous(ids::Inspected), texts(ids::Inspected), previous(ids::TemperatureRise),
                  texts(ids::TemperatureRise), previous(ids::RepairPriority), texts(ids::RepairPriority)},
                 CsvTexts::Neutralised);
    std::map<SurveyChange, int> counts;
    const auto row = [&](const InspectionRecord* before, const InspectionRecord* now, std::optional<double> beforeDifference,
                         std::optional<double> nowDifference, SurveyChange change) {
        ++counts[change];
        const InspectionRecord& place = now ? *now : *before;
        AppendCsvRow(csv,
                     {place.Location, place.Equipment, place.Name, QString::fromLatin1(SurveyChangeWord(change)),
                      before ? IsoDate(before->InspectedHasDate, before->InspectedDate) : QString(),
                      now ? IsoDate(now->InspectedHasDate, now->InspectedDate) : QString(), Difference(beforeDifference),
                      Difference(nowDifference), before ? Priority(*before) : QString(), now ? Priority(*now) : QString()},
                     CsvTexts::Neutralised);
    };
    for (std::size_t n = 0; n < matches.OlderOf.size(); ++n) {
        const InspectionRecord& now = newer.Records[n];
        if (!matches.OlderOf[n]) {
            row(nullptr, &now, std::nullopt, newerDifferences[n], SurveyChange::New);
            continue;
        }
        const std::size_t o = *matches.OlderOf[n];
        const InspectionRecord& before = older.Records[o];
        const bool repaired = before.RepairedHasDate && before.RepairedDate.IsValid();
        const auto kelvin = [perKelvin](std::optional<double> v) {
            return v ? std::optional<double>(*v / perKelvin) : std::nullopt;
        };
        row(&before, &now, olderDifferences[o], newerDifferences[n],
            JudgeSurveyChange(kelvin(olderDifferences[o]), kelvin(newerDifferences[n]), repaired, threshold.value_or(2.0)));
    }
    for (const std::size_t o : matches.UnmatchedOlder)
        row(&older.Records[o], nullptr, olderDifferences[o], std::nullopt, SurveyChange::Gone);

    if (!WriteCliOutput(output, "compare", csv, out, err))
        return ExitBadInput;
    // The counts, for a person at the terminal; the table stays clean for a script.
    err << "krptool compare:";
    for (const SurveyChange change : {SurveyChange::New, SurveyChange::Gone, SurveyChange::Worse, SurveyChange::Better,
                                      SurveyChange::Same, SurveyChange::RepairedStillHot, SurveyChange::NoReading})
        err << ' ' << SurveyChangeWord(change) << ' ' << counts[change];
    err << "\n";
    return ExitOk;
}

} // namespace orvalen::cli
