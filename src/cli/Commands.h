#pragma once
// krptool's sub-commands. Each takes the arguments after its own name and writes to the given
// streams; the result is the process exit code: 0 success, 1 bad input, 2 wrong usage.
#include <ostream>
#include <string>
#include <vector>

namespace orvalen::cli {

using Args = std::vector<std::string>;

int RunInfo(const Args& args, std::ostream& out, std::ostream& err);
int RunRender(const Args& args, std::ostream& out, std::ostream& err);
int RunDump(const Args& args, std::ostream& out, std::ostream& err);
int RunPack(const Args& args, std::ostream& out, std::ostream& err);
int RunReport(const Args& args, std::ostream& out, std::ostream& err);
int RunNew(const Args& args, std::ostream& out, std::ostream& err);
int RunGrid(const Args& args, std::ostream& out, std::ostream& err);
int RunFindings(const Args& args, std::ostream& out, std::ostream& err);
int RunMeasure(const Args& args, std::ostream& out, std::ostream& err);
int RunCompare(const Args& args, std::ostream& out, std::ostream& err);
int RunCheck(const Args& args, std::ostream& out, std::ostream& err);

// The whole tool: argv without the program name.
int RunKrpTool(const Args& args, std::ostream& out, std::ostream& err);

constexpr int ExitOk = 0;
constexpr int ExitBadInput = 1;
constexpr int ExitUsage = 2;

} // namespace orvalen::cli
