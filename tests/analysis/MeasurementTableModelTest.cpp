// The details page's measurement table as an item model: rows, the page's number rule, renaming
// and choosing the reference through the cells, checked by Qt's model tester throughout.
#include "AnalysisTestSupport.h"

#include "TextIds.h"
#include "analysis/MeasurementTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace orvalen;
using namespace orvalen::test;

namespace {

using Source = MeasurementReference::Source;
using M = MeasurementTableModel;

// Text lookup for the model: the cursor word becomes "Point" and every other id becomes "#id", so
// expected headers can be built from the ids.
QString Text(int id) { return id == ids::Cursor ? QStringLiteral("Point") : QStringLiteral("#%1").arg(id); }

struct Fixture {
    // A gradient of 10 + 0.2x + 0.3y degrees (raw values in hundredths) with a camera emissivity
    // of 95.
    std::unique_ptr<cKSN> Ksn = MakeSnapshot([](int x, int y) { return std::int16_t(1000 + 20 * x + 30 * y); }, 0, 95);
    InspectionRecord Record;
    M Model{Text};
    // Fatal mode aborts the test as soon as any model invariant breaks, including during later
    // model changes.
    QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    Fixture()
    {
        // FirstCursor 1 and SecondCursor 0 give one cursor row, "Point 1", ahead of the two tools,
        // which makes three rows.
        Record.FirstCursor = 1;
        Record.SecondCursor = 0;
        Record.Extras.Tools = {{ToolKind::Spot, "Sp1", 5, 5, 0, 0, {}}, {ToolKind::Box, "Bx1", 40, 40, 20, 10, {}}};
        Model.Show(Ksn.get(), &Record, QStringLiteral("°C"));
    }
    // The display text of a cell.
    QString Cell(int row, int column) const { return Model.data(Model.index(row, column)).toString(); }
};

// Expected numbers come from the shared formatter, so the tests don't depend on its digits.
QString Formatted(double v) { return QString::fromStdString(FormatTemperatureNumber(v)); }

} // namespace

