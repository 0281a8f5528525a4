#include "app/KsnReportWriterDoc.h"

#include "app/KsnReportWriterApp.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "app/MessageSeam.h"
#include "platform/FormatText.h"

namespace orvalen {

CKsnReportWriterDoc::CKsnReportWriterDoc(CKsnReportWriterApp* app, QObject* parent)
    : QObject(parent)
    , App(app)
{
}

void CKsnReportWriterDoc::OnCommand(int id)
{
    switch (id) {
    case 2000: OpenProject(); break;
    case 2001: SaveProject(); break;
    case 2002: SaveProjectAs(); break;
    case 2003: NewProject(); break;
    case 57665: ExitPrompt(); break;
    case 32771: OnLanguage(); break;
    default: break;
    }
}

void CKsnReportWriterDoc::ExitPrompt()
{
    const QString name = App ? App->GetDocumentName() : QString();
    const int answer = ShowMessage(FormatText(LoadLocalString(277), {name}), IconQuestion, ButtonsYesNoCancel);
    if (answer == ResultYes) {
        // Quit only when the work is safely saved; otherwise stay, as Cancel does.
        if (!SaveProject())
            return;
    } else if (answer != ResultNo) {
        return;
    }
    if (App)
        App->PostQuit();
}

void CKsnReportWriterDoc::OnLanguage()
{
    cLanguageDlg dialog(App ? App->MainFrame() : nullptr);
    dialog.exec();
}

bool CKsnReportWriterDoc::ReadProject(const QString& path)
{
    (void)path;
    return false;
}

bool CKsnReportWriterDoc::SaveProject() { return false; }
bool CKsnReportWriterDoc::SaveProjectAs() { return false; }
void CKsnReportWriterDoc::NewProject() {}
void CKsnReportWriterDoc::OpenProject() {}

} // namespace orvalen
