#pragma once
// The report as a PDF file: A4 at 300 dots per inch with no margins (so a page is the 2480 units
// wide the layout expects), one PDF page per report page, text kept as text with embedded fonts,
// and optionally the survey's files attached. The file is written to a temporary file in the
// target's folder and renamed over the target only once complete, so a cancelled or failed report
// leaves no file behind and an existing file of that name untouched.
#include "document/ReportProject.h"
#include "platform/OutputFile.h"
#include "report/ReportText.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace orvalen {

// A file the PDF carries as an attachment.
struct PdfAttachment {
    QString FileName; // as the PDF's attachment list shows it, unique within the report
    QByteArray Bytes;
};

class GdiCanvas;
class InspectionReport;
class PreviousSurvey;

// Called after each page with the pages drawn so far and the page count; returning false stops
// the report.
using ReportProgress = std::function<bool(int pagesDone, int pageCount)>;

// Draws every page of the report in order onto one canvas (ComputePageCounts first).
// startPage(k) is called before each page k after the first, to begin a fresh page. False when
// progress stopped it.
bool DrawReport(InspectionReport& report, GdiCanvas& dc, const std::function<void(int page)>& startPage,
                const ReportProgress& progress = {});

enum class PdfReportResult { Written, Cancelled, Failed };

// Writes the report of a project to path. The project's cursor choices are used as they are (run
// DefaultCursorChoices first). The PDF's title is the report title (text 189), its author and subject
// the title page's author and company, its creator the program and version.
// error receives the system's reason on failure. The pictures of the pages ahead are decoded on
// decodeThreads worker threads (see InspectionReport::DecodeAhead; -1: DecodeAheadThreads()).
// The attachments become the PDF's embedded files (see ReportAttachments). The target is examined
// first (ExamineOutput): it must be none of the files the report reads (its snapshots, photographs
// and logo); a FIFO that nobody reads is refused at once. With a linked previous survey the
// report ends with the changes since it.
PdfReportResult WriteReportPdf(const QString& path, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress = {}, QString* error = nullptr,
                               int decodeThreads = -1, const std::vector<PdfAttachment>& attachments = {},
                               const PreviousSurvey* previous = nullptr);
// The same to a target already examined; a FIFO waits for its reader.
PdfReportResult WriteReportPdf(const OutputTarget& target, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress = {}, QString* error = nullptr,
                               int decodeThreads = -1, const std::vector<PdfAttachment>& attachments = {},
                               const PreviousSurvey* previous = nullptr);

// The files a report of the project reads: its logo, snapshots and photographs, and the previous
// survey it compares with.
QStringList ReportInputs(const ReportProject& project, const PreviousSurvey* previous = nullptr);

} // namespace orvalen