TEST(MeasurementTableModel, RowsShowTheTablesValuesInThePagesUnit)
{
    Fixture f;
    const MeasurementTable table = BuildMeasurementTable(*f.Ksn, f.Record);
    ASSERT_EQ(f.Model.rowCount(), 3);
    EXPECT_EQ(f.Model.columnCount(), M::ColumnCount);
    // The max header is the text id with the unit on a second line. The name column's tooltip is
    // the reference text.
    EXPECT_EQ(f.Model.headerData(M::MaxColumn, Qt::Horizontal).toString(), QStringLiteral("#%1\n°C").arg(ids::MeasureMaximum));
    EXPECT_EQ(f.Model.headerData(M::NameColumn, Qt::Horizontal).toString(), QStringLiteral("#%1").arg(ids::MeasureTool));
    EXPECT_EQ(f.Model.headerData(M::NameColumn, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("#%1").arg(ids::MeasureReference));

    struct Case {
        int Row, Column;
        QString Text;
    };
    // Row 2 is the box, and its statistics give the expected value, max, min and average cells.
    const AreaStatistics box = table.Rows[2].Tool->Stats;
    // A cursor or spot row fills only its value cell. A box's value cell is its maximum. The
    // difference column stays empty while there is no reference.
    const Case cases[] = {
        {0, M::NameColumn, "Point 1"},
        {0, M::ValueColumn, Formatted(f.Ksn->GetCursorTemperature(0))},
        {0, M::MaxColumn, ""},
        {1, M::NameColumn, "Sp1"},
        {1, M::ValueColumn, Formatted(table.Rows[1].Value)},
        {1, M::AverageColumn, ""},
        {2, M::ValueColumn, Formatted(box.Max)},
        {2, M::MaxColumn, Formatted(box.Max)},
        {2, M::MinColumn, Formatted(box.Min)},
        {2, M::AverageColumn, Formatted(box.Average)},
        {2, M::DifferenceColumn, ""}, // no reference
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Cell(c.Row, c.Column), c.Text) << c.Row << "/" << c.Column;
    // The max cell's tooltip is the pixel position of the maximum.
    EXPECT_EQ(f.Model.data(f.Model.index(2, M::MaxColumn), Qt::ToolTipRole).toString(),
              QStringLiteral("(%1, %2)").arg(box.MaxX).arg(box.MaxY));
    // Row 0 is a cursor, so it has no tool (-1). Tool index 1, the box, is row 2.
    EXPECT_EQ(f.Model.ToolOfRow(0), -1);
    EXPECT_EQ(f.Model.ToolOfRow(2), 1);
    EXPECT_EQ(f.Model.RowOfTool(1), 2);
}

TEST(MeasurementTableModel, ANonNumberShowsDashes)
{
    // Left of column 60 at -10 degrees: at an emissivity of 0.05 and a reflected temperature of 60
    // degrees the model has no real solution there; a box over both halves keeps its finite cells.
    const auto ksn = MakeSnapshot([](int x, int) { return std::int16_t(x < 60 ? -1000 : 9000); }, 0, 95);
    InspectionRecord record;
    record.FirstCursor = 0;
    record.SecondCursor = 0;
    record.Extras.Tools = {{ToolKind::Spot, "Sp1", 10, 10, 0, 0, {}}, {ToolKind::Box, "Bx1", 50, 10, 20, 10, {}}};
    record.Extras.Emissivity = 0.05;
    record.Extras.ReflectedTemperature = 60.0;
    // Tool references count from 1, so this one is Sp1, whose value is NaN. The box's difference
    // to it is therefore no number either.
    record.Extras.Reference = {Source::Tool, 1};
    M model(Text);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Show(ksn.get(), &record, QStringLiteral("°C"));
    const MeasurementTable table = BuildMeasurementTable(*ksn, record);
    // The spot at column 10 lies in the half with no solution, so its value is NaN.
    ASSERT_TRUE(std::isnan(table.Rows[0].Value));
    const auto cell = [&](int row, int column) { return model.data(model.index(row, column)).toString(); };
    EXPECT_EQ(cell(0, M::ValueColumn), "---");
    EXPECT_EQ(cell(1, M::DifferenceColumn), "---") << "a difference to a non-number";
    // The box's maximum lies in the right half and stays finite.
    EXPECT_EQ(cell(1, M::MaxColumn), Formatted(table.Rows[1].Tool->Stats.Max));
    EXPECT_TRUE(std::isfinite(table.Rows[1].Tool->Stats.Max));
}

TEST(MeasurementTableModel, CheckingARowMakesItTheReferenceAndTheOthersShowTheirDifference)
{
    Fixture f;
    // Counts extrasEdited signals; the single check below should emit exactly one.
    QSignalSpy edited(&f.Model, &M::extrasEdited);
    // Checking row 2 (the box, tool 2) makes it the reference in the record.
    ASSERT_TRUE(f.Model.setData(f.Model.index(2, M::NameColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(f.Record.Extras.Reference, (MeasurementReference{Source::Tool, 2}));
    EXPECT_EQ(edited.count(), 1);
    const MeasurementTable table = BuildMeasurementTable(*f.Ksn, f.Record);
    EXPECT_EQ(f.Model.data(f.Model.index(2, M::NameColumn), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f.Model.data(f.Model.index(0, M::NameColumn), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(f.Cell(2, M::DifferenceColumn), "");
    // Every other row shows its table difference as ShownDifference presents it.
    EXPECT_EQ(f.Cell(0, M::DifferenceColumn), Formatted(ShownDifference(*table.Rows[0].Difference)));

    // Another row takes over; unchecking the reference leaves none.
    ASSERT_TRUE(f.Model.setData(f.Model.index(0, M::NameColumn), Qt::Checked, Qt::CheckStateRole));
    // Checking row 0 replaces the box with cursor 1 as the reference.
    EXPECT_EQ(f.Record.Extras.Reference, (MeasurementReference{Source::Cursor, 1}));
    ASSERT_TRUE(f.Model.setData(f.Model.index(0, M::NameColumn), Qt::Unchecked, Qt::CheckStateRole));
    // Unchecking the current reference resets it to the default value, and the other rows'
    // differences go empty.
    EXPECT_EQ(f.Record.Extras.Reference, MeasurementReference{});
    EXPECT_EQ(f.Cell(1, M::DifferenceColumn), "");
}

TEST(MeasurementTableModel, OnlyToolNamesAreEditedAndTheRenamingRuleHolds)
{
    Fixture f;
    // Only a tool row's name cell is editable; cursor rows and value cells are not.
    EXPECT_FALSE(f.Model.flags(f.Model.index(0, M::NameColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(f.Model.flags(f.Model.index(1, M::NameColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.Model.flags(f.Model.index(1, M::ValueColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.Model.setData(f.Model.index(0, M::NameColumn), QStringLiteral("X")));
    // Renaming Sp1 to the box's name, Bx1, is refused.
    EXPECT_FALSE(f.Model.setData(f.Model.index(1, M::NameColumn), QStringLiteral("Bx1")));
    // Surrounding spaces are trimmed before the name is stored; row 1 is Tools[0].
    EXPECT_TRUE(f.Model.setData(f.Model.index(1, M::NameColumn), QStringLiteral(" Joint ")));
    EXPECT_EQ(f.Record.Extras.Tools[0].Name, "Joint");
    EXPECT_EQ(f.Cell(1, M::NameColumn), "Joint");
}

TEST(MeasurementTableModel, NoInspectionNoRows)
{
    Fixture f;
    // A null snapshot and record empty the model. Index 0 is then invalid, so setData refuses it.
    f.Model.Show(nullptr, nullptr, QString());
    EXPECT_EQ(f.Model.rowCount(), 0);
    EXPECT_FALSE(f.Model.setData(f.Model.index(0, M::NameColumn), Qt::Checked, Qt::CheckStateRole));
}
