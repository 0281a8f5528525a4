#pragma once
// The image selection page: pairs thermal snapshots with photographs into inspections.
//
// Left, the snapshots of a snapshot folder; right, the photographs of a photo folder, both as
// 106 x 80 thumbnails. In the middle the inspection list: one row per inspection with the
// snapshot's thumbnail and, when it has one, the photograph's. The page owns one SelectionRecord
// per row and keeps the details page's InspectionRecord list the same length (row i belongs to
// record i). Two frames below the inspection list preview the current choice.
//
// Every thumbnail ever made for the folder lists is also kept in InspectionImages, which only
// grows (until ClearAll): rows point at their own copies, so rescanning a folder never changes
// what the inspection list shows.
#include "ui/PageBase.h"
#include "document/InspectionRecord.h"
#include "document/SelectionRecord.h"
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
class QPushButton;
class QTreeWidget;

namespace orvalen {

class DetailsDlg;

class ImageSelectDlg : public PageBase {
    Q_OBJECT
public:
    explicit ImageSelectDlg(QWidget* parent = nullptr);
    ~ImageSelectDlg() override;

    // Number of rows of the inspection list.
    int GetInspectionCount() const;
    // The selection record of a row (0-based); null outside 0..count-1. The details page edits
    // the strokes through it.
    SelectionRecord* GetSelectionRecord(int row);
    // Empties the page (File New, and the start of LoadInspections): all rows, both folder lists
    // and all thumbnails; the folder paths stay.
    void ClearAll();
    // Rebuilds the page and the details page's records from a project; false when it stopped at a
    // missing or unreadable file (the message was shown), when the user cancelled the progress
    // dialog, or when the page is already busy. Rows added before the stop stay; the caller then
    // starts a new project.
    bool LoadInspections(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records);

    // Steps of LoadInspections (each shows its one message on failure).
    bool AddSnapshotRow(const QString& path);
    bool SetRowPhoto(const QString& path, int row);
    void SetRowStrokes(const std::vector<PenStroke>& strokes, int row);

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

    // ---- state, read-only (tests, and the pages that look at the current choice) ----
    const QStringList& SnapshotNameList() const { return SnapshotNames; }
    const QStringList& PhotoNameList() const { return PhotoNames; }
    const QString& SnapshotFolderPath() const { return SnapshotFolder; }
    const QString& PhotoFolderPath() const { return PhotoFolder; }
    int CurrentSnapshotIndex() const { return CurrentSnapshot; }
    int CurrentPhotoIndex() const { return CurrentPhoto; }
    int CurrentRowIndex() const { return CurrentRow; }
    bool NextAddAllFromTop() const { return PhotoAddAllFromTop; }
    bool IsSnapshotPreviewCleared() const { return SnapshotPreviewCleared; }
    bool IsPhotoPreviewCleared() const { return PhotoPreviewCleared; }
    const std::optional<Picture>& PhotoPreviewPicture() const { return PhotoPreview; }
    const DibImage& SnapshotPreviewImage() const { return SnapshotPreview; }
    int InspectionImageCount() const { return int(InspectionImages.size()); }
    QImage InspectionImage(int index) const;
    // Index in InspectionImages shown by a row's cell (column 0 snapshot, 1 photograph); -1 none.
    int RowImageIndex(int row, int column) const;
    // Index in InspectionImages of a folder list item (the item's data); -1 outside the list.
    int SnapshotItemImage(int item) const;
    int PhotoItemImage(int item) const;
    // True while a scan or project load runs (the page then ignores its buttons and lists).
    bool IsBusy() const { return Busy; }

    // Control ids of the page's template, used as object names "ctl<id>" too.
    enum ControlId {
        IdcInspectionList = 1000,
        IdcSnapshotList = 1001,
        IdcSnapshotFolder = 1002,
        IdcBrowseSnapshots = 1003,
        IdcRefreshSnapshots = 1004,
        IdcPhotoList = 1005,
        IdcPhotoFolder = 1006,
        IdcBrowsePhotos = 1007,
        IdcRefreshPhotos = 1008,
        IdcSnapshotPreview = 1009,
        IdcPhotoPreview = 1010,
        IdcAddSnapshot = 1013,
        IdcRemoveRow = 1014,
        IdcAddPhoto = 1015,
        IdcRemovePhoto = 1016,
        IdcAddAllSnapshots = 1017,
        IdcRemoveAllRows = 1018,
        IdcAddAllPhotos = 1019,
        IdcRemoveAllPhotos = 1020,
        IdcCounter = 1036,
        IdcSnapshotFolderLabel = 1097,
        IdcPhotoFolderLabel = 1098,
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        std::unique_ptr<SelectionRecord> Record;
        int SnapshotImage = -1;
        int PhotoImage = -1;
    };

    void BuildControls();
    DetailsDlg* Details() const;

    QString SnapshotPath(int index) const;
    QString PhotoPath(int index) const;
    int AppendInspectionImage(const QImage& thumbnail);
    void InsertRow(int snapshotImage, const QString& snapshotPath);
    void SetRowPhotoImage(int row, int image);
    void UpdateCount();
    void SelectRow(int row);
    void ScrollRowIntoView(int row);
    int SelectedRow() const;
    int TrailingRunStart() const; // lowest row of the trailing run without photograph; -1 if last has one
    void RepaintFrames();
    void ShowSnapshotPreview(const QString& path);
    void LoadPhotoPreview(const QString& path);
    void DropPhotoPreview();
    void PreviewRow(int row);
    bool ScanFolder(const QString& folder, bool snapshots, const QString& extensions, QStringList& names);
    bool PopulateList(bool snapshots, QStringList& names);

    void OnSnapshotClicked(int item);
    void OnPhotoClicked(int item);
    void OnRowClicked(int row);
    void OnArrowKey(QObject* list, int key);
    void OnBeginDrag(QObject* list);

    void PaintSnapshotFrame(QPainter& painter, const QRect& client);
    void PaintPhotoFrame(QPainter& painter, const QRect& client);

    // Members of the page, in the order the program always kept them.
    QStringList SnapshotNames;
    QStringList PhotoNames;
    std::vector<QImage> SnapshotImages;
    std::vector<QImage> PhotoImages;
    std::vector<QImage> InspectionImages;
    int CurrentSnapshot = -1;
    int CurrentPhoto = -1;
    int CurrentRow = -1;
    std::optional<Picture> PhotoPreview;
    bool SnapshotPreviewCleared = false;
    bool PhotoPreviewCleared = false;
    bool PreviewFromSnapshotList = false;
    bool PhotoAddAllFromTop = true;
    DibImage SnapshotPreview;
    QString SnapshotPreviewPath; // the snapshot SnapshotPreview was rendered from (its marks are drawn)
    QString SnapshotFolder;
    QString PhotoFolder;
    std::vector<Row> Rows;
    bool Busy = false;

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
};

} // namespace orvalen
