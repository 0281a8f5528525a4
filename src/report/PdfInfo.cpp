#include "report/PdfInfo.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace orvalen {
namespace {

QByteArray Hex4(uint value) { return '<' + QByteArray::number(value, 16).rightJustified(4, '0').toUpper() + '>'; }

// A code point as a hex string of UTF-16 units: four digits, or eight for a surrogate pair.
QByteArray HexCode(char32_t code)
{
    QByteArray hex = "<";
    for (const QChar unit : QString::fromUcs4(&code, 1))
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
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
            if (close < 0 || close == i + 1 || (close - i - 1) % 2 != 0)
                return std::nullopt;
            for (qsizetype k = i + 1; k < close; ++k)
                if (!std::isxdigit(static_cast<unsigned char>(body[k])))
                    return std::nullopt;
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
    if (token.size() != 6 || !IsHex(token))
        return std::nullopt;
    return token.mid(1, 4).toUInt(nullptr, 16);
}

// What a rewrite of a map does and finds: the replacement of destinations, whether any was
// replaced, and the source codes the map names.
struct MapEdit {
    const CodeReplacement& Replace;
    bool Changed = false;
    std::set<uint> Sources;
};

// A one-unit destination with its replacement; other destinations (several units) as they are.
QByteArray Remapped(const QByteArray& token, MapEdit& edit)
{
    const std::optional<uint> code = Unit(token);
    const char32_t replacement = code && edit.Replace ? edit.Replace(*code) : 0;
    if (!replacement || replacement == *code)
        return token;
    edit.Changed = true;
    return HexCode(replacement);
}

std::optional<QByteArray> RemapBfchar(const std::vector<QByteArray>& tokens, MapEdit& edit)
{
    if (tokens.size() % 2 != 0)
        return std::nullopt;
    QByteArray out = "\n";
    for (size_t i = 0; i < tokens.size(); i += 2) {
        const std::optional<uint> source = Unit(tokens[i]);
        if (!source || !IsHex(tokens[i + 1]))
            return std::nullopt;
        edit.Sources.insert(*source);
        out += tokens[i] + ' ' + Remapped(tokens[i + 1], edit) + '\n';
    }
    return out;
}

std::optional<QByteArray> RemapBfrange(const std::vector<QByteArray>& tokens, MapEdit& edit)
{
    QByteArray out = "\n";
    for (size_t i = 0; i < tokens.size();) {
        if (i + 2 >= tokens.size())
            return std::nullopt;
        const std::optional<uint> low = Unit(tokens[i]);
        const std::optional<uint> high = Unit(tokens[i + 1]);
        if (!low || !high || *high < *low || *high - *low > 255)
            return std::nullopt;
        const uint count = *high - *low + 1;
        for (uint code = *low; code <= *high; ++code)
            edit.Sources.insert(code);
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
                out += Remapped(tokens[i + k], edit) + ' ';
            }
            out += "]\n";
            i += count + 2;
            continue;
        }
        // Consecutive destinations: written out one by one when one of them is replaced, since the
        // replacements are not consecutive.
        const QByteArray& first = tokens[i++];
        if (!IsHex(first))
            return std::nullopt;
        const std::optional<uint> start = Unit(first);
        bool replaced = false;
        for (uint k = 0; start && edit.Replace && k < count && !replaced; ++k) {
            const char32_t replacement = edit.Replace(*start + k);
            replaced = replacement != 0 && replacement != *start + k;
        }
        if (!replaced) {
            out += first + '\n';
            continue;
        }
        out += '[';
        for (uint k = 0; k < count; ++k)
            out += Remapped(Hex4(*start + k), edit) + ' ';
        out += "]\n";
    }
    return out;
}

} // namespace

QByteArray RemapTextMap(const QByteArray& cmap, const CodeReplacement& replace, const std::map<uint, char32_t>& unnamed)
{
    struct Section {
        const char* Begin;
        const char* End;
        std::optional<QByteArray> (*Remap)(const std::vector<QByteArray>&, MapEdit&);
    };
    const Section sections[] = {
        {"beginbfchar", "endbfchar", RemapBfchar},
        {"beginbfrange", "endbfrange", RemapBfrange},
    };
    QByteArray out;
    MapEdit edit{replace};
    qsizetype at = 0;
    while (true) {
        // The next section of either kind.
        const Section* next = nullptr;
        qsizetype begin = -1;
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
        if (end < 0)
            return {};
        const std::optional<std::vector<QByteArray>> tokens = CMapTokens(cmap.mid(bodyAt, end - bodyAt));
        const std::optional<QByteArray> body = tokens ? next->Remap(*tokens, edit) : std::nullopt;
        if (!body)
            return {};
        out += cmap.mid(at, bodyAt - at) + *body;
        at = end;
    }
    // Codes the map does not name at all, in sections of at most 100 as the format allows, after
    // the last section.
    std::vector<std::pair<uint, char32_t>> added;
    for (const auto& [code, character] : unnamed)
        if (code <= 0xFFFF && character != 0 && !edit.Sources.count(code))
            added.emplace_back(code, character);
    if (!added.empty()) {
        const qsizetype last = at > 0 ? cmap.indexOf('\n', at) : -1;
        if (last < 0)
            return {};
        out += cmap.mid(at, last + 1 - at);
        at = last + 1;
        for (size_t i = 0; i < added.size(); i += 100) {
            const size_t n = std::min<size_t>(100, added.size() - i);
            out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
            for (size_t k = i; k < i + n; ++k)
                out += Hex4(added[k].first) + ' ' + HexCode(added[k].second) + '\n';
            out += "endbfchar\n";
        }
        edit.Changed = true;
    }
    return edit.Changed ? out + cmap.mid(at) : QByteArray();
}

} // namespace orvalen
