/*
 * Parses UTF-8 JSON text into a JsonValue tree by recursive descent, with one cursor Pos over a
 * string_view. Value picks by the first character among Object, Array, String, a literal and
 * Number; Object and Array share Elements for brackets, commas and the close. A failing step
 * records a fixed message through Error and returns false up the chain, and Parse turns the cursor
 * into a line and column with Fail. Strings are kept as UTF-16 units and numbers as their literal
 * text, unconverted.
 */
#include "document/JsonReader.h"

#include <QChar>

#include <cstdint>

namespace orvalen {

namespace {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : Text(text) {}

    // The text must be exactly one value with only whitespace around it, after an optional UTF-8
    // byte order mark; on failure value may already hold what was read before the fault.
    bool Parse(JsonValue& value, std::string& error)
    {
        if (Text.substr(0, 3) == "\xEF\xBB\xBF")
            Pos = 3; // a byte order mark some editors put first
        SkipSpace();
        if (!Value(value, 0))
            return Fail(error);
        SkipSpace();
        if (Pos != Text.size()) {
            Problem = "unexpected text after the JSON value";
            return Fail(error);
        }
        return true;
    }

private:
    // Counted in open brackets: the outermost object or array is depth 1, so a 33rd nested bracket
    // fails, which bounds the recursion.
    static constexpr int kMaxDepth = 32;

    bool Fail(std::string& error)
    {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < Pos && i < Text.size(); ++i) {
            if (Text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + Problem;
        return false;
    }

    // Always returns false so a caller can write return Error(...); only the pointer is kept, so
    // the message must outlive the parser, as a literal does.
    bool Error(const char* problem)
    {
        Problem = problem;
        return false;
    }

    void SkipSpace()
    {
        while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\n' || Text[Pos] == '\r'))
            ++Pos;
    }

    // Value already matched the first letter; this checks the whole word, so "nul" fails here
    // while "truex" passes and fails later on the trailing text.
    bool Literal(std::string_view word)
    {
        if (Text.substr(Pos, word.size()) != word)
            return Error("unknown literal");
        Pos += word.size();
        return true;
    }

    // Anything that does not start an object, array, string or literal is tried as a number, so a
    // stray character reports "expected a value".
    bool Value(JsonValue& v, int depth)
    {
        if (Pos >= Text.size())
            return Error("unexpected end of text");
        switch (Text[Pos]) {
        case '{':
            return Object(v, depth + 1);
        case '[':
            return Array(v, depth + 1);
        case '"':
            v.Type = JsonValue::Kind::String;
            return String(v.Text);
        case 't':
            v.Type = JsonValue::Kind::Bool;
            v.Boolean = true;
            return Literal("true");
        case 'f':
            v.Type = JsonValue::Kind::Bool;
            v.Boolean = false;
            return Literal("false");
        case 'n':
            v.Type = JsonValue::Kind::Null;
            return Literal("null");
        default:
            v.Type = JsonValue::Kind::Number;
            return Number(v.Number);
        }
    }

    // Takes c when it comes next.
    bool Eat(char c)
    {
        if (Pos >= Text.size() || Text[Pos] != c)
            return false;
        ++Pos;
        return true;
    }

    // The elements of an object or array, from its opening bracket to the closing one; item reads
    // one element.
    template <typename Item>
    bool Elements(int depth, char close, const char* expected, Item item)
    {
        // Checked before the bracket is taken, so the reported position is the bracket that nests
        // too deep.
        if (depth > kMaxDepth)
            return Error("nested too deeply");
        ++Pos; // the opening bracket
        SkipSpace();
        if (Eat(close))
            return true;
        // After a comma another element is required, so a trailing comma fails inside item: "[1,]"
        // reads ']' as a number and "{"a":1,}" finds no field name.
        for (;;) {
            SkipSpace();
            if (!item())
                return false;
            SkipSpace();
            if (Eat(','))
                continue;
            if (Eat(close))
                return true;
            return Error(expected);
        }
    }

    bool Object(JsonValue& v, int depth)
    {
        v.Type = JsonValue::Kind::Object;
        return Elements(depth, '}', "expected ',' or '}'", [&] {
            if (Pos >= Text.size() || Text[Pos] != '"')
                return Error("expected a field name");
            std::u16string key;
            if (!String(key))
                return false;
            SkipSpace();
            if (!Eat(':'))
                return Error("expected ':'");
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth))
                return false;
            // Members keep document order and duplicate keys are all kept; nothing is looked up
            // here.
            v.Members.emplace_back(std::move(key), std::move(member));
            return true;
        });
    }

