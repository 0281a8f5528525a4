// The "Generate Report" button: asks for a PDF file name, fills in the cursor choices not made yet,
// and writes the report of the whole project; the PDF then opens in the desktop's viewer.
#include "pages/details/DetailsDlg.h"

#include "TextIds.h"
#include "pages/common/WaitCursor.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"
#include "ui/AppServices.h"
#include "ui/DialogSeams.h"
#include "ui/MessageSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

#include <memory>

namespace orvalen {
namespace {

// A report of more inspections than this takes long enough to want a progress dialog with Cancel.
constexpr int kProgressDialogAbove = 5;

} // namespace

void DetailsDlg::GenerateReport()
{
    const int count = ProjectSource ? Rows().GetInspectionCount() : 0;
    if (count == 0) {
        ShowMessageId(ids::NoReportsSelected, IconWarning, ButtonsOk);
        return;
    }

    FileDialogRequest request;
    request.Save = true;
    request.Title = LoadLocalString(ids::SaveReportTitle);
    request.Directory = ProjectFolder(); // the report goes with its project
    request.FileName = LoadLocalString(ids::DefaultReportName);
    request.Filters = {FileFilter(ids::PdfFiles, QStringLiteral("*.pdf")), FileFilter(ids::AllFiles, QStringLiteral("*"))};
    request.DefaultSuffix = QStringLiteral("pdf");
    request.ConfirmOverwrite = true;
    const std::optional<FileDialogResult> chosen = GetFileName(window(), request);
    if (!chosen)
        return;
    const QString path = chosen->Path;

    // A report with a progress dialog keeps an arrow beside the hourglass, so Cancel reads as usable.
    const bool showProgress = count > kProgressDialogAbove;
    WaitCursor cursor(showProgress ? Qt::BusyCursor : Qt::WaitCursor);
    ReportProject project = ProjectSource();
    DefaultCursorChoices(project);
    // Into the page's own records too, so a later save keeps the choices the report printed.
    for (std::size_t i = 0; i < project.Records.size(); ++i) {
        if (InspectionRecord* record = Records().GetInspectionRecord(static_cast<int>(i))) {
            record->FirstCursor = project.Records[i].FirstCursor;
            record->SecondCursor = project.Records[i].SecondCursor;
        }
    }

    std::unique_ptr<QProgressDialog> progress;
    ReportProgress onPage;
    if (showProgress) {
        progress = std::make_unique<QProgressDialog>(LoadLocalString(ids::WritingReport), LoadLocalString(ids::Cancel), 0, 1,
                                                     window());
        progress->setObjectName(QStringLiteral("reportProgress"));
        progress->setWindowTitle(ProductName());
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        QProgressDialog* dialog = progress.get();
        onPage = [dialog](int done, int total) {
            dialog->setMaximum(total);
            dialog->setValue(done); // a window-modal dialog also handles its events here
            QCoreApplication::processEvents();
            return !dialog->wasCanceled();
        };
    }

    QString error;
    const PdfReportResult result = WriteReportPdf(
        path, project, TemperatureUnit(), [](int id) { return LoadLocalString(id); }, onPage, &error);
    progress.reset();
    cursor.Restore();

    if (result == PdfReportResult::Failed)
        ShowMessage(WithReason(LoadLocalString(ids::ErrorSavingPdf), error), IconWarning, ButtonsOk);
    else if (result == PdfReportResult::Written && !OpenInDesktopViewer(path))
        // Without a viewer the report would seem to have gone nowhere: say where it is.
        ShowMessage(FormatText(LoadLocalString(ids::ReportSavedNoViewer), {QDir::toNativeSeparators(path)}),
                    IconInformation, ButtonsOk);
}

} // namespace orvalen
