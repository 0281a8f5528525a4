#pragma once
// A strict JSON reader (RFC 8259) for the project's JSON form. Qt's QJsonDocument cannot serve it:
// it keeps only the last of repeated object members (a repeated field must be refused, not
// silently dropped) and reads -0.0 as 0.0 (every double must come back to the same bits). This one
// keeps members in order with repeats, numbers as the literal text written, and strings as UTF-16
// units, so \uXXXX escapes of lone surrogates come through unchanged.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvalen {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind Type = Kind::Null;
    bool Boolean = false;
    std::string Number; // the literal as written
    std::u16string Text;
    std::vector<JsonValue> Items;
    std::vector<std::pair<std::u16string, JsonValue>> Members;
};

// Parses the whole text (a leading UTF-8 byte order mark is skipped). On failure returns false and
// sets error to "invalid JSON at line L, column C: <problem>". Nesting deeper than 32 is refused.
bool ParseJson(std::string_view text, JsonValue& value, std::string& error);

} // namespace orvalen
