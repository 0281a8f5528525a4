// The report's texts: ordinal dates, inspection headings, the unit rule and temperature printing.
#include "ReportTestSupport.h"

#include "report/ReportText.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orvalen;

TEST(FormatOrdinalDate, SuffixesMonthsAndYearsInBothForms)
{
    struct Case {
        int Year, Month, Day;
        const char* Long;
        const char* Short;
    };
    const Case cases[] = {
        {2009, 3, 21, "21st March 2009", "21st Mar 09"},
        {2009, 1, 1, "1st January 2009", "1st Jan 09"},
        {2010, 2, 2, "2nd February 2010", "2nd Feb 10"},
        {2011, 4, 3, "3rd April 2011", "3rd Apr 11"},
        {2001, 5, 11, "11th May 2001", "11th May 01"},
        {2002, 6, 12, "12th June 2002", "12th Jun 02"},
        {2003, 7, 13, "13th July 2003", "13th Jul 03"},
        {2004, 8, 22, "22nd August 2004", "22nd Aug 04"},
        {2005, 9, 23, "23rd September 2005", "23rd Sep 05"},
        {2006, 10, 31, "31st October 2006", "31st Oct 06"},
        {1999, 12, 30, "30th December 1999", "30th Dec 99"},
        {2000, 11, 4, "4th November 2000", "4th Nov 00"},
    };
    for (const Case& c : cases) {
        const OleDateTime date = OleDateTime::FromDateTime(QDate(c.Year, c.Month, c.Day), QTime(15, 40));
        EXPECT_EQ(FormatOrdinalDate(date, false), QString::fromLatin1(c.Long));
        EXPECT_EQ(FormatOrdinalDate(date, true), QString::fromLatin1(c.Short));
    }
}

TEST(FormatOrdinalDate, InvalidDateGivesNoText)
{
    EXPECT_TRUE(FormatOrdinalDate(OleDateTime{0.0, OleDateTime::Invalid}, false).isEmpty());
    EXPECT_TRUE(FormatOrdinalDate(OleDateTime{1e12, OleDateTime::Valid}, true).isEmpty());
}

TEST(InspectionHeading, NamedAndUnnamed)
{
    const TextLookup texts = orvalen::test::OwnTexts();
    EXPECT_EQ(InspectionHeading(texts, 6, QString()), QStringLiteral("Inspection 7"));
    EXPECT_EQ(InspectionHeading(texts, 6, QStringLiteral("Motor")), QStringLiteral("Inspection 7 - Motor"));
    EXPECT_EQ(InspectionHeading(texts, 2, QStringLiteral("Pump 4")), QStringLiteral("Inspection 3 - Pump 4"));
}

TEST(ApplyUnitRule, SetsTheSnapshotsOwnCodeAndConvertsTheReflectedTemperature)
{
    struct Case {
        int Unit;
        int Reflected;
        const char* Text;
        const char* Printed;
    };
    const Case cases[] = {
        {0, 2000, "\u00B0C", "20.0 \u00B0C"},  {1, 2000, "\u00B0F", "68.0 \u00B0F"},
        {2, 2000, "K", "293.1 K"},             {0, -1000, "\u00B0C", "-10.0 \u00B0C"},
        {7, 0, "K", "273.1 K"}, // any other choice is Kelvin
    };
    for (const bool newLayout : {true, false}) {
        for (const Case& c : cases) {
            cKSN ksn;
            // The old layout's codes differ (Celsius 1, Fahrenheit 2, Kelvin 0).
            if (!newLayout) {
                ksn.CelsiusCode = 1;
                ksn.FahrenheitCode = 2;
                ksn.KelvinCode = 0;
            }
            ksn.ReflectedTemperature = static_cast<std::int16_t>(c.Reflected);
            const UnitReading reading = ApplyUnitRule(ksn, c.Unit);
            EXPECT_EQ(reading.UnitText, QString::fromUtf8(c.Text));
            EXPECT_EQ(FormatTemperature(reading.ReflectedTemperature, reading.UnitText), QString::fromUtf8(c.Printed));
            const int expectedCode = c.Unit == 0 ? ksn.CelsiusCode : c.Unit == 1 ? ksn.FahrenheitCode : ksn.KelvinCode;
            EXPECT_EQ(ksn.UnitCode, expectedCode) << "unit " << c.Unit << (newLayout ? " new" : " old");
        }
    }
}

TEST(FormatTemperature, KeepsTheSignOfSmallNegativesAndMarksNotANumber)
{
    EXPECT_EQ(FormatTemperature(-0.04, QStringLiteral("K")), QStringLiteral("-0.0 K"));
    EXPECT_EQ(FormatTemperature(-0.1, QStringLiteral("K")), QStringLiteral("-0.1 K"));
    EXPECT_EQ(FormatTemperature(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("\u00B0C")),
              QStringLiteral("--- \u00B0C"));
}
