/*
 * Runs the image selection page: two folder edits with their scanned lists, and an inspection list
 * held by an InspectionRows model. Buttons forward to the model and then move the focus or scroll;
 * model signals update the counter and the two preview frames. Folder scans and project loads run
 * with Busy set through a scoped rollback, and ClearAll, LoadInspections and ScanFolder do nothing
 * while it is set, so none of them starts inside another. UpdateData copies between the folder
 * members and their edits in either direction.
 */
#include "pages/imageselect/ImageSelectDlg.h"

#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"
#include "pages/common/WaitCursor.h"
#include "pages/imageselect/FolderScanner.h"
#include "pages/imageselect/PreviewFrames.h"
#include "pages/imageselect/ProjectLoader.h"
#include "platform/FormatText.h"
#include "snapshot/SurveyPairing.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QTreeView>

namespace orvalen {

ImageSelectDlg::ImageSelectDlg(QWidget* parent)
    : PageBase(parent)
    , Model(new InspectionRows(this))
{
    setObjectName("imageSelectPage");
    resize(DluToPixelsX(644), DluToPixelsY(410));
    Model->SetColumnTitles(LoadLocalString(ids::ThermalSnapshot), LoadLocalString(ids::VisualImage));
    BuildControls();
    // The model is connected after BuildControls, because the handlers use the views, the counter
    // and the frames that BuildControls creates.
    ConnectModel();
}

ImageSelectDlg::~ImageSelectDlg() = default;

void ImageSelectDlg::ConnectModel()
{
    // The views follow the model by themselves, ListChoices the selections; the counter is the page's.
    connect(Model, &InspectionRows::rowsInserted, this, [this] {
        // After any insertion the list scrolls to its last row.
        ScrollRowIntoView(GetInspectionCount() - 1);
        UpdateCount();
    });
    connect(Model, &InspectionRows::rowsRemoved, this, &ImageSelectDlg::UpdateCount);
    connect(Model, &InspectionRows::modelReset, this, &ImageSelectDlg::UpdateCount);

    connect(Model, &InspectionRows::snapshotPreviewRequested, this, [this](const QString& path) {
        // A snapshot preview always repaints; a photo preview repaints only when Load succeeds.
        SnapshotFrame->Show(path);
        RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewRequested, this, [this](const QString& path) {
        if (PhotoFrame->Load(path))
            RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewCleared, this, [this] {
        // Clearing a photo preview both drops the loaded photo and blanks the frame.
        PhotoFrame->Drop();
        PhotoFrame->Clear();
        RepaintFrames();
    });
    connect(Model, &InspectionRows::previewsCleared, this, [this] {
        SnapshotFrame->Clear();
        PhotoFrame->Clear();
        RepaintFrames();
    });
    // A dropped photo preview causes no repaint.
    connect(Model, &InspectionRows::photoPreviewDropped, this, [this] { PhotoFrame->Drop(); });
}

bool ImageSelectDlg::UpdateData(bool save)
{
    // With save true, the edits are copied into the members; with false, the members are written
    // into the edits. Both directions report true.
    if (save) {
        SnapshotFolder = SnapshotFolderEdit->text();
        PhotoFolder = PhotoFolderEdit->text();
    } else {
        SnapshotFolderEdit->setText(SnapshotFolder);
        PhotoFolderEdit->setText(PhotoFolder);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The inspection list

void ImageSelectDlg::ScrollRowIntoView(int row)
{
    const QModelIndex index = Model->index(row, 0);
    // An invalid index, such as row -1 when there are no rows, scrolls nothing.
    if (index.isValid())
        InspectionList->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void ImageSelectDlg::UpdateCount()
{
    // Example: with 3 inspections the counter shows the localised word, a colon and 3.
    Counter->setText(FormatText(QStringLiteral("%s: %d"), {LoadLocalString(ids::Inspections), GetInspectionCount()}));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void ImageSelectDlg::AddSnapshot()
{
    if (Model->AddSnapshot())
        SnapshotList->setFocus();
}

void ImageSelectDlg::AddAllSnapshots() { Model->AddAllSnapshots(); }

void ImageSelectDlg::RemoveRow()
{
    if (Model->RemoveRow())
        InspectionList->setFocus();
}

void ImageSelectDlg::RemoveAllRows() { Model->RemoveAllRows(); }

void ImageSelectDlg::AddPhoto()
{
    if (!Model->AddPhoto())
        return;
    ScrollRowIntoView(Model->CurrentRow());
    InspectionList->setFocus();
}

void ImageSelectDlg::AddAllPhotos()
{
    if (!Model->AddAllPhotos())
        return;
    ScrollRowIntoView(Model->CurrentRow());
    InspectionList->setFocus();
}

void ImageSelectDlg::PairByTime()
{
    // Without inspections or photos there is nothing to pair, and no message is shown.
    if (GetInspectionCount() == 0 || Model->ListCount(FolderKind::Photos) == 0)
        return;
    int paired = 0;
    {
        // The wait cursor lives only for the pairing, so it is gone before any message box
        // appears.
        WaitCursor wait;
        paired = Model->PairPhotosByTime(kDefaultPairMaxGap);
    }
    if (paired == 0)
        ShowMessage(FormatText(LoadLocalString(ids::NothingPairedByTime), {int(kDefaultPairMaxGap)}), IconInformation, ButtonsOk);
    ScrollRowIntoView(Model->CurrentRow());
    InspectionList->setFocus();
}

void ImageSelectDlg::RemovePhoto()
{
    if (Model->RemovePhoto())
        InspectionList->setFocus();
}

void ImageSelectDlg::RemoveAllPhotos()
{
    Model->RemoveAllPhotos();
    // After all photos are removed, the list scrolls back to its first row.
    ScrollRowIntoView(0);
    InspectionList->setFocus();
}

void ImageSelectDlg::ClearAll()
{
    // ClearAll is ignored during a scan or a load, so the model is not emptied while that work is
    // in progress.
    if (!Busy)
        Model->ClearAll();
}

bool ImageSelectDlg::LoadInspections(const std::vector<SelectionRecord>& selections,
                                     const std::vector<InspectionRecord>& records)
{
    if (Busy)
        return false;
    // The list is cleared before Busy is set, because ClearAll does nothing while Busy is set.
    ClearAll();
    bool loaded = false;
    {
        const QScopedValueRollback<bool> busy(Busy, true);
        // Busy returns to its earlier value when the scope ends, even if Load throws.
        loaded = ProjectLoader(*Model, this).Load(selections, records);
    }
    if (GetInspectionCount() > 0)
        SnapshotList->setFocus();
    return loaded;
}

void ImageSelectDlg::RepaintFrames()
{
    // One repaint draws both frames, as the page always painted them together.
    SnapshotFrame->update();
    PhotoFrame->update();
}

// ---------------------------------------------------------------------------------------------
// Folder scanning

std::optional<int> ImageSelectDlg::ChooseFolder(FolderKind kind, const QString& suffix, const QStringList& filters)
{
    FileDialogRequest request;
    request.DefaultSuffix = suffix;
    request.Filters = filters;
    request.ConfirmOverwrite = false;
    const std::optional<FileDialogResult> chosen = GetFileName(this, request);
    if (!chosen)
        return std::nullopt;
    // The folder is the chosen path up to its last slash: "/data/a.ksn" gives "/data", a file at
    // the root gives "/", and a path with no slash gives an empty folder.
    const int slash = chosen->Path.lastIndexOf(QLatin1Char('/'));
    (kind == FolderKind::Snapshots ? SnapshotFolder : PhotoFolder) =
        slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : chosen->Path.left(slash);
    UpdateData(false);
    // The index of the filter chosen in the dialog is returned.
    return chosen->FilterIndex;
}

void ImageSelectDlg::BrowseSnapshots()
{
    const QStringList filters = {FileFilter(ids::SnapshotFileFilter, QStringLiteral("*.ksn")),
                                 FileFilter(ids::AllFiles, QStringLiteral("*"))};
    // The optional is true whenever a file was chosen, even with filter index 0.
    if (ChooseFolder(FolderKind::Snapshots, QStringLiteral("ksn"), filters))
        ScanSnapshots();
}

void ImageSelectDlg::RefreshSnapshots() { ScanSnapshots(); }

void ImageSelectDlg::BrowsePhotos()
{
    const QStringList filters = {FileFilter(ids::AllImageFiles, QStringLiteral("*.jpg *.bmp")),
                                 FileFilter(ids::JpegFileFilter, QStringLiteral("*.jpg")),
                                 FileFilter(ids::BmpFileFilter, QStringLiteral("*.bmp")),
                                 FileFilter(ids::AllFiles, QStringLiteral("*"))};
    const std::optional<int> fileType = ChooseFolder(FolderKind::Photos, QStringLiteral("jpg"), filters);
    if (!fileType)
        return;
    // The chosen file type decides which files are listed, and in which order.
    switch (*fileType) {
    // Index 1 is the JPEG filter and 2 the BMP filter; every other choice lists both kinds, JPEG
    // files first.
    case 1: ScanImages(QStringLiteral("jpg")); break;
    case 2: ScanImages(QStringLiteral("bmp")); break;
    default: ScanImages(QStringLiteral("jpg,bmp")); break;
    }
}

// A refresh lists both kinds, BMP files first.
void ImageSelectDlg::RefreshPhotos() { ScanImages(QStringLiteral("bmp,jpg")); }

void ImageSelectDlg::ScanSnapshots() { ScanFolder(FolderKind::Snapshots, QStringLiteral("ksn")); }

void ImageSelectDlg::ScanImages(const QString& extensions) { ScanFolder(FolderKind::Photos, extensions); }

void ImageSelectDlg::ScanFolder(FolderKind kind, const QString& extensions)
{
    if (Busy)
        return;
    const bool snapshots = kind == FolderKind::Snapshots;
    QString& folder = snapshots ? SnapshotFolder : PhotoFolder;
    QLineEdit* edit = snapshots ? SnapshotFolderEdit : PhotoFolderEdit;
    WaitCursor wait;
    // The old folder is kept so that an empty edit, or a failed or cancelled scan, restores it in
    // both the member and the edit.
    const QString remembered = folder;
    UpdateData(true);
    // An empty edit is refused with a message; the old folder goes back into the edit, and the
    // edit takes the focus.
    if (folder.isEmpty()) {
        folder = remembered;
        ShowMessageId(snapshots ? ids::InvalidSnapshotFolder : ids::InvalidImageFolder, IconWarning, ButtonsOk);
        edit->setText(folder);
        edit->setFocus();
        return;
    }
    std::optional<ScannedFolder> scanned;
    {
        const QScopedValueRollback<bool> busy(Busy, true);
        // Scan shows its own message when it finds nothing, so no further message is shown here.
        scanned = FolderScanner(this).Scan(kind, folder, extensions);
    }
    if (!scanned) {
        folder = remembered;
        edit->setText(folder);
        return;
    }
    // The list keeps the folder it was scanned from; its first item is shown selected and chosen.
    Model->SetFolderList(kind, folder, scanned->Names, scanned->Thumbnails);
    // Only a photo scan moves the focus to its list.
    if (!snapshots)
        PhotoList->setFocus();
    // The frame for the kind just scanned is blanked, and then both frames repaint.
    if (snapshots)
        SnapshotFrame->Clear();
    else
        PhotoFrame->Clear();
    RepaintFrames();
}

} // namespace orvalen
