#include "app/MainFrame.h"

#include "TextIds.h"
#include "app/KsnReportWriterApp.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "pages/details/DetailsDlg.h"
#include "pages/title/TitleDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace orvalen {
namespace {

const char* ActionName(int id)
{
    switch (id) {
    case cmd::FileOpen: return "actionOpen";
    case cmd::FileSave: return "actionSave";
    case cmd::FileSaveAs: return "actionSaveAs";
    case cmd::FilePreviousSurvey: return "actionPreviousSurvey";
    case cmd::FileNew: return "actionNew";
    case cmd::FileExit: return "actionExit";
    case cmd::ToolsLanguage: return "actionLanguage";
    case cmd::HelpAbout: return "actionAbout";
    default: return "action";
    }
}

QKeySequence Shortcut(int id)
{
    switch (id) {
    case cmd::FileNew: return QKeySequence(Qt::CTRL | Qt::Key_N);
    case cmd::FileOpen: return QKeySequence(Qt::CTRL | Qt::Key_O);
    case cmd::FileSave: return QKeySequence(Qt::CTRL | Qt::Key_S);
    default: return {};
    }
}

} // namespace

CMainFrame::CMainFrame(CKsnReportWriterApp* app, QWidget* parent)
    : QMainWindow(parent)
    , App(app)
{
    setObjectName("mainFrame");
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildMenu();
    MainView = new CKsnReportWriterView(this);
    setCentralWidget(MainView);
    Doc = new CKsnReportWriterDoc(App, this);
    if (auto* details = qobject_cast<DetailsDlg*>(MainView->GetPage(2))) {
        connect(details, &DetailsDlg::generateReportRequested, Doc, &CKsnReportWriterDoc::GenerateReport);
        details->SetProjectExtras(&Doc->ProjectSettings());
    }
    if (auto* title = qobject_cast<TitleDlg*>(MainView->GetPage(0)))
        connect(title, &TitleDlg::surveyDetailsRequested, Doc, &CKsnReportWriterDoc::EditSurveyDetails);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenu()
{
    // The menu comes from the language library when one is in use.
    if (App && App->LanguageInUse())
        App->UseLanguageResources();
    const std::vector<MenuEntry> menu =
        App ? App->CurrentResources().LoadMenu(400) : ResourceModule::Own().LoadMenu(400);
    if (App && App->LanguageInUse())
        App->UseOwnResources();

    for (const MenuEntry& popup : menu) {
        if (popup.Type != MenuEntry::Kind::Popup)
            continue;
        QMenu* submenu = menuBar()->addMenu(popup.Text);
        for (const MenuEntry& entry : popup.Children) {
            if (entry.Type == MenuEntry::Kind::Separator) {
                submenu->addSeparator();
                continue;
            }
            QAction* action = submenu->addAction(entry.Text);
            action->setObjectName(ActionName(entry.Command));
            action->setShortcut(Shortcut(entry.Command));
            const int id = entry.Command;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            Commands[id] = action;
        }
    }
}

QAction* CMainFrame::Command(int id) const
{
    const auto it = Commands.find(id);
    return it == Commands.end() ? nullptr : it->second;
}

void CMainFrame::OnCommand(int id)
{
    if (id == cmd::HelpAbout) {
        if (App)
            App->OnAppAbout();
        return;
    }
    Doc->OnCommand(id);
}

CMainFrame::StartPlacement CMainFrame::StartGeometry(const QSize& screen, const QMargins& frame, const QSize& content)
{
    StartPlacement placement;
    if (screen.width() <= 1024) {
        placement.Maximised = true;
        return placement;
    }
    // 980 x 750 unless a page needs more: a window that cuts off part of a page on a screen with
    // room for it hides controls behind a scroll bar for no reason.
    const QSize needed = content.isValid() ? content.grownBy(frame) : QSize();
    const QSize size(std::clamp(needed.width(), 980, std::max(980, screen.width())),
                     std::clamp(needed.height(), 750, std::max(750, screen.height())));
    const int left = std::max(0, (screen.width() - size.width()) / 2);
    const int top = std::max(0, (screen.height() - size.height()) / 2);
    placement.Client = QRect(QPoint(left, top), size).marginsRemoved(frame);
    return placement;
}

void CMainFrame::PlaceAtStart()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1920, 1080);
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize pages = MainView->PagesExtent();
    const int menu = menuBar() ? menuBar()->sizeHint().height() : 0;
    const StartPlacement placement = StartGeometry(size, frame, QSize(pages.width(), pages.height() + menu));
    if (placement.Maximised) {
        showMaximized();
        return;
    }
    setGeometry(placement.Client);
}

void CMainFrame::ShowAtStart()
{
    PlaceAtStart();
    if (isMaximized())
        return;
    show();
    // The frame is known only once the window is shown, and with most window managers only once
    // it is mapped: place it again as soon as it is known, so the frame and not the client area
    // gets the size.
    if (!windowHandle())
        return;
    if (!windowHandle()->frameMargins().isNull()) {
        PlaceAtStart();
    } else {
        AwaitingFrame = true;
        windowHandle()->installEventFilter(this);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (AwaitingFrame && watched == windowHandle() && event->type() == QEvent::Expose
        && !windowHandle()->frameMargins().isNull()) {
        AwaitingFrame = false;
        windowHandle()->removeEventFilter(this);
        PlaceAtStart();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The frame never closes itself: the exit prompt decides and ends the run. Once it has, a
    // later close (the session ending) is not asked again.
    if (App && App->QuitPosted()) {
        event->accept();
        return;
    }
    event->ignore();
    Doc->ExitPrompt();
}

} // namespace orvalen
