#pragma once
// What the finishing of a report PDF (PdfFinish.h) adds to the PDF writer's output:
// - the document information (title, author, subject, creator, creation date): the PDF writer of our
//   Qt sets only the title and the creator;
// - the text maps (ToUnicode) of CJK fonts: the writer maps a glyph that a font shares between an
//   ideograph and a radical (赤 and ⾚) to the radical, the lower code point, so text copied out of the
//   report reads as look-alike radicals. Those maps are redefined with the ideographs.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace orvalen {

struct PdfInfo {
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
    QDateTime Created;
};

// A ToUnicode map (bfchar and bfrange sections, as text) with each radical that stands for an
// ideograph replaced by that ideograph. Empty when there is none, or when the map is not in the form
// expected: then the map is best left as it is.
QByteArray MapRadicalsToIdeographs(const QByteArray& cmap);

} // namespace orvalen
