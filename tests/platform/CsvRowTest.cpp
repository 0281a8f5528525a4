// CSV fields for spreadsheets: quoting, and texts a spreadsheet would run as formulas.
#include "platform/CsvRow.h"

#include <gtest/gtest.h>

using namespace orvalen;

TEST(CsvRowTest, FormulaLikeTextsAreShownAsTextNumbersAreLeftAlone)
{
    struct Case {
        QString Text;
        QString Neutralised;
    };
    // A text starting with =, +, -, @, tab or carriage return gets a leading apostrophe unless it
    // reads as a number (-12.50, +3, -1e5, or -0,5 with a decimal comma). A comma, quote or
    // carriage return then wraps the whole field in quotes, with inner quotes doubled.
    const Case cases[] = {
        {"=1+1", "'=1+1"},
        {"+CMD|' /C calc'!A0", "'+CMD|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"-12.50", "-12.50"},
        {"+3", "+3"},
        {"-0,5", "\"-0,5\""},
        {"-1e5", "-1e5"},
        {"-", "'-"},
        {"Hot lug = 80", "Hot lug = 80"},
        {"a,b", "\"a,b\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(CsvField(c.Text, CsvTexts::Neutralised), c.Neutralised);
    }
    // Raw keeps every text, quoting only where the format needs it.
    EXPECT_EQ(CsvField("=1+1", CsvTexts::Raw), "=1+1");
    EXPECT_EQ(CsvField("=A1,B1", CsvTexts::Raw), "\"=A1,B1\"");
}

TEST(CsvRowTest, RowsAreUtf8JoinedByCommasEndingInCrLf)
{
    QByteArray csv;
    AppendCsvRow(csv, {"1", "Schütz", "=x", "say \"hi\""}, CsvTexts::Neutralised);
    AppendCsvRow(csv, {"2", "=x"}, CsvTexts::Raw);
    // The ü becomes the two UTF-8 bytes C3 BC. Each row keeps its own mode, so =x gets the
    // apostrophe in the first row and stays raw in the second.
    EXPECT_EQ(csv, QByteArray("1,Sch\xC3\xBCtz,'=x,\"say \"\"hi\"\"\"\r\n2,=x\r\n"));
}
