// Build step of the program's own resources: checks the names of the own table and menu 400,
// writes both without the name column (what the program packs) and the header of named ids.
//   orvalen_text_ids [--overrides FILE] OWN_TABLE OWN_MENU OUT_DIR [HEADER]
// With --overrides, the packed table has the file's texts in place of its own (a language that
// differs from the program's in a few texts only).
#include "TextFile.h"
#include "TextIdTable.h"

#include <iostream>

using namespace orvalen;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string overrides;
    const bool withOverrides = args.size() >= 2 && args[0] == "--overrides";
    if (withOverrides) {
        if (!langcheck::ReadTextFile(args[1], overrides)) {
            std::cerr << args[1] << ": cannot read it\n";
            return 1;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3 && args.size() != 4) {
        std::cerr << "usage: orvalen_text_ids [--overrides FILE] OWN_TABLE OWN_MENU OUT_DIR [HEADER]\n";
        return 2;
    }
    std::string table;
    std::string menu;
    for (const auto& [path, text] : {std::pair{args[0], &table}, std::pair{args[1], &menu}}) {
        if (!langcheck::ReadTextFile(path, *text)) {
            std::cerr << path << ": cannot read it\n";
            return 1;
        }
    }
    textids::NamedFile texts = textids::ReadNamedTable(table);
    const textids::NamedFile commands = textids::ReadNamedMenu(menu);
    for (const auto& [path, file] : {std::pair{args[0], static_cast<const textids::NamedFile*>(&texts)}, std::pair{args[1], &commands}}) {
        for (const textids::Problem& problem : file->Problems)
            std::cerr << path << ":" << problem.Line << ": " << problem.Message << "\n";
    }
    if (!texts.Problems.empty() || !commands.Problems.empty())
        return 1;
    if (withOverrides) {
        texts = textids::ApplyOverrides(texts, overrides);
        for (const textids::Problem& problem : texts.Problems)
            std::cerr << "overrides:" << problem.Line << ": " << problem.Message << "\n";
        if (!texts.Problems.empty())
            return 1;
    }
    const std::string& outDir = args[2];
    std::vector<std::pair<std::string, std::string>> outputs = {{outDir + "/strings.tsv", texts.Plain},
                                                                {outDir + "/menu400.txt", commands.Plain}};
    if (args.size() == 4)
        outputs.emplace_back(args[3], textids::IdsHeader(texts.Entries, commands.Entries));
    for (const auto& [path, text] : outputs) {
        if (!langcheck::WriteTextFileIfChanged(path, text)) {
            std::cerr << path << ": cannot write it\n";
            return 1;
        }
    }
    return 0;
}
