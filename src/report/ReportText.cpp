/*
 * Builds the report's English ordinal dates, its inspection headings and the names of tool kinds.
 * Headings and tool names come from the text lookup, and a null lookup gives empty words.
 */
#include "report/ReportText.h"

#include "platform/FormatText.h"

#include <QDate>

namespace orvalen {
namespace {

const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* OrdinalSuffix(int day)
{
    switch (day) {
    // Only these days take "st", "nd" or "rd", so 11, 12 and 13 fall to "th": "11th", "12th",
    // "13th".
    case 1: case 21: case 31: return "st";
    case 2: case 22: return "nd";
    case 3: case 23: return "rd";
    default: return "th";
    }
}

} // namespace

QString FormatOrdinalDate(const OleDateTime& date, bool shortForm)
{
    const QDate d = date.Date();
    if (!d.isValid())
        return QString();
    // A valid QDate has a month from 1 to 12, so the index stays within both tables.
    const int month = d.month() - 1;
    // Two digits padded with zero: 2009 gives "09" and 2000 gives "00".
    const QString year = shortForm ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                   : QString::number(d.year());
    return FormatText(QStringLiteral("%d%s %s %s"),
                      {d.day(), OrdinalSuffix(d.day()), shortForm ? kShortMonths[month] : kLongMonths[month], year});
}

QString InspectionHeading(const TextLookup& texts, int index, const QString& name)
{
    // With a null lookup the word is empty and the heading starts with a space.
    const QString word = texts ? texts(ids::Inspection) : QString();
    if (name.isEmpty())
        return FormatText(QStringLiteral("%s %d"), {word, index + 1});
    return FormatText(QStringLiteral("%s %d - %s"), {word, index + 1, name});
}

QString ToolKindText(const TextLookup& texts, ToolKind kind)
{
    if (!texts)
        return {};
    switch (kind) {
    case ToolKind::Spot: return texts(ids::ToolKindSpot);
    case ToolKind::Box: return texts(ids::ToolKindBox);
    case ToolKind::Hot: return texts(ids::ToolKindHot);
    case ToolKind::Cold: return texts(ids::ToolKindCold);
    }
    // Reached only for a value outside the four listed kinds; it gives an empty name.
    return {};
}

} // namespace orvalen
