/*
 * Presents a MeasurementTable as a Qt table model over the snapshot and record given to Show, and
 * rebuilds the whole table with a model reset after every change. data turns names, values and box
 * statistics into text. setData writes the reference choice or a tool's new name into the record's
 * extras, then calls Refresh and emits extrasEdited. ToolOfRow and RowOfTool count tools from 0,
 * while a tool row's Number counts from 1.
 */
#include "analysis/MeasurementTableModel.h"

#include "TextIds.h"
#include "analysis/ToolEditing.h"
#include "platform/FormatText.h"
#include "snapshot/Readouts.h"

namespace orvalen {

MeasurementTableModel::MeasurementTableModel(TextLookup texts, QObject* parent)
    : QAbstractTableModel(parent)
    , Texts(std::move(texts))
{
}

void MeasurementTableModel::Show(const cKSN* ksn, InspectionRecord* record, const QString& unitText)
{
    // The pointers are kept, not owned; the caller keeps them alive.
    Ksn = ksn;
    Record = record;
    UnitText = unitText;
    Refresh();
    // The unit text appears in the column titles, so views must re-read the headers as well as the
    // rows.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void MeasurementTableModel::Refresh()
{
    beginResetModel();
    // Without both a snapshot and a record, the table is empty and rowCount is 0.
    Table = Ksn && Record ? BuildMeasurementTable(*Ksn, *Record) : MeasurementTable{};
    endResetModel();
}

int MeasurementTableModel::ToolOfRow(int row) const
{
    if (row < 0 || row >= int(Table.Rows.size()))
        return -1;
    const MeasurementRow& r = Table.Rows[std::size_t(row)];
    return r.From == MeasurementReference::Source::Tool ? r.Number - 1 : -1;
}

int MeasurementTableModel::RowOfTool(int tool) const
{
    for (std::size_t i = 0; i < Table.Rows.size(); ++i)
        if (ToolOfRow(int(i)) == tool && tool >= 0)
            return int(i);
    return -1;
}

int MeasurementTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(Table.Rows.size());
}

int MeasurementTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString MeasurementTableModel::Number(double value) const
{
    // The unit stands in the column's title, so the columns stay narrow.
    return QString::fromStdString(FormatTemperatureNumber(value));
}

QString MeasurementTableModel::RowName(const MeasurementRow& row) const
{
    if (row.Tool)
        return row.Tool->Tool.Name;
    // The looked-up cursor text followed by the cursor's number from 1.
    return FormatText(QStringLiteral("%s %d"), {Texts(ids::Cursor), row.Number});
}

QVariant MeasurementTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex rejects indexes outside the rows and columns, which keeps the Rows access below
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MeasurementRow& row = Table.Rows[std::size_t(index.row())];
    // Maximum, minimum and average are filled only for box tools; other rows leave those cells
    // empty.
    const bool box = row.Tool && row.Tool->Tool.Kind == ToolKind::Box;
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == NameColumn)
        return row.IsReference ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ToolTipRole && column == NameColumn && row.Tool) {
        static constexpr int kinds[] = {ids::ToolKindSpot, ids::ToolKindBox, ids::ToolKindHot, ids::ToolKindCold};
        // Indexes by ToolKind's value, so this array must list the kinds in the enum's order from
        // 0.
        return Texts(kinds[int(row.Tool->Tool.Kind)]);
    }
    if (role == Qt::ToolTipRole && row.Tool && (column == ValueColumn || column == MaxColumn || column == MinColumn)) {
        // Where the value lies, in picture cells.
        const AreaStatistics& s = row.Tool->Stats;
        const int x = column == MinColumn ? s.MinX : column == MaxColumn ? s.MaxX : row.Tool->ValueX();
        const int y = column == MinColumn ? s.MinY : column == MaxColumn ? s.MaxY : row.Tool->ValueY();
        // A negative x means no position is known, and then the cell has no tooltip.
        return x < 0 ? QVariant() : QVariant(QStringLiteral("(%1, %2)").arg(x).arg(y));
    }
    if (role == Qt::TextAlignmentRole && column != NameColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // EditRole returns the same text as DisplayRole, so a name editor opens with the current name.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case NameColumn: return RowName(row);
    case ValueColumn: return Number(row.Value);
    case MaxColumn: return box ? Number(row.Tool->Stats.Max) : QString();
    case MinColumn: return box ? Number(row.Tool->Stats.Min) : QString();
    case AverageColumn: return box ? Number(row.Tool->Stats.Average) : QString();
    // Passed through ShownDifference, so a tiny negative difference never shows as "-0.0".
    case DifferenceColumn: return row.Difference ? Number(ShownDifference(*row.Difference)) : QString();
    default: return {};
    }
}

QVariant MeasurementTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == NameColumn)
        return Texts(ids::MeasureReference); // what the check boxes choose
    // Vertical headers and roles other than display go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static constexpr int titles[ColumnCount] = {ids::MeasureTool, ids::MeasureValue, ids::MeasureMaximum, ids::MeasureMinimum,
                                                ids::MeasureAverage, ids::Difference};
    // Guards the titles array against an out-of-range section.
    if (section < 0 || section >= ColumnCount)
        return {};
    // Only the name column's title goes without the unit.
    const bool temperature = section != NameColumn;
    // The unit on a line of its own: the columns are narrow, and "Difference °C" on one line
    // would be cut.
    return temperature && !UnitText.isEmpty() ? QStringLiteral("%1\n%2").arg(Texts(titles[section]), UnitText) : Texts(titles[section]);
}

Qt::ItemFlags MeasurementTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == NameColumn)
        f |= Qt::ItemIsUserCheckable;
    // Only tool names can be renamed; cursor rows keep their generated names.
    if (index.column() == NameColumn && ToolOfRow(index.row()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool MeasurementTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // With no record shown, every edit is refused.
    if (!Record || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const MeasurementRow& row = Table.Rows[std::size_t(index.row())];
    InspectionExtras& extras = Record->Extras;
    if (index.column() == NameColumn && role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        // Checking a row replaces any earlier reference, so at most one box is checked. Unchecking
        // clears the reference to its default of none.
        extras.Reference = checked ? MeasurementReference{row.From, row.Number} : MeasurementReference{};
    } else if (index.column() == NameColumn && role == Qt::EditRole && row.Tool) {
        // If RenameTool refuses the name, nothing is refreshed or signalled.
        if (!RenameTool(extras, row.Number - 1, value.toString()))
            return false;
    } else {
        return false;
    }
    // Refresh replaces Table, so the row reference above must not be used after this call.
    Refresh();
    emit extrasEdited();
    return true;
}

} // namespace orvalen
