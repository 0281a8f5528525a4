#pragma once
// The texts of the severity grading, from the program's string table.
#include "analysis/Severity.h"
#include "platform/TextLookup.h"

namespace orvalen {

// A class's name: a standard class's text, or the custom class's own name.
QString SeverityBandName(const SeverityBand& band, const TextLookup& texts);

// The message for a criteria problem; empty for none.
QString CriteriaProblemText(CriteriaProblem problem, const TextLookup& texts);

// "Similar components", "Over ambient", ...
QString CriteriaTableName(SeverityCriteria::Table table, const TextLookup& texts);

// "Similar component" or "Ambient air".
QString ReferenceKindText(SeverityCriteria::Reference kind, const TextLookup& texts);

} // namespace orvalen
