// Build step of every language library: refuses a table or menu that would show the user missing
// texts or feed FormatText the wrong arguments, and otherwise copies both to where the library's
// resources are packed from. The program's own table and menu are the named sources; their names
// are no concern of a library.
//   orvalen_lang_check LANGUAGE OWN_TABLE TABLE OWN_MENU MENU OUT_DIR
#include "LanguageTableCheck.h"

#include "TextFile.h"
#include "TextIdTable.h"

#include <iostream>

using namespace orvalen;

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: orvalen_lang_check LANGUAGE OWN_TABLE TABLE OWN_MENU MENU OUT_DIR\n";
        return 2;
    }
    const std::string language = argv[1];
    std::string files[4];
    for (int i = 0; i < 4; ++i) {
        if (!langcheck::ReadTextFile(argv[2 + i], files[i])) {
            std::cerr << language << ": cannot read " << argv[2 + i] << "\n";
            return 1;
        }
    }
    const textids::NamedFile ownTable = textids::ReadNamedTable(files[0]);
    const textids::NamedFile ownMenu = textids::ReadNamedMenu(files[2]);
    if (!ownTable.Problems.empty() || !ownMenu.Problems.empty()) {
        std::cerr << language << ": the program's own table or menu has faults; orvalen_text_ids names them\n";
        return 1;
    }
    const std::vector<std::string> tableProblems = langcheck::CheckTable(language, ownTable.Plain, files[1]);
    const std::vector<std::string> menuProblems = langcheck::CheckMenu(language, ownMenu.Plain, files[3]);
    for (const std::string& problem : tableProblems)
        std::cerr << argv[3] << ": " << problem << "\n";
    for (const std::string& problem : menuProblems)
        std::cerr << argv[5] << ": " << problem << "\n";
    if (!tableProblems.empty() || !menuProblems.empty())
        return 1;
    const std::string outDir = argv[6];
    if (!langcheck::WriteTextFile(outDir + "/strings.tsv", files[1])
        || !langcheck::WriteTextFile(outDir + "/menu400.txt", files[3])) {
        std::cerr << language << ": cannot write to " << outDir << "\n";
        return 1;
    }
    return 0;
}
