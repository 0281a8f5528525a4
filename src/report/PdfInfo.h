#pragma once
// The document information of a PDF (title, author, subject, creator, creation date). The PDF writer
// of our Qt sets only the title and the creator, so the full set is added to the finished file as an
// incremental update: a new information object and a cross-reference section for it, appended after
// the original bytes, which stay as they are.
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

// The file with info appended; the file as it is when its trailer cannot be found.
QByteArray AddPdfInfo(const QByteArray& pdf, const PdfInfo& info);

} // namespace orvalen
