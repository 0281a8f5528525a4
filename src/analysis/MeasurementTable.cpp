/*
 * Builds an inspection's measurement table from one TemperatureField. It adds the shown cursor
 * rows first, then one row per tool, and then finds the reference value and gives every other row
 * its difference to it.
 */
#include "analysis/MeasurementTable.h"

#include "snapshot/Readouts.h"

#include <cmath>

namespace orvalen {

float ShownDifference(float d)
{
    const float tenfold = d * 10.0f;
    // -0.0 compares equal to 0.0. For example, d = -0.04 gives a tenfold of -0.4, which truncates
    // to -0, so 0.04 is returned; d = -0.1 gives -1 and keeps its sign.
    return d < 0 && std::trunc(tenfold) == 0.0f ? -d : d;
}

bool HasMeasurementExtras(const InspectionExtras& extras)
{
    return !extras.Tools.empty() || extras.Reference.From != MeasurementReference::Source::None
        || extras.Emissivity || extras.ReflectedTemperature;
}

MeasurementTable BuildMeasurementTable(const cKSN& ksn, const InspectionRecord& record)
{
    const InspectionExtras& extras = record.Extras;
    MeasurementTable table;
    table.Parameters = EffectiveParameters(ksn, extras);
    table.Corrected = extras.Emissivity.has_value() || extras.ReflectedTemperature.has_value();
    const TemperatureField field(ksn, table.Parameters);
    using Source = MeasurementReference::Source;

    const int count = ksn.CursorCount;
    const int first = ShownCursorChoice(record.FirstCursor, count, true);
    const int second = ShownCursorChoice(record.SecondCursor, count, false);
    // A second choice equal to the first becomes 0 and is skipped, so a cursor is never listed
    // twice; a choice of 0 or less means no cursor.
    for (const int cursor : {first, second == first ? 0 : second}) {
        if (cursor <= 0)
            continue;
        MeasurementRow row;
        row.From = Source::Cursor;
        row.Number = cursor;
        // Cursor numbers count from 1, and the field's cursors count from 0.
        row.Value = field.Cursor(cursor - 1);
        table.Rows.push_back(row);
    }
    for (std::size_t i = 0; i < extras.Tools.size(); ++i) {
        MeasurementRow row;
        row.From = Source::Tool;
        row.Number = int(i) + 1;
        row.Tool = MeasureTool(field, extras.Tools[i]);
        row.Value = row.Tool->Value();
        table.Rows.push_back(row);
    }

    const MeasurementReference& ref = extras.Reference;
    // A reference naming a cursor or tool that does not exist leaves ReferenceValue empty, so no
    // row gets a difference.
    if (ref.From == Source::Cursor && ref.Number >= 1 && ref.Number <= count)
        table.ReferenceValue = field.Cursor(ref.Number - 1);
    else if (ref.From == Source::Tool && ref.Number >= 1 && ref.Number <= int(extras.Tools.size()))
        table.ReferenceValue = MeasureTool(field, extras.Tools[std::size_t(ref.Number - 1)]).Value();
    if (!table.ReferenceValue)
        return table;
    for (MeasurementRow& row : table.Rows) {
        // At most one row matches. A reference cursor that is not among the shown cursors still
        // gives a value, and then every row gets a difference.
        row.IsReference = row.From == ref.From && row.Number == ref.Number;
        if (!row.IsReference)
            row.Difference = static_cast<float>(row.Value - *table.ReferenceValue);
    }
    return table;
}

} // namespace orvalen
