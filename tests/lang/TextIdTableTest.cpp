// The names of the program's text and command ids: read from its own table and menu, stripped
// from what is packed, and refused when they would not make one unique constant per id.
#include "LanguageTableCheck.h"
#include "TextIdTable.h"
#include "TextIds.h"
#include "platform/ResourceModule.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace orvalen;
using namespace orvalen::textids;

TEST(TextIdTableTest, StripsTheNameColumnAndNothingElse)
{
    // Holds the reader to use, so one loop covers both the table form and the menu form.
    struct Case {
        NamedFile (*Read)(const std::string&);
        std::string Named;
        std::string Plain;
        std::vector<std::pair<int, std::string>> Entries;
    };
    const Case cases[] = {
        // CR LF, a raw tab inside a text, an escaped one, comments and an empty line all survive.
        {ReadNamedTable,
         "# id<TAB>Name<TAB>text\r\n129\tOpen\tOpen\r\n\n277\tSaveChangesPrompt\tSave changes to %s ?\n"
         "400\tDocumentStrings\tA\\nB\\tC\tD",
         "# id<TAB>Name<TAB>text\r\n129\tOpen\r\n\n277\tSave changes to %s ?\n400\tA\\nB\\tC\tD",
         {{129, "Open"}, {277, "SaveChangesPrompt"}, {400, "DocumentStrings"}}},
        // Only ITEM lines carry a name; a field after the text (as translations may have) stays.
        {ReadNamedMenu,
         "POPUP\t&File\nITEM\t2003\tFileNew\t&New\tCtrl+N\nSEPARATOR\nITEM\t57665\tFileExit\tE&xit\nEND\n",
         "POPUP\t&File\nITEM\t2003\t&New\tCtrl+N\nSEPARATOR\nITEM\t57665\tE&xit\nEND\n",
         {{2003, "FileNew"}, {57665, "FileExit"}}},
    };
    for (const Case& c : cases) {
        const NamedFile file = c.Read(c.Named);
        EXPECT_TRUE(file.Problems.empty()) << c.Named;
        EXPECT_EQ(file.Plain, c.Plain);
        // Ids and names in file order, so both the order and the pairs are checked.
        std::vector<std::pair<int, std::string>> entries;
        for (const NamedId& entry : file.Entries)
            entries.emplace_back(entry.Id, entry.Name);
        EXPECT_EQ(entries, c.Entries) << c.Named;
    }
}

TEST(TextIdTableTest, RefusesWhatWouldNotGiveOneNamePerId)
{
    struct Case {
        const char* Table;
        int Line;
        const char* Says;
    };
    const Case cases[] = {
        {"129\tOpen\tOpen\n# x\n131\tOpen\tOK\n", 3, "the name Open (text 131) is already text 129 on line 1"},
        {"129\tOpen\tOpen\n129\tOpenAgain\tOpen\n", 2, "text 129 is already on line 1"},
        {"129\tOpen\n", 1, "text 129 has no name"},               // a line of the unnamed form
        {"129\t\tOpen\n", 1, "'' (text 129) is not a name"},
        {"129\topen\tOpen\n", 1, "'open' (text 129) is not a name"}, // names are CamelCase
        {"129\tSave As\tSave As\n", 1, "'Save As' (text 129) is not a name"},
        {"129\tLoad%\tLoad %\n", 1, "'Load%' (text 129) is not a name"},
        {"12a\tOpen\tOpen\n", 1, "'12a' is not a text id"},
        {"65536\tOpen\tOpen\n", 1, "'65536' is not a text id"},
        {"Open\tOpen\n", 1, "'Open' is not a text id"},
    };
    // Every table is read the same way, and each must report its one problem on the expected line.
    for (const Case& c : cases) {
        const NamedFile table = ReadNamedTable(c.Table);
        ASSERT_EQ(table.Problems.size(), 1u) << c.Table;
        EXPECT_EQ(table.Problems[0].Line, c.Line) << c.Table;
        // rfind from position 0 succeeds only when the message starts with the expected words; it
        // may go on after them.
        EXPECT_EQ(table.Problems[0].Message.rfind(c.Says, 0), 0u) << table.Problems[0].Message;
    }

    // The first item has no name column; the last reuses the name FileNew.
    const NamedFile menu = ReadNamedMenu("POPUP\t&File\nITEM\t2003\t&New\nITEM\t2000\tFileNew\t&Open\n"
                                         "ITEM\t2001\tFileNew\t&Save\nEND\n");
    // Both problems are reported, in line order.
    ASSERT_EQ(menu.Problems.size(), 2u);
    EXPECT_EQ(menu.Problems[0].Line, 2);
    EXPECT_EQ(menu.Problems[0].Message, "command 2003 has no name (id, name and text are tab-separated)");
    EXPECT_EQ(menu.Problems[1].Line, 4);
    EXPECT_EQ(menu.Problems[1].Message, "the name FileNew (command 2001) is already command 2000 on line 3");
}

