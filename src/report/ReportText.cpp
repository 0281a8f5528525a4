#include "report/ReportText.h"

#include "platform/FormatText.h"
#include "snapshot/Ksn.h"

#include <QDate>

#include <cmath>

namespace orvalen {
namespace {

const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* OrdinalSuffix(int day)
{
    switch (day) {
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
    const int month = d.month() - 1;
    const QString year = shortForm ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                   : QString::number(d.year());
    return FormatText(QStringLiteral("%d%s %s %s"),
                      {d.day(), OrdinalSuffix(d.day()), shortForm ? kShortMonths[month] : kLongMonths[month], year});
}

QString InspectionHeading(const TextLookup& texts, int index, const QString& name)
{
    const QString word = texts ? texts(ids::Inspection) : QString();
    if (name.isEmpty())
        return FormatText(QStringLiteral("%s %d"), {word, index + 1});
    return FormatText(QStringLiteral("%s %d - %s"), {word, index + 1, name});
}

QString FormatTemperature(double value, const QString& unitText)
{
    if (!std::isfinite(value))
        return FormatText(QStringLiteral("--- %s"), {unitText});
    return FormatText(QStringLiteral("%.1f %s"), {value, unitText});
}

UnitReading ApplyUnitRule(cKSN& ksn, int temperatureUnit)
{
    const double celsius = ksn.ReflectedTemperature / 100.0;
    UnitReading reading;
    if (temperatureUnit == 0) {
        ksn.UnitCode = ksn.CelsiusCode;
        reading.UnitText = QStringLiteral("\u00B0C");
        reading.ReflectedTemperature = static_cast<float>(celsius);
    } else if (temperatureUnit == 1) {
        ksn.UnitCode = ksn.FahrenheitCode;
        reading.UnitText = QStringLiteral("\u00B0F");
        reading.ReflectedTemperature = static_cast<float>(celsius * 1.8 + 32.0);
    } else {
        ksn.UnitCode = ksn.KelvinCode;
        reading.UnitText = QStringLiteral("K");
        // The program has always added the single-precision 273.15.
        reading.ReflectedTemperature = static_cast<float>(celsius + static_cast<double>(273.15f));
    }
    return reading;
}

} // namespace orvalen
