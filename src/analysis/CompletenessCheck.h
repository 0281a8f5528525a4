#pragma once
// What a project lacks for the report a profile asks for: the survey's and each inspection's
// missing items, in the order krptool check lists them.
#include "document/ReportProject.h"

#include <string>
#include <vector>

namespace orvalen {

enum class CheckProfile {
    Basic,   // what any inspection report needs
    Nfpa70b, // and what a maintenance-standard audit asks: instrument, qualification, loads, criteria
};

struct MissingItem {
    int Inspection = 0;      // from 1; 0 for the survey
    std::string What;        // "no measured load"
};

std::vector<MissingItem> CheckCompleteness(const ReportProject& project, CheckProfile profile);

} // namespace orvalen
