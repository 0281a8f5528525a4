#include "app/KsnReportWriterApp.h"

#include "TextIds.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "app/SplashDlg.h"
#include "platform/FormatText.h"
#include "ui/MessageSeam.h"
#include "ui/PageBase.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvalen {
namespace {

CKsnReportWriterApp* gApp = nullptr;

// The message box of the platform, used before the application has a language: its caption is the
// program's own application name.
int PlatformMessage(const QString& text, int icon, int buttons)
{
    MessageRequest request;
    request.Text = text;
    request.Caption = ResourceModule::Own().LoadString(ids::ApplicationName);
    request.Icon = icon;
    request.Buttons = buttons;
    return ShowMessageBox(request);
}

} // namespace

CKsnReportWriterApp::CKsnReportWriterApp(Options options)
    : Opts(std::move(options))
    , Store(Opts.SettingsPath)
{
    gApp = this;
    SetServices(this);
}

CKsnReportWriterApp::~CKsnReportWriterApp()
{
    // The main window goes first (the pages write their settings then); the language library is
    // released only when nothing can load a text from it any more.
    // While the window goes, nothing may reach it through the application any more.
    CMainFrame* frame = Frame.data();
    Frame.clear();
    delete frame;
    QtTexts.reset(); // a translator leaves the application as it is destroyed
    Library.reset();
    if (gApp == this)
        gApp = nullptr;
    if (Services() == this)
        SetServices(nullptr);
}

CKsnReportWriterApp* CKsnReportWriterApp::Instance() { return gApp; }
CKsnReportWriterApp* TheApp() { return gApp; }

bool CKsnReportWriterApp::InitInstance(const QStringList& arguments)
{
    OwnResources = &ResourceModule::Own();
    Current = OwnResources;

    if (!LoadLanguageLibrary())
        return false;

    if (Opts.ShowSplash) {
        CSplashDlg splash(false);
        splash.exec();
    }

    DocumentName = LoadLocalString(ids::Untitled);

    // At most one file name; the platform's switches start with '-' and add nothing here.
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            CommandFile = argument;
            break;
        }
    }

    Frame = new CMainFrame(this);
    if (!CommandFile.isEmpty())
        Frame->Document()->OnOpenDocument(CommandFile); // shown as given until the file is read
    Frame->setWindowIcon(QIcon(QStringLiteral(":/orvalen/own/icon400.png")));
    QApplication::setWindowIcon(Frame->windowIcon());

    if (InUse)
        UseLanguageResources();

    // Shown before the project is read, so the messages of a failed read have a window behind them.
    Frame->ShowAtStart();
    if (!CommandFile.isEmpty())
        Frame->Document()->ReadProjectAtStart(CommandFile);
    else
        Frame->setWindowTitle(FormatText(QStringLiteral("%s - %s"), {ProductName(), LoadLocalString(ids::Untitled)}));
    return true;
}

bool CKsnReportWriterApp::LoadLanguageLibrary()
{
    Code = DetermineLanguage(StoredLanguage(), Opts.LocaleId);
    InUse = true;
    if (Code < 1 || Code > 9) {
        InUse = false;
        return true;
    }
    const QString fileName = LanguageLibraryFileName(Code);
    Library = LanguageLibrary::Load(fileName, Opts.ProgramDir);
    if (!Library) {
        PlatformMessage(FormatText(QStringLiteral("Error loading:\n%s"), {fileName}), IconError, ButtonsOkCancel);
        return false;
    }
    const QString tag = LoadLocalString(ids::LanguageTag);
    if (Code <= 8 && tag != LanguageTag(Code)) {
        PlatformMessage(QStringLiteral("Error incorrect DLL"), IconError, ButtonsOk);
        return false;
    }
    // The standard file and colour dialogs and the shortcut names in the menu ("Strg+N") speak the
    // language of the run. Only texts: number and date formats stay the program's own.
    const QString qtName = LanguageQtTranslationName(Code);
    auto translator = std::make_unique<QTranslator>();
    if (!qtName.isEmpty()
        && translator->load(QStringLiteral("qtbase_") + qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        QtTexts = std::move(translator);
    return true;
}

QString CKsnReportWriterApp::LoadLocalString(int id) const
{
    if (InUse && Library)
        return Library->Resources().LoadString(id);
    return CurrentResources().LoadString(id);
}

const ResourceModule& CKsnReportWriterApp::CurrentResources() const
{
    return Current ? *Current : ResourceModule::Own();
}

QString CKsnReportWriterApp::ProductName() const { return LoadLocalString(ids::ProductName); }

int CKsnReportWriterApp::ShowMessage(const QString& text, int icon, int buttons)
{
    MessageRequest request;
    request.Text = text;
    request.Caption = ProductName();
    request.Icon = icon;
    request.Buttons = buttons;
    return ShowMessageBox(request, Frame.data());
}

int CKsnReportWriterApp::ShowMessageId(int id, int icon, int buttons)
{
    return ShowMessage(LoadLocalString(id), icon, buttons);
}

void CKsnReportWriterApp::UseOwnResources()
{
    if (OwnResources)
        Current = OwnResources;
}

void CKsnReportWriterApp::UseLanguageResources()
{
    if (Library)
        Current = &Library->Resources();
}

void CKsnReportWriterApp::SetDocumentName(const QString& name)
{
    DocumentName = name;
    if (Frame)
        Frame->setWindowTitle(QStringLiteral("Orvalen Report Writer - ") + name);
}

int CKsnReportWriterApp::ReadTempUnit() const
{
    return Store.ReadTempUnit();
}

void CKsnReportWriterApp::WriteTempUnit(int unit)
{
    switch (Store.WriteDword(QString(), QStringLiteral("TempUnit"), static_cast<std::uint32_t>(unit))) {
    case SettingsWriteResult::KeyFailed: ShowMessageId(ids::CannotOpenUnitKey, IconWarning, ButtonsOk); break;
    case SettingsWriteResult::ValueFailed: ShowMessageId(ids::CannotWriteUnit, IconWarning, ButtonsOk); break;
    case SettingsWriteResult::Ok: break;
    }
}

int CKsnReportWriterApp::StoredLanguage() const
{
    const std::optional<std::uint32_t> value =
        Store.ReadDword(SettingsStore::LanguageSection(), QStringLiteral("Language"));
    return value ? static_cast<std::int32_t>(*value) : -1;
}

bool CKsnReportWriterApp::StoreLanguage(int code)
{
    if (Store.WriteDword(SettingsStore::LanguageSection(), QStringLiteral("Language"),
                         static_cast<std::uint32_t>(code)) != SettingsWriteResult::Ok) {
        ShowMessageId(ids::SettingWriteError, IconError, ButtonsOk);
        return false;
    }
    return true;
}

void CKsnReportWriterApp::OnAppAbout()
{
    CSplashDlg about(true, Frame.data());
    about.exec();
}

void CKsnReportWriterApp::PostQuit()
{
    QuitWasPosted = true;
    // exit, not quit: quit first asks every window to close, which would run the exit prompt that
    // has just been answered a second time.
    if (Opts.QuitEventLoop)
        QCoreApplication::exit(0);
}

QString CKsnReportWriterApp::ProjectFolder() const
{
    return Frame && Frame->Document() ? Frame->Document()->ProjectFolder() : QString();
}

QWidget* CKsnReportWriterApp::GetPage(int index) const
{
    if (!Frame)
        return nullptr;
    CKsnReportWriterView* view = Frame->View();
    return view ? view->GetPage(index) : nullptr;
}

QWidget* GetPage(int index) { return gApp ? gApp->GetPage(index) : nullptr; }

} // namespace orvalen
