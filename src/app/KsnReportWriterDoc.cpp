#include "app/KsnReportWriterDoc.h"

#include "TextIds.h"
#include "app/KsnReportWriterApp.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "document/FileReasons.h"
#include "document/KrpCodec.h"
#include "document/SurveyLink.h"
#include "pages/common/WaitCursor.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/SurveyDetailsDlg.h"
#include "pages/title/TitleDlg.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "platform/OutputFile.h"
#include "report/PdfReport.h"
#include "ui/DialogSeams.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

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
    case cmd::FilePreviousSurvey: ChoosePreviousSurvey(); break;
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
    // The project's settings first: the first inspection shows on the project's scale.
    Extras = read.Project.Extras;
    // The previous survey is read once the project's own file is known (ReadPreviousSurvey).
    PreviousRead = PreviousSurvey();
    GetPageAs<DetailsDlg>(2)->ShowFirstInspection();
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
    Extras = ProjectExtras{};
    PreviousRead = PreviousSurvey();
    details->SetPreviousSurvey(&PreviousRead);
    details->ClearDetailsPage();
    Forget();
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
    return ReadProjectFile(path, nullptr);
}

bool CKsnReportWriterDoc::ReadProjectAtStart(const QString& path)
{
    FileReadInfo openFailure;
    openFailure.Status = FileReadStatus::Ok;
    if (ReadProjectFile(path, &openFailure))
        return true;
    if (!openFailure.Ok())
        ShowMessage(FormatText(LoadLocalString(ids::CannotOpenProject),
                               {QDir::toNativeSeparators(path), LocalReadReason(openFailure, LoadLocalString)}),
                    IconError, ButtonsOk);
    // Nothing of that file is open: the title must not name it.
    Forget();
    if (App)
        App->SetDocumentName(LoadLocalString(ids::Untitled));
    return false;
}

