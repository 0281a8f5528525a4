/*
 * Records the text drawn with each font and works out, for each face Qt actually picks, which
 * added character each glyph stands for. Add stores lines, characters and fonts and marks the
 * cached results stale. FindFaces lays out all characters once per font to learn the faces used
 * and map their glyphs back to characters. FindGlyphOrder lays out every line to number each
 * face's glyphs in first-met order. DrawnInsteadOf and UnnamedGlyphs read these caches, which are
 * rebuilt only when stale. Faces are keyed by PostScriptName with spaces turned into underscores.
 */
#include "report/DrawnText.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtEndian>

namespace orvalen {

void DrawnText::Add(const QString& text, const QFont& font)
{
    bool added = false;
    const QString key = font.key();
    Lines.emplace_back(text, key);
    for (const char32_t code : text.toUcs4()) {
        // Space and control codes are skipped, and each character is kept once, so Order holds
        // characters in first-added order.
        if (code <= 0x20 || Seen.contains(code))
            continue;
        BeyondBmp = BeyondBmp || code > 0xFFFF;
        Seen.insert(code);
        Order.push_back(code);
        added = true;
    }
    if (!Fonts.contains(key)) {
        Fonts.insert(key, font);
        added = true;
    }
    // Faces only change with a new character or font, but the glyph order depends on every line,
    // so Ordered is reset on each call.
    if (added)
        Found = false;
    Ordered = false;
}

quint32 DrawnText::GlyphOf(const QRawFont& font, char32_t code)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
    // An empty result gives 0, the same as a missing glyph, so callers treat 0 as no glyph.
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

void DrawnText::FindFaces()
{
    if (Found)
        return;
    Found = true;
    Faces.clear();
    const QString all = QString::fromUcs4(Order.data(), qsizetype(Order.size()));
    for (const QFont& font : std::as_const(Fonts)) {
        QTextLayout layout(all, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QByteArray name = PostScriptName(run.rawFont()).replace(' ', '_');
            if (name.isEmpty() || Faces.contains(name))
                continue;
            Face face{run.rawFont(), {}};
            for (const char32_t code : Order) {
                const quint32 glyph = GlyphOf(face.Raw, code);
                // When two characters share a glyph, the first one in Order keeps it.
                if (glyph != 0 && !face.DrawnByGlyph.contains(glyph))
                    face.DrawnByGlyph.insert(glyph, code);
            }
            Faces.insert(name, face);
        }
    }
}

// Returns the added character that the named face draws with the same glyph as code, or 0 if code
// was itself added, the face is unknown or it has no glyph for code.
char32_t DrawnText::DrawnInsteadOf(const QByteArray& fontName, char32_t code)
{
    if (Seen.contains(code))
        return 0;
    FindFaces();
    const auto face = Faces.constFind(fontName);
    if (face == Faces.constEnd())
        return 0;
    const quint32 glyph = GlyphOf(face->Raw, code);
    return glyph == 0 ? 0 : face->DrawnByGlyph.value(glyph, 0);
}

void DrawnText::FindGlyphOrder()
{
    if (Ordered)
        return;
    Ordered = true;
    GlyphOrder.clear();
    QHash<QByteArray, QSet<quint32>> met;
    for (const auto& [text, key] : Lines) {
        QTextLayout layout(text, Fonts.value(key));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QByteArray name = PostScriptName(run.rawFont()).replace(' ', '_');
            std::vector<quint32>& order = GlyphOrder[name];
            QSet<quint32>& seen = met[name];
            // Glyph 0 always takes position 0 of a face's order, so real glyphs are numbered from
            // 1.
            if (order.empty()) {
                order.push_back(0);
                seen.insert(0);
            }
            for (const quint32 glyph : run.glyphIndexes()) {
                if (!seen.contains(glyph)) {
                    seen.insert(glyph);
                    order.push_back(glyph);
                }
            }
        }
    }
}

// Maps a position in the face's glyph order to the character above U+FFFF drawn there; empty
// unless such a character was added.
std::map<uint, char32_t> DrawnText::UnnamedGlyphs(const QByteArray& fontName)
{
    std::map<uint, char32_t> unnamed;
    if (!BeyondBmp)
        return unnamed;
    FindFaces();
    FindGlyphOrder();
    const auto face = Faces.constFind(fontName);
    const auto order = GlyphOrder.constFind(fontName);
    if (face == Faces.constEnd() || order == GlyphOrder.constEnd())
        return unnamed;
    for (size_t code = 1; code < order->size(); ++code) {
        const char32_t drawn = face->DrawnByGlyph.value((*order)[code], 0);
        if (drawn > 0xFFFF)
            unnamed.emplace(uint(code), drawn);
    }
    return unnamed;
}

QByteArray PostScriptName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&table](qsizetype at) -> int {
        return at >= 0 && at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
    };
    // u16 gives -1 past the table's end. The record count is at byte 2 and the strings' start at
    // byte 4; 12-byte records follow from byte 6, so record 1 starts at byte 18.
    const int count = u16(2), strings = u16(4);
    if (count < 0 || strings < 0)
        return {};
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = u16(record), nameId = u16(record + 6), length = u16(record + 8), offset = u16(record + 10);
        // Only records with name ID 6 whose bytes lie wholly inside the table are read.
        if (nameId != 6 || length <= 0 || offset < 0 || strings + offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(strings + offset, length);
        if (platform == 3 || platform == 0) { // UTF-16 big-endian
            QString name;
            for (qsizetype k = 0; k + 1 < bytes.size(); k += 2)
                name += QChar(qFromBigEndian<quint16>(bytes.constData() + k));
            return name.toLatin1();
        }
        if (platform == 1)
            return bytes;
    }
    return {};
}

} // namespace orvalen
