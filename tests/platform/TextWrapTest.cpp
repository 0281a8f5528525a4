// Line filling of the report's word-wrapped text, measured here in characters (one unit each) so
// that every expected line can be read off the case.
#include "platform/TextWrap.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using namespace orvalen;

namespace {

// Each piece measures its UTF-16 length, so a width is a count of code units and a surrogate pair
// counts as two.
const TextMeasure kCount = [](QStringView piece) { return int(piece.size()); };

// Rebuilds each line's visible text from Start and Length and adds the ellipsis only to a cut
// line, so cases compare what a reader would see.
QStringList Wrapped(const QString& text, int width, const QString& ellipsis = QStringLiteral("..."))
{
    QStringList lines;
    for (const WrappedLine& line : WrapParagraph(text, width, kCount, ellipsis))
        lines.append(text.mid(line.Start, line.Length) + (line.Cut ? ellipsis : QString()));
    return lines;
}

TEST(TextWrap, FillsAtSpacesBreaksOverlongWordsWhereUnicodeAllowsAndCutsOnlyTheUnbreakable)
{
    struct Case {
        const char* Why;
        QString Text;
        int Width;
        QStringList Lines;
    };
    // Worked widths: at 9, "alpha beta" is 10 units, so each word goes alone; "aaaa-bbbb-cccc" is
    // 14, so it breaks after a hyphen to give "ab aaaa-" (8) and "bbbb-cccc" (9);
    // "supercalifragilistic" has no break, so "super" (5) plus "..." (3) fills width 8; at width 4
    // "発熱した" would fit, but "。" would then open the next line, so "た" moves down with it.
    const Case cases[] = {
        {"greedy at spaces", "alpha beta gamma", 10, {"alpha beta", "gamma"}},
        {"one short", "alpha beta gamma", 9, {"alpha", "beta", "gamma"}},
        {"spaces kept inside a line", "a  b", 10, {"a  b"}},
        {"empty paragraph", "", 10, {""}},
        {"a hyphenated word that fits a line moves whole", "ab well-known", 10, {"ab", "well-known"}},
        {"an overlong word breaks after its hyphens, from the line it starts on", "ab aaaa-bbbb-cccc", 9,
         {"ab aaaa-", "bbbb-cccc"}},
        {"a sentence without spaces fills every line", QStringLiteral("東京電力の変電所で発熱"), 4,
         {QStringLiteral("東京電力"), QStringLiteral("の変電所"), QStringLiteral("で発熱")}},
        {"it continues the line after a space", QStringLiteral("注意 東京電力の変電所"), 6,
         {QStringLiteral("注意 東京電"), QStringLiteral("力の変電所")}},
        {"closing punctuation never starts a line", QStringLiteral("発熱した。確認"), 4,
         {QStringLiteral("発熱し"), QStringLiteral("た。確認")}},
        {"an unbreakable word is cut to a prefix and the ellipsis on its own line", "see supercalifragilistic ok", 8,
         {"see", "super...", "ok"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.Text, c.Width), c.Lines) << c.Why;
}

TEST(TextWrap, ACutNeverSplitsASurrogatePair)
{
    // Mathematical bold letters: one letter is two UTF-16 units and no break is allowed between them.
    const QString word = QString::fromUcs4(U"\U0001D400\U0001D401\U0001D402\U0001D403");
    // Four letters take 8 units; a cut at width 5 would split the third letter's pair, so the
    // prefix stops at 4 units, two whole letters, with an empty ellipsis taking no room.
    const std::vector<WrappedLine> lines = WrapParagraph(word, 5, kCount, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].Cut);
    EXPECT_EQ(lines[0].Length, 4);
}

TEST(TextWrap, NothingOfALongSentenceIsLost)
{
    const QString sentence = QStringLiteral("変電所の遮断器端子で異常な発熱を確認しました、負荷電流は定格の六割でした。");
    const QString text = sentence.repeated(50);
    const std::vector<WrappedLine> lines = WrapParagraph(text, 17, kCount, QStringLiteral("..."));
    QString joined;
    for (const WrappedLine& line : lines) {
        EXPECT_FALSE(line.Cut);
        EXPECT_LE(line.Length, 17);
        // Each line must start exactly where the last one ended, so nothing is dropped or repeated
        // between lines.
        EXPECT_EQ(line.Start, joined.size());
        joined += text.mid(line.Start, line.Length);
        EXPECT_FALSE(text.mid(line.Start, 1) == QStringLiteral("、") || text.mid(line.Start, 1) == QStringLiteral("。"));
    }
    EXPECT_EQ(joined, text);
    // Moving punctuation off a line start may shorten lines, but on average they must still hold
    // about 15 of the 17 units.
    EXPECT_LE(lines.size(), size_t(text.size() / 15 + 1));
}

} // namespace
