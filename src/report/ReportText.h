#pragma once
// Texts of the report: the numbered texts it uses (ids::, named in the program's table), the date
// form it prints and the inspection heading.
#include "TextIds.h"
#include "document/OleDateTime.h"

#include <QString>

#include <functional>

namespace orvalen {

// Looks up a numbered text in the language of the run (LoadLocalString in the program, the
// chosen language module in krptool).
using TextLookup = std::function<QString(int id)>;

// "21st March 2009" (long form) or "21st Mar 09" (short form); English month names, as the
// report has always printed them. Empty for a date that is not valid.
QString FormatOrdinalDate(const OleDateTime& date, bool shortForm);

// "Inspection 3 - Pump 4", or "Inspection 3" when the name is empty; index is 0-based.
QString InspectionHeading(const TextLookup& texts, int index, const QString& name);

} // namespace orvalen
