#include "report/TextFit.h"

namespace orvalen {

bool TextFitsReport(const QString& text, int chars, int lines)
{
    const qsizetype maxLength = qsizetype(chars + 1) * lines - 1;
    if (text.size() > maxLength)
        return false;

    qsizetype lineFeeds = 0, returns = 0, word = 0;
    for (QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            ++lineFeeds;
        else if (ch == QLatin1Char('\r'))
            ++returns;
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            word = 0;
        } else if (++word > chars) {
            return false;
        }
    }
    return std::max(lineFeeds, returns) <= lines - 1;
}

} // namespace orvalen
