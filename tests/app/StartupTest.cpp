/*
 * Starts the app under different locales, stored languages and program folders, and checks which
 * language library it loads, what it refuses and what the first window shows. InstalledIn builds
 * options with a temporary program folder, so tests can leave out or swap libraries; those apps
 * are run through InitInstance directly rather than StartApp. A failed start returns false, makes
 * no main frame and reports one error message.
 */
#include "AppFixture.h"

#include "TextIds.h"
#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/LanguageDlg.h"
#include "app/MainFrame.h"
#include "ui/PageBase.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>

using namespace orvalen;

class StartupTest : public AppFixture {
protected:
    // The options of a test run whose program (and language libraries) live in another folder.
    CKsnReportWriterApp::Options InstalledIn(const QString& programDir, std::uint32_t localeId = EnglishUk) const
    {
        CKsnReportWriterApp::Options options;
        options.SettingsPath = SettingsPath();
        options.ProgramDir = programDir;
        options.LocaleId = localeId;
        options.ShowSplash = false;
        options.QuitEventLoop = false;
        return options;
    }
};

TEST_F(StartupTest, UsLocaleLoadsTheUsLibrary)
{
    // A US locale with nothing stored selects code 8 and loads the US library, whose texts use US
    // spelling and carry the tag USA.
    ASSERT_TRUE(StartApp(EnglishUs));
    EXPECT_TRUE(App()->LanguageInUse());
    EXPECT_EQ(App()->LanguageCode(), 8);
    EXPECT_EQ(App()->LoadLocalString(ids::PenColour), "Pen Color");
    EXPECT_EQ(App()->LoadLocalString(ids::LanguageTag), "USA");
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StartupTest, UkLocaleUsesTheProgramsOwnTexts)
{
    // The UK locale maps to code 0, which uses the program's own texts and loads no library.
    ASSERT_TRUE(StartApp(EnglishUk));
    EXPECT_FALSE(App()->LanguageInUse());
    EXPECT_EQ(App()->LanguageCode(), 0);
    EXPECT_EQ(App()->LoadLocalString(ids::PenColour), "Pen Colour");
    EXPECT_EQ(App()->GetDocumentName(), "Untitled");
}

TEST_F(StartupTest, StoredEnglishAvoidsTheLibraryOnAUsSystem)
{
    // A stored language of 0 wins over the US locale, so no library is loaded.
    SettingsStore(SettingsPath()).WriteDword(SettingsStore::LanguageSection(), "Language", 0);
    ASSERT_TRUE(StartApp(EnglishUs));
    EXPECT_FALSE(App()->LanguageInUse());
    EXPECT_EQ(App()->LoadLocalString(ids::PenColour), "Pen Colour");
}

TEST_F(StartupTest, MissingLibraryEndsTheProgramWithoutAWindow)
{
    // German is stored, and the program's folder has no German library (a broken install).
    SettingsStore(SettingsPath()).WriteDword(SettingsStore::LanguageSection(), "Language", 1);
    QTemporaryDir programDir;
    // The temporary program folder is empty, so loading the German library fails.
    CKsnReportWriterApp app(InstalledIn(programDir.path()));
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Error loading:\nKRP German.so");
    EXPECT_EQ(shown[0].Caption, "Report Writer");
    EXPECT_EQ(shown[0].Icon, IconError);
    // The error names the library file for the stored code; the caption differs from the main
    // window's.
    EXPECT_EQ(shown[0].Buttons, ButtonsOkCancel);
}

TEST_F(StartupTest, LibraryOfAnotherLanguageIsRefused)
{
    // A "German" library that is really the US one: its tag is "USA", not "GERMAN".
    QTemporaryDir programDir;
    ASSERT_TRUE(QFile::copy(ProgramDir() + "/KRP US.so", programDir.filePath("KRP German.so")));
    SettingsStore(SettingsPath()).WriteDword(SettingsStore::LanguageSection(), "Language", 1);
    CKsnReportWriterApp app(InstalledIn(programDir.path()));
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(app.MainFrame(), nullptr);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Error incorrect DLL");
}

TEST_F(StartupTest, MissingUsLibraryOnAUsSystem)
{
    // With no stored language, the US locale alone calls for the US library, and its absence stops
    // the start as well.
    QTemporaryDir emptyProgramDir;
    CKsnReportWriterApp app(InstalledIn(emptyProgramDir.path(), EnglishUs));
    EXPECT_FALSE(app.InitInstance({}));
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Error loading:\nKRP US.so");
}

TEST_F(StartupTest, AProjectNamedOnTheCommandLineThatCannotBeOpenedSaysWhyAndStartsUntitled)
{
    // A folder with a project's name gives a read error, whereas a missing path fails when opened.
    QDir().mkpath(PathOf("folder.KRP"));
    struct Case {
        QString Path;
        QString Message;
    };
    const Case cases[] = {
        {PathOf("missing/plant.KRP"), PathOf("missing/plant.KRP") + " could not be opened: No such file or directory"},
        {PathOf("folder.KRP"), "Error reading KRP file\n" + PathOf("folder.KRP") + ": is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        // The path is passed as a command-line argument; the start still succeeds, with one error
        // and an untitled project.
        ASSERT_TRUE(StartApp(EnglishUk, {c.Path}));
        const auto shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, c.Message);
        EXPECT_EQ(shown[0].Icon, IconError);
        EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");
        EXPECT_TRUE(Frame()->Document()->ProjectPath().isEmpty());
        // Each case needs its own app.
        StopApp();
    }
}

