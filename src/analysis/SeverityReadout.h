#pragma once
// What the details page shows of an inspection's grade, as texts: the ΔT line with its reference
// kind and class, the suggested Repair Priority beside the user's and whether the two differ, and
// the load warning. The rule stays in Severity; this only words its result.
#include "analysis/Severity.h"
#include "platform/TextLookup.h"

namespace orvalen {

struct SeverityReadout {
    // Criteria are chosen: the ΔT line and the suggestion are shown ("---" where an inspection
    // cannot be graded). Without criteria the page looks as it always did.
    bool Graded = false;
    QString Delta;     // "12.30 °C", "---"
    QString Reference; // "Similar component"
    QString Class;     // the class's name, "---"
    QString Line;      // "ΔT (Similar component): 12.30 °C – Probable deficiency"
    QString Suggested; // "Suggested: 3", "Suggested: ---"
    bool PriorityDiffers = false;
    bool LowLoad = false; // shown with or without criteria: it concerns the measurement itself
};

// The readout of a grade by `criteria`, its differences shown in `unit` (0 Celsius, 1 Fahrenheit,
// 2 Kelvin). No grade (no snapshot) reads as one that cannot be graded.
SeverityReadout MakeSeverityReadout(const std::optional<FindingSeverity>& grade, const SeverityCriteria& criteria,
                                    int unit, const TextLookup& texts);

} // namespace orvalen
