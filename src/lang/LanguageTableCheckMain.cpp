// Build step of every language library: refuses a table or menu that would show the user missing
// texts or feed FormatText the wrong arguments, and otherwise copies both to where the library's
// resources are packed from.
//   orvalen_lang_check LANGUAGE OWN_TABLE TABLE OWN_MENU MENU OUT_DIR
#include "LanguageTableCheck.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr << "usage: orvalen_lang_check LANGUAGE OWN_TABLE TABLE OWN_MENU MENU OUT_DIR\n";
        return 2;
    }
    const std::string language = argv[1];
    std::string files[4];
    for (int i = 0; i < 4; ++i) {
        if (!ReadFile(argv[2 + i], files[i])) {
            std::cerr << language << ": cannot read " << argv[2 + i] << "\n";
            return 1;
        }
    }
    const std::vector<std::string> tableProblems = orvalen::langcheck::CheckTable(language, files[0], files[1]);
    const std::vector<std::string> menuProblems = orvalen::langcheck::CheckMenu(language, files[2], files[3]);
    for (const std::string& problem : tableProblems)
        std::cerr << argv[3] << ": " << problem << "\n";
    for (const std::string& problem : menuProblems)
        std::cerr << argv[5] << ": " << problem << "\n";
    if (!tableProblems.empty() || !menuProblems.empty())
        return 1;
    const std::string outDir = argv[6];
    if (!WriteFile(outDir + "/strings.tsv", files[1]) || !WriteFile(outDir + "/menu400.txt", files[3])) {
        std::cerr << language << ": cannot write to " << outDir << "\n";
        return 1;
    }
    return 0;
}
