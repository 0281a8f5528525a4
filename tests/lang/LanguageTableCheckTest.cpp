// The build step that keeps a language library's texts and menu usable by the program.
#include "LanguageTableCheck.h"
#include "TempDirTest.h"
#include "TextIdTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace orvalen::langcheck;

namespace {

// True when a single problem contains both fragments, in any order; fragments spread over two
// problems do not count.
bool Mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b)
{
    for (const std::string& p : problems) {
        if (p.find(a) != std::string::npos && p.find(b) != std::string::npos)
            return true;
    }
    return false;
}

// The program's table as the check receives it: a comment line, texts with and without specifiers,
// and id 2000, whose escaped \n splits its text into two fields.
const char kOwnTable[] = "# comment\n167\tLoad %\n277\tSave changes to %s ?\n298\tPage %d of %d\n"
                         "300\tAt %.1f %s\n302\tOrvalen Report Writer\n2000\tOpen an existing document\\nOpen\n";
// A popup holding an item, a separator and a second item; the check compares entries in this
// order.
const char kOwnMenu[] = "POPUP\t&File\nITEM\t2003\t&New\nSEPARATOR\nITEM\t57665\tE&xit\nEND\n";

} // namespace

TEST(LanguageTableCheckTest, SpecifiersFollowTheFormatterGrammar)
{
    struct Case {
        const char* Text;
        std::vector<std::string> Specifiers;
    };
    // Specifiers come back as written, with their flags, width and precision, so a translation
    // must match them exactly and not just by type.
    const Case cases[] = {
        {"Page %d of %d", {"%d", "%d"}},
        {"%.1f %s", {"%.1f", "%s"}},
        {"Load %", {}},                 // a '%' at the end is plain text
        {"Last (%)", {}},               // so is one before a character that ends no specifier
        {"100%% %ld", {"%%", "%ld"}},
        {"% de charge", {"% d"}},       // ' ' is a flag: this one would read an argument
        {"%-5s|%05.2f", {"%-5s", "%05.2f"}},
        {"Seite %d von %d \xE3\x83\x9A%s", {"%d", "%d", "%s"}}, // UTF-8 bytes never start one
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSpecifiers(c.Text), c.Specifiers) << c.Text;
}

