/*
 * Keeps the page's rows, their details records and the folder lists in step, and turns each button
 * or list choice into row edits plus selection and preview signals. Rows and InspectionRecords
 * grow and shrink together inside the same begin/end insert or remove brackets, so row i matches
 * record i. Thumbnails live in one growing vector that rows and list items refer to by index. Most
 * actions end with SelectRow and then PreviewRow, so views update their selection before the
 * frames are asked to show files.
 */
#include "pages/models/InspectionRows.h"

#include "platform/FsPath.h"
#include "snapshot/SurveyPairing.h"

#include <QFileInfo>

#include <algorithm>

namespace orvalen {

InspectionRows::InspectionRows(QObject* parent)
    : QAbstractTableModel(parent)
{
}

InspectionRows::~InspectionRows() = default;

// ---------------------------------------------------------------------------------------------
// The item model

int InspectionRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : GetInspectionCount(); }

int InspectionRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant InspectionRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has already ruled out rows outside Rows; column 0 reads the snapshot path, and
    // any other column reads the photograph path.
    const SelectionRecord& record = *Rows[std::size_t(index.row())].Record;
    const QString& path = index.column() == SnapshotColumn ? record.SnapshotPath : record.PhotoPath;
    switch (role) {
    case Qt::DisplayRole:
        return path.isEmpty() ? QVariant() : QVariant(QFileInfo(path).fileName());
    case Qt::ToolTipRole:
        return path.isEmpty() ? QVariant() : QVariant(path);
    case Qt::DecorationRole: {
        // A cell's thumbnail index can be -1; InspectionImage then returns a null image, and no
        // decoration is given.
        const QImage thumbnail = InspectionImage(RowImageIndex(index.row(), index.column()));
        return thumbnail.isNull() ? QVariant() : QVariant(thumbnail);
    }
    default:
        return {};
    }
}

QVariant InspectionRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return ColumnTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void InspectionRows::SetColumnTitles(const QString& snapshot, const QString& photo)
{
    ColumnTitles[SnapshotColumn] = snapshot;
    ColumnTitles[PhotoColumn] = photo;
    emit headerDataChanged(Qt::Horizontal, SnapshotColumn, PhotoColumn);
}

// ---------------------------------------------------------------------------------------------
// Rows, thumbnails and folder lists

SelectionRecord* InspectionRows::GetSelectionRecord(int row)
{
    return row >= 0 && row < GetInspectionCount() ? Rows[row].Record.get() : nullptr;
}

const SelectionRecord* InspectionRows::GetSelectionRecord(int row) const
{
    return row >= 0 && row < GetInspectionCount() ? Rows[row].Record.get() : nullptr;
}

int InspectionRows::RowImageIndex(int row, int column) const
{
    if (row < 0 || row >= GetInspectionCount())
        return -1;
    return column == 0 ? Rows[row].SnapshotImage : column == 1 ? Rows[row].PhotoImage : -1;
}

int InspectionRows::AppendInspectionImage(const QImage& thumbnail)
{
    InspectionImages.push_back(thumbnail);
    // The new image's index is the last slot. List items and rows keep such indices, so images are
    // never removed or reordered except by ClearAll.
    return InspectionImageCount() - 1;
}

QImage InspectionRows::InspectionImage(int index) const
{
    return index >= 0 && index < InspectionImageCount() ? InspectionImages[index] : QImage();
}

void InspectionRows::SetFolderList(FolderKind kind, const QString& folder, const QStringList& names,
                                   const std::vector<QImage>& thumbnails)
{
    // Each item's thumbnail is appended as a new copy, padded with a null image when thumbnails is
    // shorter than names; images collects their indices for the list.
    std::vector<int> images;
    for (int k = 0; k < names.size(); ++k)
        images.push_back(AppendInspectionImage(k < int(thumbnails.size()) ? thumbnails[std::size_t(k)] : QImage()));
    // The choice first: the list's view shows it selected once the list is reset.
    (kind == FolderKind::Snapshots ? CurrentSnapshotItem : CurrentPhotoItem) = names.isEmpty() ? -1 : 0;
    List(kind).Reset(folder, names, thumbnails, images);
}

int InspectionRows::ListItemImage(FolderKind kind, int item) const { return List(kind).ItemImage(item); }

QString InspectionRows::ListItemPath(FolderKind kind, int item) const { return List(kind).ItemPath(item); }

