#include "app/MainFrame.h"

#include "app/KsnReportWriterApp.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace orvalen {
namespace {

const char* ActionName(int id)
{
    switch (id) {
    case 2000: return "actionOpen";
    case 2001: return "actionSave";
    case 2002: return "actionSaveAs";
    case 2003: return "actionNew";
    case 57665: return "actionExit";
    case 32771: return "actionLanguage";
    case 57664: return "actionAbout";
    default: return "action";
    }
}

QKeySequence Shortcut(int id)
{
    switch (id) {
    case 2003: return QKeySequence(Qt::CTRL | Qt::Key_N);
    case 2000: return QKeySequence(Qt::CTRL | Qt::Key_O);
    case 2001: return QKeySequence(Qt::CTRL | Qt::Key_S);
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
    if (id == 57664) {
        if (App)
            App->OnAppAbout();
        return;
    }
    Doc->OnCommand(id);
}

void CMainFrame::ShowAtStart()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1920, 1080);
    if (size.width() <= 1024) {
        showMaximized();
        return;
    }
    const int left = size.width() <= 980 ? 0 : size.width() / 2 - 490;
    const int top = size.height() <= 750 ? 0 : size.height() / 2 - 375;
    resize(980, 750);
    move(left, top);
    show();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The frame never closes itself: the exit prompt decides and ends the run.
    event->ignore();
    Doc->ExitPrompt();
}

} // namespace orvalen
