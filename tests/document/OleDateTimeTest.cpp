// Automation dates: days since 1899-12-30 with the time as the fraction, negative days keeping the
// time as the absolute fraction, statuses, and conversions that never shift by a time zone.
#include "document/OleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

using namespace orvalen;

// Each row is checked both ways and through QDateTime. Days count from 1899-12-30, and the
// fraction times 24 gives the hour, so 39893.75 is 2009-03-21 at 0.75 × 24 = 18:00. For -1.25 the
// whole part -1 picks 1899-12-29, and the fraction 0.25 is taken as positive, giving 06:00.
TEST(OleDateTime, ConvertsToAndFromCalendarDateAndTime)
{
    struct Case {
        double Days;
        QDate Date;
        QTime Time;
    } cases[] = {
        {0.0, {1899, 12, 30}, {0, 0}},
        {0.5, {1899, 12, 30}, {12, 0}},
        {2.0, {1900, 1, 1}, {0, 0}},
        {39893.0, {2009, 3, 21}, {0, 0}},
        {39893.75, {2009, 3, 21}, {18, 0}},
        {-1.0, {1899, 12, 29}, {0, 0}},
        {-1.25, {1899, 12, 29}, {6, 0}},     // not 1899-12-28 18:00
        {-657434.0, {100, 1, 1}, {0, 0}},
        {2958465.0, {9999, 12, 31}, {0, 0}},
    };
    for (const Case& c : cases) {
        const OleDateTime d{c.Days, OleDateTime::Valid};
        EXPECT_TRUE(d.IsValid()) << c.Days;
        EXPECT_EQ(d.Date(), c.Date) << c.Days;
        EXPECT_EQ(d.Time(), c.Time) << c.Days;
        // Exact equality: building from the fields must give back the very same double, not a near
        // one.
        EXPECT_EQ(OleDateTime::FromDateTime(c.Date, c.Time).Days, c.Days) << c.Days;
        // Compares the whole value, status included, after a trip out to QDateTime and back.
        EXPECT_EQ(OleDateTime::FromQDateTime(d.ToQDateTime()), d) << c.Days;
    }
}

TEST(OleDateTime, TimesRoundToTheMillisecondAndCarryIntoTheNextDay)
{
    // 0.1 ms before midnight rounds up to 86 400 000 ms, a full day, so the date moves on to
    // 2009-03-22 at 00:00.
    const OleDateTime almostMidnight{39893.0 + (86400.0 - 0.0001) / 86400.0, OleDateTime::Valid};
    EXPECT_EQ(almostMidnight.Date(), QDate(2009, 3, 22));
    EXPECT_EQ(almostMidnight.Time(), QTime(0, 0));
    // The whole part -1 gives 1899-12-29. The fraction, just under 1 and taken as positive, rounds
    // to a full day and carries forward to 1899-12-30, not back towards day -2.
    const OleDateTime negative{-1.0 - (86400.0 - 0.0001) / 86400.0, OleDateTime::Valid};
    EXPECT_EQ(negative.Date(), QDate(1899, 12, 30));
    EXPECT_EQ(negative.Time(), QTime(0, 0));
    const QTime withMs(13, 14, 15, 678);
    EXPECT_EQ(OleDateTime::FromDateTime(QDate(2020, 2, 29), withMs).Time(), withMs);
}

TEST(OleDateTime, InvalidStatusesAndValuesGiveNoDate)
{
    // Any status but Valid (7 included) gives no date. So does a non-finite day count, or a day
    // one past either end of the range from 100-01-01 to 9999-12-31.
    const OleDateTime cases[] = {
        {39893.0, OleDateTime::Invalid},
        {39893.0, OleDateTime::Null},
        {39893.0, 7},
        {std::numeric_limits<double>::quiet_NaN(), OleDateTime::Valid},
        {std::numeric_limits<double>::infinity(), OleDateTime::Valid},
        {-657435.0, OleDateTime::Valid},
        {2958466.0, OleDateTime::Valid},
    };
    for (const OleDateTime& d : cases) {
        EXPECT_FALSE(d.IsValid()) << d.Days << " " << d.Status;
        EXPECT_FALSE(d.Date().isValid());
        EXPECT_FALSE(d.ToQDateTime().isValid());
    }
    // An empty QDateTime becomes Null. A missing date with a time, or a year before 100, becomes
    // Invalid.
    EXPECT_EQ(OleDateTime::FromQDateTime(QDateTime()).Status, OleDateTime::Null);
    EXPECT_EQ(OleDateTime::FromDateTime(QDate(), QTime(1, 0)).Status, OleDateTime::Invalid);
    EXPECT_EQ(OleDateTime::FromDateTime(QDate(50, 1, 1)).Status, OleDateTime::Invalid);
}

// Equality goes by bits: NaN equals itself, 0.0 and -0.0 differ, and the status counts too.
TEST(OleDateTime, EqualityComparesTheStoredBits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((OleDateTime{nan, 0}), (OleDateTime{nan, 0}));
    EXPECT_NE((OleDateTime{0.0, 0}), (OleDateTime{-0.0, 0}));
    EXPECT_NE((OleDateTime{1.0, 0}), (OleDateTime{1.0, 1}));
}

// The fields go through unchanged whatever the time zone says, also on the days clocks change.
TEST(OleDateTime, NoTimeZoneOrDaylightSavingShift)
{
    const QByteArray savedTz = qgetenv("TZ");
    // Remembers whether TZ was set at all, so an unset variable is unset again afterwards rather
    // than left empty.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        qputenv("TZ", zone);
        // tzset makes the C library read the new TZ before any local time is built.
        tzset();
        struct Case {
            QDate Date;
            QTime Time;
        } cases[] = {
            {{2021, 3, 28}, {2, 30}},  // a gap in Berlin
            {{2021, 10, 31}, {2, 30}}, // twice in Berlin
            {{2021, 3, 14}, {2, 15}},  // a gap in New York
            {{2021, 4, 4}, {1, 45}},   // half an hour twice on Lord Howe
            {{2021, 7, 1}, {12, 0}},
        };
        for (const Case& c : cases) {
            const OleDateTime d = OleDateTime::FromQDateTime(QDateTime(c.Date, c.Time, Qt::LocalTime));
            EXPECT_EQ(d, OleDateTime::FromDateTime(c.Date, c.Time)) << zone;
            EXPECT_EQ(d.Date(), c.Date) << zone;
            EXPECT_EQ(d.Time(), c.Time) << zone;
            EXPECT_EQ(d.ToQDateTime().date(), c.Date) << zone;
            EXPECT_EQ(d.ToQDateTime().time(), c.Time) << zone;
            // A UTC or offset date-time is taken by its fields too, not converted.
            EXPECT_EQ(OleDateTime::FromQDateTime(QDateTime(c.Date, c.Time, Qt::UTC)), d) << zone;
            // A five-hour offset would move the time if it were converted; equality with d shows
            // that it is not.
            EXPECT_EQ(OleDateTime::FromQDateTime(QDateTime(c.Date, c.Time, Qt::OffsetFromUTC, 5 * 3600)), d) << zone;
        }
    }
    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    tzset();
}
