#pragma once
// The application object: start-up, the language of the run, numbered texts, the message box, the
// name in the window title and the settings. The pages reach it through the services it registers
// (ui/AppServices.h); the rest of the shell through TheApp().
#include "app/MainFrame.h"
#include "platform/LanguageLibrary.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "ui/AppServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QTranslator;
class QWidget;

namespace orvalen {

class CKsnReportWriterApp : public QObject, public AppServices {
    Q_OBJECT
public:
    struct Options {
        QString SettingsPath;             // the settings file
        QString ProgramDir;               // where the program (and its language library) lives
        std::uint32_t LocaleId = 0x0409;  // the user's locale
        bool ShowSplash = true;           // tests start without the 1.5 s splash
        bool QuitEventLoop = true;        // tests record the quit instead of leaving the loop
    };

    explicit CKsnReportWriterApp(Options options);
    ~CKsnReportWriterApp() override;

    static CKsnReportWriterApp* Instance();

    // The start-up sequence; false ends the program without a main window.
    bool InitInstance(const QStringList& arguments);

    QString LoadLocalString(int id) const override;
    QString ProductName() const;
    int ShowMessage(const QString& text, int icon, int buttons) override;
    int ShowMessageId(int id, int icon, int buttons);
    void UseOwnResources();
    void UseLanguageResources();
    const ResourceModule& CurrentResources() const;

    void SetDocumentName(const QString& name);
    QString GetDocumentName() const { return DocumentName; }

    int ReadTempUnit() const override;
    void WriteTempUnit(int unit) override;
    int StoredLanguage() const;
    bool StoreLanguage(int code);

    // The About box (command 57664).
    void OnAppAbout();

    // Ends the run after the exit prompt: leaves the event loop (or records it in tests).
    void PostQuit();
    bool QuitPosted() const { return QuitWasPosted; }

    SettingsStore& Settings() override { return Store; }
    QString ProjectFolder() const override;
    // Page 0 title page, 1 image selection page, 2 details page; null for any other index or when
    // there is no main window.
    QWidget* GetPage(int index) const;
    CMainFrame* MainFrame() const { return Frame; }
    int LanguageCode() const override { return Code; }
    bool LanguageInUse() const { return InUse; }
    const QString& CommandLineFile() const { return CommandFile; }
    const QString& ProgramDir() const { return Opts.ProgramDir; }

    bool LoadLanguageLibrary();

private:
    Options Opts;
    SettingsStore Store;
    std::unique_ptr<LanguageLibrary> Library; // LanguageLibrary
    std::unique_ptr<QTranslator> QtTexts;     // Qt's own texts in the language of the run
    const ResourceModule* OwnResources = nullptr;
    const ResourceModule* Current = nullptr;
    bool InUse = true;                         // LanguageInUse
    int Code = -1;                             // LanguageCode
    QString DocumentName;
    QString CommandFile;
    QPointer<CMainFrame> Frame;
    bool QuitWasPosted = false;
};

CKsnReportWriterApp* TheApp();

// The shell's way to a page (the pages themselves never look each other up).
QWidget* GetPage(int index);
template <typename Page>
Page* GetPageAs(int index)
{
    return qobject_cast<Page*>(GetPage(index));
}

} // namespace orvalen
