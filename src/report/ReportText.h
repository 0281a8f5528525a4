#pragma once
// Texts of the report: the numbered texts it uses (ids::, named in the program's table), the date
// form it prints and the inspection heading.
#include "TextIds.h"
#include "document/InspectionExtras.h"
#include "document/OleDateTime.h"
#include "platform/TextLookup.h"

#include <QString>

namespace orvalen {

// "21st March 2009" (long form) or "21st Mar 09" (short form); English month names, as the
// report has always printed them. Empty for a date that is not valid.
QString FormatOrdinalDate(const OleDateTime& date, bool shortForm);

// "Inspection 3 - Pump 4", or "Inspection 3" when the name is empty; index is 0-based.
QString InspectionHeading(const TextLookup& texts, int index, const QString& name);

// A measurement tool's kind as the report and the findings name it ("Box").
QString ToolKindText(const TextLookup& texts, ToolKind kind);

} // namespace orvalen