bool CKsnReportWriterDoc::ReadProjectFile(const QString& path, FileReadInfo* openFailure)
{
    WaitCursor wait;
    // Another window (here or on another computer) has it open: saving in both would lose work.
    if (const std::optional<LockHolder> holder = Lock.HeldByOther(path)) {
        const QString text = FormatText(LoadLocalString(ids::ProjectInUse),
                                        {QDir::toNativeSeparators(path), holder->User, holder->Host,
                                         QString::number(holder->Pid),
                                         holder->Since.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
        if (ShowMessageWithButtons(text, IconWarning, ButtonsOkCancel,
                                   {LoadLocalString(ids::OpenAnyway), LoadLocalString(ids::Cancel)})
            != ResultOk)
            return false;
    }
    QByteArray bytes;
    const FileReadInfo read = ReadKrpFileBytes(path, bytes);
    if (read.Status == FileReadStatus::OpenFailed) {
        if (openFailure)
            *openFailure = read;
        else if (read.SystemError != ENOENT) // a missing file typed into the dialog changes nothing
            ShowMessage(FormatText(LoadLocalString(ids::CannotOpenProject),
                                   {QDir::toNativeSeparators(path), LocalReadReason(read, LoadLocalString)}),
                        IconError, ButtonsOk);
        return false;
    }
    if (!read.Ok()) {
        // A folder, a device or a file far too long for a project cannot be one.
        ShowMessage(LoadLocalString(ids::ErrorReadingKrp) + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                        + QStringLiteral(": ") + LocalReadReason(read, LoadLocalString),
                    IconError, ButtonsOk);
        return false;
    }
    const FileStamp stamp = FileStamp::Of(path);
    if (!TransferProjectIn(bytes)) {
        // The pages may now hold part of this file: a save asks for a name instead of writing
        // over the unreadable file or the project read before.
        Forget();
        return false;
    }
    if (ExtrasLost) {
        // Without its extension block the file is only partly shown: Save asks for a name.
        Forget();
    } else {
        Adopt(path);
        Stamp = stamp; // as it was read, so a change made since is still noticed
    }
    ReadPreviousSurvey(path);
    if (App)
        App->SetDocumentName(QFileInfo(path).fileName());
    return true;
}

void CKsnReportWriterDoc::Adopt(const QString& path)
{
    Path = QFileInfo(path).absoluteFilePath();
    Stamp = FileStamp::Of(Path);
    Lock.Take(Path);
}

void CKsnReportWriterDoc::Forget()
{
    Path.clear();
    Stamp = FileStamp();
    Lock.Release();
}

bool CKsnReportWriterDoc::WriteProjectFile(const QString& path)
{
    WaitCursor wait;
    std::optional<ReportProject> project = TransferProjectOut();
    if (!project)
        return false;
    // The link to the previous survey is relative to the project's folder: saved elsewhere, it
    // still names the same file.
    project->Extras.PreviousSurvey = MoveSurveyLink(Extras.PreviousSurvey, Path, path);
    // Never over a file the project reads, never a folder or device turned into a file.
    const OutputTarget target = ExamineOutput(path, ReportInputs(*project));
    // The file is replaced only once the new one is complete: a failed save keeps the old file.
    QString reason;
    if (target.Refused())
        reason = LocalOutputReason(target, LoadLocalString);
    if (target.Refused() || !WriteOutput(target, WriteKrpProject(*project), &reason, false)) {
        const QString failed =
            FormatText(QStringLiteral("%s\n%s"), {LoadLocalString(ids::FailedToOpen), QDir::toNativeSeparators(path)});
        ShowMessage(WithReason(failed, reason), IconError, ButtonsOk);
        return false;
    }
    Extras.PreviousSurvey = project->Extras.PreviousSurvey;
    return true;
}

bool CKsnReportWriterDoc::SaveProject()
{
    const QString name = App ? App->GetDocumentName() : QString();
    if (name.isEmpty() || name == LoadLocalString(ids::Untitled) || Path.isEmpty())
        return SaveProjectAs();
    // Written by someone else since it was read or saved here: replacing it would lose their work.
    const FileStamp now = FileStamp::Of(Path);
    if (now.Exists && now != Stamp) {
        const int answer = ShowMessageWithButtons(
            FormatText(LoadLocalString(ids::ProjectChangedOnDisk), {QDir::toNativeSeparators(Path)}), IconWarning,
            ButtonsYesNoCancel,
            {LoadLocalString(ids::Overwrite), LoadLocalString(ids::SaveAs), LoadLocalString(ids::Cancel)});
        if (answer == ResultNo)
            return SaveProjectAs();
        if (answer != ResultYes)
            return false;
    }
    if (!WriteProjectFile(Path))
        return false;
    Adopt(Path);
    return true;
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
    Adopt(chosen->Path);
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

void CKsnReportWriterDoc::ReadPreviousSurvey(const QString& projectPath)
{
    {
        WaitCursor wait;
        PreviousRead = PreviousSurvey::Load(Extras.PreviousSurvey, projectPath, LoadLocalString);
    }
    if (auto* details = GetPageAs<DetailsDlg>(2))
        details->SetPreviousSurvey(&PreviousRead);
}

void CKsnReportWriterDoc::ChoosePreviousSurvey()
{
    if (!Extras.PreviousSurvey.isEmpty()) {
        const QString shown =
            QDir::toNativeSeparators(PreviousRead.Path().isEmpty() ? Extras.PreviousSurvey : PreviousRead.Path());
        QString text = FormatText(LoadLocalString(ids::PreviousSurveyLinked), {shown});
        if (PreviousRead.Status() == PreviousSurvey::State::Unreadable)
            text += QStringLiteral("\n\n") + PreviousRead.ProblemText(LoadLocalString);
        const int answer = ShowMessageWithButtons(
            text, IconQuestion, ButtonsYesNoCancel,
            {LoadLocalString(ids::ChooseAnotherSurvey), LoadLocalString(ids::RemoveSurveyLink), LoadLocalString(ids::Cancel)});
        if (answer == ResultNo) {
            Extras.PreviousSurvey.clear();
            ReadPreviousSurvey(Path);
            return;
        }
        if (answer != ResultYes)
            return;
    }
    FileDialogRequest request = ProjectDialog(false, QString(), ProjectFolder());
    request.Title = LoadLocalString(ids::PreviousSurveyCaption);
    const std::optional<FileDialogResult> chosen = GetFileName(App ? App->MainFrame() : nullptr, request);
    if (!chosen)
        return;
    if (IsSameFile(chosen->Path, Path)) {
        ShowMessage(LoadLocalString(ids::SelfLinkRefused), IconWarning, ButtonsOk);
        return;
    }
    Extras.PreviousSurvey = MakeSurveyLink(chosen->Path, Path);
    ReadPreviousSurvey(Path);
    // The link stays: the file may be on a drive that is not there now.
    if (PreviousRead.Status() == PreviousSurvey::State::Unreadable)
        ShowMessage(PreviousRead.ProblemText(LoadLocalString), IconWarning, ButtonsOk);
}

void CKsnReportWriterDoc::EditSurveyDetails()
{
    SurveyDetailsDlg dialog(Extras, ReadTempUnit(), App ? App->MainFrame() : nullptr);
    if (dialog.exec() == QDialog::Accepted)
        Extras = dialog.Result();
}

} // namespace orvalen
