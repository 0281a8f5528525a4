/*
 * Rewrites the bfchar and bfrange sections of a ToUnicode CMap so that destinations which are CJK
 * radicals become the ideographs they decompose to under NFKC. MapRadicalsToIdeographs finds each
 * section, CMapTokens splits its body into hex strings and brackets, and RemapBfchar or
 * RemapBfrange rebuilds it, with Remapped and IdeographOf swapping single-unit destinations. Any
 * token or structure these parsers do not accept makes the whole result empty, as does a map with
 * no radical, so the caller keeps the original stream.
 */
#include "report/PdfInfo.h"

#include <optional>
#include <vector>

namespace orvalen {
namespace {

// Formats a code as a four-digit upper-case hex string: 0x4E00 gives <4E00> and 0x41 gives <0041>.
QByteArray Hex4(uint value) { return '<' + QByteArray::number(value, 16).rightJustified(4, '0').toUpper() + '>'; }

// The ideograph a Kangxi or supplementary radical stands for (its compatibility decomposition), or 0
// for any other code point and for radicals that decompose to nothing.
uint IdeographOf(uint code)
{
    // 0x2E80 to 0x2FDF spans the CJK radicals supplement and the Kangxi radicals. NFKC maps Kangxi
    // radical U+2F00 to U+4E00, while a radical with no decomposition normalizes to itself and so
    // yields 0.
    if (code < 0x2E80 || code > 0x2FDF)
        return 0;
    const QString decomposed = QString(QChar(char16_t(code))).normalized(QString::NormalizationForm_KC);
    return decomposed.size() == 1 && decomposed[0].unicode() != code ? decomposed[0].unicode() : 0;
}

// The hex strings and brackets of a bfchar or bfrange section; nothing when anything else is there.
std::optional<std::vector<QByteArray>> CMapTokens(const QByteArray& body)
{
    std::vector<QByteArray> tokens;
    for (qsizetype i = 0; i < body.size();) {
        const char c = body[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '[' || c == ']') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '<') {
            const qsizetype close = body.indexOf('>', i);
            // A hex string must close and hold a positive, even number of hex digits, so <> or
            // <ABC> rejects the whole section.
            if (close < 0 || close == i + 1 || (close - i - 1) % 2 != 0)
                return std::nullopt;
            for (qsizetype k = i + 1; k < close; ++k)
                if (!std::isxdigit(static_cast<unsigned char>(body[k])))
                    return std::nullopt;
            // The token keeps its angle brackets, which IsHex and Unit rely on.
            tokens.push_back(body.mid(i, close - i + 1));
            i = close + 1;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

bool IsHex(const QByteArray& token) { return token.startsWith('<'); }
// The value of a one-unit (four-digit) hex string, or nothing.
std::optional<uint> Unit(const QByteArray& token)
{
    // Six bytes means < plus four digits plus >, which is one 16-bit unit; longer strings such as
    // surrogate pairs are not units.
    if (token.size() != 6 || !IsHex(token))
        return std::nullopt;
    return token.mid(1, 4).toUInt(nullptr, 16);
}

// A destination with a radical replaced; other destinations (several units, no radical) as they are.
QByteArray Remapped(const QByteArray& token, bool* changed)
{
    const std::optional<uint> code = Unit(token);
    const uint ideograph = code ? IdeographOf(*code) : 0;
    if (!ideograph)
        return token;
    *changed = true;
    return Hex4(ideograph);
}

std::optional<QByteArray> RemapBfchar(const std::vector<QByteArray>& tokens, bool* changed)
{
    // Tokens must alternate a single-unit source and a hex destination, so an odd count or an
    // array bracket rejects the section.
    if (tokens.size() % 2 != 0)
        return std::nullopt;
    // Each pair is rewritten on its own line, so the entry count written before beginbfchar still
    // matches.
    QByteArray out = "\n";
    for (size_t i = 0; i < tokens.size(); i += 2) {
        if (!Unit(tokens[i]) || !IsHex(tokens[i + 1]))
            return std::nullopt;
        out += tokens[i] + ' ' + Remapped(tokens[i + 1], changed) + '\n';
    }
    return out;
}

std::optional<QByteArray> RemapBfrange(const std::vector<QByteArray>& tokens, bool* changed)
{
    QByteArray out = "\n";
    for (size_t i = 0; i < tokens.size();) {
        // Each entry needs at least a low code, a high code and one destination token.
        if (i + 2 >= tokens.size())
            return std::nullopt;
        const std::optional<uint> low = Unit(tokens[i]);
        const std::optional<uint> high = Unit(tokens[i + 1]);
        // Ranges are limited to 256 codes, which also bounds the lookups in the array form.
        if (!low || !high || *high < *low || *high - *low > 255)
            return std::nullopt;
        const uint count = *high - *low + 1;
        out += tokens[i] + ' ' + tokens[i + 1] + ' ';
        i += 2;
        if (tokens[i] == "[") {
            // One destination per code.
            if (i + count + 1 >= tokens.size() || tokens[i + count + 1] != "]")
                return std::nullopt;
            out += '[';
            for (uint k = 1; k <= count; ++k) {
                if (!IsHex(tokens[i + k]))
                    return std::nullopt;
                out += Remapped(tokens[i + k], changed) + ' ';
            }
            out += "]\n";
            i += count + 2;
            continue;
        }
        // Consecutive destinations: written out one by one when a radical is among them, since the
        // ideographs are not consecutive.
        const QByteArray& first = tokens[i++];
        if (!IsHex(first))
            return std::nullopt;
        // start is empty for a multi-unit destination, so the loop finds no radical and the
        // destination is copied as it is.
        const std::optional<uint> start = Unit(first);
        bool radical = false;
        for (uint k = 0; start && k < count && !radical; ++k)
            radical = IdeographOf(*start + k) != 0;
        if (!radical) {
            out += first + '\n';
            continue;
        }
        // For example, <0010> <0012> <2F00> becomes <0010> <0012> [<4E00> ...] with one
        // destination per code. The entry count before beginbfrange is unchanged.
        out += '[';
        for (uint k = 0; k < count; ++k)
            out += Remapped(Hex4(*start + k), changed) + ' ';
        out += "]\n";
    }
    return out;
}

} // namespace

QByteArray MapRadicalsToIdeographs(const QByteArray& cmap)
{
    struct Section {
        const char* Begin;
        const char* End;
        std::optional<QByteArray> (*Remap)(const std::vector<QByteArray>&, bool*);
    };
    const Section sections[] = {
        {"beginbfchar", "endbfchar", RemapBfchar},
        {"beginbfrange", "endbfrange", RemapBfrange},
    };
    QByteArray out;
    bool changed = false;
    qsizetype at = 0;
    // Each pass copies the text from at up to the start of the next section's body, then appends
    // the rebuilt body. at then moves to the end keyword, so that keyword and the text after it
    // are copied by the next pass or by the final tail.
    while (true) {
        // The next section of either kind.
        const Section* next = nullptr;
        qsizetype begin = -1;
        // The earliest section of either kind is taken, so mixed bfchar and bfrange sections are
        // handled in file order.
        for (const Section& s : sections) {
            const qsizetype found = cmap.indexOf(s.Begin, at);
            if (found >= 0 && (begin < 0 || found < begin)) {
                begin = found;
                next = &s;
            }
        }
        if (!next)
            break;
        const qsizetype bodyAt = begin + qstrlen(next->Begin);
        const qsizetype end = cmap.indexOf(next->End, bodyAt);
        // An unclosed section, or any body that the tokenizer or a rebuilder rejects, empties the
        // whole result.
        if (end < 0)
            return {};
        const std::optional<std::vector<QByteArray>> tokens = CMapTokens(cmap.mid(bodyAt, end - bodyAt));
        const std::optional<QByteArray> body = tokens ? next->Remap(*tokens, &changed) : std::nullopt;
        if (!body)
            return {};
        out += cmap.mid(at, bodyAt - at) + *body;
        at = end;
    }
    // A fully parsed map still returns empty when no destination changed, which tells the caller
    // to leave the stream alone.
    return changed ? out + cmap.mid(at) : QByteArray();
}

} // namespace orvalen
