#pragma once
// Options several krptool commands take.
#include "cli/Commands.h"

#include <optional>
#include <string>
#include <vector>

namespace orvalen::cli {

// --unit: "c", "f" or "k" (either case) as the unit choice 0 Celsius, 1 Fahrenheit, 2 Kelvin.
std::optional<int> ParseUnitOption(const std::string& text);

struct CommonOptions {
    std::optional<int> Unit;              // --unit
    std::optional<std::string> Language;  // --language NAME
    std::vector<std::string> Paths;       // everything that is not an option, in order
};

// --unit c|f|k, --language NAME when the command takes it, and paths. False for anything else (an
// unknown option, a value missing or given twice); the caller then prints its usage.
bool ParseCommonOptions(const Args& args, bool takesLanguage, CommonOptions& options);

} // namespace orvalen::cli
