#pragma once
// Writing JSON: quoted strings that keep every UTF-16 unit (a lone surrogate becomes a \uXXXX
// escape, so it reads back unchanged), and whole parsed values written back, so members this
// program does not know survive a read and a write.
#include "document/JsonReader.h"

#include <string>
#include <string_view>

namespace orvalen {

// The string in double quotes, UTF-8, with JSON's escapes.
std::string JsonQuote(std::u16string_view text);

// A double as JSON text with the given number of significant digits, or the fewest that read
// back to the same double when 0; always with a "." or an exponent; "null" when not finite.
std::string JsonDoubleText(double value, int significantDigits);

// The shortest number text that reads back to the same double ("0.8", "20.0", "-0.0"); "null"
// for a value that is not finite.
std::string JsonShortNumber(double value);

// A value as JSON text: on one line when indent is negative, otherwise with members and items on
// lines of their own, nested ones indented two more spaces than `indent`. Numbers keep the
// literal they were read with.
std::string WriteJson(const JsonValue& value, int indent = -1);

// Values equal member for member (numbers by their literal).
bool operator==(const JsonValue& a, const JsonValue& b);
inline bool operator!=(const JsonValue& a, const JsonValue& b) { return !(a == b); }

} // namespace orvalen
