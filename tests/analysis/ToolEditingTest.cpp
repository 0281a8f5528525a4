// The tool editing rules the details page applies: placing, hit testing, moving, limits, names
// and the reference following a deletion.
#include "analysis/ToolEditing.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Builds the expected or starting tool from a kind, a Latin-1 name and an optional position and
// size; left out, position and size stay 0, which is what the spots, hot and cold points in the
// expected values carry.
MeasurementTool Tool(ToolKind kind, const char* name, int x = 0, int y = 0, int w = 0, int h = 0)
{
    MeasurementTool t;
    t.Kind = kind;
    t.Name = QString::fromLatin1(name);
    t.X = x;
    t.Y = y;
    t.Width = w;
    t.Height = h;
    return t;
}

// The shared starting set, whose order the tests index into: a spot at index 0, a 20 x 10 box at
// (50, 40) at index 1 and the hot point at index 2.
InspectionExtras Three()
{
    InspectionExtras e;
    e.Tools = {Tool(ToolKind::Spot, "Sp1", 10, 10), Tool(ToolKind::Box, "Bx1", 50, 40, 20, 10), Tool(ToolKind::Hot, "Hs1")};
    return e;
}

} // namespace

// The adds run while the cases array is built, and a braced list is evaluated left to right, so
// each case sees every tool the earlier ones added. Names go to the lowest free number: Sp1 is
// free beside Sp2, then Sp3 and Sp4. Coordinates clip to 0..159 and 0..119, so (200, -4) lands on
// (159, 0). A box from (30, 40) to (10, 20) becomes X 10, Y 20, 21 x 21 cells. A box from (150,
// 110) to (400, 400) keeps 10 x 10 cells.
TEST(ToolEditingTest, PlacingGivesTheFirstFreeNameAndClipsToThePicture)
{
    InspectionExtras e;
    e.Tools = {Tool(ToolKind::Spot, "Sp2", 1, 1)};
    struct Case {
        const char* What;
        std::optional<int> Added;
        MeasurementTool Expected;
    };
    const Case cases[] = {
        {"spot takes the free Sp1", AddSpot(e, 5, 6), Tool(ToolKind::Spot, "Sp1", 5, 6)},
        {"next spot skips Sp2", AddSpot(e, 200, -4), Tool(ToolKind::Spot, "Sp3", 159, 0)},
        {"box from any corner", AddBox(e, 30, 40, 10, 20), Tool(ToolKind::Box, "Bx1", 10, 20, 21, 21)},
        {"box clipped", AddBox(e, 150, 110, 400, 400), Tool(ToolKind::Box, "Bx2", 150, 110, 10, 10)},
        {"same cell twice is a spot", AddBox(e, 7, 8, 7, 8), Tool(ToolKind::Spot, "Sp4", 7, 8)},
    };
    // Sp2 sits at index 0 and each add appends, so case i must land at index i + 1.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // An assertion, so that a refused add stops the case before *c.Added is read.
        ASSERT_EQ(c.Added, std::optional<int>(int(i) + 1)) << c.What;
        EXPECT_EQ(e.Tools[std::size_t(*c.Added)], c.Expected) << c.What;
    }
}

// Eight spots, the hot point and one box make ten tools. After that every add and every switch-on
// is refused, whatever the kind, until a tool is removed.
TEST(ToolEditingTest, TenToolsAtMostWhateverTheirKind)
{
    InspectionExtras e;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddSpot(e, i, i));
    EXPECT_TRUE(SetFoundPoint(e, ToolKind::Hot, true));
    EXPECT_TRUE(AddBox(e, 0, 0, 5, 5));
    EXPECT_EQ(e.Tools.size(), 10u);
    EXPECT_FALSE(AddSpot(e, 1, 1));
    EXPECT_FALSE(AddBox(e, 0, 0, 5, 5));
    EXPECT_FALSE(SetFoundPoint(e, ToolKind::Cold, true));
    EXPECT_EQ(e.Tools.size(), 10u);
    // Switching the hot point off frees one of the ten places.
    EXPECT_TRUE(SetFoundPoint(e, ToolKind::Hot, false));
    EXPECT_FALSE(HasFoundPoint(e, ToolKind::Hot));
    EXPECT_TRUE(SetFoundPoint(e, ToolKind::Cold, true));
    // The cold point is appended at the end with position and size 0, named Cs1.
    EXPECT_EQ(e.Tools.back(), Tool(ToolKind::Cold, "Cs1"));
    EXPECT_FALSE(SetFoundPoint(e, ToolKind::Cold, true)) << "already on";
    EXPECT_FALSE(SetFoundPoint(e, ToolKind::Spot, true)) << "spots are placed, not switched";
}

