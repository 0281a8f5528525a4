#include "pages/imageselect/ImageSelectDlg.h"

#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"
#include "pages/common/LabelFit.h"
#include "pages/common/Place.h"
#include "pages/common/WaitCursor.h"
#include "pages/imageselect/FolderScanner.h"
#include "pages/imageselect/PreviewFrames.h"
#include "pages/imageselect/ProjectLoader.h"
#include "platform/FormatText.h"
#include "snapshot/SurveyPairing.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace orvalen {

namespace {

constexpr int kColumnWidth = 150;

// Sets a flag for the life of a scope: the page ignores its controls while it is busy.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : Flag(flag), Before(flag) { Flag = true; }
    ~FlagGuard() { Flag = Before; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& Flag;
    bool Before;
};

// The inspection list's cells: the thumbnail with the file name below it.
class ThumbnailCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

// The selected row of a list view; -1 none.
int SelectedRowOf(const QAbstractItemView* view)
{
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

} // namespace

ImageSelectDlg::ImageSelectDlg(QWidget* parent)
    : PageBase(parent)
    , Model(new InspectionRows(this))
{
    setObjectName("imageSelectPage");
    resize(DluToPixelsX(644), DluToPixelsY(410));
    Model->SetColumnTitles(LoadLocalString(ids::ThermalSnapshot), LoadLocalString(ids::VisualImage));
    BuildControls();
    ConnectModel();
}

ImageSelectDlg::~ImageSelectDlg() = default;

void ImageSelectDlg::BuildControls()
{
    auto place = [](auto* w, const char* name, int x, int y, int width, int height) {
        return Place(w, name, DluRect(x, y, width, height));
    };
    auto label = [&](const char* name, int x, int y, int width, int height, const QString& text) {
        auto* l = place(new QLabel(text, this), name, x, y, width, height);
        FitLabelToFont(l);
        return l;
    };
    auto button = [&](const char* name, int x, int y, int width, int height, int textId, void (ImageSelectDlg::*handler)()) {
        auto* b = place(new QPushButton(LoadLocalString(textId), this), name, x, y, width, height);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (!Busy)
                (this->*handler)();
        });
        return b;
    };
    auto watch = [this](QAbstractItemView* view) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setDragEnabled(false);
        view->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    };
    auto folderList = [&](const char* name, FolderKind kind, int x, int y, int width, int height) {
        auto* list = place(new QListView(this), name, x, y, width, height);
        list->setModel(Model->FolderList(kind));
        list->setViewMode(QListView::IconMode);
        list->setMovement(QListView::Static);
        list->setFlow(QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setSpacing(4);
        list->setUniformItemSizes(true);
        list->setTextElideMode(Qt::ElideMiddle);
        // One column of thumbnails; long names are elided to the column instead of widening it.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int columnWidth = list->width() - 2 * list->frameWidth()
            - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 4;
        list->setGridSize(QSize(columnWidth, kThumbnailHeight + list->fontMetrics().height() + 10));
        watch(list);
        return list;
    };

    label("snapshotFolderLabel", 6, 4, 126, 8, LoadLocalString(ids::SnapshotFolder));
    SnapshotFolderEdit = place(new QLineEdit(this), "snapshotFolderEdit", 6, 12, 126, 14);
    button("browseSnapshotsButton", 6, 30, 60, 14, ids::Browse, &ImageSelectDlg::BrowseSnapshots);
    button("refreshSnapshotsButton", 72, 30, 62, 14, ids::Refresh, &ImageSelectDlg::RefreshSnapshots);
    SnapshotList = folderList("snapshotList", FolderKind::Snapshots, 12, 50, 114, 358);

    button("addSnapshotButton", 132, 66, 72, 14, ids::AddSnapshot, &ImageSelectDlg::AddSnapshot);
    button("addAllSnapshotsButton", 132, 84, 72, 14, ids::AddAllSnapshots, &ImageSelectDlg::AddAllSnapshots);
    button("removeRowButton", 132, 114, 72, 14, ids::RemoveRow, &ImageSelectDlg::RemoveRow);
    button("removeAllRowsButton", 132, 132, 72, 14, ids::RemoveAllRows, &ImageSelectDlg::RemoveAllRows);

    Counter = label("inspectionCounter", 211, 3, 137, 8, QString());
    InspectionList = place(new QTreeView(this), "inspectionList", 210, 12, 222, 264);
    InspectionList->setModel(Model);
    InspectionList->setItemDelegate(new ThumbnailCellDelegate(InspectionList));
    InspectionList->header()->setStretchLastSection(false);
    InspectionList->header()->setSectionsMovable(false);
    InspectionList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    InspectionList->header()->resizeSection(InspectionRows::SnapshotColumn, kColumnWidth);
    InspectionList->header()->resizeSection(InspectionRows::PhotoColumn, kColumnWidth);
    InspectionList->setRootIsDecorated(false);
    InspectionList->setItemsExpandable(false);
    InspectionList->setUniformRowHeights(true);
    InspectionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    InspectionList->setAllColumnsShowFocus(true);
    InspectionList->setSortingEnabled(false);
    InspectionList->setTextElideMode(Qt::ElideMiddle);
    watch(InspectionList);

    button("addPhotoButton", 438, 66, 72, 14, ids::AddPhoto, &ImageSelectDlg::AddPhoto);
    button("addAllPhotosButton", 438, 84, 72, 14, ids::AddAllPhotos, &ImageSelectDlg::AddAllPhotos);
    button("pairByTimeButton", 438, 102, 72, 14, ids::PairByCaptureTime, &ImageSelectDlg::PairByTime)
        ->setToolTip(FormatText(LoadLocalString(ids::PairByCaptureTimeTip), {int(kDefaultPairMaxGap)}));
    button("removePhotoButton", 438, 132, 72, 14, ids::RemovePhoto, &ImageSelectDlg::RemovePhoto);
    button("removeAllPhotosButton", 438, 150, 72, 14, ids::RemoveAllPhotos, &ImageSelectDlg::RemoveAllPhotos);

    label("photoFolderLabel", 510, 4, 126, 8, LoadLocalString(ids::ImageFolder));
    PhotoFolderEdit = place(new QLineEdit(this), "photoFolderEdit", 510, 12, 127, 14);
    button("browsePhotosButton", 510, 30, 60, 14, ids::Browse, &ImageSelectDlg::BrowsePhotos);
    button("refreshPhotosButton", 576, 30, 60, 14, ids::Refresh, &ImageSelectDlg::RefreshPhotos);
    PhotoList = folderList("photoList", FolderKind::Photos, 516, 48, 114, 360);

    SnapshotFrame = place(new SnapshotPreviewFrame(this), "snapshotPreview", 138, 288, 174, 120);
    PhotoFrame = place(new PhotoPreviewFrame(this), "photoPreview", 330, 288, 174, 120);

    // The lists' own selection is the choice, however it moved (click, arrow or page keys, Home,
    // End, type-ahead); a click on the item already selected shows it again.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(SnapshotList), static_cast<QAbstractItemView*>(PhotoList),
                                    static_cast<QAbstractItemView*>(InspectionList)}) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, view] { OnSelectionMoved(view); });
        connect(view, &QAbstractItemView::clicked, this, [this, view](const QModelIndex& index) {
            if (!Busy)
                OnItemClicked(view, index.row());
        });
    }
    connect(SnapshotList, &QListView::doubleClicked, this, [this] {
        if (!Busy)
            AddSnapshot();
    });
    connect(PhotoList, &QListView::doubleClicked, this, [this] {
        if (!Busy)
            AddPhoto();
    });

    UpdateCount();
}

