// The fit rule the pages colour their edits by: length, line breaks, and nothing the report's
// wrapping would cut.
#include "report/TextFit.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Each case passes the characters per line and the number of lines. A 17-letter word fits 17 and
// an 18-letter word does not. Two 9-letter words need 19 characters with their space. N lines
// allow n - 1 breaks, and a CRLF counts as one. Text without spaces may break between characters,
// but 130 characters exceed 24 × 5 = 120. The hyphenated word splits into 10 and 9 characters,
// while 12 unbroken letters cannot fit lines of 11.
TEST(TextFitsReport, LimitsLengthLineBreaksAndWhatTheReportWouldCut)
{
    struct Case {
        const char* Why;
        QString Text;
        int Chars;
        int Lines;
        bool Fits;
    };
    const Case cases[] = {
        {"a word of the line's length", QString(17, 'o'), 17, 1, true},
        {"a word one longer", QString(18, 'o'), 17, 1, false},
        {"two words over the length limit", QString(9, 'o') + ' ' + QString(9, 'p'), 17, 1, false},
        {"one line break allowed for two lines", "eeeeeeeeeee\nfffffffffff", 11, 2, true},
        {"two line breaks for two lines", "a\nb\nc", 11, 2, false},
        {"carriage returns and line feeds count as one break", "a\r\nb", 11, 2, true},
        {"a sentence without spaces is broken between its characters",
         QStringLiteral("変電所の遮断器端子で異常な発熱を確認しました。負荷電流は定格の六割でした。"), 24, 5, true},
        {"and still limited by length", QString(130, QChar(0x96FB)), 24, 5, false},
        {"a long hyphenated word is broken after its hyphen", "aaaaaaaaa-bbbbbbbbb", 11, 2, true},
        {"a long word with no break opportunity is cut", QString(12, 'e'), 11, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFitsReport(c.Text, c.Chars, c.Lines), c.Fits) << c.Why;
}

} // namespace
