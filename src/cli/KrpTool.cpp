#include "cli/Commands.h"

#include "OrvalenVersion.h"

#include <cstring>

namespace orvalen::cli {
namespace {

struct Command {
    const char* Name;
    const char* Usage;
    const char* Summary;
    int (*Run)(const Args&, std::ostream&, std::ostream&);
};

const Command kCommands[] = {
    {"info", "info [--unit c|f|k] FILE.ksn", "describe a thermal snapshot as JSON", RunInfo},
    {"render", "render [--overlays] [--size WxH] FILE.ksn OUT.(bmp|png)", "render a snapshot to a picture", RunRender},
    {"dump", "dump FILE.krp", "print a project as JSON", RunDump},
    {"pack", "pack FILE.json OUT.krp", "write a project from JSON", RunPack},
    {"report", "report [--unit c|f|k] PROJECT.krp OUT.pdf", "make the PDF report of a project", RunReport},
};

void PrintHelp(std::ostream& out)
{
    out << "krptool - command-line companion of Orvalen Report Writer\n\n"
           "Usage: krptool COMMAND [ARGS...]\n\nCommands:\n";
    for (const Command& c : kCommands)
        out << "  " << c.Usage << "\n      " << c.Summary << "\n";
    out << "\nOptions:\n  --help     show this help\n  --version  show the version\n\n"
           "Exit codes: 0 success, 1 bad input, 2 wrong usage.\n";
}

} // namespace

int RunKrpTool(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        PrintHelp(err);
        return ExitUsage;
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        PrintHelp(out);
        return ExitOk;
    }
    if (first == "--version") {
        out << "krptool (Orvalen Report Writer) " ORVALEN_VERSION "\n";
        return ExitOk;
    }
    for (const Command& c : kCommands) {
        if (first == c.Name)
            return c.Run(Args(args.begin() + 1, args.end()), out, err);
    }
    err << "krptool: unknown command '" << first << "' (try krptool --help)\n";
    return ExitUsage;
}

} // namespace orvalen::cli