// The cases check three rules. A spot is hit within 3 cells on either axis: (13, 7) hits and (14,
// 10) misses. The box covers 50..69 x 40..49 and is hit with a 2-cell margin: (48, 38) and (71,
// 51) hit, (72, 45) and (60, 52) miss. Where tools overlap, the one later in the list wins.
TEST(ToolEditingTest, HitTesting)
{
    InspectionExtras e = Three();
    // Index 3, over the box's interior at (55, 45).
    e.Tools.push_back(Tool(ToolKind::Spot, "Sp2", 55, 45)); // inside the box, drawn after it
    struct Case {
        int X, Y;
        std::optional<int> Hit;
    };
    const Case cases[] = {
        {10, 10, 0}, {13, 7, 0}, {14, 10, std::nullopt}, // spot: 3 cells either way
        {50, 40, 1}, {69, 49, 1}, {48, 38, 1}, {71, 51, 1}, {72, 45, std::nullopt}, {60, 52, std::nullopt}, // box and margin
        {55, 45, 3}, // the later tool first
        {100, 100, std::nullopt}, // the hot point is never hit
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTool(e, c.X, c.Y), c.Hit) << c.X << "," << c.Y;
}

// Each case starts from a fresh set. A spot clamps to 0..159 x 0..119. The 20 x 10 box clamps its
// corner to 160 - 20 = 140 and 120 - 10 = 110. A zero move, the hot point and an index past the
// end all report no move.
TEST(ToolEditingTest, MovingStopsAtTheEdgesAndKeepsTheBoxSize)
{
    struct Case {
        int Index, Dx, Dy;
        bool Moved;
        int X, Y;
    };
    const Case cases[] = {
        {0, 5, -3, true, 15, 7},
        {0, -50, 500, true, 0, 119},
        {0, 0, 0, false, 10, 10},
        {1, 200, 200, true, 140, 110}, // 20 x 10 box against the far edges
        {1, -100, 0, true, 0, 40},
        {2, 1, 1, false, 0, 0},  // the hot point is found, not placed
        {7, 1, 1, false, 0, 0},  // no such tool
    };
    for (const Case& c : cases) {
        InspectionExtras e = Three();
        EXPECT_EQ(MoveTool(e, c.Index, c.Dx, c.Dy), c.Moved) << c.Index << " by " << c.Dx << "," << c.Dy;
        // Only the three starting tools have positions to check. The hot point's expected (0, 0)
        // is simply its unchanged place.
        if (c.Index < 3) {
            EXPECT_EQ(e.Tools[std::size_t(c.Index)].X, c.X);
            EXPECT_EQ(e.Tools[std::size_t(c.Index)].Y, c.Y);
        }
        // Moving never resizes the box, in any case.
        EXPECT_EQ(e.Tools[1].Width, 20);
        EXPECT_EQ(e.Tools[1].Height, 10);
    }
}

// The cases treat a tool reference's number as one more than the tool's index. Deleting the
// referenced tool clears the reference, deleting an earlier tool lowers it by one, deleting a
// later tool leaves it, and a cursor reference is never touched.
TEST(ToolEditingTest, DeletingKeepsTheReferenceOnTheSameReadout)
{
    using S = MeasurementReference::Source;
    struct Case {
        MeasurementReference Before;
        int Deleted;
        MeasurementReference After;
    };
    const Case cases[] = {
        {{S::Tool, 2}, 1, {S::None, 0}},  // the reference itself
        {{S::Tool, 3}, 1, {S::Tool, 2}},  // a later tool moves up
        {{S::Tool, 1}, 2, {S::Tool, 1}},  // an earlier one stays
        {{S::Cursor, 2}, 0, {S::Cursor, 2}},
    };
    for (const Case& c : cases) {
        InspectionExtras e = Three();
        e.Reference = c.Before;
        ASSERT_TRUE(DeleteTool(e, c.Deleted));
        EXPECT_EQ(e.Tools.size(), 2u);
        EXPECT_EQ(e.Reference, c.After) << "deleting " << c.Deleted;
    }
    InspectionExtras e = Three();
    e.Reference = {S::Tool, 3};
    EXPECT_TRUE(SetFoundPoint(e, ToolKind::Hot, false));
    // Switching the hot point off counts as deleting index 2, so reference 3 is cleared.
    EXPECT_EQ(e.Reference, MeasurementReference{}) << "switching off the referenced hot point";
    // Only two tools are left, so index 2 no longer exists.
    EXPECT_FALSE(DeleteTool(e, 2));
}

// Names are trimmed and limited to 12 characters. A name may not match another tool's name when
// case is ignored, but it may match its own. A refused name leaves the stored name as it was, and
// an index past the end is refused.
TEST(ToolEditingTest, Renaming)
{
    struct Case {
        const char* Name;
        bool Accepted;
        const char* Stored;
    };
    const Case cases[] = {
        {"  Joint A ", true, "Joint A"},
        {"sp1", true, "sp1"},          // its own name in other case
        {"bx1", false, "Sp1"},         // another tool's
        {"   ", false, "Sp1"},
        {"ABCDEFGHIJKL", true, "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLM", false, "Sp1"},
    };
    for (const Case& c : cases) {
        InspectionExtras e = Three();
        EXPECT_EQ(RenameTool(e, 0, QString::fromUtf8(c.Name)), c.Accepted) << c.Name;
        EXPECT_EQ(e.Tools[0].Name, QString::fromUtf8(c.Stored)) << c.Name;
    }
    InspectionExtras e = Three();
    EXPECT_FALSE(RenameTool(e, 3, QStringLiteral("X")));
}
