#include "pages/imageselect/ImageSelectDlg.h"

#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"
#include "pages/common/LabelFit.h"
#include "pages/common/WaitCursor.h"
#include "pages/imageselect/FolderScanner.h"
#include "pages/imageselect/ProjectLoader.h"
#include "platform/FolderScan.h"
#include "platform/FormatText.h"
#include "platform/FsPath.h"
#include "platform/GdiCanvas.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <functional>

namespace orvalen {

namespace {

constexpr int kColumnWidth = 150;

QString ControlName(int id) { return QStringLiteral("ctl%1").arg(id); }

QIcon IconOf(const QImage& image) { return QIcon(QPixmap::fromImage(image)); }

// A preview frame: a sunken static whose contents the page paints.
class PreviewFrame : public QFrame {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    PreviewFrame(QWidget* parent, Painter paint) : QFrame(parent), Paint(std::move(paint))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        Paint(painter, contentsRect());
    }

private:
    Painter Paint;
};

// Sets a flag for the life of a scope: Busy for a long operation (the page ignores its controls
// meanwhile), Showing while the page moves the lists to match the model.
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
    BuildControls();
    ConnectModel();
}

ImageSelectDlg::~ImageSelectDlg() = default;

void ImageSelectDlg::BuildControls()
{
    auto place = [this](QWidget* w, int id, int x, int y, int width, int height) {
        w->setObjectName(ControlName(id));
        w->setGeometry(DluRect(x, y, width, height));
    };
    auto label = [&](int id, int x, int y, int width, int height, const QString& text) {
        auto* l = new QLabel(text, this);
        place(l, id, x, y, width, height);
        FitLabelToFont(l);
        return l;
    };
    auto button = [&](int id, int x, int y, int width, int height, int textId, void (ImageSelectDlg::*handler)()) {
        auto* b = new QPushButton(LoadLocalString(textId), this);
        place(b, id, x, y, width, height);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (!Busy)
                (this->*handler)();
        });
        return b;
    };
    auto folderList = [&](int id, int x, int y, int width, int height) {
        auto* list = new QListWidget(this);
        place(list, id, x, y, width, height);
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
        list->setMovement(QListView::Static);
        list->setFlow(QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setSpacing(4);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setDragEnabled(false);
        list->setTextElideMode(Qt::ElideMiddle);
        // One column of thumbnails; long names are elided to the column instead of widening it.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int columnWidth = list->width() - 2 * list->frameWidth()
            - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 4;
        list->setGridSize(QSize(columnWidth, kThumbnailHeight + list->fontMetrics().height() + 10));
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        return list;
    };

    label(IdcSnapshotFolderLabel, 6, 4, 126, 8, LoadLocalString(ids::SnapshotFolder));
    SnapshotFolderEdit = new QLineEdit(this);
    place(SnapshotFolderEdit, IdcSnapshotFolder, 6, 12, 126, 14);
    button(IdcBrowseSnapshots, 6, 30, 60, 14, ids::Browse, &ImageSelectDlg::BrowseSnapshots);
    button(IdcRefreshSnapshots, 72, 30, 62, 14, ids::Refresh, &ImageSelectDlg::RefreshSnapshots);
    SnapshotList = folderList(IdcSnapshotList, 12, 50, 114, 358);

    button(IdcAddSnapshot, 132, 66, 72, 14, ids::AddSnapshot, &ImageSelectDlg::AddSnapshot);
    button(IdcAddAllSnapshots, 132, 84, 72, 14, ids::AddAllSnapshots, &ImageSelectDlg::AddAllSnapshots);
    button(IdcRemoveRow, 132, 114, 72, 14, ids::RemoveRow, &ImageSelectDlg::RemoveRow);
    button(IdcRemoveAllRows, 132, 132, 72, 14, ids::RemoveAllRows, &ImageSelectDlg::RemoveAllRows);

    Counter = label(IdcCounter, 211, 3, 137, 8, QString());
    InspectionList = new QTreeWidget(this);
    place(InspectionList, IdcInspectionList, 210, 12, 222, 264);
    InspectionList->setColumnCount(2);
    InspectionList->setHeaderLabels({LoadLocalString(ids::ThermalSnapshot), LoadLocalString(ids::VisualImage)});
    InspectionList->header()->setStretchLastSection(false);
    InspectionList->header()->setSectionsMovable(false);
    InspectionList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    InspectionList->header()->resizeSection(0, kColumnWidth);
    InspectionList->header()->resizeSection(1, kColumnWidth);
    InspectionList->setRootIsDecorated(false);
    InspectionList->setItemsExpandable(false);
    InspectionList->setUniformRowHeights(true);
    InspectionList->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
    InspectionList->setSelectionMode(QAbstractItemView::SingleSelection);
    InspectionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    InspectionList->setAllColumnsShowFocus(true);
    InspectionList->setSortingEnabled(false);
    InspectionList->setDragEnabled(false);
    InspectionList->installEventFilter(this);
    InspectionList->viewport()->installEventFilter(this);

    button(IdcAddPhoto, 438, 66, 72, 14, ids::AddPhoto, &ImageSelectDlg::AddPhoto);
    button(IdcAddAllPhotos, 438, 84, 72, 14, ids::AddAllPhotos, &ImageSelectDlg::AddAllPhotos);
    button(IdcRemovePhoto, 438, 114, 72, 14, ids::RemovePhoto, &ImageSelectDlg::RemovePhoto);
    button(IdcRemoveAllPhotos, 438, 132, 72, 14, ids::RemoveAllPhotos, &ImageSelectDlg::RemoveAllPhotos);

    label(IdcPhotoFolderLabel, 510, 4, 126, 8, LoadLocalString(ids::ImageFolder));
    PhotoFolderEdit = new QLineEdit(this);
    place(PhotoFolderEdit, IdcPhotoFolder, 510, 12, 127, 14);
    button(IdcBrowsePhotos, 510, 30, 60, 14, ids::Browse, &ImageSelectDlg::BrowsePhotos);
    button(IdcRefreshPhotos, 576, 30, 60, 14, ids::Refresh, &ImageSelectDlg::RefreshPhotos);
    PhotoList = folderList(IdcPhotoList, 516, 48, 114, 360);

    SnapshotFrame = new PreviewFrame(this, [this](QPainter& p, const QRect& r) { PaintSnapshotFrame(p, r); });
    place(SnapshotFrame, IdcSnapshotPreview, 138, 288, 174, 120);
    PhotoFrame = new PreviewFrame(this, [this](QPainter& p, const QRect& r) { PaintPhotoFrame(p, r); });
    place(PhotoFrame, IdcPhotoPreview, 330, 288, 174, 120);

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
    connect(SnapshotList, &QListWidget::doubleClicked, this, [this] {
        if (!Busy)
            AddSnapshot();
    });
    connect(PhotoList, &QListWidget::doubleClicked, this, [this] {
        if (!Busy)
            AddPhoto();
    });

    UpdateCount();
}


