// Build-time tool: writes krptool's manual page from its template, putting the commands section
// (the texts `krptool help COMMAND` prints) in place of the line "@COMMANDS@".
#include "cli/CommandHelp.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: krptool_manpage TEMPLATE OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    if (!in || !out) {
        std::cerr << "krptool_manpage: cannot read " << argv[1] << " or write " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    bool replaced = false;
    while (std::getline(in, line)) {
        if (line == "@COMMANDS@") {
            orvalen::cli::PrintCommandManSection(out);
            replaced = true;
        } else {
            out << line << "\n";
        }
    }
    out.close();
    if (!replaced || !out) {
        std::cerr << "krptool_manpage: " << (replaced ? "cannot write the page" : "no @COMMANDS@ line in the template") << "\n";
        return 1;
    }
    return 0;
}