TEST(LanguageTableCheckTest, RefusesMissingEmptyAndChangedFormatTexts)
{
    // A passing translation: every text changes but keeps its specifiers, 999 is an extra id, and
    // 2000 keeps two fields. Text 167 may drop the plain "%", since the program's has no specifier
    // there.
    const std::string good = "167\tLast %\n277\t\xC3\x84nderungen an %s speichern?\n298\tSeite %d von %d\n"
                             "300\tBei %.1f %s\n302\tOrvalen Report Writer\n999\textra ids are allowed\n"
                             "2000\tEin Dokument oeffnen\\nOeffnen\n";
    EXPECT_TRUE(CheckTable("KRP German", kOwnTable, good).empty());

    struct Case {
        std::string Table;
        std::string Id;
        std::string Says;
    };
    // Each table holds exactly one fault, named by the text id and the words of its message; the
    // other texts, such as "x" for 167, are accepted.
    const Case cases[] = {
        {"167\tLast %\n277\t%s?\n300\t%.1f %s\n302\tX\n2000\tA\\nB\n", "text 298", "missing"},
        {"167\t\n277\t%s?\n298\t%d/%d\n300\t%.1f %s\n302\tX\n2000\tA\\nB\n", "text 167", "empty"},
        {"167\tx\n277\t%s?\n298\tSeite %d\n300\t%.1f %s\n302\tX\n2000\tA\\nB\n", "text 298", "%d where the program's has %d %d"},
        {"167\tx\n277\t%s?\n298\t%d/%d\n300\t%s %.1f\n302\tX\n2000\tA\\nB\n", "text 300", "%s %.1f where the program's has %.1f %s"},
        {"167\tx\n277\t%s?\n298\t%d/%d\n300\t%.2f %s\n302\tX\n2000\tA\\nB\n", "text 300", "%.2f %s"},
        {"167\t% de charge\n277\t%s?\n298\t%d/%d\n300\t%.1f %s\n302\tX\n2000\tA\\nB\n", "text 167", "% d where the program's has none"},
        {"167\tx\n277\t%s?\n298\t%d/%d\n300\t%.1f %s\n302\tX\n2000\tOeffnen\n", "text 2000",
         "1 line-separated fields where the program's has 2"},
        // Both sides of a line changed on two branches, as a union merge leaves them.
        {"167\tx\n277\t%s?\n298\t%d/%d\n300\t%.1f %s\n302\tX\n302\tY\n2000\tA\\nB\n", "text 302",
         "given more than once"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckTable("KRP German", kOwnTable, c.Table);
        // Exactly one problem, which also shows that the table's other lines raise none.
        ASSERT_EQ(problems.size(), 1u) << c.Id;
        EXPECT_TRUE(Mentions(problems, "KRP German: " + c.Id, c.Says)) << problems[0];
    }
}

TEST(LanguageTableCheckTest, MenuKeepsItsStructureAndCommands)
{
    // A text that is translated and a field added after it (Ctrl+N) are both accepted.
    EXPECT_TRUE(CheckMenu("KRP French", kOwnMenu, "POPUP\t&Fichier\nITEM\t2003\t&Nouveau\tCtrl+N\nSEPARATOR\n"
                                                  "ITEM\t57665\t&Quitter\nEND\n")
                    .empty());
    // Entries are numbered from 1 by line, with the popup as entry 1, so the first item is entry
    // 2; a different command id there is refused.
    EXPECT_TRUE(Mentions(CheckMenu("KRP French", kOwnMenu, "POPUP\t&Fichier\nITEM\t2000\t&Nouveau\nSEPARATOR\n"
                                                           "ITEM\t57665\t&Quitter\nEND\n"),
                         "KRP French: menu 400 entry 2", "ITEM 2000 where the program's menu has ITEM 2003"));
    // Without its separator, the translation's entry 3 is the next item, and it is compared
    // against the program's separator.
    EXPECT_TRUE(Mentions(CheckMenu("KRP French", kOwnMenu, "POPUP\t&Fichier\nITEM\t2003\t&Nouveau\n"
                                                           "ITEM\t57665\t&Quitter\nEND\n"),
                         "entry 3", "where the program's menu has SEPARATOR"));
    // An item with an empty text is refused even though its command id matches.
    EXPECT_TRUE(Mentions(CheckMenu("KRP French", kOwnMenu, "POPUP\t&Fichier\nITEM\t2003\t\nSEPARATOR\n"
                                                           "ITEM\t57665\t&Quitter\nEND\n"),
                         "ITEM 2003", "has no text"));
}

// Runs the built check tool as a separate process against temporary files.
class LanguageTableToolTest : public TempDirTest {
protected:
    // Runs the build step on a table and menu; the program's own come from the sources, named.
    int RunCheck(const QByteArray& table, QString* errors)
    {
        // Only the table varies; the menu is always the program's own, without names, so it
        // passes.
        WriteFile("strings.tsv", table);
        WriteFile("menu400.txt", Plain("menu400.txt"));
        QDir(Dir.path()).mkdir("out");
        QProcess tool;
        // Arguments in order: the library's name, the program's table, the translated table, the
        // program's menu, the translated menu and the output folder.
        tool.start(QStringLiteral(ORVALEN_LANG_CHECK),
                   {"KRP German", Own("strings.tsv"), PathOf("strings.tsv"), Own("menu400.txt"), PathOf("menu400.txt"),
                    PathOf("out")});
        EXPECT_TRUE(tool.waitForFinished(30000));
        *errors = QString::fromUtf8(tool.readAllStandardError());
        // A crash gives -1, so it can never pass for the exit code 0 or 1 that the test expects.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    static QString Own(const QString& name) { return QStringLiteral(ORVALEN_SOURCE_DIR "/src/resources/") + name; }
    static QByteArray ReadSource(const QString& name)
    {
        QFile file(Own(name));
        // An unreadable source gives empty bytes here; the failure then shows up in the
        // comparisons that follow.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A source of the program's own as a library holds it: without the name column.
    static QByteArray Plain(const QString& name)
    {
        const std::string named = ReadSource(name).toStdString();
        using namespace orvalen::textids;
        // Picks the reader by file name, then keeps only its Plain text, the file with its name
        // column removed.
        return QByteArray::fromStdString((name == "menu400.txt" ? ReadNamedMenu(named) : ReadNamedTable(named)).Plain);
    }
};

TEST_F(LanguageTableToolTest, RefusesABadTableAndPassesTheProgramsOwn)
{
    QString errors;
    QByteArray bad = Plain("strings.tsv");
    ASSERT_TRUE(bad.contains("\n298\tPage %d of %d\n"));
    // Text 298 loses one of its two %d, the same fault the in-process case names.
    bad.replace("\n298\tPage %d of %d\n", "\n298\tSeite %d\n");
    EXPECT_EQ(RunCheck(bad, &errors), 1);
    EXPECT_TRUE(errors.contains("KRP German: text 298")) << errors.toStdString();
    // A refused table is not copied to the output folder.
    EXPECT_FALSE(QFileInfo::exists(PathOf("out/strings.tsv")));

    EXPECT_EQ(RunCheck(Plain("strings.tsv"), &errors), 0) << errors.toStdString();
    QFile copied(PathOf("out/strings.tsv"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // A passing table is copied unchanged.
    EXPECT_EQ(copied.readAll(), Plain("strings.tsv"));
}