TEST_F(StartupTest, MainWindowHasTheMenuAndTheThreeTabs)
{
    ASSERT_TRUE(StartApp(EnglishUs));
    const QList<QAction*> menus = Frame()->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Tools");
    EXPECT_EQ(menus[2]->text(), "&Help");
    // Each of these command ids must have an action; only the three File shortcuts are checked.
    for (int id : {2000, 2001, 2002, 2003, 57803, 57665, 32771, 57664})
        EXPECT_NE(Frame()->Command(id), nullptr) << id;
    EXPECT_EQ(Frame()->Command(2003)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(Frame()->Command(2000)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(Frame()->Command(2001)->shortcut(), QKeySequence("Ctrl+S"));

    QTabBar* tabs = Frame()->View()->TabBar();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Title Page");
    EXPECT_EQ(tabs->tabText(1), "Image Select");
    EXPECT_EQ(tabs->tabText(2), "Inspection Data");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetPage(i), static_cast<QWidget*>(Frame()->View()->GetPage(i)));
    // Indexes outside 0 to 2 give null rather than a page.
    EXPECT_EQ(GetPage(3), nullptr);
    EXPECT_EQ(GetPage(-1), nullptr);
}

TEST_F(StartupTest, GermanAndJapaneseLocalesStartInTheirLanguage)
{
    struct Case {
        std::uint32_t Locale;
        int Code;
        const char* Tag;
        const char* NewShortcut; // as the menu shows Ctrl+N
    };
    // Each locale is paired with its language code and tag; the Japanese case skips the shortcut
    // check.
    const Case cases[] = {{0x0407, 1, "GERMAN", "Strg+N"}, {0x0411, 6, "JAPANESE", nullptr}};
    for (const Case& c : cases) {
        ASSERT_TRUE(StartApp(c.Locale)) << c.Tag;
        EXPECT_EQ(App()->LanguageCode(), c.Code);
        EXPECT_TRUE(App()->LanguageInUse());
        EXPECT_EQ(App()->LoadLocalString(ids::LanguageTag), c.Tag);
        EXPECT_TRUE(TakeMessages().empty());

        // Tabs, menus and the title speak the language of the library, not English.
        const QString untitled = App()->LoadLocalString(ids::Untitled);
        EXPECT_NE(untitled, "Untitled");
        EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - " + untitled);
        QTabBar* tabs = Frame()->View()->TabBar();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabs->tabText(i), App()->LoadLocalString(ids::TitlePage + i));
            // The library's text must differ from the program's own text for the same id, which
            // shows the tabs were not taken from the program's texts.
            EXPECT_NE(tabs->tabText(i), ResourceModule::Own().LoadString(ids::TitlePage + i));
        }
        const QList<QAction*> menus = Frame()->menuBar()->actions();
        ASSERT_EQ(menus.size(), 3);
        // The first menu title comes from the library's menu resource.
        EXPECT_EQ(menus[0]->text(), App()->CurrentResources().LoadMenu(400).at(0).Text);
        EXPECT_NE(menus[0]->text(), "&File");
        if (c.NewShortcut) {
            // Shortcut names follow the loaded library: the German run shows Strg+N.
            EXPECT_EQ(Frame()->Command(2003)->shortcut().toString(QKeySequence::NativeText), c.NewShortcut);
        }
        StopApp();
    }
    // The toolkit's texts go with the library: an English run names the keys in English again.
    ASSERT_TRUE(StartApp(EnglishUk));
    EXPECT_EQ(Frame()->Command(2003)->shortcut().toString(QKeySequence::NativeText), "Ctrl+N");
}

TEST_F(StartupTest, LanguageDialogDisablesLanguagesThatAreNotInstalled)
{
    // An install with only the US and German libraries.
    QTemporaryDir programDir;
    // Only codes 0, 1 and 8 can be chosen: 0 needs no library, and 1 and 8 have theirs copied
    // here.
    for (const char* name : {"KRP US.so", "KRP German.so"})
        ASSERT_TRUE(QFile::copy(ProgramDir() + "/" + name, programDir.filePath(name))) << name;
    CKsnReportWriterApp app(InstalledIn(programDir.path(), EnglishUs));
    ASSERT_TRUE(app.InitInstance({}));

    cLanguageDlg dialog;
    auto* model = qobject_cast<QStandardItemModel*>(dialog.List()->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 10);
    for (int code = 0; code < 10; ++code)
        EXPECT_EQ(model->item(code)->isEnabled(), code == 0 || code == 1 || code == 8) << code;
    // Positions are still the codes.
    EXPECT_EQ(dialog.List()->itemText(3), "Spanish");
    // The US locale still preselects 8.
    EXPECT_EQ(dialog.List()->currentIndex(), 8);

    // Keys skip the languages that cannot be chosen.
    dialog.List()->setFocus();
    dialog.List()->setCurrentIndex(1);
    // Down from 1 passes over the disabled codes 2 to 7 and lands on 8.
    QTest::keyClick(dialog.List(), Qt::Key_Down);
    EXPECT_EQ(dialog.List()->currentIndex(), 8);
}
