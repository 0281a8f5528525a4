#include "report/PdfReport.h"

#include "OrvalenVersion.h"
#include "platform/AtomicFile.h"
#include "platform/GdiCanvas.h"
#include "report/PdfInfo.h"
#include "report/ReportDocument.h"

#include <QBuffer>
#include <QDateTime>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace orvalen {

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

PdfReportResult WriteReportPdf(const QString& path, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress, QString* error)
{
    bool cancelled = false;
    const bool written = WriteFileAtomically(
        path,
        [&](QIODevice& device) {
            // The whole file is made in memory first: its information is appended once the writer
            // has finished it.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const QDateTime created = QDateTime::currentDateTime();
            {
                QPdfWriter writer(&buffer);
                writer.setResolution(300);
                writer.setPageSize(QPageSize(QPageSize::A4));
                // Before the painter begins, or the first page keeps the default margins.
                writer.setPageMargins(QMarginsF(0, 0, 0, 0));
                writer.setTitle(texts(ids::ReportTitle));
                writer.setCreator(QStringLiteral("Orvalen Report Writer " ORVALEN_VERSION));

                QPainter painter;
                if (!painter.begin(&writer))
                    return false;
                InspectionReport report(project, temperatureUnit, texts);
                report.ComputePageCounts();
                bool completed = false;
                {
                    GdiCanvas dc(painter, ReportInitialFont());
                    completed = DrawReport(report, dc, [&writer](int) { writer.newPage(); }, progress);
                }
                painter.end();
                cancelled = !completed;
                if (!completed)
                    return false;
            }
            PdfInfo info;
            info.Title = texts(ids::ReportTitle);
            info.Author = project.Title.Author;
            info.Subject = project.Title.Company;
            info.Creator = QStringLiteral("Orvalen Report Writer " ORVALEN_VERSION);
            info.Created = created;
            const QByteArray pdf = AddPdfInfo(buffer.data(), info);
            return device.write(pdf) == pdf.size();
        },
        error);
    if (written)
        return PdfReportResult::Written;
    return cancelled ? PdfReportResult::Cancelled : PdfReportResult::Failed;
}

} // namespace orvalen
