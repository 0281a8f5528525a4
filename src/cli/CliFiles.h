#pragma once
// Reading a project and writing a command's output, the same way in every krptool command.
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "document/ReportProject.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace orvalen::cli {

// Reads PROJECT.krp. On failure writes why to err ("krptool <command>: cannot read ...", or the
// program's own texts for a file it would not open) and returns false.
bool ReadCliProject(const std::string& path, const std::string& command, const TextLookup& texts,
                    ReportProject& project, std::ostream& err);

// The start of a command on a project: the language (named, else the program's), the unit the report
// would print in (--unit, else the user's stored choice), and the project of the first path. False
// when one of them fails; why is on err.
struct ProjectCommand {
    CliLanguage Language;
    TextLookup Texts;
    int TemperatureUnit = 0;
    ReportProject Project;
};
bool StartProjectCommand(const CommonOptions& options, const std::string& command, ProjectCommand& run,
                         std::ostream& err);

// Reads PROJECT.krp and picks its inspection `number` (counted from 1, as typed). On failure writes
// why to err and returns the exit code (wrong usage for a number that is not one, bad input for an
// unreadable project or one with fewer inspections); ExitOk when index holds the 0-based index.
int ReadCliInspection(const std::string& path, const std::string& number, const std::string& command,
                      const TextLookup& texts, ReportProject& project, std::size_t& index, std::ostream& err);

// Writes bytes to the file named (atomically: a failed write leaves the old file as it was), or to
// out when none is named. On failure writes why to err and returns false.
bool WriteCliOutput(const std::optional<std::string>& path, const std::string& command, const QByteArray& bytes,
                    std::ostream& out, std::ostream& err);

} // namespace orvalen::cli