void InspectionRows::AppendRows(const std::vector<std::pair<QString, int>>& snapshots)
{
    if (snapshots.empty())
        return;
    const int first = GetInspectionCount();
    // All rows are announced in one bracket: appending 3 snapshots to 5 rows announces rows 5 to
    // 7.
    beginInsertRows(QModelIndex(), first, first + int(snapshots.size()) - 1);
    for (const auto& [path, image] : snapshots) {
        Row row;
        row.Record = std::make_unique<SelectionRecord>();
        row.Record->SnapshotPath = path;
        row.SnapshotImage = image;
        Rows.push_back(std::move(row));
        // A fresh details record per row keeps InspectionRecords the same length as Rows.
        InspectionRecords.AppendInspectionRecord(std::make_unique<InspectionRecord>());
    }
    endInsertRows();
}

void InspectionRows::SetPhotoCell(int row, const QString& photoPath, int photoImage)
{
    Rows[std::size_t(row)].Record->PhotoPath = photoPath;
    Rows[std::size_t(row)].PhotoImage = photoImage;
    const QModelIndex cell = index(row, PhotoColumn);
    emit dataChanged(cell, cell);
}

void InspectionRows::SelectRow(int row)
{
    // Ignores rows outside -1..count-1, and ignores repeats, so currentRowChanged is only sent
    // when the selection really moves.
    if (row < -1 || row >= GetInspectionCount() || row == SelectedRow)
        return;
    SelectedRow = row;
    emit currentRowChanged(row);
}

void InspectionRows::PreviewRow(int row)
{
    // Negative rows and rows past count clear both frames. A row equal to count gets a null record
    // below and leaves the frames alone, which is what RemoveRow hits after removing the last row.
    if (row < 0 || row > GetInspectionCount()) {
        emit previewsCleared();
        return;
    }
    const SelectionRecord* record = GetSelectionRecord(row);
    if (!record)
        return; // just past the end: the frames keep what they show
    if (!record->SnapshotPath.isEmpty())
        emit snapshotPreviewRequested(record->SnapshotPath);
    if (!record->PhotoPath.isEmpty())
        emit photoPreviewRequested(record->PhotoPath);
    else
        emit photoPreviewCleared();
}

int InspectionRows::TrailingRunStart() const
{
    const int count = GetInspectionCount();
    int start = count;
    // Walks back over rows with no photograph. With photographs only in rows 0 and 1 of 5, start
    // ends at 2; if row 4 has one, start stays at 5 and -1 is returned.
    while (start > 0 && Rows[start - 1].Record->PhotoPath.isEmpty())
        --start;
    return start == count ? -1 : start;
}

// ---------------------------------------------------------------------------------------------
// Choosing in the lists

void InspectionRows::ChooseItem(FolderKind kind, int item)
{
    int& current = kind == FolderKind::Snapshots ? CurrentSnapshotItem : CurrentPhotoItem;
    // -1 only clears the choice, with no preview; other out-of-range items are ignored.
    if (item == -1) {
        current = -1;
        return;
    }
    if (item < 0 || item >= ListCount(kind))
        return;
    current = item;
    if (kind == FolderKind::Snapshots) {
        // Marks the snapshot preview as coming from the list until ChooseRow resets it.
        PreviewFromList = true;
        emit snapshotPreviewRequested(ListItemPath(kind, item));
    } else {
        emit photoPreviewRequested(ListItemPath(kind, item));
    }
}

void InspectionRows::ChooseSnapshot(int item) { ChooseItem(FolderKind::Snapshots, item); }

void InspectionRows::ChoosePhoto(int item) { ChooseItem(FolderKind::Photos, item); }

void InspectionRows::ChooseRow(int row)
{
    // SelectedRow is set directly rather than through SelectRow, so no currentRowChanged goes back
    // to the view that made the choice.
    if (row == -1) {
        SelectedRow = -1;
        return;
    }
    if (row < 0 || row >= GetInspectionCount())
        return;
    PreviewFromList = false;
    SelectedRow = row;
    PreviewRow(row);
}

// ---------------------------------------------------------------------------------------------
// Snapshot buttons: a row and its details record come and go together

