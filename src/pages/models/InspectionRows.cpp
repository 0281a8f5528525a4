#include "pages/models/InspectionRows.h"

#include "platform/FolderScan.h"

namespace orvalen {

InspectionRows::InspectionRows(QObject* parent)
    : QObject(parent)
{
}

InspectionRows::~InspectionRows() = default;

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
    return InspectionImageCount() - 1;
}

QImage InspectionRows::InspectionImage(int index) const
{
    return index >= 0 && index < InspectionImageCount() ? InspectionImages[index] : QImage();
}

void InspectionRows::SetFolderList(FolderKind kind, const QString& folder, const QStringList& names,
                                   const std::vector<QImage>& thumbnails)
{
    FolderList& list = List(kind);
    list.Folder = folder;
    list.Names = names;
    list.Images.clear();
    for (int k = 0; k < names.size(); ++k)
        list.Images.push_back(AppendInspectionImage(k < int(thumbnails.size()) ? thumbnails[k] : QImage()));
    (kind == FolderKind::Snapshots ? CurrentSnapshotItem : CurrentPhotoItem) = names.isEmpty() ? -1 : 0;
    emit folderListReset(kind);
}

int InspectionRows::ListItemImage(FolderKind kind, int item) const
{
    const FolderList& list = List(kind);
    return item >= 0 && item < int(list.Images.size()) ? list.Images[item] : -1;
}

QString InspectionRows::ListItemPath(FolderKind kind, int item) const
{
    const FolderList& list = List(kind);
    return item >= 0 && item < list.Names.size() ? JoinPath(list.Folder, list.Names[item]) : QString();
}

void InspectionRows::InsertRow(const QString& snapshotPath, int snapshotImage)
{
    Row row;
    row.Record = std::make_unique<SelectionRecord>();
    row.Record->SnapshotPath = snapshotPath;
    row.SnapshotImage = snapshotImage;
    Rows.push_back(std::move(row));
}

void InspectionRows::SetPhotoCell(int row, const QString& photoPath, int photoImage)
{
    Rows[row].Record->PhotoPath = photoPath;
    Rows[row].PhotoImage = photoImage;
    emit rowChanged(row);
}

void InspectionRows::SelectRow(int row)
{
    if (row < -1 || row >= GetInspectionCount() || row == SelectedRow)
        return;
    SelectedRow = row;
    emit currentRowChanged(row);
}

void InspectionRows::PreviewRow(int row)
{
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
    while (start > 0 && Rows[start - 1].Record->PhotoPath.isEmpty())
        --start;
    return start == count ? -1 : start;
}

// ---------------------------------------------------------------------------------------------
// Choosing in the lists

void InspectionRows::ChooseItem(FolderKind kind, int item)
{
    int& current = kind == FolderKind::Snapshots ? CurrentSnapshotItem : CurrentPhotoItem;
    if (item == -1) {
        current = -1;
        return;
    }
    if (item < 0 || item >= ListCount(kind))
        return;
    current = item;
    if (kind == FolderKind::Snapshots) {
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
    InsertRow(ListItemPath(FolderKind::Snapshots, item), ListItemImage(FolderKind::Snapshots, item));
    InspectionRecords.AppendInspectionRecord(std::make_unique<InspectionRecord>());
    emit rowsInserted(r, r);
    emit photoPreviewDropped();
    PreviewRow(r);
    return true;
}

bool InspectionRows::AddAllSnapshots()
{
    const int items = ListCount(FolderKind::Snapshots);
    if (items == 0)
        return false;
    const int first = GetInspectionCount();
    for (int i = 0; i < items; ++i) {
        InsertRow(ListItemPath(FolderKind::Snapshots, i), ListItemImage(FolderKind::Snapshots, i));
        InspectionRecords.AppendInspectionRecord(std::make_unique<InspectionRecord>());
    }
    emit rowsInserted(first, GetInspectionCount() - 1);
    emit photoPreviewDropped();
    return true;
}

bool InspectionRows::RemoveRow()
{
    const int r = SelectedRow;
    if (r < 0)
        return false;
    Rows.erase(Rows.begin() + r);
    InspectionRecords.RemoveInspectionRecord(r);
    // The row that moved into place is the selected one; after the last row, none is.
    const bool moved = r < GetInspectionCount();
    if (!moved)
        SelectedRow = -1;
    emit rowsRemoved(r, r);
    if (!moved)
        emit currentRowChanged(-1);
    PreviewRow(r);
    return true;
}

void InspectionRows::RemoveAllRows()
{
    const int count = GetInspectionCount();
    Rows.clear();
    for (int i = 0; i < count; ++i)
        InspectionRecords.RemoveInspectionRecord(0);
    const bool hadSelection = SelectedRow != -1;
    SelectedRow = -1;
    if (count > 0)
        emit rowsRemoved(0, count - 1);
    if (hadSelection)
        emit currentRowChanged(-1);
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
    PhotoAddAllFromTop = false;
    return true;
}

bool InspectionRows::AddAllPhotos()
{
    const int count = GetInspectionCount();
    if (count == 0)
        return false;
    int s = 0;
    if (PhotoAddAllFromTop) {
        PhotoAddAllFromTop = false;
    } else {
        s = TrailingRunStart();
        if (s < 0)
            return false; // the last row already has a photograph
    }
    for (int i = 0; i < ListCount(FolderKind::Photos) && s < count; ++i, ++s)
        SetPhotoCell(s, ListItemPath(FolderKind::Photos, i), ListItemImage(FolderKind::Photos, i));
    if (s >= count)
        s = count - 1;
    SelectRow(s);
    PreviewRow(s);
    return true;
}

bool InspectionRows::RemovePhoto()
{
    const int a = SelectedRow;
    if (a < 0)
        return false;
    SetPhotoCell(a, QString(), -1);
    PreviewRow(a);
    return true;
}

void InspectionRows::RemoveAllPhotos()
{
    for (int r = 0; r < GetInspectionCount(); ++r)
        SetPhotoCell(r, QString(), -1);
    SelectRow(0);
    PreviewRow(0);
    PhotoAddAllFromTop = true;
}

void InspectionRows::ClearAll()
{
    Rows.clear();
    SelectedRow = -1;
    CurrentSnapshotItem = -1;
    CurrentPhotoItem = -1;
    Snapshots = FolderList();
    Photos = FolderList();
    InspectionImages.clear();
    emit rowsReset();
    emit folderListReset(FolderKind::Snapshots);
    emit folderListReset(FolderKind::Photos);
    PreviewRow(-1);
}

// ---------------------------------------------------------------------------------------------
// Rebuilding from a project

int InspectionRows::AppendSnapshotRow(const QString& snapshotPath, int snapshotImage)
{
    const int r = GetInspectionCount();
    InsertRow(snapshotPath, snapshotImage);
    emit rowsInserted(r, r);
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

void InspectionRows::SetRowStrokes(int row, const std::vector<PenStroke>& strokes)
{
    if (SelectionRecord* record = GetSelectionRecord(row))
        record->Strokes = strokes;
}

} // namespace orvalen
