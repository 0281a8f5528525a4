#pragma once
// The report as a Word document (.docx) that clients can edit: the same sections in the same order
// as the PDF (title page with logo, contents, one section per inspection, summary), written from
// the same content, as headings, tables and pictures on A4 pages, in the report's language and
// unit. Written atomically, as the PDF is.
#include "document/ReportProject.h"
#include "report/PdfReport.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace orvalen {

class ReportContent;

// The document's bytes. progress is called as the PDF's would be (its page count, the pages each
// section stands for); false from it stops the document and returns an empty one. threads worker
// threads read, draw and encode the inspections' pictures a few sections ahead (0: none).
QByteArray MakeReportDocx(const ReportContent& content, const ReportProgress& progress = {}, int threads = 0);
// The same written onto a seekable device as it is made, each picture as soon as it is ready, so
// memory holds a few sections, not the document; false when stopped or the device failed.
bool WriteReportDocx(QIODevice& device, const ReportContent& content, const ReportProgress& progress = {}, int threads = 0);

// Writes the report of a project to path; the cursor choices are used as they are (run
// DefaultCursorChoices first). error receives the system's reason on failure. decodeThreads and
// previous as for WriteReportPdf.
PdfReportResult WriteReportDocx(const QString& path, const ReportProject& project, int temperatureUnit,
                                const TextLookup& texts, const ReportProgress& progress = {},
                                QString* error = nullptr, int decodeThreads = -1,
                                const PreviousSurvey* previous = nullptr);

// The language tag of a report language by its text 260 ("GERMAN" -> "de-DE"); English otherwise.
QString ReportLanguageTag(const QString& languageName);

} // namespace orvalen
