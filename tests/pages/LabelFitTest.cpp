/*
 * Checks how labels are resized to fit their font's line height and their text. A table of cases
 * checks `LabelRectForLineHeight` on plain rectangles. Two tests then run `FitLabelToFont` and
 * `FitLabelToText` on real `QLabel` widgets and check the resulting height, vertical centre, word
 * wrap and rendered edges.
 */
#include "pages/common/LabelFit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace orvalen {
namespace {

// Name is returned by the instantiation's name generator as each case's test-name suffix, so it
// must be unique and usable in a test name.
struct LabelCase {
    const char* Name;
    QRect Rect;
    int LineHeight;
    Qt::Alignment Alignment;
    QRect Expected;
};

class LabelRectTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelRectTest, GrowsOnlyWhenTheLineIsTallerKeepingTheTextInPlace)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(LabelRectForLineHeight(c.Rect, c.LineHeight, c.Alignment), c.Expected);
}

// Worked example for CentredGrowsBothWays: height 13 grows to 17, so 4 extra pixels are split 2
// above and 2 below, moving y from 20 to 18. For BottomAlignedGrowsUp, the bottom edge stays at
// 32, so y becomes 32 - 17 + 1 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRectTest,
    ::testing::Values(
        LabelCase{"TallEnough", QRect(10, 20, 90, 13), 13, Qt::AlignLeft | Qt::AlignTop, QRect(10, 20, 90, 13)},
        LabelCase{"TallerThanNeeded", QRect(10, 20, 90, 54), 17, Qt::AlignLeft | Qt::AlignTop, QRect(10, 20, 90, 54)},
        LabelCase{"TopAlignedGrowsDown", QRect(10, 20, 90, 13), 17, Qt::AlignLeft | Qt::AlignTop, QRect(10, 20, 90, 17)},
        LabelCase{"CentredGrowsBothWays", QRect(10, 20, 90, 13), 17, Qt::AlignLeft | Qt::AlignVCenter,
                  QRect(10, 18, 90, 17)},
        LabelCase{"NoVerticalFlagIsCentred", QRect(10, 20, 90, 13), 18, Qt::AlignLeft, QRect(10, 18, 90, 18)},
        LabelCase{"BottomAlignedGrowsUp", QRect(10, 20, 90, 13), 17, Qt::AlignLeft | Qt::AlignBottom,
                  QRect(10, 16, 90, 17)}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.Name); });

TEST(LabelFitTest, ALabelIsNeverShorterThanItsFontsLine)
{
    QLabel label(QStringLiteral("Company"));
    QFont font = label.font();
    font.setPixelSize(30);
    label.setFont(font);
    // A height of 13 is far below a 30-pixel font's line, so the fit has to grow the label. The
    // original centre y is 40 + 12/2 = 46.
    label.setGeometry(5, 40, 80, 13);
    FitLabelToFont(&label);
    // A 30-pixel font's line is at least 30 pixels and well under twice that.
    EXPECT_GE(label.height(), 30);
    EXPECT_LT(label.height(), 45);
    EXPECT_NEAR(label.geometry().center().y(), QRect(5, 40, 80, 13).center().y(), 1);

    // Drawn in its new rectangle, nothing of the text is cut at the top or bottom edge.
    QImage shown(label.size(), QImage::Format_RGB32);
    // The first and last pixel rows of the rendered label must equal the palette's background
    // colour, which shows no glyph reaches either edge.
    label.render(&shown);
    const QRgb background = label.palette().color(label.backgroundRole()).rgb();
    for (int x = 0; x < shown.width(); ++x) {
        EXPECT_EQ(shown.pixel(x, 0), background) << x;
        EXPECT_EQ(shown.pixel(x, shown.height() - 1), background) << x;
    }
}

TEST(LabelFitTest, ATextTooWideForItsLabelWrapsAroundTheSameMiddleAndAShortOneStaysOnOneLine)
{
    // A width of 120 is too narrow for the long text on one line, so the label has to wrap to at
    // least two font lines.
    const QRect placed(5, 40, 120, 13);
    QLabel longer(QStringLiteral("Emissionsgrad (0.01 – 1.00) und noch mehr"));
    longer.setGeometry(placed);
    FitLabelToText(&longer);
    EXPECT_TRUE(longer.wordWrap());
    EXPECT_EQ(longer.width(), placed.width());
    EXPECT_GE(longer.height(), 2 * QFontMetrics(longer.font()).height());
    // With wrapping on, `heightForWidth` gives the height the text needs at this width, and the
    // fitted label must be at least that tall.
    EXPECT_GE(longer.height(), longer.heightForWidth(longer.width()));
    EXPECT_NEAR(longer.geometry().center().y(), placed.center().y(), 1);

    QLabel shorter(QStringLiteral("Emissivity"));
    shorter.setGeometry(placed);
    FitLabelToText(&shorter);
    EXPECT_FALSE(shorter.wordWrap());
    // A text that fits keeps its width and only grows to a full font line, never below the placed
    // height of 13.
    EXPECT_EQ(shorter.height(), std::max(placed.height(), QFontMetrics(shorter.font()).height()));
}

} // namespace
} // namespace orvalen