TEST(TextIdTableTest, OverridesReplaceOnlyTheirTextsAndRefuseIdsTheTableLacks)
{
    // The program's table, with CRLF endings and no final newline.
    const NamedFile own = ReadNamedTable("# own\r\n129\tOpen\tOpen\r\n169\tPenColour\tPen Colour\r\n260\tLanguageTag\tENGLISH");
    ASSERT_TRUE(own.Problems.empty());

    // The override file has a comment, a blank line and mixed line endings.
    const NamedFile us = ApplyOverrides(own, "# US\n\n169\tPen Color\r\n260\tUSA\n");
    EXPECT_TRUE(us.Problems.empty());
    // Only texts 169 and 260 change. The own table's comment, CRLF endings and missing final
    // newline are kept, and the override file's comment does not appear.
    EXPECT_EQ(us.Plain, "# own\r\n129\tOpen\r\n169\tPen Color\r\n260\tUSA");

    struct Case {
        const char* Overrides;
        int Line;
        const char* Says;
    };
    for (const Case& c : {Case{"169\tPen Color\n170\tUndo\n", 2, "text 170 is not in the table"},
                          Case{"Pen Color\n", 1, "an override reads id<TAB>text"},
                          Case{"16x\tPen\n", 1, "an override reads id<TAB>text"}}) {
        const NamedFile refused = ApplyOverrides(own, c.Overrides);
        ASSERT_EQ(refused.Problems.size(), 1u) << c.Overrides;
        EXPECT_EQ(refused.Problems[0].Line, c.Line) << c.Overrides;
        EXPECT_EQ(refused.Problems[0].Message, c.Says) << c.Overrides;
    }
}

TEST(TextIdTableTest, HeaderDeclaresEachNameInItsNamespace)
{
    // Takes the text entries and the command entries separately.
    const std::string header = IdsHeader({{129, "Open"}, {57344, "ApplicationName"}}, {{2003, "FileNew"}});
    const std::size_t ids = header.find("namespace orvalen::ids {\n");
    const std::size_t cmd = header.find("namespace orvalen::cmd {\n");
    ASSERT_NE(ids, std::string::npos);
    ASSERT_NE(cmd, std::string::npos);
    const std::size_t open = header.find("constexpr int Open = 129;\n");
    const std::size_t app = header.find("constexpr int ApplicationName = 57344;\n");
    const std::size_t fileNew = header.find("constexpr int FileNew = 2003;\n");
    // The ids namespace comes first with its names in the order given, then the cmd namespace,
    // which holds the command names.
    EXPECT_TRUE(ids < open && open < app && app < cmd) << header;
    EXPECT_TRUE(cmd < fileNew && fileNew != std::string::npos) << header;
}

// The generated constants, the packed table and menu and the sources agree: a name reaches the
// text it names, and no name reaches the user.
TEST(TextIdTableTest, ProgramsOwnTableAndMenuAreNamedAndPackedWithoutNames)
{
    QFile source(QStringLiteral(ORVALEN_SOURCE_DIR "/src/resources/strings.tsv"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The program's real named table must read without problems.
    const NamedFile named = ReadNamedTable(source.readAll().toStdString());
    EXPECT_TRUE(named.Problems.empty());
    const std::map<int, std::string> texts = langcheck::ParseTable(named.Plain);
    // Every named line became exactly one text in the plain form.
    EXPECT_EQ(texts.size(), named.Entries.size());
    const ResourceModule& own = ResourceModule::Own();
    // Each packed text equals the source's text, so the packed table carries no names.
    for (const auto& [id, text] : texts)
        EXPECT_EQ(own.LoadString(id).toStdString(), text) << id;

    // The generated constants reach the texts they name.
    EXPECT_EQ(own.LoadString(ids::SnapshotsNotFound), "KSN snapshot files not found in this folder.");
    EXPECT_EQ(own.LoadString(ids::ApplicationName), "Report Writer");
    const std::vector<MenuEntry> menu = own.LoadMenu(400);
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(menu[0].Children.empty());
    EXPECT_EQ(menu[0].Children[0].Command, cmd::FileNew);
    // The packed menu holds the command id and its display text, without the name.
    EXPECT_EQ(menu[0].Children[0].Text, "&New");
}
