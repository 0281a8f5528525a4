// krptool compare [--unit c|f|k] [--language NAME] [--threshold K] OLD.krp NEW.krp [OUT.csv]: what
// became of each finding since the earlier survey, one CSV row per inspection of either project,
// with the conventions of krptool findings (byte-order mark, CR LF, RFC 4180, ISO dates, texts a
// spreadsheet would run neutralised). The status words stay English so that scripts can read them.
#include "cli/Commands.h"

#include "cli/CliFiles.h"
#include "cli/CliNumbers.h"
#include "platform/CsvRow.h"
#include "platform/FormatText.h"
#include "report/ReportText.h"
#include "report/SurveyComparison.h"

#include <QByteArray>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace orvalen::cli {

namespace {

// Printed on stderr for every malformed argument list except a bad --threshold, which has its own
// message.
void Usage(std::ostream& err)
{
    err << "usage: krptool compare [--unit c|f|k] [--language NAME] [--threshold K] OLD.krp NEW.krp [OUT.csv]\n";
}

// An absent difference becomes an empty cell rather than a number, so a spreadsheet can still read
// the column as numbers; a present one is written with two decimals by TwoDecimals.
QString Difference(const std::optional<double>& value)
{
    return value ? QString::fromStdString(TwoDecimals(*value)) : QString();
}

// A priority of zero or less means none was set and prints as an empty cell.
QString Priority(const InspectionRecord& record)
{
    return record.Priority > 0 ? QString::number(record.Priority) : QString();
}

// The whole text must parse, and the value must be finite and not negative: "1.5" passes, while
// "1.5K" stops short of the end, and "-2", "inf" and "nan" are all refused.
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
    // --threshold is taken out before ParseCommonOptions sees the rest, so the common parser never
    // meets it or its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--threshold") {
            double kelvin = 0;
            // A second --threshold, a missing value or a bad value is a usage error.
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
    // The two projects are required, and an output path is optional.
    if (!ParseCommonOptions(rest, true, options) || options.Paths.size() < 2 || options.Paths.size() > 3) {
        Usage(err);
        return ExitUsage;
    }
    ProjectCommand run;
    // This reads the first path, which becomes the older project and sets the texts and unit; the
    // newer project is read with those same texts.
    if (!StartProjectCommand(options, "compare", run, err))
        return ExitBadInput;
    ReportProject& older = run.Project;
    ReportProject newer;
    if (!ReadCliProject(options.Paths[1], "compare", run.Texts, newer, err))
        return ExitBadInput;
    const std::optional<std::string> target =
        options.Paths.size() == 3 ? std::optional<std::string>(options.Paths[2]) : std::nullopt;
    CliOutput output;
    // Both projects' inputs are passed to the output check.
    if (!CheckCliOutput(target, "compare",
                        ProjectInputs(options.Paths[0], older) + ProjectInputs(options.Paths[1], newer), output, err))
        return ExitBadInput;

    const int unit = run.TemperatureUnit;
    // The item matching is computed once and fed to CompareSurveys with each survey's differences,
    // which are computed in the same unit.
    const SurveyMatches matches = MatchSurveys(SurveyItems(older), SurveyItems(newer));
    const std::vector<SurveyComparisonRow> rows = CompareSurveys(older, SurveyDifferences(older, unit), newer,
                                                                 SurveyDifferences(newer, unit), matches, unit,
                                                                 threshold.value_or(kDefaultSurveyThreshold));

    const TextLookup& texts = run.Texts;
    const auto previous = [&texts](int id) { return FormatText(texts(ids::PreviousSurveyColumn), {texts(id)}); };
    // The UTF-8 byte-order mark comes first so that spreadsheets detect the encoding.
    QByteArray csv("\xEF\xBB\xBF");
    AppendCsvRow(csv,
                 {texts(ids::Location), texts(ids::Equipment), texts(ids::InspectionName), texts(ids::SurveyStatus),
                  previous(ids::Inspected), texts(ids::Inspected), previous(ids::TemperatureRise),
                  texts(ids::TemperatureRise), previous(ids::RepairPriority), texts(ids::RepairPriority)},
                 CsvTexts::Neutralised);
    // Tallies each kind of change for the summary on stderr.
    std::map<SurveyChange, int> counts;
    for (const SurveyComparisonRow& row : rows) {
        ++counts[row.Change];
        const InspectionRecord* before = row.Older ? &older.Records[*row.Older] : nullptr;
        const InspectionRecord* now = row.Newer ? &newer.Records[*row.Newer] : nullptr;
        // Location, equipment and name come from the newer record when the inspection still
        // exists, and otherwise from the older one (for example, a finding that is gone).
        const InspectionRecord& place = now ? *now : *before;
        AppendCsvRow(csv,
                     {place.Location, place.Equipment, place.Name, QString::fromLatin1(SurveyChangeWord(row.Change)),
                      before ? IsoDate(before->InspectedHasDate, before->InspectedDate) : QString(),
                      now ? IsoDate(now->InspectedHasDate, now->InspectedDate) : QString(),
                      Difference(row.OlderDifference), Difference(row.NewerDifference),
                      before ? Priority(*before) : QString(), now ? Priority(*now) : QString()},
                     CsvTexts::Neutralised);
    }

    if (!WriteCliOutput(output, "compare", csv, out, err))
        return ExitBadInput;
    // The counts, for a person at the terminal; the table stays clean for a script.
    err << "krptool compare:";
    // Every category is printed in this fixed order, even with a count of 0, because operator[]
    // inserts a zero for kinds that never occurred.
    for (const SurveyChange change : {SurveyChange::New, SurveyChange::Gone, SurveyChange::Worse, SurveyChange::Better,
                                      SurveyChange::Same, SurveyChange::RepairedStillHot, SurveyChange::NoReading})
        err << ' ' << SurveyChangeWord(change) << ' ' << counts[change];
    err << "\n";
    return ExitOk;
}

} // namespace orvalen::cli
