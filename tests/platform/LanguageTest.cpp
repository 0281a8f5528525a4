/*
 * Tests how a language index is chosen from a stored choice or a locale, how the user's locale id
 * is read from environment variables, and how language library names and search paths are formed.
 * It also tests what a loaded language library holds. Libraries are loaded from the test binary
 * directory and compared with the program's own resource module. Unloading a library is expected
 * to leave its resource root empty. The environment test writes the three variables it changes
 * back to their earlier values.
 */
#include <gtest/gtest.h>
#include "OrvalenVersion.h"

#include "TextIds.h"
#include "platform/LanguageLibrary.h"
#include "platform/ResourceModule.h"
#include "platform/UserLocaleId.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvalen;

// A stored choice of -1 means none, so the locale alone decides. US English, "C", "POSIX" and the
// empty name all give 8, while British and Australian English give 0.
TEST(LanguageTest, LocaleNamesMapToTheLanguageOfTheRun)
{
    struct Case {
        const char* Locale;
        int Language;
    };
    // Regional variants such as de_AT@euro, fr_CA and pt_PT map to the index of their main
    // language.
    const Case cases[] = {
        {"en_US.UTF-8", 8}, {"en_GB.UTF-8", 0}, {"en_AU", 0}, {"C", 8}, {"POSIX", 8}, {"", 8},
        {"de_DE.UTF-8", 1}, {"de_AT@euro", 1}, {"fr_CA.UTF-8", 2}, {"es_ES.UTF-8", 3}, {"it_IT", 4},
        {"zh_CN.UTF-8", 5}, {"ja_JP.UTF-8", 6}, {"ko_KR.UTF-8", 7}, {"pt_BR.UTF-8", 9}, {"pt_PT", 9},
        // Other languages with the default sublanguage count as US English, as they always have.
        {"nl_NL.UTF-8", 8}, {"nl_BE.UTF-8", 0}, {"sv_FI", 0},
    };
    // The streamed locale name shows which case failed, since every case shares one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(DetermineLanguage(-1, LocaleIdFromPosixName(c.Locale)), c.Language) << c.Locale;
}

// Stored choices 0 and 9 are kept. Choices 10 and -7 fall back to the locale id: 0x0407, the id
// that de_DE gives below, yields 1, and 0x0409 yields 8.
TEST(LanguageTest, StoredChoiceWinsOnlyWhenInRange)
{
    EXPECT_EQ(DetermineLanguage(0, 0x0409), 0);
    EXPECT_EQ(DetermineLanguage(9, 0x0409), 9);
    EXPECT_EQ(DetermineLanguage(10, 0x0407), 1);
    EXPECT_EQ(DetermineLanguage(-1, 0x0809), 0);
    EXPECT_EQ(DetermineLanguage(-7, 0x0409), 8);
}

TEST(LanguageTest, UserLocaleFollowsTheVariablesInOrder)
{
    // The old values are saved first because the environment is process-wide and later tests may
    // read it.
    const QByteArray all = qgetenv("LC_ALL"), messages = qgetenv("LC_MESSAGES"), lang = qgetenv("LANG");
    // An empty LC_ALL does not count, so LC_MESSAGES decides over LANG and gives the de_DE id.
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "de_DE.UTF-8");
    qputenv("LANG", "en_GB.UTF-8");
    EXPECT_EQ(UserLocaleId(), 0x0407u);
    // Once LC_ALL is set, it takes precedence over LC_MESSAGES.
    qputenv("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(UserLocaleId(), 0x0412u);
    qputenv("LC_ALL", all);
    qputenv("LC_MESSAGES", messages);
    qputenv("LANG", lang);
}

TEST(LanguageTest, LibraryNamesAndTags)
{
    // An empty result means "none": 0 and the out-of-range 10 have no library file, and 9 has no
    // tag.
    EXPECT_EQ(LanguageLibraryFileName(8), "KRP US.so");
    EXPECT_EQ(LanguageLibraryFileName(1), "KRP German.so");
    EXPECT_EQ(LanguageLibraryFileName(0), "");
    EXPECT_EQ(LanguageLibraryFileName(10), "");
    EXPECT_EQ(LanguageTag(8), "USA");
    EXPECT_EQ(LanguageTag(9), "");
}

