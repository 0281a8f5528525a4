#include "app/KsnReportWriterDoc.h"

#include "TextIds.h"
#include "app/KsnReportWriterApp.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "document/KrpCodec.h"
#include "pages/common/WaitCursor.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "ui/DialogSeams.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvalen {
namespace {

FileDialogRequest ProjectDialog(bool save, const QString& fileName, const QString& folder)
{
    FileDialogRequest request;
    request.Save = save;
    request.Title = LoadLocalString(save ? ids::SaveAs : ids::Open);
    request.FileName = fileName;
    request.Directory = folder;
    // The file system tells case apart: match both spellings of the extension.
    request.Filters = {FileFilter(ids::ProjectFileFilter, QStringLiteral("*.KRP *.krp")),
                       FileFilter(ids::AllFiles, QStringLiteral("*"))};
    request.DefaultSuffix = QStringLiteral("KRP");
    return request;
}

QString TwoLines(int first, int second)
{
    return FormatText(QStringLiteral("%s\n%s"), {LoadLocalString(first), LoadLocalString(second)});
}

} // namespace

CKsnReportWriterDoc::CKsnReportWriterDoc(CKsnReportWriterApp* app, QObject* parent)
    : QObject(parent)
    , App(app)
{
}

void CKsnReportWriterDoc::OnCommand(int id)
{
    switch (id) {
    case cmd::FileOpen: OpenProject(); break;
    case cmd::FileSave: SaveProject(); break;
    case cmd::FileSaveAs: SaveProjectAs(); break;
    case cmd::FileNew: NewProject(); break;
    case cmd::FileExit: ExitPrompt(); break;
    case cmd::ToolsLanguage: OnLanguage(); break;
    default: break;
    }
}

bool CKsnReportWriterDoc::CommonStart()
{
    auto* title = GetPageAs<TitleDlg>(0);
    auto* select = GetPageAs<ImageSelectDlg>(1);
    auto* details = GetPageAs<DetailsDlg>(2);
    if (!title || !select || !details)
        return false;
    if (details->Records().GetInspectionRecordCount() != select->GetInspectionCount()) {
        ShowMessage(TwoLines(ids::InternalError, ids::SelectionCountMismatch), IconError, ButtonsOk);
        return false;
    }
    title->UpdateData(true);
    select->UpdateData(true);
    details->UpdateData(true);
    details->StoreCurrentInspection();
    return true;
}

std::optional<ReportProject> CKsnReportWriterDoc::TransferProjectOut()
{
    if (!CommonStart())
        return std::nullopt;
    return GatherProject();
}

ReportProject CKsnReportWriterDoc::GatherProject()
{
    ReportProject project;
    auto* title = GetPageAs<TitleDlg>(0);
    auto* select = GetPageAs<ImageSelectDlg>(1);
    auto* details = GetPageAs<DetailsDlg>(2);
    if (!title || !select || !details)
        return project;
    // What is on screen counts: the title page's edits and the shown inspection's.
    title->UpdateData(true);
    details->StoreCurrentInspection();
    project.Title = title->GetTitleData();
    for (int row = 0; row < select->GetInspectionCount(); ++row) {
        const SelectionRecord* selection = select->GetSelectionRecord(row);
        project.Selections.push_back(selection ? *selection : SelectionRecord{});
    }
    project.Records = details->Records().Values();
    project.Extras = Extras;
    return project;
}

bool CKsnReportWriterDoc::TransferProjectIn(const QByteArray& bytes)
{
    if (!CommonStart())
        return false;
    const KrpReadResult read = ReadKrpProject(bytes);
    ExtrasLost = false;

    // The title fields read completely go to the title page at once, in file order, even when
    // the file fails later.
    GetPageAs<TitleDlg>(0)->SetTitleData(read.Project.Title, read.TitleFieldsRead);

    if (!read.Ok()) {
        QStringList lines;
        for (int id : read.ErrorStringIds())
            lines << LoadLocalString(id);
        ShowMessage(lines.join(QLatin1Char('\n')), IconError, ButtonsOk);
        return false;
    }
    if (!GetPageAs<ImageSelectDlg>(1)->LoadInspections(read.Project.Selections, read.Project.Records)) {
        ResetProject();
        return false;
    }
    GetPageAs<DetailsDlg>(2)->ShowFirstInspection();
    Extras = read.Project.Extras;
    if (read.ExtrasDamaged()) {
        ExtrasLost = true;
        ShowMessage(LoadLocalString(ids::ExtrasUnreadable), IconWarning, ButtonsOk);
    }
    return true;
}

QString CKsnReportWriterDoc::ProjectFolder() const
{
    // The next project most likely lies beside this one.
    return Path.isEmpty() ? QString() : QFileInfo(Path).absolutePath();
}

