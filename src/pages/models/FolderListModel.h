#pragma once
// One folder list of the image selection page as an item model: the files a scan of a folder
// found, each with its thumbnail (decoration) and its name (display and tool tip).
#include <QAbstractListModel>
#include <QImage>
#include <QStringList>

#include <vector>

namespace orvalen {

class FolderListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FolderListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces the list: item k is names[k] with thumbnails[k], kept in the rows' thumbnails at
    // imageIndices[k].
    void Reset(const QString& folder, const QStringList& names, const std::vector<QImage>& thumbnails,
               const std::vector<int>& imageIndices);
    void Clear();

    // The folder the list was scanned from: its items' paths are built from it, whatever the
    // folder edits hold by now.
    const QString& Folder() const { return ScannedFolder; }
    const QStringList& Names() const { return ItemNames; }
    int Count() const { return int(ItemNames.size()); }
    // Index in the rows' thumbnails of an item; -1 outside the list.
    int ItemImage(int item) const;
    QString ItemPath(int item) const;

private:
    QString ScannedFolder;
    QStringList ItemNames;
    std::vector<QImage> Thumbnails;
    std::vector<int> ImageIndices;
};

} // namespace orvalen
