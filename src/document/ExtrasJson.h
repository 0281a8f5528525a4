#pragma once
// The JSON of the project file's extension block:
//   {"project": {...}, "inspections": [{...}, ...]}
// one object per inspection record, in record order ({} for an inspection that uses nothing new).
// Each level is read and written through a table of its members (ExtrasJson.cpp): a new kind of
// data adds a member there and a field to ProjectExtras or InspectionExtras; the file codec and the
// JSON form of krptool carry it without change. Members at their defaults are not written; members
// this program does not know are kept and written back.
#include "document/JsonReader.h"
#include "document/ReportProject.h"

#include <string>

namespace orvalen {

// True when the project or one of its records holds something beyond the classic record: only
// then does a file get the block.
bool HasExtras(const ReportProject& project);

// The block's value for the project (its extras and every record's).
JsonValue ExtrasToJson(const ReportProject& project);

// Reads a block's value into project.Extras and each record's Extras. The value must be an object
// with one inspection object per record. On failure returns false, changes nothing and names the
// member at fault in problem ("inspections[1].tools[0].kind: expected one of ...").
bool ExtrasFromJson(const JsonValue& value, ReportProject& project, std::string& problem);

} // namespace orvalen
