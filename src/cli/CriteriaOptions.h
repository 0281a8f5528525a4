#pragma once
// --criteria similar|ambient and --ambient T: a severity table (and the survey's ambient
// temperature, in the command's unit) applied to the copy of a project a command works on, so a
// project that stores none can be graded without changing its file.
#include "cli/Commands.h"
#include "document/ReportProject.h"

#include <optional>

namespace orvalen::cli {

struct CriteriaOptions {
    std::optional<SeverityCriteria::Table> Table;
    std::optional<double> Ambient; // in the command's unit
};

// Takes the two options out of args; false when one is given wrongly or twice.
bool TakeCriteriaOptions(Args& args, CriteriaOptions& options);

// Applies them to the project in memory; the ambient temperature is read in `unit`.
void ApplyCriteriaOptions(const CriteriaOptions& options, int unit, ReportProject& project);

} // namespace orvalen::cli
