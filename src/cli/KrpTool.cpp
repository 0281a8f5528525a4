/*
 * Dispatches krptool's command line. With no arguments it prints the general help to the error
 * stream and returns the usage code. The words help, --help, -h and --version are answered first.
 * Otherwise the first argument must match a name in the command table, and the remaining arguments
 * go to that command's runner along with both streams. A --help or -h anywhere after a known
 * command prints that command's help instead of running it, and an unknown name is a usage error.
 */
#include "cli/Commands.h"

#include "cli/CommandHelp.h"

#include "OrvalenVersion.h"

#include <cstring>

namespace orvalen::cli {
namespace {

struct Command {
    const char* Name;
    int (*Run)(const Args&, std::ostream&, std::ostream&);
};

// Names match the first argument exactly, including case; the help listing takes its order from
// CommandHelps, not from this table.
const Command kCommands[] = {
    {"info", RunInfo}, {"render", RunRender}, {"dump", RunDump}, {"pack", RunPack}, {"report", RunReport},
    {"new", RunNew}, {"grid", RunGrid}, {"findings", RunFindings}, {"measure", RunMeasure},
    {"compare", RunCompare}, {"check", RunCheck},
};

void PrintHelp(std::ostream& out)
{
    out << "krptool - command-line companion of Orvalen Report Writer\n\n"
           "Usage: krptool COMMAND [ARGS...]\n\nCommands:\n";
    int count = 0;
    const CommandHelp* helps = CommandHelps(&count);
    for (int i = 0; i < count; ++i)
        out << "  " << helps[i].Name << ' ' << helps[i].Arguments << "\n      " << helps[i].Summary << "\n";
    out << "\nOptions:\n  --help     show this help\n  --version  show the version\n\n"
           "krptool help COMMAND describes one command.\n"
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
    // Only the two-word form asks for one command's help; help followed by more words falls to the
    // general help below.
    if (first == "help" && args.size() == 2) {
        const CommandHelp* help = FindCommandHelp(args[1]);
        if (help == nullptr) {
            err << "krptool: unknown command '" << args[1] << "' (try krptool --help)\n";
            return ExitUsage;
        }
        PrintCommandHelp(*help, out);
        return ExitOk;
    }
    if (first == "--help" || first == "-h" || first == "help") {
        PrintHelp(out);
        return ExitOk;
    }
    if (first == "--version") {
        out << "krptool (Orvalen Report Writer) " ORVALEN_VERSION "\n";
        return ExitOk;
    }
    for (const Command& c : kCommands) {
        if (first != c.Name)
            continue;
        const Args rest(args.begin() + 1, args.end());
        // "krptool report --help" is a request for help wherever it stands, not a usage error.
        const CommandHelp* help = FindCommandHelp(first);
        for (const std::string& arg : rest) {
            // A command without a help entry receives --help as an ordinary argument.
            if (help != nullptr && (arg == "--help" || arg == "-h")) {
                PrintCommandHelp(*help, out);
                return ExitOk;
            }
        }
        return c.Run(rest, out, err);
    }
    err << "krptool: unknown command '" << first << "' (try krptool --help)\n";
    return ExitUsage;
}

} // namespace orvalen::cli