void CKsnReportWriterDoc::OnOpenDocument(const QString& path)
{
    // Only the name: the path becomes the save target once the file has been read.
    if (App)
        App->SetDocumentName(path);
}

void CKsnReportWriterDoc::NewProject()
{
    // A new project drops the one on screen: the user says first whether to save it.
    if (!AskToSaveChanges())
        return;
    ResetProject();
}

void CKsnReportWriterDoc::ResetProject()
{
    auto* title = GetPageAs<TitleDlg>(0);
    auto* select = GetPageAs<ImageSelectDlg>(1);
    auto* details = GetPageAs<DetailsDlg>(2);
    if (!title || !select || !details)
        return;
    title->ResetTitlePage();
    select->ClearAll();
    details->ClearDetailsPage();
    Extras = ProjectExtras{};
    Path.clear();
    if (App)
        App->SetDocumentName(LoadLocalString(ids::Untitled));
}

void CKsnReportWriterDoc::OpenProject()
{
    const std::optional<FileDialogResult> chosen =
        GetFileName(App ? App->MainFrame() : nullptr, ProjectDialog(false, LoadLocalString(ids::Untitled), ProjectFolder()));
    if (chosen)
        ReadProject(chosen->Path);
}

bool CKsnReportWriterDoc::ReadProject(const QString& path)
{
    WaitCursor wait;
    QByteArray bytes;
    const FileReadInfo read = ReadKrpFileBytes(path, bytes);
    if (read.Status == FileReadStatus::OpenFailed)
        return false;
    if (!read.Ok()) {
        // A folder, a device or a file far too long for a project cannot be one.
        ShowMessage(LoadLocalString(ids::ErrorReadingKrp), IconError, ButtonsOk);
        return false;
    }
    if (!TransferProjectIn(bytes)) {
        // The pages may now hold part of this file: a save asks for a name instead of writing
        // over the unreadable file or the project read before.
        Path.clear();
        return false;
    }
    // Without its extension block the file is only partly shown: Save asks for a name.
    Path = ExtrasLost ? QString() : QFileInfo(path).absoluteFilePath();
    if (App)
        App->SetDocumentName(QFileInfo(path).fileName());
    return true;
}

bool CKsnReportWriterDoc::WriteProjectFile(const QString& path)
{
    WaitCursor wait;
    const std::optional<ReportProject> project = TransferProjectOut();
    if (!project)
        return false;
    // The file is replaced only once the new one is complete: a failed save keeps the old file.
    QString reason;
    if (!WriteFileAtomically(path, WriteKrpProject(*project), &reason)) {
        const QString failed =
            FormatText(QStringLiteral("%s\n%s"), {LoadLocalString(ids::FailedToOpen), QDir::toNativeSeparators(path)});
        ShowMessage(WithReason(failed, reason), IconError, ButtonsOk);
        return false;
    }
    return true;
}

bool CKsnReportWriterDoc::SaveProject()
{
    const QString name = App ? App->GetDocumentName() : QString();
    if (name.isEmpty() || name == LoadLocalString(ids::Untitled) || Path.isEmpty())
        return SaveProjectAs();
    return WriteProjectFile(Path);
}

bool CKsnReportWriterDoc::SaveProjectAs()
{
    QString offered = App ? App->GetDocumentName() : QString();
    if (offered.isEmpty())
        offered = LoadLocalString(ids::Untitled);
    const std::optional<FileDialogResult> chosen =
        GetFileName(App ? App->MainFrame() : nullptr, ProjectDialog(true, offered, ProjectFolder()));
    if (!chosen)
        return false;
    if (!WriteProjectFile(chosen->Path))
        return false;
    Path = QFileInfo(chosen->Path).absoluteFilePath();
    if (App)
        App->SetDocumentName(QFileInfo(chosen->Path).fileName());
    return true;
}

bool CKsnReportWriterDoc::AskToSaveChanges()
{
    const QString name = App ? App->GetDocumentName() : QString();
    const int answer = ShowMessage(FormatText(LoadLocalString(ids::SaveChangesPrompt), {name}), IconQuestion, ButtonsYesNoCancel);
    if (answer == ResultYes)
        return SaveProject(); // a cancelled or failed save keeps the work, as Cancel does
    return answer == ResultNo;
}

void CKsnReportWriterDoc::ExitPrompt()
{
    if (AskToSaveChanges() && App)
        App->PostQuit();
}

void CKsnReportWriterDoc::OnLanguage()
{
    cLanguageDlg dialog(App ? App->MainFrame() : nullptr);
    dialog.exec();
}

} // namespace orvalen
