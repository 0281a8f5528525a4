/*
 * Serves a scanned folder's file names and thumbnails to a view as a flat list. Reset swaps in a
 * new scan between beginResetModel and endResetModel, and ItemPath and ItemImage map an item back
 * to its file and to its index in the rows' thumbnails.
 */
#include "pages/models/FolderListModel.h"

#include "platform/FolderScan.h"

namespace orvalen {

FolderListModel::FolderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int FolderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ItemNames[index.row()];
    case Qt::DecorationRole:
        return Thumbnails[std::size_t(index.row())];
    default:
        return {};
    }
}

void FolderListModel::Reset(const QString& folder, const QStringList& names, const std::vector<QImage>& thumbnails,
                            const std::vector<int>& imageIndices)
{
    beginResetModel();
    ScannedFolder = folder;
    ItemNames = names;
    Thumbnails.clear();
    // Thumbnails and image indices are padded to the names' length (a null QImage, -1), so data
    // and ItemImage never read past a short vector: with 3 names and 2 thumbnails, item 2 gets a
    // null image.
    for (int k = 0; k < names.size(); ++k)
        Thumbnails.push_back(k < int(thumbnails.size()) ? thumbnails[std::size_t(k)] : QImage());
    ImageIndices = imageIndices;
    ImageIndices.resize(std::size_t(names.size()), -1);
    endResetModel();
}

void FolderListModel::Clear() { Reset(QString(), {}, {}, {}); }

int FolderListModel::ItemImage(int item) const
{
    return item >= 0 && item < int(ImageIndices.size()) ? ImageIndices[std::size_t(item)] : -1;
}

QString FolderListModel::ItemPath(int item) const
{
    return item >= 0 && item < Count() ? JoinPath(ScannedFolder, ItemNames[item]) : QString();
}

} // namespace orvalen
