// Names of marks go to the first spot on the picture that no earlier name covers.
#include "analysis/LabelPlacement.h"

#include <gtest/gtest.h>

using namespace orvalen;

TEST(LabelPlacement, FirstSpotOnThePictureAndClearOfEarlierNames)
{
    // Each expected rectangle is the 20 x 10 name as {left, top, right, bottom}, with its top left
    // at the chosen spot. For example, spot {50, 40} gives {50, 40, 70, 50}.
    const GdiRect picture{0, 0, 160, 120};
    const std::vector<LabelSpot> spots{{50, 40}, {50, 60}, {20, 40}};
    struct Case {
        const char* Name;
        std::vector<LabelSpot> Spots;
        std::vector<GdiRect> Placed;
        GdiRect Want;
    };
    // A name one pixel to the right ({71, ...}) crowds the spot, while one three pixels away is
    // clear. A spot off the picture is clamped one pixel inside it: {155, -8} becomes {139, 1,
    // 159, 11}.
    const Case cases[] = {
        {"nothing placed: the first spot", spots, {}, {50, 40, 70, 50}},
        {"the first spot taken: the second", spots, {{55, 45, 75, 55}}, {50, 60, 70, 70}},
        {"a name right beside it crowds it", spots, {{71, 40, 91, 50}}, {50, 60, 70, 70}},
        {"three pixels apart is clear", spots, {{73, 40, 93, 50}}, {50, 40, 70, 50}},
        {"two spots taken: the third", spots, {{50, 40, 70, 50}, {60, 65, 61, 66}}, {20, 40, 40, 50}},
        {"off the right edge: the next", {{150, 40}, {130, 40}}, {}, {130, 40, 150, 50}},
        {"every spot taken: the first, as it is", spots, {{0, 0, 160, 120}}, {50, 40, 70, 50}},
        {"every spot off the picture: the first moved onto it", {{155, -8}, {170, 130}}, {}, {139, 1, 159, 11}},
        {"no spots: the top left corner", {}, {}, {1, 1, 21, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceLabel(20, 10, c.Spots, picture, c.Placed), c.Want) << c.Name;
}
