#pragma once
// What each krptool command does, told once: `krptool help COMMAND` prints it and the manual page's
// COMMANDS section is generated from it at build time. Plain C++, so the page generator needs no Qt.
#include <ostream>
#include <string>

namespace orvalen::cli {

struct CommandOption {
    const char* Flag;
    const char* Text;
};

struct CommandHelp {
    const char* Name;
    const char* Arguments; // after the command's name
    const char* Summary;   // one line for the command list
    const char* Description; // lines of at most 80 characters
    const CommandOption* Options;
    int OptionCount;
};

// Every command, in the order of the command list.
const CommandHelp* CommandHelps(int* count);
const CommandHelp* FindCommandHelp(const std::string& name);

// The text `krptool help COMMAND` prints.
void PrintCommandHelp(const CommandHelp& help, std::ostream& out);

// The same as manual page markup: one subsection per command.
void PrintCommandManSection(std::ostream& out);

} // namespace orvalen::cli
