/*
 * Holds the editable table of items not inspected, with three text columns per item and headers
 * read once from the text table at construction. SetItems replaces the whole list under a model
 * reset, AddItem and RemoveItem change one row each, and views edit the texts through setData.
 * FilledItems is what leaves the model: rows holding nothing but blanks are dropped.
 */
#include "pages/title/NotInspectedModel.h"

#include "TextIds.h"

namespace orvalen {

NotInspectedModel::NotInspectedModel(const TextLookup& texts, QObject* parent)
    : QAbstractTableModel(parent)
    , Headers{texts(ids::Equipment), texts(ids::Location), texts(ids::NotInspectedReason)}
{
}

void NotInspectedModel::SetItems(std::vector<NotInspectedItem> items)
{
    beginResetModel();
    List = std::move(items);
    endResetModel();
}

std::vector<NotInspectedItem> NotInspectedModel::FilledItems() const
{
    std::vector<NotInspectedItem> filled;
    for (const NotInspectedItem& item : List) {
        // An item is kept when any of its three texts has something other than whitespace, or when
        // its Unknown part is non-empty; an item whose only content is a name of two spaces is
        // dropped.
        if (!item.Name.trimmed().isEmpty() || !item.Location.trimmed().isEmpty() || !item.Reason.trimmed().isEmpty()
            || !item.Unknown.empty())
            filled.push_back(item);
    }
    return filled;
}

int NotInspectedModel::AddItem()
{
    const int row = int(List.size());
    beginInsertRows({}, row, row);
    List.emplace_back();
    endInsertRows();
    return row;
}

void NotInspectedModel::RemoveItem(int row)
{
    if (row < 0 || row >= int(List.size()))
        return;
    beginRemoveRows({}, row, row);
    List.erase(List.begin() + row);
    endRemoveRows();
}

int NotInspectedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(List.size()); }

int NotInspectedModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Maps a column to the member it shows and edits, so data and setData share one mapping; other
// columns give null.
QString* NotInspectedModel::Field(NotInspectedItem& item, int column) const
{
    switch (column) {
    case NameColumn: return &item.Name;
    case LocationColumn: return &item.Location;
    case ReasonColumn: return &item.Reason;
    default: return nullptr;
    }
}

QVariant NotInspectedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(List.size()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The const_cast only serves Field's non-const signature; data reads through the pointer and
    // does not write.
    QString* field = Field(const_cast<NotInspectedItem&>(List[std::size_t(index.row())]), index.column());
    return field ? QVariant(*field) : QVariant();
}

bool NotInspectedModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= int(List.size()))
        return false;
    QString* field = Field(List[std::size_t(index.row())], index.column());
    if (!field)
        return false;
    *field = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant NotInspectedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Vertical headers number the rows from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < ColumnCount ? QVariant(Headers[section]) : QVariant();
}

Qt::ItemFlags NotInspectedModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace orvalen