    bool Array(JsonValue& v, int depth)
    {
        v.Type = JsonValue::Kind::Array;
        return Elements(depth, ']', "expected ',' or ']'", [&] {
            JsonValue item;
            if (!Value(item, depth))
                return false;
            v.Items.push_back(std::move(item));
            return true;
        });
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Follows the JSON number grammar without converting: a leading '0' ends the integer part, so
    // "01" reads "0" and the '1' is then rejected as unexpected text; "-", "1." and "1e" fail
    // here.
    bool Number(std::string& literal)
    {
        const std::size_t start = Pos;
        if (Pos < Text.size() && Text[Pos] == '-')
            ++Pos;
        if (Pos >= Text.size() || !IsDigit(Text[Pos]))
            return Error("expected a value");
        if (Text[Pos] == '0') {
            ++Pos;
        } else {
            while (Pos < Text.size() && IsDigit(Text[Pos]))
                ++Pos;
        }
        if (Pos < Text.size() && Text[Pos] == '.') {
            ++Pos;
            if (Pos >= Text.size() || !IsDigit(Text[Pos]))
                return Error("expected a digit after '.'");
            while (Pos < Text.size() && IsDigit(Text[Pos]))
                ++Pos;
        }
        if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
            ++Pos;
            if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-'))
                ++Pos;
            if (Pos >= Text.size() || !IsDigit(Text[Pos]))
                return Error("expected a digit in the exponent");
            while (Pos < Text.size() && IsDigit(Text[Pos]))
                ++Pos;
        }
        literal.assign(Text.substr(start, Pos - start));
        return true;
    }

    // Reads exactly four hex digits of either case into one UTF-16 unit, e.g. "00e9" gives 0x00E9.
    bool Hex4(char16_t& unit)
    {
        if (Text.size() - Pos < 4)
            return Error("unexpected end of text in an escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Text[Pos++];
            unit = char16_t(unit << 4);
            if (c >= '0' && c <= '9')
                unit = char16_t(unit | (c - '0'));
            else if (c >= 'a' && c <= 'f')
                unit = char16_t(unit | (c - 'a' + 10));
            else if (c >= 'A' && c <= 'F')
                unit = char16_t(unit | (c - 'A' + 10));
            else
                return Error("invalid \\u escape");
        }
        return true;
    }

    // One UTF-8 sequence (strict: no overlong forms, no encoded surrogates, nothing above U+10FFFF).
    bool Utf8(std::u16string& out)
    {
        const auto byte = [this](std::size_t i) { return std::uint8_t(Text[i]); };
        const std::uint8_t lead = byte(Pos);
        int extra = 0;
        char32_t c = 0, min = 0;
        // The lead byte fixes how many continuation bytes follow and the smallest code point that
        // length may encode; 0x80 to 0xC1 and 0xF5 upward are never leads.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1F;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
            min = 0x10000;
        } else {
            return Error("invalid UTF-8");
        }
        // The lead and all its continuation bytes must still lie inside the text.
        if (Text.size() - Pos <= std::size_t(extra))
            return Error("invalid UTF-8");
        for (int i = 1; i <= extra; ++i) {
            const std::uint8_t b = byte(Pos + std::size_t(i));
            if ((b & 0xC0) != 0x80)
                return Error("invalid UTF-8");
            c = (c << 6) | (b & 0x3F);
        }
        // Example: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, not below min 0x80, so it is kept; E0 80
        // 80 decodes to 0, below 0x800, and is rejected as overlong.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return Error("invalid UTF-8");
        Pos += std::size_t(extra) + 1;
        // Code points beyond U+FFFF become a surrogate pair, so U+10000 is stored as D800 DC00.
        if (c >= 0x10000) {
            out += QChar::highSurrogate(c);
            out += QChar::lowSurrogate(c);
        } else {
            out += char16_t(c);
        }
        return true;
    }

    // Called with Pos on the opening quote and appends to out; ASCII bytes become single units,
    // while bytes from 0x80 go to Utf8, which advances Pos itself.
    bool String(std::u16string& out)
    {
        ++Pos; // '"'
        for (;;) {
            if (Pos >= Text.size())
                return Error("unterminated string");
            const std::uint8_t c = std::uint8_t(Text[Pos]);
            if (c == '"') {
                ++Pos;
                return true;
            }
            // Raw control characters must be escaped, so a literal tab or newline inside a string
            // fails here.
            if (c < 0x20)
                return Error("control character in a string");
            if (c >= 0x80) {
                if (!Utf8(out))
                    return false;
                continue;
            }
            ++Pos;
            if (c != '\\') {
                out += char16_t(c);
                continue;
            }
            if (Pos >= Text.size())
                return Error("unterminated string");
            const char e = Text[Pos++];
            switch (e) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                char16_t unit = 0;
                if (!Hex4(unit))
                    return false;
                out += unit; // surrogates, paired or not, are kept as the units they are
                break;
            }
            default:
                // Steps back so the reported column is the bad escape letter, not the character
                // after it.
                --Pos;
                return Error("invalid escape");
            }
        }
    }

    std::string_view Text;
    std::size_t Pos = 0;
    const char* Problem = "";
};

} // namespace

// A fresh parser per call, so no cursor or message carries over between texts.
bool ParseJson(std::string_view text, JsonValue& value, std::string& error)
{
    return JsonParser(text).Parse(value, error);
}

} // namespace orvalen
