// Matching an earlier survey's inspections with this one's, and judging each matched pair.
#include "analysis/SurveyChange.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

using Match = std::optional<std::size_t>;

} // namespace

// Matching text folds case, including accented and Greek capitals, trims the ends and turns any
// run of spaces, tabs or newlines into one space. Blank text becomes empty.
TEST(SurveyChange, MatchTextIgnoresCaseAndSpacing)
{
    EXPECT_EQ(SurveyMatchText(QStringLiteral("  Bay 3\t \nMotor  ")), QStringLiteral("bay 3 motor"));
    EXPECT_EQ(SurveyMatchText(QStringLiteral("STRASSE")), SurveyMatchText(QStringLiteral("strasse")));
    EXPECT_EQ(SurveyMatchText(QStringLiteral("ÄUSSERE HALLE")), SurveyMatchText(QStringLiteral("äussere Halle")));
    EXPECT_EQ(SurveyMatchText(QStringLiteral("ΣΤΆΘΜΗ")), SurveyMatchText(QStringLiteral("στάθμη")));
    EXPECT_EQ(SurveyMatchText(QStringLiteral(" \t ")), QString());
}

// OlderOf gives, for each newer item, the index of its older match or none. UnmatchedOlder lists
// the older indexes left over.
TEST(SurveyChange, MatchesByPlaceThenByNameInOrder)
{
    struct Case {
        const char* Why;
        std::vector<SurveyItem> Older;
        std::vector<SurveyItem> Newer;
        std::vector<Match> OlderOf;
        std::vector<std::size_t> UnmatchedOlder;
    };
    // Items are first paired on their first two texts, duplicates pairing in list order. Those
    // still free are then paired on the third. An older item is used once at most, and empty keys
    // never match.
    const Case cases[] = {
        {"same place, spelt differently",
         {{"Bay 3", "Motor 4", "Pump"}},
         {{" bay  3", "MOTOR 4 ", "Renamed pump"}},
         {0},
         {}},
        {"location and equipment must both agree",
         {{"Bay 3", "Motor 4", ""}},
         {{"Bay 3", "Motor 5", ""}},
         {std::nullopt},
         {0}},
        {"two of one place pair in their order",
         {{"Board", "Way", "a"}, {"Board", "Way", "b"}, {"Board", "Way", "c"}},
         {{"Board", "Way", "x"}, {"Board", "Way", "y"}},
         {0, 1},
         {2}},
        {"then by name, for those still unmatched",
         {{"Old hall", "", "Fuse 7"}, {"Bay 3", "Motor 4", "Pump"}},
         {{"Bay 3", "Motor 4", "Fuse 7"}, {"New hall", "", "fuse 7"}},
         {1, 0},
         {}},
        {"an older item taken by place is not taken again by name",
         {{"Bay 3", "Motor 4", "Pump"}},
         {{"Bay 3", "Motor 4", ""}, {"Elsewhere", "", "Pump"}},
         {0, std::nullopt},
         {}},
        {"empty keys match nothing",
         {{"", "", ""}, {"", "", "  "}},
         {{"", "", ""}, {" ", "", ""}},
         {std::nullopt, std::nullopt},
         {0, 1}},
        {"no match at all: all new, all gone",
         {{"A", "1", "x"}},
         {{"B", "2", "y"}},
         {std::nullopt},
         {0}},
    };
    for (const Case& c : cases) {
        const SurveyMatches m = MatchSurveys(c.Older, c.Newer);
        EXPECT_EQ(m.OlderOf, c.OlderOf) << c.Why;
        EXPECT_EQ(m.UnmatchedOlder, c.UnmatchedOlder) << c.Why;
    }
}

// With a threshold of 2.0, a rise beyond 2 is Worse, a fall beyond 2 is Better, and exactly 2
// either way is Same. For a repaired item, anything above 0.8 of the old difference is
// RepairedStillHot, and exactly 8.0 of 10 counts as held. A missing reading on either side gives
// NoReading.
TEST(SurveyChange, JudgesEachPairByItsDifference)
{
    struct Case {
        std::optional<double> Before;
        std::optional<double> Now;
        bool Repaired;
        SurveyChange Expected;
    };
    const Case cases[] = {
        {10.0, 12.0, false, SurveyChange::Same},   // exactly the threshold is no change
        {10.0, 12.01, false, SurveyChange::Worse},
        {10.0, 7.99, false, SurveyChange::Better},
        {10.0, 8.0, false, SurveyChange::Same},
        {10.0, 8.01, true, SurveyChange::RepairedStillHot}, // above 0.8 of the old difference
        {10.0, 8.0, true, SurveyChange::Same},             // 0.8 exactly: the repair held
        {10.0, 3.0, true, SurveyChange::Better},
        {0.0, 0.0, true, SurveyChange::Same},
        {std::nullopt, 5.0, false, SurveyChange::NoReading},
        {5.0, std::nullopt, true, SurveyChange::NoReading},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeSurveyChange(c.Before, c.Now, c.Repaired, 2.0), c.Expected)
            << (c.Before ? *c.Before : -1) << " -> " << (c.Now ? *c.Now : -1) << (c.Repaired ? " repaired" : "");
    // The change words are lower-case and hyphenated, giving fixed strings for each SurveyChange
    // value.
    EXPECT_STREQ(SurveyChangeWord(SurveyChange::RepairedStillHot), "repaired-still-hot");
    EXPECT_STREQ(SurveyChangeWord(SurveyChange::NoReading), "no-reading");
}
