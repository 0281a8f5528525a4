#pragma once
// A date-time with the layout of the Windows automation date the project files carry: days since
// 1899-12-30 00:00 as a double (the fraction is the time of day) and a status. The value is naive:
// it names a wall-clock date and time and never passes through a time zone.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <cstring>

namespace orvalen {

struct OleDateTime {
    enum DateTimeStatus : std::int32_t { Valid = 0, Invalid = 1, Null = 2 };

    double Days = 0.0;
    std::int32_t Status = Valid;

    // True when the status is valid and the days lie in the representable range (years 100 to 9999).
    bool IsValid() const;

    // The calendar date and time of day the value names; invalid QDate/QTime when !IsValid().
    // Times are rounded to the millisecond.
    QDate Date() const;
    QTime Time() const;
    // Date() and Time() as a local date-time. A time that falls in a daylight-saving gap gives a
    // QDateTime that Qt reports invalid although its date() and time() still hold the fields, so
    // code that only needs the fields should prefer Date() and Time().
    QDateTime ToQDateTime() const;

    // Takes the date and time fields as they are, whatever the QDateTime's time zone setting. A null
    // QDateTime gives status Null, an otherwise invalid one status Invalid (days 0).
    static OleDateTime FromQDateTime(const QDateTime& dateTime);
    static OleDateTime FromDateTime(const QDate& date, const QTime& time = QTime(0, 0));
    static OleDateTime CurrentDateTime();
};

// Identical values: same status and the same bits in Days (so -0.0 differs from 0.0 and a NaN equals
// itself), which is what a file round trip must preserve.
inline bool operator==(const OleDateTime& a, const OleDateTime& b)
{
    return a.Status == b.Status && std::memcmp(&a.Days, &b.Days, sizeof a.Days) == 0;
}
inline bool operator!=(const OleDateTime& a, const OleDateTime& b) { return !(a == b); }

} // namespace orvalen
