// "Generate Report" (the details page's button): asks for a file name and type (PDF, PDF with the
// survey's files attached, Word document), fills in the cursor choices not made yet, and writes the
// report of the whole project; the file then opens in the desktop's viewer.
#include "app/KsnReportWriterDoc.h"

#include "app/KsnReportWriterApp.h"
#include "app/MainFrame.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"

#include "TextIds.h"
#include "pages/common/WaitCursor.h"
#include "platform/AtomicFile.h"
#include "document/KrpCodec.h"
#include "platform/FormatText.h"
#include "platform/SettingsStore.h"
#include "report/DocxReport.h"
#include "report/InspectionReport.h"
#include "report/PdfFinish.h"
#include "report/PdfReport.h"
#include "ui/AppServices.h"
#include "ui/DialogSeams.h"
#include "ui/MessageSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace orvalen {
namespace {

// A report of more inspections than this takes long enough to want a progress dialog with Cancel.
constexpr int kProgressDialogAbove = 5;

// The save dialog's file types, in order.
enum ReportFileType { PdfFile, PdfWithSources, WordFile, AnyFile };

// Whether PDF reports carry the survey's files: the type last chosen, off until then.
const QString kAttachSetting = QStringLiteral("AttachSourceFiles");

bool AttachSetting()
{
    const SettingsStore* settings = AppSettings();
    return settings && settings->ReadDword(QString(), kAttachSetting).value_or(0) != 0;
}

} // namespace

void CKsnReportWriterDoc::GenerateReport()
{
    auto* select = GetPageAs<ImageSelectDlg>(1);
    auto* details = GetPageAs<DetailsDlg>(2);
    const int count = select && details ? select->GetInspectionCount() : 0;
    if (count == 0) {
        ShowMessageId(ids::NoReportsSelected, IconWarning, ButtonsOk);
        return;
    }

    FileDialogRequest request;
    request.Save = true;
    request.Title = LoadLocalString(ids::SaveReportTitle);
    request.Directory = ProjectFolder(); // the report goes with its project
    request.FileName = LoadLocalString(ids::DefaultReportName);
    request.Filters = {FileFilter(ids::PdfFiles, QStringLiteral("*.pdf")),
                       FileFilter(ids::PdfFilesWithSources, QStringLiteral("*.pdf")),
                       FileFilter(ids::WordDocuments, QStringLiteral("*.docx")), FileFilter(ids::AllFiles, QStringLiteral("*"))};
    request.FilterSuffixes = {QStringLiteral("pdf"), QStringLiteral("pdf"), QStringLiteral("docx")};
    request.DefaultSuffix = QStringLiteral("pdf");
    const bool attachBefore = AttachSetting();
    request.FilterIndex = attachBefore ? PdfWithSources : PdfFile;
    request.ConfirmOverwrite = true;
    const std::optional<FileDialogResult> chosen = GetFileName(App ? App->MainFrame() : nullptr, request);
    if (!chosen)
        return;
    const QString path = chosen->Path;
    // Any file type: by the name's suffix, a PDF as last chosen.
    const int type = chosen->FilterIndex;
    const bool docx = type == WordFile
        || (type == AnyFile && QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0);
    const bool attach = !docx && (type == PdfWithSources || (type == AnyFile && attachBefore));
    if ((type == PdfFile || type == PdfWithSources) && attach != attachBefore) {
        if (SettingsStore* settings = AppSettings())
            settings->WriteDword(QString(), kAttachSetting, attach ? 1 : 0); // only a preference: no message
    }

    // A report with a progress dialog keeps an arrow beside the hourglass, so Cancel reads as usable.
    const bool showProgress = count > kProgressDialogAbove;
    WaitCursor cursor(showProgress ? Qt::BusyCursor : Qt::WaitCursor);
    // Into the live records, so a later save keeps the choices the report printed.
    details->StoreCurrentInspection();
    InspectionRows& rows = select->Rows();
    DefaultCursorChoices(
        count, [&rows](int i) -> const SelectionRecord* { return rows.GetSelectionRecord(i); },
        [&rows](int i) { return rows.Records().GetInspectionRecord(i); });
    const ReportProject project = GatherProject();

    std::unique_ptr<QProgressDialog> progress;
    ReportProgress onPage;
    if (showProgress) {
        progress = std::make_unique<QProgressDialog>(LoadLocalString(ids::WritingReport), LoadLocalString(ids::Cancel), 0, 1,
                                                     App ? App->MainFrame() : nullptr);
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

    // The project as reported, named after the report, and the snapshots it names.
    std::vector<PdfAttachment> attachments;
    QStringList unreadable;
    if (attach)
        attachments = ReportAttachments(project, QFileInfo(path).completeBaseName() + QStringLiteral(".KRP"),
                                        WriteKrpProject(project), &unreadable);

    QString error;
    const TextLookup texts = [](int id) { return LoadLocalString(id); };
    const PdfReportResult result =
        docx ? WriteReportDocx(path, project, details->TemperatureUnit(), texts, onPage, &error, -1, &PreviousRead)
             : WriteReportPdf(path, project, details->TemperatureUnit(), texts, onPage, &error, -1, attachments,
                              &PreviousRead);
    progress.reset();
    cursor.Restore();

    if (result == PdfReportResult::Failed) {
        ShowMessage(WithReason(LoadLocalString(docx ? ids::ErrorSavingDocument : ids::ErrorSavingPdf), error), IconWarning,
                    ButtonsOk);
    } else if (result == PdfReportResult::Written) {
        if (!unreadable.isEmpty())
            ShowMessage(FormatText(LoadLocalString(ids::SnapshotNotAttached), {unreadable.join(QLatin1Char('\n'))}),
                        IconWarning, ButtonsOk);
        if (!OpenInDesktopViewer(path))
            // Without a viewer the report would seem to have gone nowhere: say where it is.
            ShowMessage(FormatText(LoadLocalString(ids::ReportSavedNoViewer), {QDir::toNativeSeparators(path)}),
                        IconInformation, ButtonsOk);
    }
}

} // namespace orvalen
