#pragma once
// The inspections as the image selection page builds them, without any widget.
//
// One SelectionRecord per row (snapshot path, photograph path, pen strokes) with the thumbnails
// its two cells show, and the details page's InspectionRecord list kept the same length: every
// button appends or removes a row and its record together, so row i belongs to record i. The two
// folder lists the rows are made from are kept here too, each with the folder it was scanned
// from, and so is the choice: the snapshot, photograph and row the lists show selected.
//
// An item model of two columns (the snapshot, the photograph: the thumbnail as decoration, the
// file name as display text); the two folder lists are list models of their own. The image
// selection page shows them in views and forwards its buttons and list choices here; the details
// page follows the row signals. Previews are asked for by signal, so the rules can run (and be
// tested) without a window.
//
// Thumbnails only grow until ClearAll: each folder scan appends its own copies, and a row points
// at the copy it was made from, so rescanning a folder never changes what a row shows.
#include "document/InspectionRecordList.h"
#include "document/SelectionRecord.h"
#include "pages/models/FolderListModel.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace orvalen {

enum class FolderKind { Snapshots, Photos };

class InspectionRows : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SnapshotColumn, PhotoColumn, ColumnCount };

    explicit InspectionRows(QObject* parent = nullptr);
    ~InspectionRows() override;

    // ---- the item model ----
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The columns' titles, in the language on screen.
    void SetColumnTitles(const QString& snapshot, const QString& photo);
    // The list model of a folder list.
    FolderListModel* FolderList(FolderKind kind) { return &List(kind); }

    // ---- rows and records ----
    int GetInspectionCount() const { return int(Rows.size()); }
    // Null outside 0..count-1. The details page edits the strokes through it.
    SelectionRecord* GetSelectionRecord(int row);
    const SelectionRecord* GetSelectionRecord(int row) const;
    // Index in the thumbnails of a row's cell (column 0 snapshot, 1 photograph); -1 none.
    int RowImageIndex(int row, int column) const;
    // The details page's records, one per row.
    InspectionRecordList& Records() { return InspectionRecords; }
    const InspectionRecordList& Records() const { return InspectionRecords; }

    // ---- thumbnails ----
    int AppendInspectionImage(const QImage& thumbnail);
    int InspectionImageCount() const { return int(InspectionImages.size()); }
    QImage InspectionImage(int index) const;

    // ---- the two folder lists ----
    // Replaces a folder list after a scan of `folder`: item k is names[k] with thumbnails[k]
    // (copied into the thumbnails). The first item becomes the chosen one, as the list shows it.
    void SetFolderList(FolderKind kind, const QString& folder, const QStringList& names,
                       const std::vector<QImage>& thumbnails);
    // The folder the list was scanned from: its items' paths are built from it, whatever the
    // folder edits hold by now.
    const QString& ListFolder(FolderKind kind) const { return List(kind).Folder(); }
    const QStringList& ListNames(FolderKind kind) const { return List(kind).Names(); }
    int ListCount(FolderKind kind) const { return List(kind).Count(); }
    // Index in the thumbnails of a list item; -1 outside the list.
    int ListItemImage(FolderKind kind, int item) const;
    QString ListItemPath(FolderKind kind, int item) const;

    // ---- the choice: what the three lists show selected (-1 none) ----
    int CurrentSnapshot() const { return CurrentSnapshotItem; }
    int CurrentPhoto() const { return CurrentPhotoItem; }
    int CurrentRow() const { return SelectedRow; }
    // The snapshot preview shows the snapshot list's choice (true) or a row's snapshot (false).
    bool PreviewFromSnapshotList() const { return PreviewFromList; }
    // The next "<< Add All" starts at row 0 and overwrites.
    bool NextAddAllFromTop() const { return PhotoAddAllFromTop; }

    // The user chose in a list: a click, a key or type-ahead moved its selection there, or a
    // click landed on the item already selected (-1: the list shows nothing selected now). A
    // valid choice is previewed.
    void ChooseSnapshot(int item);
    void ChoosePhoto(int item);
    void ChooseRow(int row);

    // ---- the buttons; each returns false when it had nothing to act on ----
    bool AddSnapshot();     // "Add >>"
    bool AddAllSnapshots(); // "Add All >>"
    bool RemoveRow();       // "<< Remove"
    void RemoveAllRows();   // "<< Remove All"
    bool AddPhoto();        // "<< Add"
    bool AddAllPhotos();    // "<< Add All"
    // "Pair by Time": every row gets the photograph of the list that the capture-time rule
    // of krptool new --pair time gives its snapshot (none when no photograph is within maxGap
    // seconds); the first row is then selected and shown. Returns the number of rows paired; with
    // none paired the rows are left as they were.
    int PairPhotosByTime(std::int64_t maxGap);
    bool RemovePhoto();     // "Remove >>"
    void RemoveAllPhotos(); // "Remove All >>"
    // Empties rows with their records, folder lists and thumbnails (File New, and the start of a
    // project load).
    void ClearAll();

    // ---- rebuilding rows from a project ----
    // Appends a row for a snapshot whose thumbnail is image, with an empty details record; the
    // new row is selected. Returns it.
    int AppendSnapshotRow(const QString& snapshotPath, int snapshotImage);
    // Gives an existing row its photograph; false when there is no such row.
    bool SetRowPhoto(int row, const QString& photoPath, int photoImage);
    void SetRowStrokes(int row, const std::vector<PenStroke>& strokes);
    // Replaces a row's details record; false when there is no such row.
    bool SetRowRecord(int row, const InspectionRecord& record);

signals:
    // The rules moved a choice; the lists show it selected. Not sent for the user's own choices.
    void currentRowChanged(int row);
    void currentPhotoChanged(int item);

    // Previews. The snapshot frame shows this snapshot (a file that cannot be rendered leaves the
    // previous one); the photograph frame loads this file; a frame is painted plain; the
    // photograph is released without repainting.
    void snapshotPreviewRequested(const QString& path);
    void photoPreviewRequested(const QString& path);
    void photoPreviewCleared();
    void previewsCleared();
    void photoPreviewDropped();

private:
    struct Row {
        std::unique_ptr<SelectionRecord> Record;
        int SnapshotImage = -1;
        int PhotoImage = -1;
    };
    const FolderListModel& List(FolderKind kind) const { return kind == FolderKind::Snapshots ? Snapshots : Photos; }
    FolderListModel& List(FolderKind kind) { return kind == FolderKind::Snapshots ? Snapshots : Photos; }
    void ChooseItem(FolderKind kind, int item);
    // Appends one row per snapshot (path, thumbnail index), each with an empty details record.
    void AppendRows(const std::vector<std::pair<QString, int>>& snapshots);
    void SetPhotoCell(int row, const QString& photoPath, int photoImage);
    // Selects an existing row, or none with -1; a row that does not exist is ignored.
    void SelectRow(int row);
    // Shows a row in both frames; a row outside the list (beyond the end by more than one) clears them.
    void PreviewRow(int row);
    // Lowest row of the trailing run of rows without photograph; -1 when the last row has one.
    int TrailingRunStart() const;

    std::vector<Row> Rows;
    InspectionRecordList InspectionRecords;
    std::vector<QImage> InspectionImages;
    FolderListModel Snapshots;
    FolderListModel Photos;
    QString ColumnTitles[ColumnCount];
    int CurrentSnapshotItem = -1;
    int CurrentPhotoItem = -1;
    int SelectedRow = -1;
    bool PreviewFromList = false;
    bool PhotoAddAllFromTop = true;
};

} // namespace orvalen