bool InspectionRows::AddSnapshot()
{
    const int item = CurrentSnapshotItem;
    if (item < 0 || item >= ListCount(FolderKind::Snapshots))
        return false;
    const int r = GetInspectionCount();
    AppendRows({{ListItemPath(FolderKind::Snapshots, item), ListItemImage(FolderKind::Snapshots, item)}});
    // The photograph frame is released, then the new row r is previewed; it has no photograph yet,
    // so photoPreviewCleared follows.
    emit photoPreviewDropped();
    PreviewRow(r);
    return true;
}

bool InspectionRows::AddAllSnapshots()
{
    const int items = ListCount(FolderKind::Snapshots);
    if (items == 0)
        return false;
    std::vector<std::pair<QString, int>> snapshots;
    for (int i = 0; i < items; ++i)
        snapshots.emplace_back(ListItemPath(FolderKind::Snapshots, i), ListItemImage(FolderKind::Snapshots, i));
    AppendRows(snapshots);
    emit photoPreviewDropped();
    return true;
}

bool InspectionRows::RemoveRow()
{
    const int r = SelectedRow;
    if (r < 0)
        return false;
    // No row is chosen while it goes, so a view does not choose a neighbour of its own; then the
    // row that moved into place is the selected one, and after the last row none is.
    SelectRow(-1);
    beginRemoveRows(QModelIndex(), r, r);
    Rows.erase(Rows.begin() + r);
    InspectionRecords.RemoveInspectionRecord(r);
    endRemoveRows();
    SelectRow(r < GetInspectionCount() ? r : -1);
    PreviewRow(r);
    return true;
}

void InspectionRows::RemoveAllRows()
{
    const int count = GetInspectionCount();
    SelectRow(-1);
    if (count > 0) {
        beginRemoveRows(QModelIndex(), 0, count - 1);
        Rows.clear();
        InspectionRecords.RemoveAllInspectionRecords();
        endRemoveRows();
    }
    PreviewRow(-1);
    // The folder lists keep their selected items, and so their choice: the next "Add >>" adds the
    // snapshot shown selected.
    PhotoAddAllFromTop = true;
}

// ---------------------------------------------------------------------------------------------
// Photograph buttons (they never touch the details records)

bool InspectionRows::AddPhoto()
{
    int a = SelectedRow;
    if (CurrentPhotoItem < 0) {
        if (ListCount(FolderKind::Photos) == 0)
            return false;
        // Nothing chosen: the first photograph, which the list then shows selected.
        CurrentPhotoItem = 0;
        emit currentPhotoChanged(0);
    }
    if (a == -1) {
        // With nothing selected, the photograph goes to the first row of the trailing run without
        // photographs: with rows 0 and 1 filled out of 4, that is row 2.
        a = GetInspectionCount() == 0 ? 0 : TrailingRunStart();
        if (a < 0)
            a = 0; // every row has a photograph: replace the first
    }
    if (a >= GetInspectionCount())
        return false; // no rows to give it to
    SetPhotoCell(a, ListItemPath(FolderKind::Photos, CurrentPhotoItem), ListItemImage(FolderKind::Photos, CurrentPhotoItem));
    SelectRow(a + 1);
    // The preview follows the selection: the next row, or the same one when it was the last.
    // With no row selected (the last row filled without a selection) the frames stay as they are.
    if (SelectedRow >= 0)
        PreviewRow(SelectedRow);
    // After a single add, the next Add All continues after the filled rows instead of overwriting
    // from row 0.
    PhotoAddAllFromTop = false;
    return true;
}

bool InspectionRows::AddAllPhotos()
{
    const int count = GetInspectionCount();
    if (count == 0)
        return false;
    int s = 0;
    // From the top, rows are overwritten starting at 0. Otherwise filling starts at the trailing
    // run without photographs, and nothing is done when the last row is already filled.
    if (PhotoAddAllFromTop) {
        PhotoAddAllFromTop = false;
    } else {
        s = TrailingRunStart();
        if (s < 0)
            return false; // the last row already has a photograph
    }
    // Stops at whichever runs out first: with 3 rows, s = 1 and 5 photographs, photographs 0 and 1
    // go to rows 1 and 2, and s ends at 3.
    for (int i = 0; i < ListCount(FolderKind::Photos) && s < count; ++i, ++s)
        SetPhotoCell(s, ListItemPath(FolderKind::Photos, i), ListItemImage(FolderKind::Photos, i));
    // s is the row after the last filled one, clamped to the last row when it ran past the end.
    if (s >= count)
        s = count - 1;
    SelectRow(s);
    PreviewRow(s);
    return true;
}