void ImageSelectDlg::ConnectModel()
{
    connect(Model, &InspectionRows::rowsInserted, this, &ImageSelectDlg::InsertRowItems);
    connect(Model, &InspectionRows::rowsRemoved, this, &ImageSelectDlg::RemoveRowItems);
    connect(Model, &InspectionRows::rowsReset, this, [this] {
        {
            FlagGuard showing(Showing);
            InspectionList->clear();
        }
        UpdateCount();
        ShowRowSelection();
    });
    connect(Model, &InspectionRows::rowChanged, this, &ImageSelectDlg::ShowRowPhoto);
    connect(Model, &InspectionRows::folderListReset, this, &ImageSelectDlg::RebuildFolderList);
    connect(Model, &InspectionRows::currentRowChanged, this, &ImageSelectDlg::ShowRowSelection);
    connect(Model, &InspectionRows::currentPhotoChanged, this, [this] { ShowFolderSelection(FolderKind::Photos); });

    connect(Model, &InspectionRows::snapshotPreviewRequested, this, [this](const QString& path) {
        ShowSnapshotPreview(path);
        RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewRequested, this, &ImageSelectDlg::LoadPhotoPreview);
    connect(Model, &InspectionRows::photoPreviewCleared, this, [this] {
        PhotoPreviewCleared = true;
        PhotoPreview.reset();
        RepaintFrames();
    });
    connect(Model, &InspectionRows::previewsCleared, this, [this] {
        SnapshotPreviewCleared = true;
        PhotoPreviewCleared = true;
        RepaintFrames();
    });
    connect(Model, &InspectionRows::photoPreviewDropped, this, [this] { PhotoPreview.reset(); });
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

QListWidget* ImageSelectDlg::FolderListOf(FolderKind kind) const
{
    return kind == FolderKind::Snapshots ? SnapshotList : PhotoList;
}

// ---------------------------------------------------------------------------------------------
// Showing the model

void ImageSelectDlg::InsertRowItems(int first, int last)
{
    {
        FlagGuard showing(Showing);
        for (int r = first; r <= last; ++r) {
            auto* item = new QTreeWidgetItem;
            const QImage snapshot = Model->InspectionImage(Model->RowImageIndex(r, 0));
            if (!snapshot.isNull())
                item->setIcon(0, IconOf(snapshot));
            InspectionList->insertTopLevelItem(r, item);
            ShowRowPhoto(r);
        }
    }
    ScrollRowIntoView(InspectionList->topLevelItemCount() - 1);
    UpdateCount();
    ShowRowSelection();
}

void ImageSelectDlg::RemoveRowItems(int first, int last)
{
    {
        // The list view would select a neighbour of a removed selected row on its own.
        FlagGuard showing(Showing);
        for (int r = last; r >= first; --r)
            delete InspectionList->takeTopLevelItem(r);
    }
    UpdateCount();
    ShowRowSelection();
}

void ImageSelectDlg::ShowRowPhoto(int row)
{
    QTreeWidgetItem* item = InspectionList->topLevelItem(row);
    if (!item)
        return;
    const QImage photo = Model->InspectionImage(Model->RowImageIndex(row, 1));
    item->setIcon(1, photo.isNull() ? QIcon() : IconOf(photo));
}

void ImageSelectDlg::RebuildFolderList(FolderKind kind)
{
    QListWidget* list = FolderListOf(kind);
    {
        FlagGuard showing(Showing);
        list->setUpdatesEnabled(false);
        list->clear();
        const QStringList& names = Model->ListNames(kind);
        for (int k = 0; k < names.size(); ++k) {
            const int image = Model->ListItemImage(kind, k);
            auto* item = new QListWidgetItem(IconOf(Model->InspectionImage(image)), names[k]);
            item->setData(Qt::UserRole, image);
            item->setToolTip(names[k]);
            list->addItem(item);
        }
        list->setUpdatesEnabled(true);
    }
    ShowFolderSelection(kind);
}

void ImageSelectDlg::ShowRowSelection()
{
    FlagGuard showing(Showing);
    QTreeWidgetItem* item = InspectionList->topLevelItem(Model->CurrentRow());
    if (item) {
        InspectionList->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // No current index either, so the arrow keys start from the top as they do with no row chosen.
        InspectionList->clearSelection();
        InspectionList->selectionModel()->clearCurrentIndex();
    }
}

void ImageSelectDlg::ShowFolderSelection(FolderKind kind)
{
    FlagGuard showing(Showing);
    QListWidget* list = FolderListOf(kind);
    const int current = kind == FolderKind::Snapshots ? Model->CurrentSnapshot() : Model->CurrentPhoto();
    if (QListWidgetItem* item = list->item(current)) {
        list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(item);
    } else {
        list->clearSelection();
    }
}

void ImageSelectDlg::ScrollRowIntoView(int row)
{
    if (QTreeWidgetItem* item = InspectionList->topLevelItem(row))
        InspectionList->scrollToItem(item, QAbstractItemView::EnsureVisible);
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

void ImageSelectDlg::Choose(QObject* list, int item)
{
    if (list == SnapshotList)
        Model->ChooseSnapshot(item);
    else if (list == PhotoList)
        Model->ChoosePhoto(item);
    else if (list == InspectionList)
        Model->ChooseRow(item);
}

void ImageSelectDlg::OnSelectionMoved(QObject* list)
{
    if (Showing)
        return;
    const int item = SelectedRowOf(static_cast<QAbstractItemView*>(list));
    ChosenList = list;
    ChosenItem = item;
    Choose(list, item);
}

void ImageSelectDlg::OnItemClicked(QObject* list, int item)
{
    // The press already chose (and previewed) an item it moved the selection to.
    if (list == ChosenList && item == ChosenItem)
        return;
    Choose(list, item);
}

void ImageSelectDlg::OnBeginDrag(QObject* list)
{
    // A drag only previews what is under it; nothing is moved.
    const int mark = SelectedRowOf(static_cast<QAbstractItemView*>(list));
    if (mark >= 0)
        Choose(list, mark);
}

bool ImageSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    QObject* list = nullptr;
    if (watched == SnapshotList->viewport())
        list = SnapshotList;
    else if (watched == PhotoList->viewport())
        list = PhotoList;
    else if (watched == InspectionList->viewport())
        list = InspectionList;
    if (!list || Busy)
        return PageBase::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* view = static_cast<QAbstractItemView*>(list);
        ChosenList = nullptr;
        DragSource = nullptr;
        if (!view->indexAt(mouse->position().toPoint()).isValid()) {
            // A click beside the items changes nothing; the list would drop its selection.
            view->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            DragSource = list;
            DragStart = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (DragSource == list && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - DragStart).manhattanLength() >= QApplication::startDragDistance()) {
            DragSource = nullptr;
            OnBeginDrag(list);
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

// ---------------------------------------------------------------------------------------------
// Previews

void ImageSelectDlg::RepaintFrames()
{
    // One repaint draws both frames, as the page always painted them together.
    SnapshotFrame->update();
    PhotoFrame->update();
}

void ImageSelectDlg::ShowSnapshotPreview(const QString& path)
{
    SnapshotPreviewCleared = false;
    // A snapshot that cannot be rendered leaves the previous one on show.
    if (!QFileInfo(path).isFile())
        return;
    DibImage dib;
    if (RenderSnapshotToDib(FsPath(path), dib) && dib.IsValid()) {
        SnapshotPreview = std::move(dib);
        SnapshotPreviewPath = path;
    }
}

void ImageSelectDlg::LoadPhotoPreview(const QString& path)
{
    bool read = false;
    std::optional<Picture> picture =
        LoadPictureFile(path, PhotoFrame->contentsRect().size() * PhotoFrame->devicePixelRatioF(), PictureFit::Stretch, &read);
    // A file that cannot be read keeps the old picture; one read but not decoded drops it.
    if (!read)
        return;
    PhotoPreview = std::move(picture);
    if (!PhotoPreview)
        return;
    PhotoPreviewCleared = false;
    RepaintFrames();
}

void ImageSelectDlg::PaintSnapshotFrame(QPainter& painter, const QRect& client)
{
    if (SnapshotPreviewCleared) {
        painter.fillRect(client, palette().color(QPalette::Button));
        return;
    }
    if (!SnapshotPreview.IsValid())
        return;
    painter.save();
    painter.translate(client.topLeft());
    {
        GdiCanvas dc(painter);
        const GdiRect rect{0, 0, client.width(), client.height()};
        DrawDib(dc, rect, SnapshotPreview);
        // The marks of the snapshot on show, read again from its file (its header is enough).
        cKSN ksn(FsPath(SnapshotPreviewPath));
        if (ksn.IsValid()) {
            DrawCentreCircle(ksn, &dc, rect);
            DrawAllCursors(ksn, &dc, rect);
        }
    }
    painter.restore();
}

void ImageSelectDlg::PaintPhotoFrame(QPainter& painter, const QRect& client)
{
    if (PhotoPreviewCleared) {
        painter.fillRect(client, palette().color(QPalette::Button));
        return;
    }
    if (!PhotoPreview)
        return;
    GdiCanvas dc(painter);
    DrawStretched(*PhotoPreview, dc, client.x(), client.y(), client.width(), client.height());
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
    (snapshots ? SnapshotPreviewCleared : PhotoPreviewCleared) = true;
    RepaintFrames();
}

} // namespace orvalen
