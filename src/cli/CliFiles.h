#pragma once
// Reading a project and writing a command's output, the same way in every krptool command.
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "document/ReportProject.h"
#include "platform/OutputFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace orvalen {
class cKSN;
}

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

// Where a command's output goes: the file named (see ExamineOutput), or standard output when none
// is named or the name is "-" (text outputs only; a binary output must be named, "-" is a usage
// error there).
struct CliOutput {
    std::optional<OutputTarget> Target; // none: standard output
    std::string Name;                   // as given, for messages
};

// Decides the output of a command that reads inputs, before anything is written. False, with why
// on err ("krptool grid: cannot write OUT: is the same file as the input A.ksn"), when the target
// is refused; the command then exits with ExitBadInput.
bool CheckCliOutput(const std::optional<std::string>& path, const std::string& command, const QStringList& inputs,
                    CliOutput& output, std::ostream& err);

// Writes bytes to the output (a file atomically: a failed write leaves the old file as it was).
// On failure writes why to err and returns false.
bool WriteCliOutput(const CliOutput& output, const std::string& command, const QByteArray& bytes, std::ostream& out,
                    std::ostream& err);

// The files a command on a project reads: the project file, its logo and every snapshot and
// photograph it names (an output must be none of them).
QStringList ProjectInputs(const std::string& projectPath, const ReportProject& project);

// Opens a snapshot as render and grid do. On failure writes the program's text and why on err
// ("Could not open KSN", then "PATH: is a folder") and returns false.
bool OpenCliSnapshot(const std::string& path, cKSN& ksn, std::ostream& err);

// "-": standard output.
bool IsStdoutName(const std::string& path);

// The path of a command-line argument as Qt takes it.
QString CliPath(const std::string& path);

} // namespace orvalen::cli
