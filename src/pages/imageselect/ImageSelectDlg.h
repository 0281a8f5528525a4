#pragma once
// The image selection page: pairs thermal snapshots with photographs into inspections.
//
// Left, the snapshots of a snapshot folder; right, the photographs of a photo folder, both as
// 106 x 80 thumbnails. In the middle the inspection list: one row per inspection with the
// snapshot's thumbnail and, when it has one, the photograph's. Two frames below the inspection
// list preview the current choice.
//
// The rows, the details records that go with them, the folder lists and the choice live in an
// InspectionRows model shown by Qt views; the page builds the controls, forwards its buttons to
// the model and loads the previews it asks for. ListChoices keeps the lists' selections and the
// model's choice in step. Folder scans and project loads run in FolderScanner and ProjectLoader.
#include "ui/PageBase.h"
#include "document/InspectionRecord.h"
#include "document/SelectionRecord.h"
#include "pages/models/InspectionRows.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QTreeView;

namespace orvalen {

class PhotoPreviewFrame;
class SnapshotPreviewFrame;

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
    // Empties the page (File New, and the start of LoadInspections): all rows with their records,
    // both folder lists and all thumbnails; the folder paths stay.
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
    void PairByTime();      // "Pair by Time"
    void RemovePhoto();     // "Remove >>"
    void RemoveAllPhotos(); // "Remove All >>"
    void BrowseSnapshots();
    void RefreshSnapshots();
    void BrowsePhotos();
    void RefreshPhotos();

    // Rescans a folder and rebuilds its list; the extension list as for ScanFolderFiles.
    void ScanSnapshots();
    void ScanImages(const QString& extensions);

    // True while a scan or project load runs (the page then ignores its buttons and lists).
    bool IsBusy() const { return Busy; }

private:
    void BuildControls();
    void ConnectModel();

    void ScrollRowIntoView(int row);
    void UpdateCount();

    // Asks for a file in the folder to list and puts its folder into the edit; the chosen file
    // type (0-based), or nothing when cancelled.
    std::optional<int> ChooseFolder(FolderKind kind, const QString& suffix, const QStringList& filters);
    void ScanFolder(FolderKind kind, const QString& extensions);
    void RepaintFrames();

    InspectionRows* Model = nullptr;
    QString SnapshotFolder; // the folder edits' texts
    QString PhotoFolder;
    bool Busy = false;

    SnapshotPreviewFrame* SnapshotFrame = nullptr;
    PhotoPreviewFrame* PhotoFrame = nullptr;
    QListView* SnapshotList = nullptr;
    QListView* PhotoList = nullptr;
    QTreeView* InspectionList = nullptr;
    QLineEdit* SnapshotFolderEdit = nullptr;
    QLineEdit* PhotoFolderEdit = nullptr;
    QLabel* Counter = nullptr;
};

} // namespace orvalen
