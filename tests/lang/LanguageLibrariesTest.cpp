// Every language library the program offers, as the program loads it: by absolute path, with its
// tag, every numbered text of the program's table and the main menu with the program's commands.
#include "platform/LanguageLibrary.h"
#include "platform/ResourceModule.h"

#include "OrvalenVersion.h"
#include "TextIds.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

using namespace orvalen;

namespace {

// Popups, items and separators in order, with the command ids: the menu's shape without its texts.
std::vector<int> Shape(const std::vector<MenuEntry>& menu)
{
    std::vector<int> shape;
    for (const MenuEntry& popup : menu) {
        shape.push_back(popup.Type == MenuEntry::Kind::Popup ? -1 : -2);
        for (const MenuEntry& item : popup.Children)
            shape.push_back(item.Type == MenuEntry::Kind::Item ? item.Command : 0);
    }
    return shape;
}

std::vector<const MenuEntry*> TextEntries(const std::vector<MenuEntry>& menu)
{
    std::vector<const MenuEntry*> entries;
    for (const MenuEntry& popup : menu) {
        entries.push_back(&popup);
        for (const MenuEntry& item : popup.Children) {
            if (item.Type == MenuEntry::Kind::Item)
                entries.push_back(&item);
        }
    }
    return entries;
}

} // namespace

class LanguageLibrariesTest : public ::testing::TestWithParam<int> {};

TEST_P(LanguageLibrariesTest, LoadsWithItsTagEveryTextAndTheMainMenu)
{
    const int code = GetParam();
    const QString fileName = LanguageLibraryFileName(code);
    auto library = LanguageLibrary::Load(fileName, QStringLiteral(ORVALEN_TEST_BIN_DIR));
    ASSERT_NE(library, nullptr) << fileName.toStdString();
    EXPECT_TRUE(QFileInfo(library->Path()).isAbsolute());
    const ResourceModule& texts = library->Resources();
    const ResourceModule& own = ResourceModule::Own();

    // The tag the start-up check compares; Portuguese is not checked but carries its own.
    EXPECT_EQ(texts.LoadString(ids::LanguageTag), code == 9 ? QStringLiteral("PORTUGUESE") : LanguageTag(code));
    EXPECT_EQ(QString::fromUtf8(texts.ResourceFile("version.txt")).trimmed(), QStringLiteral(ORVALEN_VERSION));

    for (const auto& [id, english] : own.AllStrings())
        EXPECT_FALSE(texts.LoadString(id).isEmpty()) << fileName.toStdString() << " text " << id;
    // Names stay as they are in every language.
    EXPECT_EQ(texts.LoadString(ids::ProductName), "Orvalen Report Writer");
    if (code != LanguageUsEnglish) {
        // Translated, not a copy of the English table: the tabs and the report's title.
        for (int id : {133, 134, 135, 189})
            EXPECT_NE(texts.LoadString(id), own.LoadString(id)) << fileName.toStdString() << " text " << id;
    }

    const std::vector<MenuEntry> menu = texts.LoadMenu(400);
    EXPECT_EQ(Shape(menu), Shape(own.LoadMenu(400))) << fileName.toStdString();
    // Every popup and command has a text with one mnemonic.
    static const QRegularExpression oneMnemonic(QStringLiteral("^[^&]*&[^&\\s][^&]*$"));
    for (const MenuEntry* entry : TextEntries(menu))
        EXPECT_TRUE(oneMnemonic.match(entry->Text).hasMatch()) << fileName.toStdString() << ": " << entry->Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLibrary, LanguageLibrariesTest, ::testing::Range(1, LanguageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return LanguageLibraryName(info.param).toStdString();
                         });
