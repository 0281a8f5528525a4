#include "document/OleDateTime.h"

#include <cmath>

namespace orvalen {
namespace {

// 0001-01-01 .. 9999-12-31 would fit a QDate, but the automation date is defined for years 100 to 9999.
constexpr double kMinDays = -657434.0;          // 0100-01-01
constexpr double kMaxDays = 2958465.0 + 0.99999999; // 9999-12-31 23:59:59.999...
constexpr qint64 kMsPerDay = 86400000;

QDate Epoch() { return QDate(1899, 12, 30); }

// Splits the value into a day number and the milliseconds of that day. Negative values keep the time
// of day as the absolute fraction: -1.25 is 1899-12-29 06:00, not 1899-12-28 18:00.
bool Split(double days, qint64& dayNumber, qint64& msOfDay)
{
    if (!std::isfinite(days) || days < kMinDays || days > kMaxDays)
        return false;
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * double(kMsPerDay));
    if (ms >= kMsPerDay) { // the time rounded up to midnight: the next calendar day, either sign
        ms -= kMsPerDay;
        whole += 1.0;
    }
    dayNumber = qint64(whole);
    msOfDay = ms;
    return true;
}

} // namespace

bool OleDateTime::IsValid() const
{
    qint64 day = 0, ms = 0;
    return Status == Valid && Split(Days, day, ms);
}

QDate OleDateTime::Date() const
{
    qint64 day = 0, ms = 0;
    if (Status != Valid || !Split(Days, day, ms))
        return QDate();
    return Epoch().addDays(day);
}

QTime OleDateTime::Time() const
{
    qint64 day = 0, ms = 0;
    if (Status != Valid || !Split(Days, day, ms))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime OleDateTime::ToQDateTime() const
{
    const QDate date = Date();
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, Time(), Qt::LocalTime);
}

OleDateTime OleDateTime::FromDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {0.0, Invalid};
    const qint64 day = Epoch().daysTo(date);
    const double fraction = double(time.msecsSinceStartOfDay()) / double(kMsPerDay);
    const double days = day >= 0 ? double(day) + fraction : double(day) - fraction;
    if (days < kMinDays || days > kMaxDays)
        return {0.0, Invalid};
    return {days, Valid};
}

OleDateTime OleDateTime::FromQDateTime(const QDateTime& dateTime)
{
    if (dateTime.isNull())
        return {0.0, Null};
    // date() and time() keep their fields even when Qt calls a local time in a gap invalid.
    return FromDateTime(dateTime.date(), dateTime.time());
}

OleDateTime OleDateTime::CurrentDateTime() { return FromQDateTime(QDateTime::currentDateTime()); }

} // namespace orvalen
