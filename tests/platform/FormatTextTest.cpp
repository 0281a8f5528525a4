#include <gtest/gtest.h>

#include "platform/FormatText.h"

using orvalen::FormatText;

TEST(FormatTextTest, FormatsTheSpecifiersTextsUse)
{
    EXPECT_EQ(FormatText("Page %d of %d", {3, 12}), "Page 3 of 12");
    EXPECT_EQ(FormatText("%s - %s", {"Orvalen Report Writer", "Untitled"}), "Orvalen Report Writer - Untitled");
    EXPECT_EQ(FormatText("%.1f%%", {21.04}), "21.0%");
    EXPECT_EQ(FormatText("%.1f", {-0.04}), "-0.0");
    EXPECT_EQ(FormatText("%.2f K", {300.0}), "300.00 K");
    EXPECT_EQ(FormatText("Error loading:\n%s", {"KRP US.so"}), "Error loading:\nKRP US.so");
}

TEST(FormatTextTest, MismatchedTextsNeverReadMissingArguments)
{
    // Too many specifiers: the extra ones stay as written.
    EXPECT_EQ(FormatText("%s and %s and %d", {"one"}), "one and %s and %d");
    // Specifier of another kind than the argument: the argument in its natural form.
    EXPECT_EQ(FormatText("Page %s of %d", {3, "twelve"}), "Page 3 of twelve");
    // Unknown conversions and a trailing percent sign are kept.
    EXPECT_EQ(FormatText("%n%p 50%", {"x"}), "%n%p 50%");
    EXPECT_EQ(FormatText("no specifiers", {1, 2}), "no specifiers");
    // A huge precision is bounded rather than trusted.
    EXPECT_FALSE(FormatText("%.99999999f", {1.5}).isEmpty());
}
