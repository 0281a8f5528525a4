#include "document/JsonWriter.h"

#include <QChar>

#include <charconv>
#include <cmath>

namespace orvalen {
namespace {

// Picks 1 to 4 bytes by the code point's range; U+00E9 is below 0x800, so it becomes
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendEscape(std::string& out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

void NewLine(std::string& out, int indent)
{
    out += '\n';
    out.append(std::size_t(indent), ' ');
}

void Write(std::string& out, const JsonValue& v, int indent)
{
    // A negative indent means compact output, and -1 is passed down so that nested values stay on
    // the same line too.
    const bool pretty = indent >= 0;
    switch (v.Type) {
    case JsonValue::Kind::Null: out += "null"; return;
    case JsonValue::Kind::Bool: out += v.Boolean ? "true" : "false"; return;
    case JsonValue::Kind::Number: out += v.Number; return;
    case JsonValue::Kind::String: out += JsonQuote(v.Text); return;
    case JsonValue::Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < v.Items.size(); ++i) {
            if (i)
                out += ',';
            if (pretty)
                NewLine(out, indent + 2);
            Write(out, v.Items[i], pretty ? indent + 2 : -1);
        }
        // An empty array or object stays "[]" or "{}" with no line break inside, even in pretty
        // mode.
        if (pretty && !v.Items.empty())
            NewLine(out, indent);
        out += ']';
        return;
    case JsonValue::Kind::Object:
        out += '{';
        for (std::size_t i = 0; i < v.Members.size(); ++i) {
            if (i)
                out += ',';
            if (pretty)
                NewLine(out, indent + 2);
            // Names go through the same quoting as string values, and Members is written in order
            // with any repeats, so a read followed by a write gives back the same members.
            out += JsonQuote(v.Members[i].first);
            out += pretty ? ": " : ":";
            Write(out, v.Members[i].second, pretty ? indent + 2 : -1);
        }
        if (pretty && !v.Members.empty())
            NewLine(out, indent);
        out += '}';
        return;
    }
}

} // namespace

std::string JsonQuote(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = text[i];
        switch (u) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (u < 0x20) {
            AppendEscape(out, u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1])) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1]));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            AppendEscape(out, u); // a lone half: UTF-8 cannot carry it
        } else {
            AppendUtf8(out, u);
        }
    }
    out += '"';
    return out;
}

std::string JsonDoubleText(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    // With a positive digit count, general format at that precision is used; with 0, to_chars
    // writes the shortest text that reads back to the same double.
    const auto [end, ec] = significantDigits > 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits)
        : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return "null"; // cannot happen: 64 characters hold any double
    std::string text(buffer, end);
    // Keep doubles recognisable as such ("1.0", "-0.0" rather than "1", "-0").
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string JsonShortNumber(double value)
{
    return JsonDoubleText(value, 0);
}

std::string WriteJson(const JsonValue& value, int indent)
{
    std::string out;
    Write(out, value, indent);
    return out;
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    // Numbers compare by their literal text, so "1.0" and "1.00" are unequal, and every field is
    // compared whatever Type says.
    return a.Type == b.Type && a.Boolean == b.Boolean && a.Number == b.Number && a.Text == b.Text
        && a.Items == b.Items && a.Members == b.Members;
}

} // namespace orvalen
