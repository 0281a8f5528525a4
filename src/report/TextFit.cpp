#include "report/TextFit.h"

#include "platform/GdiCanvas.h"
#include "platform/TextWrap.h"
#include "report/InspectionReport.h"

#include <QImage>
#include <QPainter>

#include <QStringView>

namespace orvalen {

bool TextFitsReport(const QString& text, int chars, int lines)
{
    const qsizetype maxLength = qsizetype(chars + 1) * lines - 1;
    if (text.size() > maxLength)
        return false;

    qsizetype lineFeeds = 0, returns = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            ++lineFeeds;
        else if (ch == QLatin1Char('\r'))
            ++returns;
    }
    if (std::max(lineFeeds, returns) > lines - 1)
        return false;

    // No piece may be cut where the report wraps the text at `chars` characters a line.
    const TextMeasure count = [](QStringView piece) { return int(piece.size()); };
    for (qsizetype at = 0; at <= text.size();) {
        qsizetype end = at;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        for (const WrappedLine& line : WrapParagraph(QStringView(text).mid(at, end - at), chars, count, {}))
            if (line.Cut)
                return false;
        at = end + 1;
    }
    return true;
}

bool TextFitsTitleCell(const QString& text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return false;
    // The cell spans 430 to 1200 and its text is inset by 10 on each side (InspectionReport::Box).
    constexpr int kWidth = 1200 - 430 - 2 * 10;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    GdiCanvas dc(painter);
    dc.SelectFont(BodyFont());
    return dc.TextWidth(text) <= kWidth;
}

} // namespace orvalen
