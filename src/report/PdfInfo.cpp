#include "report/PdfInfo.h"

#include <QRegularExpression>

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

} // namespace

QByteArray AddPdfInfo(const QByteArray& pdf, const PdfInfo& info)
{
    // The last trailer: where its cross-reference section starts, the catalogue and the object count.
    const int startxref = pdf.lastIndexOf("startxref");
    const int trailer = pdf.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailer < 0)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailer, pdf.size() - trailer));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(tail);
    const QRegularExpressionMatch previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return pdf;

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const QByteArray object = size.captured(1).toLatin1();
    const qsizetype objectAt = out.size();
    out += object + " 0 obj\n<<\n";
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

    const qsizetype xrefAt = out.size();
    // Entries are exactly 20 bytes: ten digits, space, five digits, space, type, space, line feed.
    out += "xref\n0 1\n0000000000 65535 f \n" + object + " 1\n"
        + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(object.toLongLong() + 1) + "\n/Root "
        + root.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " + previous.captured(1).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace orvalen
