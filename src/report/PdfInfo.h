#pragma once
// The finishing touches of a report PDF, appended as an incremental update after the bytes the PDF
// writer made, which stay as they are:
// - the document information (title, author, subject, creator, creation date): the PDF writer of our
//   Qt sets only the title and the creator;
// - the text maps (ToUnicode) of CJK fonts: the writer maps a glyph that a font shares between an
//   ideograph and a radical (赤 and ⾚) to the radical, the lower code point, so text copied out of the
//   report reads as look-alike radicals. The update redefines those maps with the ideographs.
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

// The update to append to a PDF whose bytes from file offset tailAt to the end are tail; tail must
// reach back over the objects the writer wrote last (its fonts) and its trailer. Empty when the tail
// holds no trailer as the writer writes it.
QByteArray PdfUpdate(const QByteArray& tail, qint64 tailAt, const PdfInfo& info);

// A ToUnicode map (bfchar and bfrange sections, as text) with each radical that stands for an
// ideograph replaced by that ideograph. Empty when there is none, or when the map is not in the form
// expected: then the map is best left as it is.
QByteArray MapRadicalsToIdeographs(const QByteArray& cmap);

} // namespace orvalen
