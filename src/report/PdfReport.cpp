/*
 * Writes a whole report as a PDF. WriteReportPdf names the output, either as a path examined
 * against the report's input files or as a given target. WriteReportTo then draws every page of an
 * InspectionReport with QPdfWriter into a temporary draft and passes the draft to FinishReportPdf,
 * which writes it into the output device. DrawReport is the page loop, which reports progress and
 * stops when the callback refuses. The result tells apart written, cancelled by progress, and
 * failed.
 */
#include "report/PdfReport.h"

#include "OrvalenVersion.h"
#include "document/FileReasons.h"
#include "platform/GdiCanvas.h"
#include "report/DrawnText.h"
#include "report/InspectionReport.h"
#include "report/PdfFinish.h"
#include "report/PdfInfo.h"
#include "report/PreviousSurvey.h"

#include <QDateTime>
#include <QDir>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace orvalen {
// progress is asked once before any page with (0, pages) and after each page with (k + 1, pages);
// a false answer at any point stops drawing and returns false. startPage is not called for page 0,
// since the canvas already has a page when drawing starts.
bool DrawReport(InspectionReport& report, GdiCanvas& dc, const std::function<void(int page)>& startPage,
                const ReportProgress& progress)
{
    const int pages = report.TotalPageCount();
    if (progress && !progress(0, pages))
        return false;
    for (int k = 0; k < pages; ++k) {
        if (k > 0 && startPage)
            startPage(k);
        report.DrawPage(&dc, k);
        if (progress && !progress(k + 1, pages))
            return false;
    }
    return true;
}

namespace {

PdfReportResult WriteReportTo(const OutputTarget& target, const ReportProject& project, int temperatureUnit,
                              const TextLookup& texts, const ReportProgress& progress, QString* error,
                              int decodeThreads, const std::vector<PdfAttachment>& attachments, bool waitForReader,
                              const PreviousSurvey* previous)
{
    // A target that is already refused fails at once with its reason, before any draft is made.
    if (target.Refused()) {
        if (error)
            *error = LocalOutputReason(target, texts);
        return PdfReportResult::Failed;
    }
    bool cancelled = false;
    QString finishError;
    const bool written = WriteOutput(
        target,
        [&](QIODevice& device) {
            // The writer writes straight to a draft file, so memory stays flat however many pages
            // there are; the draft is then finished into the target.
            QTemporaryFile draft(QDir(QDir::tempPath()).filePath(QStringLiteral("orvalen-report-XXXXXX.pdf")));
            if (!draft.open()) {
                finishError = draft.errorString();
                return false;
            }
            // The time is taken before drawing, so the creation date marks the start of the run,
            // not its end.
            const QDateTime created = QDateTime::currentDateTime();
            DrawnText drawn;
            {
                // 300 units per inch on A4 matches the 2480-unit page width that the report lays
                // out for.
                QPdfWriter writer(&draft);
                writer.setResolution(300);
                writer.setPageSize(QPageSize(QPageSize::A4));
                // Before the painter begins, or the first page keeps the default margins.
                writer.setPageMargins(QMarginsF(0, 0, 0, 0));
                writer.setTitle(texts(ids::ReportTitle));
                writer.setCreator(QStringLiteral("Orvalen Report Writer " ORVALEN_VERSION));

                QPainter painter;
                // A painter that will not start fails without marking the run as cancelled.
                if (!painter.begin(&writer))
                    return false;
                // The report and its decode-ahead workers live only in this block, so the workers
                // stop before the draft is flushed and finished.
                InspectionReport report(project, temperatureUnit, texts, previous);
                report.ComputePageCounts();
                // A negative decodeThreads asks for DecodeAheadThreads(); 0 makes each page read
                // its files as it is drawn.
                report.DecodeAhead(decodeThreads < 0 ? DecodeAheadThreads() : decodeThreads);
                bool completed = false;
                {
                    // The canvas sits in its own block so that it is gone before painter.end()
                    // completes the PDF. Its text sink records each drawn line with its font, and
                    // the finishing step consults that record through the two callbacks passed to
                    // it.
                    GdiCanvas dc(painter, ReportInitialFont());
                    dc.SetFallbackFaces(report.Language().FallbackFaces());
                    dc.SetTextSink([&drawn](const QString& line, const QFont& font) { drawn.Add(line, font); });
                    // writer.newPage() runs only between pages, matching DrawReport's skipping of
                    // page 0.
                    completed = DrawReport(report, dc, [&writer](int) { writer.newPage(); }, progress);
                }
                painter.end();
                cancelled = !completed;
                if (!completed)
                    return false;
            }
            // The draft must be fully on disk before libqpdf reads it back by name.
            if (!draft.flush() || draft.error() != QFileDevice::NoError) {
                finishError = draft.errorString();
                return false;
            }
            PdfInfo info;
            info.Title = texts(ids::ReportTitle);
            info.Author = project.Title.Author;
            info.Subject = project.Title.Company;
            info.Creator = QStringLiteral("Orvalen Report Writer " ORVALEN_VERSION);
            info.Created = created;
            return FinishReportPdf(
                draft.fileName(), device, info, attachments, &finishError,
                [&drawn](const QByteArray& font, char32_t code) { return drawn.DrawnInsteadOf(font, code); },
                [&drawn](const QByteArray& font) { return drawn.UnnamedGlyphs(font); });
        },
        error, waitForReader);
    if (written)
        return PdfReportResult::Written;
    // An error set by WriteOutput is kept, and finishError only fills an empty one.
    if (error && error->isEmpty())
        *error = finishError;
    return cancelled ? PdfReportResult::Cancelled : PdfReportResult::Failed;
}

} // namespace

// Lists every file the report reads: the logo, each selection's snapshot and photo, and the
// previous survey. Empty paths are dropped, and the list goes with the path to ExamineOutput.
QStringList ReportInputs(const ReportProject& project, const PreviousSurvey* previous)
{
    QStringList inputs{project.Title.LogoPath};
    for (const SelectionRecord& selection : project.Selections)
        inputs << selection.SnapshotPath << selection.PhotoPath;
    if (previous)
        inputs << previous->Path();
    inputs.removeAll(QString());
    return inputs;
}

PdfReportResult WriteReportPdf(const QString& path, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress, QString* error,
                               int decodeThreads, const std::vector<PdfAttachment>& attachments,
                               const PreviousSurvey* previous)
{
    // A plain path is examined against the report's inputs and written with waitForReader false.
    return WriteReportTo(ExamineOutput(path, ReportInputs(project, previous)), project, temperatureUnit, texts, progress,
                         error, decodeThreads, attachments, false, previous);
}

PdfReportResult WriteReportPdf(const OutputTarget& target, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress, QString* error,
                               int decodeThreads, const std::vector<PdfAttachment>& attachments,
                               const PreviousSurvey* previous)
{
    // A target given by the caller is used as it is, with waitForReader true.
    return WriteReportTo(target, project, temperatureUnit, texts, progress, error, decodeThreads, attachments, true,
                         previous);
}

} // namespace orvalen
