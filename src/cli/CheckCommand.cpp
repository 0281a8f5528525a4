// krptool check [--profile basic|nfpa70b] [--format csv] [--criteria similar|ambient] [--ambient T]
// [--unit c|f|k] PROJECT.krp: what the survey and each inspection lack for the profile's report, one
// line each ("inspection 3: no measured load"). Exits 0 when nothing is missing, 1 when something is
// (or the project cannot be read), 2 on wrong usage.
#include "cli/Commands.h"

#include "analysis/CompletenessCheck.h"
#include "cli/CliFiles.h"
#include "cli/CriteriaOptions.h"
#include "platform/CsvRow.h"

#include <QByteArray>
#include <QStringList>

namespace orvalen::cli {
namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool check [--profile basic|nfpa70b] [--format csv] [--criteria similar|ambient] "
           "[--ambient T] [--unit c|f|k] PROJECT.krp\n";
}

// Takes --profile and --format out of args; false when one is given wrongly or twice.
bool TakeCheckOptions(Args& args, CheckProfile& profile, bool& csv)
{
    bool profileGiven = false;
    bool formatGiven = false;
    for (auto it = args.begin(); it != args.end();) {
        const bool hasValue = it + 1 != args.end();
        if (*it == "--profile") {
            if (!hasValue || profileGiven)
                return false;
            const std::string& v = *(it + 1);
            if (v != "basic" && v != "nfpa70b")
                return false;
            profile = v == "basic" ? CheckProfile::Basic : CheckProfile::Nfpa70b;
            profileGiven = true;
            it = args.erase(it, it + 2);
        } else if (*it == "--format") {
            if (!hasValue || formatGiven || *(it + 1) != "csv")
                return false;
            csv = formatGiven = true;
            it = args.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    return true;
}

} // namespace

int RunCheck(const Args& givenArgs, std::ostream& out, std::ostream& err)
{
    Args args = givenArgs;
    CheckProfile profile = CheckProfile::Basic;
    bool csv = false;
    CriteriaOptions criteria;
    CommonOptions options;
    if (!TakeCheckOptions(args, profile, csv) || !TakeCriteriaOptions(args, criteria)
        || !ParseCommonOptions(args, false, options) || options.Paths.size() != 1) {
        Usage(err);
        return ExitUsage;
    }
    ProjectCommand run;
    if (!StartProjectCommand(options, "check", run, err))
        return ExitBadInput;
    ApplyCriteriaOptions(criteria, run.TemperatureUnit, run.Project);

    const std::vector<MissingItem> missing = CheckCompleteness(run.Project, profile);
    if (csv) {
        QByteArray bytes("\xEF\xBB\xBF");
        AppendCsvRow(bytes, {QStringLiteral("inspection"), QStringLiteral("missing")}, CsvTexts::Neutralised);
        for (const MissingItem& m : missing) {
            AppendCsvRow(bytes, {m.Inspection > 0 ? QString::number(m.Inspection) : QStringLiteral("survey"),
                                 QString::fromStdString(m.What)},
                         CsvTexts::Neutralised);
        }
        out.write(bytes.constData(), bytes.size());
    } else {
        for (const MissingItem& m : missing) {
            if (m.Inspection > 0)
                out << "inspection " << m.Inspection << ": " << m.What << "\n";
            else
                out << "survey: " << m.What << "\n";
        }
    }
    return missing.empty() ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
