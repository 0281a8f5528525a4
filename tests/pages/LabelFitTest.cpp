#include "pages/common/LabelFit.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace orvalen {
namespace {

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
    label.setGeometry(5, 40, 80, 13);
    FitLabelToFont(&label);
    EXPECT_EQ(label.height(), QFontMetrics(font).height());
    EXPECT_NEAR(label.geometry().center().y(), QRect(5, 40, 80, 13).center().y(), 1);
}

} // namespace
} // namespace orvalen
