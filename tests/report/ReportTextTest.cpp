// The report's texts: ordinal dates and inspection headings.
#include "ReportTestSupport.h"

#include "report/ReportText.h"

#include <gtest/gtest.h>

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
