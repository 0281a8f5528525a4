// krptool report [--unit c|f|k] [--language NAME] [--format pdf|docx] [--attach] PROJECT.krp OUT: the
// inspection report of a project, without a window. The project is checked as the program checks it
// when loading (every snapshot and photograph must be there), the texts come from the language named
// or else the one the program would use, and the PDF is the one the program writes.
#include "cli/Commands.h"

#include "cli/CliFiles.h"
#include "cli/CriteriaOptions.h"

#include "document/KrpCodec.h"
#include "document/ProjectFileCheck.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "report/DocxReport.h"
#include "report/InspectionReport.h"
#include "report/PdfFinish.h"
#include "report/PdfReport.h"
#include "report/PreviousSurvey.h"

#include <QFileInfo>

#include <QString>

#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool report [--unit c|f|k] [--language NAME] [--format pdf|docx] [--attach] "
           "[--criteria similar|ambient] [--ambient T] PROJECT.krp OUT.pdf|docx\n";
}

struct ReportOptions {
    std::optional<bool> Docx; // --format; without it, by OUT's suffix
    bool Attach = false;
};

// Takes --format and --attach out of args; false when one is given wrongly.
bool TakeReportOptions(Args& args, ReportOptions& options)
{
    std::optional<std::string> format;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--attach" && !options.Attach) {
            options.Attach = true;
            it = args.erase(it);
        } else if (*it == "--format" && !format && it + 1 != args.end()) {
            format = *(it + 1);
            it = args.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    if (format && *format != "pdf" && *format != "docx")
        return false;
    if (format)
        options.Docx = *format == "docx";
    return true;
}

} // namespace

int RunReport(const Args& givenArgs, std::ostream& out, std::ostream& err)
{
    Args args = givenArgs;
    ReportOptions report;
    CommonOptions options;
    CriteriaOptions criteria;
    // A report is no text: it goes to a file (or a device named as one), never to "-".
    if (!TakeReportOptions(args, report) || !TakeCriteriaOptions(args, criteria)
        || !ParseCommonOptions(args, true, options) || options.Paths.size() != 2 || IsStdoutName(options.Paths[1])) {
        Usage(err);
        return ExitUsage;
    }
    const std::vector<std::string>& paths = options.Paths;
    const QString outPath = QString::fromLocal8Bit(paths[1].c_str());
    const bool docx = report.Docx.value_or(QFileInfo(outPath).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0);
    if (docx && report.Attach) { // attached files are a PDF's
        Usage(err);
        return ExitUsage;
    }

    // Without --unit, the unit the program's own report would use: the user's stored choice.
    ProjectCommand run;
    if (!StartProjectCommand(options, "report", run, err))
        return ExitBadInput;
    const TextLookup& texts = run.Texts;
    const int temperatureUnit = run.TemperatureUnit;
    ReportProject& project = run.Project;
    // Only the copy in memory is graded: the file stays as it is.
    ApplyCriteriaOptions(criteria, temperatureUnit, project);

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
    // The previous survey the project links to, read once for the changes section; one that
    // cannot be read is said in the report and here, and the report is made all the same.
    const PreviousSurvey previous = PreviousSurvey::Load(project.Extras.PreviousSurvey,
                                                         QString::fromLocal8Bit(paths[0].c_str()), texts);
    if (previous.Status() == PreviousSurvey::State::Unreadable)
        err << LocalText(previous.ProblemText(texts)) << "\n";
    QString error;
    if (docx) {
        if (WriteReportDocx(outPath, project, temperatureUnit, texts, {}, &error, -1, &previous)
            != PdfReportResult::Written) {
            err << LocalText(WithReason(texts(ids::ErrorSavingDocument), error, QStringLiteral(": "))) << "\n";
            return ExitBadInput;
        }
        out << paths[1] << ": " << project.Selections.size() << " inspections\n";
        return ExitOk;
    }

    std::vector<PdfAttachment> attachments;
    if (report.Attach) {
        // The project file as it is on disk, byte for byte, and the snapshots it names.
        const QString projectPath = QString::fromLocal8Bit(paths[0].c_str());
        QByteArray projectBytes;
        const FileReadInfo read = ReadKrpFileBytes(projectPath, projectBytes);
        if (!read.Ok()) {
            err << "krptool report: cannot read " << paths[0] << ": " << read.Reason() << "\n";
            return ExitBadInput;
        }
        QStringList unreadable;
        attachments = ReportAttachments(project, QFileInfo(projectPath).fileName(), projectBytes, &unreadable);
        for (const QString& path : unreadable)
            err << LocalText(FormatText(texts(ids::SnapshotNotAttached), {path})) << "\n";
    }
    if (WriteReportPdf(*output.Target, project, temperatureUnit, texts, {}, &error, -1, attachments, &previous)
        != PdfReportResult::Written) {
        err << LocalText(WithReason(texts(ids::ErrorSavingPdf), error, QStringLiteral(": "))) << "\n";
        return ExitBadInput;
    }
    InspectionReport counted(project, temperatureUnit, texts, &previous);
    counted.ComputePageCounts();
    out << paths[1] << ": " << counted.TotalPageCount() << " pages\n";
    return ExitOk;
}

} // namespace orvalen::cli