int InspectionRows::PairPhotosByTime(std::int64_t maxGap)
{
    std::vector<std::int64_t> snapshotTimes;
    // One snapshot time per row and one optional photograph time per list item; PairByTime gives
    // each row a photograph index, with negative values counted as unpaired.
    for (const Row& row : Rows)
        snapshotTimes.push_back(SnapshotCaptureTime(FsPath(row.Record->SnapshotPath)));
    std::vector<std::optional<std::int64_t>> photoTimes;
    for (int i = 0; i < ListCount(FolderKind::Photos); ++i)
        photoTimes.push_back(PhotoCaptureTime(FsPath(ListItemPath(FolderKind::Photos, i)).string()));
    const std::vector<int> pairs = PairByTime(snapshotTimes, photoTimes, maxGap);
    const int paired = int(std::count_if(pairs.begin(), pairs.end(), [](int photo) { return photo >= 0; }));
    // With no pair at all, nothing is touched, so existing photographs stay.
    if (paired == 0)
        return 0;
    for (int r = 0; r < GetInspectionCount(); ++r) {
        const int photo = pairs[std::size_t(r)];
        // A row left unpaired passes its negative index, for which ListItemPath gives an empty
        // path and ListItemImage -1, so its photograph cell is cleared.
        SetPhotoCell(r, ListItemPath(FolderKind::Photos, photo), ListItemImage(FolderKind::Photos, photo));
    }
    SelectRow(0);
    PreviewRow(0);
    // The next "<< Add All" fills the rows left without one at the end, as after any pairing.
    PhotoAddAllFromTop = false;
    return paired;
}

bool InspectionRows::RemovePhoto()
{
    const int a = SelectedRow;
    if (a < 0)
        return false;
    // An empty path with index -1 clears the cell; the row stays selected and is previewed with
    // its photograph frame cleared.
    SetPhotoCell(a, QString(), -1);
    PreviewRow(a);
    return true;
}

void InspectionRows::RemoveAllPhotos()
{
    for (int r = 0; r < GetInspectionCount(); ++r)
        SetPhotoCell(r, QString(), -1);
    // With no rows, SelectRow ignores 0 and PreviewRow(0) finds no record, so the frames are left
    // as they are.
    SelectRow(0);
    PreviewRow(0);
    PhotoAddAllFromTop = true;
}

void InspectionRows::ClearAll()
{
    // A full model reset rather than a row removal: the thumbnails the rows point at are dropped
    // in the same step, so all indices go at once.
    beginResetModel();
    Rows.clear();
    InspectionRecords.RemoveAllInspectionRecords();
    SelectedRow = -1;
    CurrentSnapshotItem = -1;
    CurrentPhotoItem = -1;
    InspectionImages.clear();
    endResetModel();
    Snapshots.Clear();
    Photos.Clear();
    PreviewRow(-1);
}

// ---------------------------------------------------------------------------------------------
// Rebuilding from a project

int InspectionRows::AppendSnapshotRow(const QString& snapshotPath, int snapshotImage)
{
    const int r = GetInspectionCount();
    AppendRows({{snapshotPath, snapshotImage}});
    // Selects each new row as it is appended, so currentRowChanged follows every row added during
    // a load.
    SelectRow(r);
    emit photoPreviewDropped();
    return r;
}

bool InspectionRows::SetRowPhoto(int row, const QString& photoPath, int photoImage)
{
    if (row < 0 || row >= GetInspectionCount())
        return false;
    SetPhotoCell(row, photoPath, photoImage);
    return true;
}

bool InspectionRows::SetRowRecord(int row, const InspectionRecord& record)
{
    // The record list is asked first, and the row bound is checked as well, so a record beyond the
    // rows is not written.
    InspectionRecord* target = InspectionRecords.GetInspectionRecord(row);
    if (!target || row >= GetInspectionCount())
        return false;
    *target = record;
    return true;
}

void InspectionRows::SetRowStrokes(int row, const std::vector<PenStroke>& strokes)
{
    // Rows outside the list are ignored silently, unlike SetRowPhoto and SetRowRecord, which
    // report false.
    if (SelectionRecord* record = GetSelectionRecord(row))
        record->Strokes = strokes;
}

} // namespace orvalen
