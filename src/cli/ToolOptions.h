#pragma once
// The measurement tool options of krptool: --spot X,Y and --box X,Y,W,H in display pixels of the
// 160 x 120 picture (x to the right, y down).
#include "document/InspectionExtras.h"

#include "cli/Commands.h"

#include <string>
#include <vector>

namespace orvalen::cli {

// flag is "--spot" or "--box". A spot must lie in the picture and a box within it (a box of width
// or height 0 measures as a spot). False with the problem for the usage message otherwise.
bool ParseToolOption(const std::string& flag, const std::string& value, MeasurementTool& tool, std::string& problem);

enum class ToolArgument { None, Taken, Wrong };
// The tool option at args[i] (--spot or --box with its value, --hot, --cold), added to tools, i
// moved past its value: Taken. None when args[i] is no tool option; Wrong, with the problem, when
// it is one with a wrong value.
ToolArgument TakeToolArgument(const Args& args, std::size_t& i, std::vector<MeasurementTool>& tools, std::string& problem);

} // namespace orvalen::cli
