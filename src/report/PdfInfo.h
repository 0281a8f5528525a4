#pragma once
// What the finishing of a report PDF (PdfFinish.h) adds to the PDF writer's output:
// - the document information (title, author, subject, creator, creation date): the PDF writer of our
//   Qt sets only the title and the creator;
// - the text maps (ToUnicode) of the fonts: the writer names a glyph that a font shares between
//   characters (赤 and the radical ⾚, 见 and ⻅) by the lowest of them, and names nothing beyond
//   U+FFFF, so text copied out of the report read as look-alike radicals or went missing. Those
//   maps are redefined with the characters that were drawn (see DrawnText).
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>

namespace orvalen {

struct PdfInfo {
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
    QDateTime Created;
};

// For a font (its name in the PDF) and a code point its text map names: the character drawn in its
// place, or 0 to keep the code point.
using DrawnCharacter = std::function<char32_t(const QByteArray& fontName, char32_t code)>;
// For a code point of one text map: its replacement, or 0 (or itself) to keep it.
using CodeReplacement = std::function<char32_t(char32_t code)>;
// For a font: codes (glyphs of its subset) that were drawn for a character the writer's map cannot
// name (beyond U+FFFF: its map covers U+0000 to U+FFFF only), with that character.
using UnnamedGlyphs = std::function<std::map<uint, char32_t>(const QByteArray& fontName)>;

// A ToUnicode map (bfchar and bfrange sections, as text) with each destination code point that
// has a replacement replaced, and the codes of unnamed that it does not name added. Empty when
// nothing changes, or when the map is not in the form expected: then the map is best left as it is.
QByteArray RemapTextMap(const QByteArray& cmap, const CodeReplacement& replace,
                        const std::map<uint, char32_t>& unnamed = {});

} // namespace orvalen
