#pragma once
// The image selection page: pairs thermal snapshots with photographs into inspections.
//
// Left, the snapshots of a snapshot folder; right, the photographs of a photo folder, both as
// 106 x 80 thumbnails. In the middle the inspection list: one row per inspection with the
// snapshot's thumbnail and, when it has one, the photograph's. Two frames below the inspection
// list preview the current choice.
//
// The rows, the details records that go with them, the folder lists and the choice live in an
// InspectionRows model; the page builds the controls, forwards clicks and list selections to the
// model and shows what it reports. Folder scans and project loads run in FolderScanner and
// ProjectLoader.
#include "ui/PageBase.h"
#include "document/InspectionRecord.h"
#include "document/SelectionRecord.h"
#include "pages/models/InspectionRows.h"
#include "platform/Picture.h"
#include "snapshot/DibImage.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QTreeWidget;

namespace orvalen {

class cKSN;

class ImageSelectDlg : public PageBase {
    Q_OBJECT
public:
    explicit ImageSelectDlg(QWidget* parent = nullptr);
    ~ImageSelectDlg() override;

    // The rows the page shows; the details page follows them.
    InspectionRows& Rows() { return *Model; }

    // Number of rows of the inspection list.
    int GetInspectionCount() const { return Model->GetInspectionCount(); }
    // The selection record of a row (0-based); null outside 0..count-1.
    SelectionRecord* GetSelectionRecord(int row) { return Model->GetSelectionRecord(row); }
    // Empties the page (File New, and the start of LoadInspections): all rows, both folder lists
    // and all thumbnails; the folder paths stay.
    void ClearAll();
    // Rebuilds the page and the details records from a project; false when it stopped at a
    // missing or unreadable file (the message was shown), when the user cancelled the progress
    // dialog, or when the page is already busy. Rows added before the stop stay; the caller then
    // starts a new project.
    bool LoadInspections(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records);

    // Folder edits <-> SnapshotFolder / PhotoFolder.
    bool UpdateData(bool save) override;

    // ---- the buttons ----
    void AddSnapshot();     // "Add >>"
    void AddAllSnapshots(); // "Add All >>"
    void RemoveRow();       // "<< Remove"
    void RemoveAllRows();   // "<< Remove All"
    void AddPhoto();        // "<< Add"
    void AddAllPhotos();    // "<< Add All"
    void RemovePhoto();     // "Remove >>"
    void RemoveAllPhotos(); // "Remove All >>"
    void BrowseSnapshots();
    void RefreshSnapshots();
    void BrowsePhotos();
    void RefreshPhotos();

    // Rescans a folder and rebuilds its list; the extension list as for ScanFolderFiles.
    void ScanSnapshots();
    void ScanImages(const QString& extensions);

    // ---- state, read-only (tests) ----
    const QStringList& SnapshotNameList() const { return Model->ListNames(FolderKind::Snapshots); }
    const QStringList& PhotoNameList() const { return Model->ListNames(FolderKind::Photos); }
    const QString& SnapshotFolderPath() const { return SnapshotFolder; }
    const QString& PhotoFolderPath() const { return PhotoFolder; }
    int CurrentSnapshotIndex() const { return Model->CurrentSnapshot(); }
    int CurrentPhotoIndex() const { return Model->CurrentPhoto(); }
    int CurrentRowIndex() const { return Model->CurrentRow(); }
    bool NextAddAllFromTop() const { return Model->NextAddAllFromTop(); }
    bool IsSnapshotPreviewCleared() const { return SnapshotPreviewCleared; }
    bool IsPhotoPreviewCleared() const { return PhotoPreviewCleared; }
    const std::optional<Picture>& PhotoPreviewPicture() const { return PhotoPreview; }
    const DibImage& SnapshotPreviewImage() const { return SnapshotPreview; }
    int InspectionImageCount() const { return Model->InspectionImageCount(); }
    QImage InspectionImage(int index) const { return Model->InspectionImage(index); }
    // Index in the thumbnails shown by a row's cell (column 0 snapshot, 1 photograph); -1 none.
    int RowImageIndex(int row, int column) const { return Model->RowImageIndex(row, column); }
    // Index in the thumbnails of a folder list item; -1 outside the list.
    int SnapshotItemImage(int item) const { return Model->ListItemImage(FolderKind::Snapshots, item); }
    int PhotoItemImage(int item) const { return Model->ListItemImage(FolderKind::Photos, item); }
    // True while a scan or project load runs (the page then ignores its buttons and lists).
    bool IsBusy() const { return Busy; }


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectModel();
    QListWidget* FolderListOf(FolderKind kind) const;

    // Showing the model.
    void InsertRowItems(int first, int last);
    void RemoveRowItems(int first, int last);
    void ShowRowPhoto(int row);
    void RebuildFolderList(FolderKind kind);
    void ShowRowSelection();
    void ShowFolderSelection(FolderKind kind);
    void ScrollRowIntoView(int row);
    void UpdateCount();

    // The lists' own selection and clicks, passed on to the model.
    void OnSelectionMoved(QObject* list);
    void OnItemClicked(QObject* list, int item);
    void Choose(QObject* list, int item);
    void OnBeginDrag(QObject* list);

    // Asks for a file in the folder to list and puts its folder into the edit; the chosen file
    // type (0-based), or nothing when cancelled.
    std::optional<int> ChooseFolder(FolderKind kind, const QString& suffix, const QStringList& filters);
    void ScanFolder(FolderKind kind, const QString& extensions);

    // Previews.
    void RepaintFrames();
    void ShowSnapshotPreview(const QString& path);
    void LoadPhotoPreview(const QString& path);
    void PaintSnapshotFrame(QPainter& painter, const QRect& client);
    void PaintPhotoFrame(QPainter& painter, const QRect& client);

    InspectionRows* Model = nullptr;
    std::optional<Picture> PhotoPreview;
    bool SnapshotPreviewCleared = false;
    bool PhotoPreviewCleared = false;
    DibImage SnapshotPreview;
    std::shared_ptr<const cKSN> SnapshotPreviewMarks; // the snapshot SnapshotPreview was rendered from (its marks are drawn)
    QString SnapshotFolder;      // the folder edits' texts
    QString PhotoFolder;
    bool Busy = false;
    bool Showing = false; // the page is changing the lists to show the model: not a choice of the user

    QFrame* SnapshotFrame = nullptr;  // 1009
    QFrame* PhotoFrame = nullptr;     // 1010
    QListWidget* SnapshotList = nullptr; // 1001
    QListWidget* PhotoList = nullptr;    // 1005
    QTreeWidget* InspectionList = nullptr; // 1000
    QLineEdit* SnapshotFolderEdit = nullptr; // 1002
    QLineEdit* PhotoFolderEdit = nullptr;    // 1006
    QLabel* Counter = nullptr;               // 1036
    QObject* DragSource = nullptr; // list a press began in, until the drag starts or the button is released
    QPoint DragStart;
    // The list and item a selection move last chose since the latest press: the click that ends
    // that press has been previewed already.
    QObject* ChosenList = nullptr;
    int ChosenItem = -1;
};

} // namespace orvalen
