// The measurement table of an inspection: the chosen cursors, then the tools, each with its
// difference to the reference.
#include "AnalysisTestSupport.h"

#include "analysis/MeasurementTable.h"

#include <cmath>

using namespace orvalen;
using namespace orvalen::test;

namespace {

using Source = MeasurementReference::Source;

// A gradient of 10 + 0.2x + 0.3y degrees, coldest at 0,0, with a camera emissivity of 95, in the
// given unit.
std::unique_ptr<cKSN> Gradient(int unit = 0)
{
    return MakeSnapshot([](int x, int y) { return std::int16_t(1000 + 20 * x + 30 * y); }, unit, 95);
}

// FirstCursor 2 and SecondCursor 0 put only cursor 2 in the table, followed by a spot, a box and a
// cold tool.
InspectionRecord WithTools()
{
    InspectionRecord r;
    r.FirstCursor = 2;
    r.SecondCursor = 0;
    r.Extras.Tools = {{ToolKind::Spot, "Sp1", 5, 5, 0, 0, {}},
                      {ToolKind::Box, "Bx1", 40, 40, 20, 10, {}},
                      {ToolKind::Cold, "Cs1", 0, 0, 0, 0, {}}};
    return r;
}

} // namespace

TEST(MeasurementTable, ListsTheChosenCursorsThenTheToolsAndDifferencesToTheReference)
{
    for (int unit = 0; unit < 3; ++unit) {
        const auto ksn = Gradient(unit);
        // Camera parameters with no extras set, so the table's values must match this field.
        const TemperatureField field(*ksn, CameraParameters(*ksn));
        struct Case {
            MeasurementReference Reference;
            float ReferenceValue;
        };
        // Tool 2, the box, takes its maximum as its value.
        const float box = MeasureTool(field, WithTools().Extras.Tools[1]).Stats.Max;
        // Cursor numbers start at 1, while GetCursorTemperature takes a 0-based index. Cursor 3
        // still serves as a reference even though the table shows only cursor 2.
        const Case cases[] = {
            {{Source::Tool, 2}, box},
            {{Source::Cursor, 2}, ksn->GetCursorTemperature(1)},
            {{Source::Cursor, 3}, ksn->GetCursorTemperature(2)}, // a cursor not in the table
        };
        for (const Case& c : cases) {
            InspectionRecord record = WithTools();
            record.Extras.Reference = c.Reference;
            const MeasurementTable t = BuildMeasurementTable(*ksn, record);
            ASSERT_EQ(t.Rows.size(), 4u); // cursor 2, then three tools
            EXPECT_EQ(t.Rows[0].From, Source::Cursor);
            EXPECT_EQ(t.Rows[0].Number, 2);
            EXPECT_EQ(t.Rows[0].Value, ksn->GetCursorTemperature(1));
            EXPECT_EQ(t.Rows[2].Value, box);
            EXPECT_EQ(t.Rows[3].Value, field.At(0, 0)); // the coldest cell of the gradient
            // All three references resolve to a value.
            ASSERT_TRUE(t.ReferenceValue);
            EXPECT_EQ(*t.ReferenceValue, c.ReferenceValue);
            for (const MeasurementRow& row : t.Rows) {
                const bool isReference = row.From == c.Reference.From && row.Number == c.Reference.Number;
                EXPECT_EQ(row.IsReference, isReference);
                if (isReference) {
                    EXPECT_FALSE(row.Difference);
                } else {
                    ASSERT_TRUE(row.Difference);
                    // A difference is the row's value minus the reference value, worked out in
                    // double and then narrowed to float; the reference row has none.
                    EXPECT_EQ(*row.Difference, static_cast<float>(row.Value - c.ReferenceValue));
                }
            }
        }
    }
}

TEST(MeasurementTable, AReferenceToNothingGivesNoDifferencesAndCorrectionsReachTheCursors)
{
    const auto ksn = Gradient();
    // No source, tool 4 of three tools and cursor 4 of three cursors all refer to nothing.
    for (const MeasurementReference ref : {MeasurementReference{Source::None, 0}, MeasurementReference{Source::Tool, 4},
                                           MeasurementReference{Source::Cursor, 4}}) {
        InspectionRecord record = WithTools();
        record.Extras.Reference = ref;
        const MeasurementTable t = BuildMeasurementTable(*ksn, record);
        EXPECT_FALSE(t.ReferenceValue);
        for (const MeasurementRow& row : t.Rows)
            EXPECT_FALSE(row.Difference);
    }

    InspectionRecord corrected = WithTools();
    corrected.Extras.Emissivity = 0.7;
    const MeasurementTable t = BuildMeasurementTable(*ksn, corrected);
    EXPECT_TRUE(t.Corrected);
    EXPECT_EQ(t.Parameters.Emissivity, 0.7);
    // A snapshot stored with emissivity 70 gives the cursor value that the 0.7 correction must
    // reproduce.
    const auto stored = MakeSnapshot([](int x, int y) { return std::int16_t(1000 + 20 * x + 30 * y); }, 0, 70);
    EXPECT_EQ(t.Rows[0].Value, stored->GetCursorTemperature(1));
    // Corrected is false when no extra replaces a camera parameter.
    EXPECT_FALSE(BuildMeasurementTable(*ksn, WithTools()).Corrected);
}

TEST(MeasurementTable, CursorChoicesFollowTheShownDefaults)
{
    const auto ksn = Gradient(); // three cursors
    struct Case {
        int First, Second;
        std::vector<int> Cursors;
    };
    // -1 picks the default cursor. -1,-1 gives cursors 1 and 2; 3,3 gives 3 once; 0 means none; 7
    // is beyond the three cursors and is dropped; 0,-1 gives only the second default, 2.
    const Case cases[] = {{-1, -1, {1, 2}}, {3, 3, {3}}, {0, 0, {}}, {7, 1, {1}}, {0, -1, {2}}};
    for (const Case& c : cases) {
        InspectionRecord r;
        r.FirstCursor = c.First;
        r.SecondCursor = c.Second;
        const MeasurementTable t = BuildMeasurementTable(*ksn, r);
        std::vector<int> got;
        for (const MeasurementRow& row : t.Rows)
            got.push_back(row.Number);
        EXPECT_EQ(got, c.Cursors) << c.First << "," << c.Second;
    }
    // A fresh record's extras count as none, while tools count as measurement extras.
    EXPECT_FALSE(HasMeasurementExtras(InspectionRecord().Extras));
    EXPECT_TRUE(HasMeasurementExtras(WithTools().Extras));
}