void ImageSelectDlg::ConnectModel()
{
    // The views follow the model by themselves; the counter and the selection are the page's.
    connect(Model, &InspectionRows::rowsInserted, this, [this] {
        ScrollRowIntoView(GetInspectionCount() - 1);
        UpdateCount();
        ShowRowSelection();
    });
    const auto rowsGone = [this] {
        UpdateCount();
        ShowRowSelection();
    };
    connect(Model, &InspectionRows::rowsRemoved, this, rowsGone);
    connect(Model, &InspectionRows::modelReset, this, rowsGone);
    for (FolderKind kind : {FolderKind::Snapshots, FolderKind::Photos})
        connect(Model->FolderList(kind), &FolderListModel::modelReset, this, [this, kind] { ShowFolderSelection(kind); });
    connect(Model, &InspectionRows::currentRowChanged, this, &ImageSelectDlg::ShowRowSelection);
    connect(Model, &InspectionRows::currentPhotoChanged, this, [this] { ShowFolderSelection(FolderKind::Photos); });

    connect(Model, &InspectionRows::snapshotPreviewRequested, this, [this](const QString& path) {
        SnapshotFrame->Show(path);
        RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewRequested, this, [this](const QString& path) {
        if (PhotoFrame->Load(path))
            RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewCleared, this, [this] {
        PhotoFrame->Drop();
        PhotoFrame->Clear();
        RepaintFrames();
    });
    connect(Model, &InspectionRows::previewsCleared, this, [this] {
        SnapshotFrame->Clear();
        PhotoFrame->Clear();
        RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewDropped, this, [this] { PhotoFrame->Drop(); });
}

bool ImageSelectDlg::UpdateData(bool save)
{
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
// The model's choices on show

void ImageSelectDlg::ShowRowSelection()
{
    const QModelIndex row = Model->index(Model->CurrentRow(), 0);
    if (row.isValid()) {
        InspectionList->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // No current index either, so the arrow keys start from the top as they do with no row chosen.
        InspectionList->selectionModel()->clear();
    }
}

void ImageSelectDlg::ShowFolderSelection(FolderKind kind)
{
    QListView* list = kind == FolderKind::Snapshots ? SnapshotList : PhotoList;
    const QModelIndex item =
        Model->FolderList(kind)->index(kind == FolderKind::Snapshots ? Model->CurrentSnapshot() : Model->CurrentPhoto());
    if (item.isValid()) {
        list->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        list->scrollTo(item);
    } else {
        list->clearSelection();
    }
}

void ImageSelectDlg::ScrollRowIntoView(int row)
{
    const QModelIndex index = Model->index(row, 0);
    if (index.isValid())
        InspectionList->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void ImageSelectDlg::UpdateCount()
{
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
    if (GetInspectionCount() == 0 || Model->ListCount(FolderKind::Photos) == 0)
        return;
    int paired = 0;
    {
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
    ScrollRowIntoView(0);
    InspectionList->setFocus();
}

void ImageSelectDlg::ClearAll()
{
    if (!Busy)
        Model->ClearAll();
}

bool ImageSelectDlg::LoadInspections(const std::vector<SelectionRecord>& selections,
                                     const std::vector<InspectionRecord>& records)
{
    if (Busy)
        return false;
    ClearAll();
    bool loaded = false;
    {
        FlagGuard busy(Busy);
        loaded = ProjectLoader(*Model, this).Load(selections, records);
    }
    if (GetInspectionCount() > 0)
        SnapshotList->setFocus();
    return loaded;
}

// ---------------------------------------------------------------------------------------------
// Choosing in the lists

int ImageSelectDlg::ModelChoice(QAbstractItemView* view) const
{
    return view == SnapshotList ? Model->CurrentSnapshot() : view == PhotoList ? Model->CurrentPhoto() : Model->CurrentRow();
}

void ImageSelectDlg::Choose(QAbstractItemView* view, int item)
{
    if (view == SnapshotList)
        Model->ChooseSnapshot(item);
    else if (view == PhotoList)
        Model->ChoosePhoto(item);
    else
        Model->ChooseRow(item);
}

void ImageSelectDlg::OnSelectionMoved(QAbstractItemView* view)
{
    // A selection that already shows the model's choice was put there by the page.
    const int item = SelectedRowOf(view);
    if (item == ModelChoice(view))
        return;
    ChosenList = view;
    ChosenItem = item;
    Choose(view, item);
}

void ImageSelectDlg::OnItemClicked(QAbstractItemView* view, int item)
{
    // The press already chose (and previewed) an item it moved the selection to.
    if (view == ChosenList && item == ChosenItem)
        return;
    Choose(view, item);
}

bool ImageSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* view = nullptr;
    for (QAbstractItemView* candidate : {static_cast<QAbstractItemView*>(SnapshotList), static_cast<QAbstractItemView*>(PhotoList),
                                         static_cast<QAbstractItemView*>(InspectionList)})
        if (watched == candidate->viewport())
            view = candidate;
    if (!view || Busy)
        return PageBase::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ChosenList = nullptr;
        DragSource = nullptr;
        if (!view->indexAt(mouse->position().toPoint()).isValid()) {
            // A click beside the items changes nothing; the list would drop its selection.
            view->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            DragSource = view;
            DragStart = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (DragSource == view && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - DragStart).manhattanLength() >= QApplication::startDragDistance()) {
            DragSource = nullptr;
            // A drag only previews what is under it; nothing is moved.
            const int mark = SelectedRowOf(view);
            if (mark >= 0)
                Choose(view, mark);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        DragSource = nullptr;
        break;
    default:
        break;
    }
    return PageBase::eventFilter(watched, event);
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
    const int slash = chosen->Path.lastIndexOf(QLatin1Char('/'));
    (kind == FolderKind::Snapshots ? SnapshotFolder : PhotoFolder) =
        slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : chosen->Path.left(slash);
    UpdateData(false);
    return chosen->FilterIndex;
}

void ImageSelectDlg::BrowseSnapshots()
{
    const QStringList filters = {FileFilter(ids::SnapshotFileFilter, QStringLiteral("*.ksn")),
                                 FileFilter(ids::AllFiles, QStringLiteral("*"))};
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
    case 1: ScanImages(QStringLiteral("jpg")); break;
    case 2: ScanImages(QStringLiteral("bmp")); break;
    default: ScanImages(QStringLiteral("jpg,bmp")); break;
    }
}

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
    const QString remembered = folder;
    UpdateData(true);
    if (folder.isEmpty()) {
        folder = remembered;
        ShowMessageId(snapshots ? ids::InvalidSnapshotFolder : ids::InvalidImageFolder, IconWarning, ButtonsOk);
        edit->setText(folder);
        edit->setFocus();
        return;
    }
    std::optional<ScannedFolder> scanned;
    {
        FlagGuard busy(Busy);
        scanned = FolderScanner(this).Scan(kind, folder, extensions);
    }
    if (!scanned) {
        folder = remembered;
        edit->setText(folder);
        return;
    }
    // The list keeps the folder it was scanned from; its first item is shown selected and chosen.
    Model->SetFolderList(kind, folder, scanned->Names, scanned->Thumbnails);
    if (!snapshots)
        PhotoList->setFocus();
    if (snapshots)
        SnapshotFrame->Clear();
    else
        PhotoFrame->Clear();
    RepaintFrames();
}

} // namespace orvalen
