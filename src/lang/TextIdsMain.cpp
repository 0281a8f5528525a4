// Build step of the program's own resources: checks the names of the own table and menu 400,
// writes both without the name column (what the program packs) and the header of named ids.
//   orvalen_text_ids OWN_TABLE OWN_MENU OUT_DIR [HEADER]
#include "TextFile.h"
#include "TextIdTable.h"

#include <iostream>

using namespace orvalen;

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: orvalen_text_ids OWN_TABLE OWN_MENU OUT_DIR [HEADER]\n";
        return 2;
    }
    std::string table;
    std::string menu;
    for (const auto& [path, text] : {std::pair{argv[1], &table}, std::pair{argv[2], &menu}}) {
        if (!langcheck::ReadTextFile(path, *text)) {
            std::cerr << path << ": cannot read it\n";
            return 1;
        }
    }
    const textids::NamedFile texts = textids::ReadNamedTable(table);
    const textids::NamedFile commands = textids::ReadNamedMenu(menu);
    for (const auto& [path, file] : {std::pair{argv[1], &texts}, std::pair{argv[2], &commands}}) {
        for (const textids::Problem& problem : file->Problems)
            std::cerr << path << ":" << problem.Line << ": " << problem.Message << "\n";
    }
    if (!texts.Problems.empty() || !commands.Problems.empty())
        return 1;
    const std::string outDir = argv[3];
    std::vector<std::pair<std::string, std::string>> outputs = {{outDir + "/strings.tsv", texts.Plain},
                                                                {outDir + "/menu400.txt", commands.Plain}};
    if (argc == 5)
        outputs.emplace_back(argv[4], textids::IdsHeader(texts.Entries, commands.Entries));
    for (const auto& [path, text] : outputs) {
        if (!langcheck::WriteTextFileIfChanged(path, text)) {
            std::cerr << path << ": cannot write it\n";
            return 1;
        }
    }
    return 0;
}
