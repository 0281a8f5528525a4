#pragma once
// The characters a report drew, so that the text maps of its PDF's fonts name them.
//
// Qt's PDF writer (6.4) makes each embedded font's ToUnicode map by looking its glyphs up in the
// font's character map from U+0000 upwards, so a glyph that a font shares between characters is
// named by the lowest of them, whatever was drawn. The CJK faces draw 见 and the radical ⻅
// (U+2EC5), 页 and ⻚ (U+2EDA), 見 and ⾒ (U+2F92) with one glyph each, so text copied out of a
// Chinese or Japanese report read as radicals that no search finds.
//
// The report hands every line it draws to Add (GdiCanvas's text sink). Once the writer is done,
// DrawnInsteadOf answers, for a font named in the PDF and a code point its map gives a glyph, the
// character that was drawn with that glyph when the code point itself never was; the maps are then
// rewritten with it (PdfUpdate). The fonts are found as Qt draws them: each font used is laid
// out over the characters drawn, and every face it falls back to is known by its PostScript name,
// which is the name the writer gives the font in the PDF. When several drawn characters share a
// glyph the first drawn names it; a map entry whose own character was drawn is kept.
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace orvalen {

class DrawnText {
public:
    void Add(const QString& text, const QFont& font);

    // The drawn character shown with the glyph that the font called fontName in the PDF (its
    // PostScript name, spaces as "_") gives code, when code itself was not drawn; 0 otherwise.
    char32_t DrawnInsteadOf(const QByteArray& fontName, char32_t code);
    // The subset codes of the font called fontName whose glyphs were drawn for characters beyond
    // U+FFFF, with those characters; empty when none was drawn.
    std::map<uint, char32_t> UnnamedGlyphs(const QByteArray& fontName);

private:
    struct Face {
        QRawFont Raw;
        QHash<quint32, char32_t> DrawnByGlyph;
    };
    void FindFaces();
    void FindGlyphOrder();
    static quint32 GlyphOf(const QRawFont& font, char32_t code);

    std::vector<char32_t> Order;
    QSet<char32_t> Seen;
    QHash<QString, QFont> Fonts;
    bool Found = false;
    QHash<QByteArray, Face> Faces;
    std::vector<std::pair<QString, QString>> Lines; // text and font key, in drawing order
    bool BeyondBmp = false;
    bool Ordered = false;
    QHash<QByteArray, std::vector<quint32>> GlyphOrder; // by font name: glyphs in order of first use
};

// A font's PostScript name from its name table (name 6), as PDF writers name fonts; empty when the
// table has none.
QByteArray PostScriptName(const QRawFont& font);

} // namespace orvalen
