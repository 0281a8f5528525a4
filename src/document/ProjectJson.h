#pragma once
// A project as JSON text, the form krptool dump prints and krptool pack reads. Doubles are written
// with 17 significant digits so they read back to the same bits (-0.0 stays -0.0; NaN and infinities
// become null, read back as NaN); strings are UTF-8, and a lone UTF-16 surrogate is written as a
// \uXXXX escape so that every string survives the round trip unit for unit.
#include "document/ReportProject.h"

#include <string>
#include <string_view>

namespace orvalen {

std::string ProjectToJson(const ReportProject& project, double formatMark = 1.0);

// The project's extras, when it holds any, are the member "extras": the extension block's JSON.
//
// Reads the JSON form. Every field is required except "extras", and unknown fields are ignored. On failure returns
// false and describes the fault in error, naming the field ("records[2].priority: number outside
// int32") or, for malformed text, the line and column. The format mark must be present (a number or
// null) but its value is not kept.
bool ProjectFromJson(std::string_view json, ReportProject& project, std::string& error);

// A double as the JSON form prints it ("39893.0", "-0.0", "0.10000000000000001", "null").
std::string JsonNumber(double value);

} // namespace orvalen
