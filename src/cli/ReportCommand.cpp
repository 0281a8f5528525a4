// krptool report [--unit c|f|k] [--language NAME] PROJECT.krp OUT.pdf: the inspection report of a
// project, without a window. The project is checked as the program checks it when loading (every
// snapshot and photograph must be there), the texts come from the language named or else the one the
// program would use, and the PDF is the one the program writes.
#include "cli/Commands.h"

#include "cli/CliFiles.h"

#include "document/ProjectFileCheck.h"
#include "platform/AtomicFile.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <QString>

#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool report [--unit c|f|k] [--language NAME] PROJECT.krp OUT.pdf\n";
}

} // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err)
{
    CommonOptions options;
    // A PDF is no text: it goes to a file (or a device named as one), never to "-".
    if (!ParseCommonOptions(args, true, options) || options.Paths.size() != 2 || IsStdoutName(options.Paths[1])) {
        Usage(err);
        return ExitUsage;
    }
    const std::vector<std::string>& paths = options.Paths;

    // Without --unit, the unit the program's own report would use: the user's stored choice.
    ProjectCommand run;
    if (!StartProjectCommand(options, "report", run, err))
        return ExitBadInput;
    const TextLookup& texts = run.Texts;
    const int temperatureUnit = run.TemperatureUnit;
    ReportProject& project = run.Project;

    if (project.Selections.empty()) {
        err << LocalText(texts(ids::NoReportsSelected)) << "\n";
        return ExitBadInput;
    }
    const ProjectFileCheckResult check = CheckProjectFiles(project, texts, run.Language.Code);
    if (!check.Ok) {
        err << LocalText(check.Message.isEmpty() ? texts(ids::SnapshotBitmapFailed) + QStringLiteral(": ") + check.Path
                                             : check.Message)
            << "\n";
        return ExitBadInput;
    }

    CliOutput output;
    if (!CheckCliOutput(paths[1], "report", ProjectInputs(paths[0], project), output, err))
        return ExitBadInput;

    DefaultCursorChoices(project);
    QString error;
    if (WriteReportPdf(*output.Target, project, temperatureUnit, texts, {}, &error) != PdfReportResult::Written) {
        err << LocalText(WithReason(texts(ids::ErrorSavingPdf), error, QStringLiteral(": "))) << "\n";
        return ExitBadInput;
    }
    InspectionReport counted(project, temperatureUnit, texts);
    counted.ComputePageCounts();
    out << paths[1] << ": " << counted.TotalPageCount() << " pages\n";
    return ExitOk;
}

} // namespace orvalen::cli
