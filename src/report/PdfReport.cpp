#include "report/PdfReport.h"

#include "OrvalenVersion.h"
#include "document/FileReasons.h"
#include "platform/GdiCanvas.h"
#include "report/PdfInfo.h"
#include "report/InspectionReport.h"

#include <QDateTime>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace orvalen {
namespace {

// Passes the PDF writer's output through to the file, counting it, and from a chosen moment on
// keeps a copy of what passes.
class TailKeepingDevice : public QIODevice {
public:
    explicit TailKeepingDevice(QIODevice& target)
        : Target(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    void KeepFromHere()
    {
        Keeping = true;
        KeptAt = Passed;
    }
    const QByteArray& Kept() const { return Tail; }
    qint64 KeptFrom() const { return KeptAt; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 written = Target.write(data, length);
        if (written > 0) {
            Passed += written;
            if (Keeping)
                Tail.append(data, written);
        }
        if (written < 0)
            setErrorString(Target.errorString());
        return written;
    }

private:
    QIODevice& Target;
    qint64 Passed = 0;
    qint64 KeptAt = 0;
    bool Keeping = false;
    QByteArray Tail;
};

} // namespace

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
                              int decodeThreads, bool waitForReader)
{
    if (target.Refused()) {
        if (error)
            *error = LocalOutputReason(target, texts);
        return PdfReportResult::Failed;
    }
    bool cancelled = false;
    const bool written = WriteOutput(
        target,
        [&](QIODevice& device) {
            // The writer writes straight to the file, so memory stays flat however many pages there
            // are; only what it writes once drawing is done (fonts, page tree, trailer) is kept, to
            // make the update appended after it.
            TailKeepingDevice out(device);
            const QDateTime created = QDateTime::currentDateTime();
            {
                QPdfWriter writer(&out);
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
                report.DecodeAhead(decodeThreads < 0 ? DecodeAheadThreads() : decodeThreads);
                bool completed = false;
                {
                    GdiCanvas dc(painter, ReportInitialFont());
                    completed = DrawReport(report, dc, [&writer](int) { writer.newPage(); }, progress);
                }
                out.KeepFromHere();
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
            const QByteArray update = PdfUpdate(out.Kept(), out.KeptFrom(), info);
            return device.write(update) == update.size();
        },
        error, waitForReader);
    if (written)
        return PdfReportResult::Written;
    return cancelled ? PdfReportResult::Cancelled : PdfReportResult::Failed;
}

} // namespace

QStringList ReportInputs(const ReportProject& project)
{
    QStringList inputs{project.Title.LogoPath};
    for (const SelectionRecord& selection : project.Selections)
        inputs << selection.SnapshotPath << selection.PhotoPath;
    inputs.removeAll(QString());
    return inputs;
}

PdfReportResult WriteReportPdf(const QString& path, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress, QString* error,
                               int decodeThreads)
{
    return WriteReportTo(ExamineOutput(path, ReportInputs(project)), project, temperatureUnit, texts, progress, error,
                          decodeThreads, false);
}

PdfReportResult WriteReportPdf(const OutputTarget& target, const ReportProject& project, int temperatureUnit,
                               const TextLookup& texts, const ReportProgress& progress, QString* error,
                               int decodeThreads)
{
    return WriteReportTo(target, project, temperatureUnit, texts, progress, error, decodeThreads, true);
}

} // namespace orvalen
