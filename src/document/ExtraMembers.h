#pragma once
// Members of the project file's extension block that this program does not know (written by a
// newer one): kept in the order read and written back unchanged.
#include "document/JsonReader.h"

#include <string>
#include <utility>
#include <vector>

namespace orvalen {

using ExtraMembers = std::vector<std::pair<std::u16string, JsonValue>>;

} // namespace orvalen