TEST(LanguageTest, LibrariesAreLookedUpByAbsolutePathOnly)
{
    // Exactly two candidates, both absolute: one in the given program directory, one under a lib
    // directory beside it.
    const QStringList candidates = LanguageLibraryCandidates("KRP US.so", "/opt/orvalen/bin");
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_EQ(candidates.at(0), "/opt/orvalen/bin/KRP US.so");
    EXPECT_TRUE(candidates.at(1).startsWith("/opt/orvalen/lib"));
    EXPECT_TRUE(candidates.at(1).endsWith("/orvalen-report-writer/KRP US.so"));

    // A library in the current directory is never picked up.
    QTemporaryDir cwd;
    QFile::copy(QStringLiteral(ORVALEN_TEST_BIN_DIR "/KRP US.so"), cwd.filePath("KRP US.so"));
    const QString previous = QDir::currentPath();
    // The library exists only in the current directory, and the program directory is an empty
    // temporary one. Load can find it only by searching the working directory, so nullptr proves
    // it does not.
    QDir::setCurrent(cwd.path());
    QTemporaryDir emptyProgramDir;
    EXPECT_EQ(LanguageLibrary::Load("KRP US.so", emptyProgramDir.path()), nullptr);
    // The working directory is process-wide, so it is put back for the tests that follow.
    QDir::setCurrent(previous);
}

TEST(LanguageTest, UsLibraryHoldsTheProgramTableWithItsTwoDifferences)
{
    auto library = LanguageLibrary::Load("KRP US.so", QStringLiteral(ORVALEN_TEST_BIN_DIR));
    ASSERT_NE(library, nullptr);
    const ResourceModule& us = library->Resources();
    const ResourceModule& own = ResourceModule::Own();
    // The US table differs from the program's own in exactly two strings: the tag and the spelling
    // of one label.
    EXPECT_EQ(us.LoadString(ids::LanguageTag), "USA");
    EXPECT_EQ(us.LoadString(ids::PenColour), "Pen Color");
    EXPECT_EQ(own.LoadString(ids::LanguageTag), "ENGLISH");
    EXPECT_EQ(own.LoadString(ids::PenColour), "Pen Colour");
    // The library also carries a version file, which must match the build being tested.
    EXPECT_EQ(QString::fromUtf8(us.ResourceFile("version.txt")).trimmed(), ORVALEN_VERSION);

    // The loop below would pass on an empty table, so a minimum size is required first.
    ASSERT_GT(own.AllStrings().size(), 150u);
    for (const auto& [id, text] : own.AllStrings()) {
        EXPECT_FALSE(us.LoadString(id).isEmpty()) << id;
        if (id != ids::PenColour && id != ids::LanguageTag) {
            EXPECT_EQ(us.LoadString(id), text) << id;
        }
    }
    EXPECT_EQ(own.LoadString(ids::ProductName), "Orvalen Report Writer");
    EXPECT_EQ(own.LoadString(ids::DocumentStrings).count('\n'), 6);
    EXPECT_EQ(own.LoadString(ids::ApplicationName), "Report Writer");
    // An unknown id yields an empty string rather than an error.
    EXPECT_TRUE(us.LoadString(99999).isEmpty());

    // Unloading unregisters the library's resources.
    const QString root = us.Root();
    library.reset();
    EXPECT_TRUE(ResourceModule(root).IsEmpty());
}

TEST(LanguageTest, MenuHasTheCommandsOfTheMainMenu)
{
    auto library = LanguageLibrary::Load("KRP US.so", QStringLiteral(ORVALEN_TEST_BIN_DIR));
    ASSERT_NE(library, nullptr);
    for (const ResourceModule* module : {&ResourceModule::Own(), &library->Resources()}) {
        // Both modules must hold the same menu 400: three popups, with item commands taken in
        // order and separators skipped.
        const std::vector<MenuEntry> menu = module->LoadMenu(400);
        ASSERT_EQ(menu.size(), 3u);
        EXPECT_EQ(menu[0].Text, "&File");
        std::vector<int> commands;
        for (const MenuEntry& popup : menu) {
            for (const MenuEntry& item : popup.Children) {
                if (item.Type == MenuEntry::Kind::Item)
                    commands.push_back(item.Command);
            }
        }
        EXPECT_EQ(commands, (std::vector<int>{2003, 2000, 2001, 2002, 57803, 57665, 32771, 57664}));
        // The File popup has separators at positions 4 and 6, between its items.
        EXPECT_EQ(menu[0].Children[4].Type, MenuEntry::Kind::Separator);
        EXPECT_EQ(menu[0].Children[6].Type, MenuEntry::Kind::Separator);
    }
}

TEST(LanguageTest, StringTableParsing)
{
    const auto table = ParseStringTable("# comment\r\n7\tTwo\\nlines\r\n8\tback\\\\slash\n9\t\nbad line\nx\tno id\n");
    EXPECT_EQ(table.at(7), "Two\nlines");
    EXPECT_EQ(table.at(8), "back\\slash");
    EXPECT_EQ(table.at(9), "");
    EXPECT_EQ(table.size(), 3u);
}
