#include "report/PdfInfo.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace orvalen {
namespace {

// A text string as UTF-16 with its byte-order mark, written in hex: no character needs escaping.
QByteArray TextString(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray DateString(const QDateTime& time)
{
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    QByteArray zone = offset == 0 ? QByteArray("Z")
                                  : QByteArray(offset < 0 ? "-" : "+")
                                        + QByteArray::number(minutes / 60).rightJustified(2, '0') + '\''
                                        + QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    return "(D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone + ')';
}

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

// The number of an indirect reference "N 0 R" at position at, or -1.
qint64 ReferenceAt(const QByteArray& text, qsizetype at)
{
    static const QRegularExpression reference(QStringLiteral("^\\s*(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = reference.match(QString::fromLatin1(text.mid(at, 32)));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The content of the uncompressed stream object `number` as the writer writes it (last definition in
// tail), or nothing.
std::optional<QByteArray> PlainStream(const QByteArray& tail, qsizetype end, qint64 number)
{
    const QByteArray header = '\n' + QByteArray::number(number) + " 0 obj";
    const qsizetype at = tail.lastIndexOf(header, end);
    if (at < 0)
        return std::nullopt;
    static const QRegularExpression dictionary(QStringLiteral("^\\s*<<\\s*/Length\\s+(\\d+)\\s*>>\\s*stream\\r?\\n"));
    const qsizetype dictAt = at + header.size();
    const QRegularExpressionMatch m = dictionary.match(QString::fromLatin1(tail.mid(dictAt, 64)));
    if (!m.hasMatch())
        return std::nullopt;
    const qsizetype contentAt = dictAt + m.capturedLength(0);
    const qsizetype length = m.captured(1).toLongLong();
    if (contentAt + length > end || !tail.mid(contentAt + length, 12).trimmed().startsWith("endstream"))
        return std::nullopt;
    return tail.mid(contentAt, length);
}

// The font name (/BaseFont) of the object holding the key at position at, or empty.
QByteArray FontNameAround(const QByteArray& tail, qsizetype at)
{
    const qsizetype object = tail.lastIndexOf(" obj", at);
    const qsizetype base = tail.lastIndexOf("/BaseFont", at);
    if (base < 0 || base < object)
        return {};
    static const QRegularExpression name(QStringLiteral("^/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
    const QRegularExpressionMatch m = name.match(QString::fromLatin1(tail.mid(base, 160)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// Redefinitions of the text maps that name a character other than the one drawn, by object number.
std::map<qint64, QByteArray> FixedTextMaps(const QByteArray& tail, qsizetype end, const DrawnCharacter& drawn,
                                           const UnnamedGlyphs& unnamed)
{
    std::map<qint64, QByteArray> objects;
    const QByteArray key = "/ToUnicode";
    for (qsizetype at = tail.indexOf(key); at >= 0 && at < end; at = tail.indexOf(key, at + key.size())) {
        const qint64 number = ReferenceAt(tail, at + key.size());
        if (number <= 0 || objects.count(number))
            continue;
        const QByteArray font = FontNameAround(tail, at);
        const std::optional<QByteArray> cmap = font.isEmpty() ? std::nullopt : PlainStream(tail, end, number);
        const QByteArray fixed =
            cmap ? RemapTextMap(*cmap, [&](char32_t code) { return drawn(font, code); },
                                unnamed ? unnamed(font) : std::map<uint, char32_t>())
                 : QByteArray();
        if (!fixed.isEmpty())
            objects[number] = QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(fixed.size())
                + " >>\nstream\n" + fixed + "\nendstream\nendobj\n";
    }
    return objects;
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

QByteArray PdfUpdate(const QByteArray& tail, qint64 tailAt, const PdfInfo& info, const DrawnCharacter& drawn,
                     const UnnamedGlyphs& unnamed)
{
    // The last trailer: where its cross-reference section starts, the catalogue and the object count.
    const qsizetype startxref = tail.lastIndexOf("startxref");
    const qsizetype trailer = tail.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailer < 0)
        return {};
    const QString trailerText = QString::fromLatin1(tail.mid(trailer));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailerText);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailerText);
    const QRegularExpressionMatch previous =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(trailerText);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return {};

    QByteArray out;
    if (!tail.endsWith('\n'))
        out += '\n';
    const qint64 fileEnd = tailAt + tail.size();
    std::vector<std::pair<qint64, qint64>> offsets; // object number, file offset
    for (const auto& [number, object] : drawn ? FixedTextMaps(tail, trailer, drawn, unnamed) : std::map<qint64, QByteArray>()) {
        offsets.emplace_back(number, fileEnd + out.size());
        out += object;
    }

    const qint64 infoObject = size.captured(1).toLongLong();
    offsets.emplace_back(infoObject, fileEnd + out.size());
    out += QByteArray::number(infoObject) + " 0 obj\n<<\n";
    if (!info.Title.isEmpty())
        out += "/Title " + TextString(info.Title) + '\n';
    if (!info.Author.isEmpty())
        out += "/Author " + TextString(info.Author) + '\n';
    if (!info.Subject.isEmpty())
        out += "/Subject " + TextString(info.Subject) + '\n';
    if (!info.Creator.isEmpty())
        out += "/Creator " + TextString(info.Creator) + '\n';
    if (info.Created.isValid())
        out += "/CreationDate " + DateString(info.Created) + '\n';
    out += ">>\nendobj\n";

    const qint64 xrefAt = fileEnd + out.size();
    // Entries are exactly 20 bytes: ten digits, space, five digits, space, type, space, line feed.
    out += "xref\n0 1\n0000000000 65535 f \n";
    for (const auto& [number, offset] : offsets)
        out += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(infoObject + 1) + "\n/Root " + root.captured(1).toLatin1()
        + "\n/Info " + QByteArray::number(infoObject) + " 0 R\n/Prev " + previous.captured(1).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace orvalen
