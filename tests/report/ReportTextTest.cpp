// The report's texts: ordinal dates, inspection headings, and the forms of the report's language.
#include "ReportTestSupport.h"

#include "TextIds.h"
#include "report/ReportLanguage.h"
#include "report/ReportText.h"

#include <gtest/gtest.h>

using namespace orvalen;

// Every date is built at 15:40, so the time of day must not show up in either form. The suffix
// follows the day number, and 11, 12 and 13 take "th" even though they end in 1, 2 and 3, while 22
// and 23 take "nd" and "rd". The short form uses a three-letter month and the last two digits of
// the year, so 1999 gives "99" and 2000 gives "00".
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

// A date marked invalid gives an empty string. So does a value marked valid but too large to be a
// calendar date: 1e12 days is far beyond any year.
TEST(FormatOrdinalDate, InvalidDateGivesNoText)
{
    EXPECT_TRUE(FormatOrdinalDate(OleDateTime{0.0, OleDateTime::Invalid}, false).isEmpty());
    EXPECT_TRUE(FormatOrdinalDate(OleDateTime{1e12, OleDateTime::Valid}, true).isEmpty());
}

// The index is 0-based and printed 1-based, so 6 becomes "Inspection 7". A name is added after " -
// ", and an empty name leaves only the number.
TEST(InspectionHeading, NamedAndUnnamed)
{
    const TextLookup texts = orvalen::test::OwnTexts();
    EXPECT_EQ(InspectionHeading(texts, 6, QString()), QStringLiteral("Inspection 7"));
    EXPECT_EQ(InspectionHeading(texts, 6, QStringLiteral("Motor")), QStringLiteral("Inspection 7 - Motor"));
    EXPECT_EQ(InspectionHeading(texts, 2, QStringLiteral("Pump 4")), QStringLiteral("Inspection 3 - Pump 4"));
}

// The tags "ENGLISH", "USA" and the empty tag all keep the English forms. The other languages
// build their dates and times from the QDate and QTime instead of the English text. German, French
// and Portuguese print numbers with a decimal comma, and only the CJK languages list a fallback
// font face.
TEST(ReportLanguage, EnglishKeepsItsFormsAndOtherLanguagesTakeTheirOwn)
{
    struct Case {
        const char* Tag;
        const char* LongDate;
        const char* ShortDate;
        const char* Time;
        const char* Number;
        QStringList Faces;
    };
    const Case cases[] = {
        {"ENGLISH", "11th March 2025", "11th Mar 25", "9.42 AM", "-0.0", {}},
        {"USA", "11th March 2025", "11th Mar 25", "9.42 AM", "-0.0", {}},
        {"", "11th March 2025", "11th Mar 25", "9.42 AM", "-0.0", {}},
        {"GERMAN", "11. März 2025", "11.03.25", "09:42", "-0,0", {}},
        {"FRENCH", "11 mars 2025", "11/03/2025", "09:42", "-0,0", {}},
        {"PORTUGUESE", "11 de março de 2025", "11/03/2025", "09:42", "-0,0", {}},
        {"CHINESE", "2025年3月11日", "2025/3/11", "09:42", "-0.0", {"Noto Sans CJK SC"}},
        {"JAPANESE", "2025年3月11日", "2025/03/11", "9:42", "-0.0", {"Noto Sans CJK JP"}},
        {"KOREAN", "2025년 3월 11일", "25. 3. 11.", "오전 9:42", "-0.0", {"Noto Sans CJK KR"}},
    };
    const OleDateTime date = OleDateTime::FromDateTime(QDate(2025, 3, 11), QTime(9, 42));
    for (const Case& c : cases) {
        const ReportLanguage language = ReportLanguage::OfTag(QString::fromUtf8(c.Tag));
        EXPECT_EQ(language.Date(date, false), QString::fromUtf8(c.LongDate)) << c.Tag;
        EXPECT_EQ(language.Date(date, true), QString::fromUtf8(c.ShortDate)) << c.Tag;
        // A snapshot's own English texts stand for its fields in an English report.
        EXPECT_EQ(language.CaptureDate(QDate(2025, 3, 11), QStringLiteral("11th March 2025")), QString::fromUtf8(c.LongDate))
            << c.Tag;
        EXPECT_EQ(language.CaptureTime(QTime(9, 42), QStringLiteral("9.42 AM")), QString::fromUtf8(c.Time)) << c.Tag;
        EXPECT_EQ(language.Number(QStringLiteral("-0.0")), QString::fromUtf8(c.Number)) << c.Tag;
        // A placeholder that is not a number passes through unchanged in every language.
        EXPECT_EQ(language.Number(QStringLiteral("---")), QStringLiteral("---")) << c.Tag;
        // For the window: its dates, but numbers as the window's readouts write them.
        EXPECT_EQ(language.WithDecimalPoint().Number(QStringLiteral("-0.0")), QStringLiteral("-0.0")) << c.Tag;
        EXPECT_EQ(language.WithDecimalPoint().Date(date, true), QString::fromUtf8(c.ShortDate)) << c.Tag;
        EXPECT_EQ(language.FallbackFaces(), c.Faces) << c.Tag;
        // A snapshot whose date or time is out of range prints nothing in any language.
        EXPECT_TRUE(language.CaptureDate(QDate(2025, 3, 11), QString()).isEmpty()) << c.Tag;
        EXPECT_TRUE(language.CaptureTime(QTime(9, 42), QString()).isEmpty()) << c.Tag;
        EXPECT_TRUE(language.Date(OleDateTime{0.0, OleDateTime::Invalid}, false).isEmpty()) << c.Tag;
    }
}

// The language comes from the text the table gives for ids::LanguageTag. "GERMAN" is not English,
// "USA" is, and an empty lookup falls back to English.
TEST(ReportLanguage, TakesTheLanguageOfTheTextTable)
{
    EXPECT_FALSE(ReportLanguage::OfTexts([](int id) { return id == ids::LanguageTag ? QStringLiteral("GERMAN") : QString(); })
                     .IsEnglish());
    EXPECT_TRUE(ReportLanguage::OfTexts([](int id) { return id == ids::LanguageTag ? QStringLiteral("USA") : QString(); })
                    .IsEnglish());
    EXPECT_TRUE(ReportLanguage::OfTexts({}).IsEnglish());
}
