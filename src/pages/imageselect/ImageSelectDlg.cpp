#include "pages/imageselect/ImageSelectDlg.h"

#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "document/ProjectFileCheck.h"
#include "pages/common/LabelFit.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/BusyProgress.h"
#include "platform/FolderScan.h"
#include "platform/FormatText.h"
#include "platform/GdiCanvas.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

namespace orvalen {

namespace {

// Texts of the page.
enum PageTextId {
    IdsSnapshotFolder = 143,
    IdsImageFolder = 144,
    IdsInspections = 145,
    IdsBrowse = 147,
    IdsRefresh = 148,
    IdsThermalSnapshot = 149,
    IdsVisualImage = 150,
    IdsAddSnapshot = 151,
    IdsAddAllSnapshots = 152,
    IdsRemoveRow = 153,
    IdsRemoveAllRows = 154,
    IdsAddPhoto = 155,
    IdsAddAllPhotos = 156,
    IdsInternalError = 212,
    IdsSnapshotsNotFound = 226,
    IdsImagesNotFound = 227,
    IdsNotAllReportsRemoved = 236,
    IdsInvalidSnapshotFolder = 237,
    IdsInvalidImageFolder = 238,
    IdsRemovePhoto = 278,
    IdsRemoveAllPhotos = 279,
    IdsReadingSnapshots = 57360,
    IdsReadingImages = 57361,
    IdsLoadingProject = 57362,
};

constexpr int kColumnWidth = 150;

QString ControlName(int id) { return QStringLiteral("ctl%1").arg(id); }

std::filesystem::path ToFsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }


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

// Sets Busy for the life of a long operation; the page ignores its controls meanwhile.
class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : Flag(busy) { Flag = true; }
    ~BusyGuard() { Flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& Flag;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ImageSelectDlg::ImageSelectDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("imageSelectPage");
    resize(DluToPixelsX(644), DluToPixelsY(410));
    BuildControls();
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

    label(IdcSnapshotFolderLabel, 6, 4, 126, 8, LoadLocalString(IdsSnapshotFolder));
    SnapshotFolderEdit = new QLineEdit(this);
    place(SnapshotFolderEdit, IdcSnapshotFolder, 6, 12, 126, 14);
    button(IdcBrowseSnapshots, 6, 30, 60, 14, IdsBrowse, &ImageSelectDlg::BrowseSnapshots);
    button(IdcRefreshSnapshots, 72, 30, 62, 14, IdsRefresh, &ImageSelectDlg::RefreshSnapshots);
    SnapshotList = folderList(IdcSnapshotList, 12, 50, 114, 358);

    button(IdcAddSnapshot, 132, 66, 72, 14, IdsAddSnapshot, &ImageSelectDlg::AddSnapshot);
    button(IdcAddAllSnapshots, 132, 84, 72, 14, IdsAddAllSnapshots, &ImageSelectDlg::AddAllSnapshots);
    button(IdcRemoveRow, 132, 114, 72, 14, IdsRemoveRow, &ImageSelectDlg::RemoveRow);
    button(IdcRemoveAllRows, 132, 132, 72, 14, IdsRemoveAllRows, &ImageSelectDlg::RemoveAllRows);

    Counter = label(IdcCounter, 211, 3, 137, 8, QString());
    InspectionList = new QTreeWidget(this);
    place(InspectionList, IdcInspectionList, 210, 12, 222, 264);
    InspectionList->setColumnCount(2);
    InspectionList->setHeaderLabels({LoadLocalString(IdsThermalSnapshot), LoadLocalString(IdsVisualImage)});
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

    button(IdcAddPhoto, 438, 66, 72, 14, IdsAddPhoto, &ImageSelectDlg::AddPhoto);
    button(IdcAddAllPhotos, 438, 84, 72, 14, IdsAddAllPhotos, &ImageSelectDlg::AddAllPhotos);
    button(IdcRemovePhoto, 438, 114, 72, 14, IdsRemovePhoto, &ImageSelectDlg::RemovePhoto);
    button(IdcRemoveAllPhotos, 438, 132, 72, 14, IdsRemoveAllPhotos, &ImageSelectDlg::RemoveAllPhotos);

    label(IdcPhotoFolderLabel, 510, 4, 126, 8, LoadLocalString(IdsImageFolder));
    PhotoFolderEdit = new QLineEdit(this);
    place(PhotoFolderEdit, IdcPhotoFolder, 510, 12, 127, 14);
    button(IdcBrowsePhotos, 510, 30, 60, 14, IdsBrowse, &ImageSelectDlg::BrowsePhotos);
    button(IdcRefreshPhotos, 576, 30, 60, 14, IdsRefresh, &ImageSelectDlg::RefreshPhotos);
    PhotoList = folderList(IdcPhotoList, 516, 48, 114, 360);

    SnapshotFrame = new PreviewFrame(this, [this](QPainter& p, const QRect& r) { PaintSnapshotFrame(p, r); });
    place(SnapshotFrame, IdcSnapshotPreview, 138, 288, 174, 120);
    PhotoFrame = new PreviewFrame(this, [this](QPainter& p, const QRect& r) { PaintPhotoFrame(p, r); });
    place(PhotoFrame, IdcPhotoPreview, 330, 288, 174, 120);

    connect(SnapshotList, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (!Busy)
            OnSnapshotClicked(index.row());
    });
    connect(PhotoList, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (!Busy)
            OnPhotoClicked(index.row());
    });
    connect(InspectionList, &QTreeWidget::clicked, this, [this](const QModelIndex& index) {
        if (!Busy)
            OnRowClicked(index.row());
    });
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

// ---------------------------------------------------------------------------------------------
// Accessors

int ImageSelectDlg::GetInspectionCount() const { return int(Rows.size()); }

SelectionRecord* ImageSelectDlg::GetSelectionRecord(int row)
{
    if (row < 0 || row >= GetInspectionCount())
        return nullptr;
    return Rows[row].Record.get();
}

QImage ImageSelectDlg::InspectionImage(int index) const
{
    return index >= 0 && index < InspectionImageCount() ? InspectionImages[index] : QImage();
}

int ImageSelectDlg::RowImageIndex(int row, int column) const
{
    if (row < 0 || row >= GetInspectionCount())
        return -1;
    return column == 0 ? Rows[row].SnapshotImage : column == 1 ? Rows[row].PhotoImage : -1;
}

int ImageSelectDlg::SnapshotItemImage(int item) const
{
    const QListWidgetItem* it = SnapshotList->item(item);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

int ImageSelectDlg::PhotoItemImage(int item) const
{
    const QListWidgetItem* it = PhotoList->item(item);
    return it ? it->data(Qt::UserRole).toInt() : -1;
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

DetailsDlg* ImageSelectDlg::Details() const { return GetPageAs<DetailsDlg>(2); }

// ---------------------------------------------------------------------------------------------
// Shared steps

QString ImageSelectDlg::SnapshotPath(int index) const { return JoinPath(SnapshotFolder, SnapshotNames.value(index)); }
QString ImageSelectDlg::PhotoPath(int index) const { return JoinPath(PhotoFolder, PhotoNames.value(index)); }

int ImageSelectDlg::AppendInspectionImage(const QImage& thumbnail)
{
    InspectionImages.push_back(thumbnail);
    return InspectionImageCount() - 1;
}

void ImageSelectDlg::InsertRow(int snapshotImage, const QString& snapshotPath)
{
    Row row;
    row.Record = std::make_unique<SelectionRecord>();
    row.Record->SnapshotPath = snapshotPath;
    row.SnapshotImage = snapshotImage;
    auto* item = new QTreeWidgetItem(InspectionList);
    if (snapshotImage >= 0 && snapshotImage < InspectionImageCount())
        item->setIcon(0, IconOf(InspectionImages[snapshotImage]));
    Rows.push_back(std::move(row));
}

void ImageSelectDlg::SetRowPhotoImage(int row, int image)
{
    if (row < 0 || row >= GetInspectionCount())
        return;
    Rows[row].PhotoImage = image;
    QTreeWidgetItem* item = InspectionList->topLevelItem(row);
    if (!item)
        return;
    if (image >= 0 && image < InspectionImageCount())
        item->setIcon(1, IconOf(InspectionImages[image]));
    else
        item->setIcon(1, QIcon());
}

void ImageSelectDlg::UpdateCount()
{
    Counter->setText(FormatText(QStringLiteral("%s: %d"), {LoadLocalString(IdsInspections), GetInspectionCount()}));
}

void ImageSelectDlg::SelectRow(int row)
{
    if (row == -1) {
        InspectionList->clearSelection();
        return;
    }
    QTreeWidgetItem* item = InspectionList->topLevelItem(row);
    if (!item)
        return;
    InspectionList->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ImageSelectDlg::ScrollRowIntoView(int row)
{
    if (QTreeWidgetItem* item = InspectionList->topLevelItem(row))
        InspectionList->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

int ImageSelectDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = InspectionList->selectedItems();
    return selected.isEmpty() ? -1 : InspectionList->indexOfTopLevelItem(selected.constFirst());
}

int ImageSelectDlg::TrailingRunStart() const
{
    const int count = GetInspectionCount();
    int start = count;
    while (start > 0 && Rows[start - 1].Record->PhotoPath.isEmpty())
        --start;
    return start == count ? -1 : start;
}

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
    if (RenderSnapshotToDib(ToFsPath(path), dib) && dib.IsValid()) {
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

void ImageSelectDlg::DropPhotoPreview() { PhotoPreview.reset(); }

void ImageSelectDlg::PreviewRow(int row)
{
    if (row < 0 || row > GetInspectionCount()) {
        SnapshotPreviewCleared = true;
        PhotoPreviewCleared = true;
        RepaintFrames();
        return;
    }
    const SelectionRecord* record = GetSelectionRecord(row);
    if (!record)
        return;
    if (!record->SnapshotPath.isEmpty())
        ShowSnapshotPreview(record->SnapshotPath);
    if (!record->PhotoPath.isEmpty()) {
        LoadPhotoPreview(record->PhotoPath);
    } else {
        PhotoPreviewCleared = true;
        DropPhotoPreview();
    }
    RepaintFrames();
}

// ---------------------------------------------------------------------------------------------
// Snapshot buttons

void ImageSelectDlg::AddSnapshot()
{
    if (CurrentSnapshot < 0 || CurrentSnapshot >= SnapshotList->count())
        return;
    const int r = GetInspectionCount();
    InsertRow(SnapshotItemImage(CurrentSnapshot), SnapshotPath(CurrentSnapshot));
    ScrollRowIntoView(r);
    UpdateCount();
    DropPhotoPreview();
    SnapshotList->setFocus();
    DetailsDlg* details = Details();
    if (!details)
        return;
    details->Records().AppendInspectionRecord(std::make_unique<InspectionRecord>());
    PreviewRow(r);
}

void ImageSelectDlg::AddAllSnapshots()
{
    const int items = SnapshotList->count();
    if (items == 0)
        return;
    DetailsDlg* details = Details();
    for (int i = 0; i < items; ++i) {
        InsertRow(SnapshotItemImage(i), SnapshotPath(i));
        if (!details)
            return;
        details->Records().AppendInspectionRecord(std::make_unique<InspectionRecord>());
    }
    ScrollRowIntoView(GetInspectionCount() - 1);
    UpdateCount();
    DropPhotoPreview();
}

void ImageSelectDlg::RemoveRow()
{
    const int r = SelectedRow();
    if (r < 0)
        return;
    Rows.erase(Rows.begin() + r);
    delete InspectionList->takeTopLevelItem(r);
    UpdateCount();
    // The row that moved into place is selected; after the last row nothing is (the list view
    // would otherwise select the removed row's neighbour on its own).
    if (r < GetInspectionCount())
        SelectRow(r);
    else
        InspectionList->clearSelection();
    InspectionList->setFocus();
    if (DetailsDlg* details = Details()) {
        details->Records().RemoveInspectionRecord(r);
        PreviewRow(r);
    }
}

void ImageSelectDlg::RemoveAllRows()
{
    DetailsDlg* details = Details();
    if (!details)
        return;
    const int count = GetInspectionCount();
    for (int i = 0; i < count; ++i)
        details->Records().RemoveInspectionRecord(0);
    Rows.clear();
    InspectionList->clear();
    UpdateCount();
    PreviewRow(-1);
    CurrentSnapshot = -1;
    CurrentPhoto = -1;
    PhotoAddAllFromTop = true;
}

// ---------------------------------------------------------------------------------------------
// Photograph buttons (they never touch the details page)

void ImageSelectDlg::AddPhoto()
{
    int a = SelectedRow();
    if (CurrentPhoto < 0) {
        if (PhotoNames.isEmpty() || PhotoList->count() == 0)
            return;
        CurrentPhoto = 0;
    }
    if (CurrentPhoto >= PhotoList->count())
        return;
    const int img = PhotoItemImage(CurrentPhoto);
    if (a == -1) {
        if (GetInspectionCount() == 0)
            a = 0;
        else {
            a = TrailingRunStart();
            if (a < 0)
                a = 0;
        }
    }
    SetRowPhotoImage(a, img);
    SelectionRecord* record = GetSelectionRecord(a);
    if (!record)
        return; // no rows: nothing to give the photograph to
    record->PhotoPath = PhotoPath(CurrentPhoto);
    SelectRow(a + 1);
    ScrollRowIntoView(a + 1);
    InspectionList->setFocus();
    CurrentRow = CurrentRow + 1;
    PreviewRow(CurrentRow);
    PhotoAddAllFromTop = false;
}

void ImageSelectDlg::AddAllPhotos()
{
    const int count = GetInspectionCount();
    if (count == 0)
        return;
    int s = 0;
    if (PhotoAddAllFromTop) {
        PhotoAddAllFromTop = false;
    } else {
        s = TrailingRunStart();
        if (s < 0)
            return; // the last row already has a photograph
    }
    for (int i = 0; i < PhotoList->count() && s < GetInspectionCount(); ++i, ++s) {
        SelectionRecord* record = GetSelectionRecord(s);
        if (!record)
            return;
        SetRowPhotoImage(s, PhotoItemImage(i));
        record->PhotoPath = PhotoPath(i);
    }
    if (s >= GetInspectionCount())
        s = GetInspectionCount() - 1;
    SelectRow(s);
    ScrollRowIntoView(s);
    InspectionList->setFocus();
    PreviewRow(s);
}

void ImageSelectDlg::RemovePhoto()
{
    const int a = SelectedRow();
    if (a < 0)
        return;
    if (SelectionRecord* record = GetSelectionRecord(a))
        record->PhotoPath.clear();
    SetRowPhotoImage(a, -1);
    PreviewRow(a);
    InspectionList->setFocus();
}

void ImageSelectDlg::RemoveAllPhotos()
{
    for (int r = 0; r < GetInspectionCount(); ++r) {
        Rows[r].Record->PhotoPath.clear();
        SetRowPhotoImage(r, -1);
    }
    SelectRow(0);
    ScrollRowIntoView(0);
    PreviewRow(0);
    InspectionList->setFocus();
    PhotoAddAllFromTop = true;
}

// ---------------------------------------------------------------------------------------------
// Choosing with the mouse and the arrow keys

void ImageSelectDlg::OnSnapshotClicked(int item)
{
    if (item < 0 || item >= SnapshotList->count())
        return;
    PreviewFromSnapshotList = true;
    CurrentSnapshot = item;
    ShowSnapshotPreview(SnapshotPath(item));
    RepaintFrames();
}

void ImageSelectDlg::OnPhotoClicked(int item)
{
    if (item < 0 || item >= PhotoList->count())
        return;
    CurrentPhoto = item;
    LoadPhotoPreview(PhotoPath(item));
}

void ImageSelectDlg::OnRowClicked(int row)
{
    if (row < 0 || row >= GetInspectionCount())
        return;
    PreviewFromSnapshotList = false;
    CurrentRow = row;
    PreviewRow(row);
}

void ImageSelectDlg::OnArrowKey(QObject* list, int key)
{
    const bool up = key == Qt::Key_Up;
    if (list == SnapshotList || list == PhotoList) {
        auto* folderList = static_cast<QListWidget*>(list);
        const int count = folderList->count();
        if (count == 0)
            return;
        const int mark = folderList->currentRow();
        if (up ? mark <= 0 : mark >= count - 1)
            return;
        const int next = up ? mark - 1 : mark + 1;
        if (list == SnapshotList) {
            CurrentSnapshot = next;
            PreviewFromSnapshotList = true;
            ShowSnapshotPreview(SnapshotPath(next));
            RepaintFrames();
        } else {
            CurrentPhoto = next;
            LoadPhotoPreview(PhotoPath(next));
        }
        return;
    }
    const int count = GetInspectionCount();
    if (count == 0)
        return;
    if (up ? CurrentRow <= 0 : CurrentRow >= count - 1)
        return;
    const int b = up ? CurrentRow - 1 : CurrentRow + 1;
    if (const SelectionRecord* record = GetSelectionRecord(b)) {
        if (!record->SnapshotPath.isEmpty())
            ShowSnapshotPreview(record->SnapshotPath);
        if (!record->PhotoPath.isEmpty()) {
            LoadPhotoPreview(record->PhotoPath);
        } else {
            PhotoPreviewCleared = true;
            DropPhotoPreview();
        }
        RepaintFrames();
    }
    CurrentRow = b;
    PreviewFromSnapshotList = false;
}

void ImageSelectDlg::OnBeginDrag(QObject* list)
{
    // A drag only previews what is under it; nothing is moved.
    if (list == SnapshotList) {
        const int mark = SnapshotList->currentRow();
        if (mark < 0)
            return;
        PreviewFromSnapshotList = true;
        CurrentSnapshot = mark;
        ShowSnapshotPreview(SnapshotPath(mark));
        RepaintFrames();
    } else if (list == PhotoList) {
        const int mark = PhotoList->currentRow();
        if (mark < 0)
            return;
        CurrentPhoto = mark;
        LoadPhotoPreview(PhotoPath(mark));
    } else if (list == InspectionList) {
        PreviewFromSnapshotList = false;
        const QModelIndex current = InspectionList->currentIndex();
        CurrentRow = current.isValid() ? current.row() : -1;
        PreviewRow(CurrentRow);
    }
}

bool ImageSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    QObject* list = watched;
    if (watched == SnapshotList->viewport())
        list = SnapshotList;
    else if (watched == PhotoList->viewport())
        list = PhotoList;
    else if (watched == InspectionList->viewport())
        list = InspectionList;
    const bool isList = list == SnapshotList || list == PhotoList || list == InspectionList;
    if (!isList || Busy)
        return PageBase::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        // Seen before the list moves its selection; the list then handles the key as usual.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == list && (key == Qt::Key_Up || key == Qt::Key_Down))
            OnArrowKey(list, key);
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* view = static_cast<QAbstractItemView*>(list);
        DragSource = nullptr;
        if (watched != list && mouse->button() == Qt::LeftButton && view->indexAt(mouse->position().toPoint()).isValid()) {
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
// Painting the previews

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
        cKSN ksn(ToFsPath(SnapshotPreviewPath));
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
// ClearAll

void ImageSelectDlg::ClearAll()
{
    if (Busy)
        return;
    Rows.clear();
    CurrentSnapshot = -1;
    CurrentPhoto = -1;
    SnapshotList->clear();
    PhotoList->clear();
    InspectionList->clear();
    SnapshotNames.clear();
    PhotoNames.clear();
    UpdateCount();
    PreviewRow(-1);
    SnapshotImages.clear();
    PhotoImages.clear();
    InspectionImages.clear();
}

// ---------------------------------------------------------------------------------------------
// Folder scanning

void ImageSelectDlg::BrowseSnapshots()
{
    FileDialogRequest request;
    request.DefaultSuffix = QStringLiteral("ksn");
    request.Filters = {QStringLiteral("KSN Files (*.ksn)"), QStringLiteral("All Files (*)")};
    request.ConfirmOverwrite = false;
    const std::optional<FileDialogResult> chosen = GetFileName(this, request);
    if (!chosen)
        return;
    const int slash = chosen->Path.lastIndexOf(QLatin1Char('/'));
    SnapshotFolder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : chosen->Path.left(slash);
    UpdateData(false);
    ScanSnapshots();
}

void ImageSelectDlg::RefreshSnapshots() { ScanSnapshots(); }

void ImageSelectDlg::BrowsePhotos()
{
    FileDialogRequest request;
    request.DefaultSuffix = QStringLiteral("jpg");
    request.Filters = {QStringLiteral("All Image Files (*.jpg *.bmp)"), QStringLiteral("JPEG Files (*.jpg)"),
                       QStringLiteral("BMP Files (*.bmp)"), QStringLiteral("All Files (*)")};
    request.ConfirmOverwrite = false;
    const std::optional<FileDialogResult> chosen = GetFileName(this, request);
    if (!chosen)
        return;
    const int slash = chosen->Path.lastIndexOf(QLatin1Char('/'));
    PhotoFolder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : chosen->Path.left(slash);
    UpdateData(false);
    // The chosen file type decides which files are listed, and in which order.
    switch (chosen->FilterIndex) {
    case 1: ScanImages(QStringLiteral("jpg")); break;
    case 2: ScanImages(QStringLiteral("bmp")); break;
    default: ScanImages(QStringLiteral("jpg,bmp")); break;
    }
}

void ImageSelectDlg::RefreshPhotos() { ScanImages(QStringLiteral("bmp,jpg")); }

bool ImageSelectDlg::ScanFolder(const QString& folder, bool snapshots, const QString& extensions, QStringList& names)
{
    const FolderScanResult scan = ScanFolderFiles(folder, extensions);
    if (!scan.Error.isEmpty()) {
        ShowMessage(scan.Error, IconError, ButtonsOk);
        return false;
    }
    if (scan.Names.isEmpty()) {
        ShowMessageId(snapshots ? IdsSnapshotsNotFound : IdsImagesNotFound, IconWarning, ButtonsOk);
        return false;
    }
    names = scan.Names;
    return true;
}

void ImageSelectDlg::ScanSnapshots()
{
    if (Busy)
        return;
    WaitCursor wait;
    const QString remembered = SnapshotFolder;
    UpdateData(true);
    if (SnapshotFolder.isEmpty()) {
        SnapshotFolder = remembered;
        ShowMessageId(IdsInvalidSnapshotFolder, IconWarning, ButtonsOk);
        SnapshotFolderEdit->setText(SnapshotFolder);
        SnapshotFolderEdit->setFocus();
        return;
    }
    QStringList names;
    if (!ScanFolder(SnapshotFolder, true, QStringLiteral("ksn"), names) || !PopulateList(true, names)) {
        SnapshotFolder = remembered;
        SnapshotFolderEdit->setText(SnapshotFolder);
        return;
    }
    // The first item is shown selected, and it is the current snapshot too, so "Add >>" adds
    // what the user sees chosen.
    CurrentSnapshot = SnapshotList->count() > 0 ? 0 : -1;
    if (QListWidgetItem* first = SnapshotList->item(0)) {
        SnapshotList->setCurrentItem(first, QItemSelectionModel::ClearAndSelect);
        SnapshotList->scrollToItem(first);
    }
    SnapshotPreviewCleared = true;
    RepaintFrames();
}

void ImageSelectDlg::ScanImages(const QString& extensions)
{
    if (Busy)
        return;
    WaitCursor wait;
    CurrentPhoto = -1;
    const QString remembered = PhotoFolder;
    UpdateData(true);
    if (PhotoFolder.isEmpty()) {
        PhotoFolder = remembered;
        ShowMessageId(IdsInvalidImageFolder, IconWarning, ButtonsOk);
        PhotoFolderEdit->setText(PhotoFolder);
        PhotoFolderEdit->setFocus();
        return;
    }
    QStringList names;
    if (!ScanFolder(PhotoFolder, false, extensions, names) || !PopulateList(false, names)) {
        PhotoFolder = remembered;
        PhotoFolderEdit->setText(PhotoFolder);
        return;
    }
    PhotoList->setFocus();
    if (QListWidgetItem* first = PhotoList->item(0)) {
        PhotoList->setCurrentItem(first, QItemSelectionModel::ClearAndSelect);
        PhotoList->scrollToItem(first);
    }
    PhotoPreviewCleared = true;
    RepaintFrames();
}

bool ImageSelectDlg::PopulateList(bool snapshots, QStringList& names)
{
    // Thumbnails are made first and the list is replaced only when all are done, so a cancelled
    // scan leaves the list, its names and its images as they were. A file that gives no
    // thumbnail is dropped from the names too, so item k always belongs to name k.
    const QString& folder = snapshots ? SnapshotFolder : PhotoFolder;
    QStringList kept;
    std::vector<QImage> thumbnails;
    {
        BusyGuard busy(Busy);
        BusyProgress progress(this, LoadLocalString(snapshots ? IdsReadingSnapshots : IdsReadingImages),
                              int(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            QImage thumbnail;
            const QString path = JoinPath(folder, names[i]);
            const bool made = snapshots ? MakeSnapshotThumbnail(path, thumbnail) : MakePhotoThumbnail(path, thumbnail);
            if (made) {
                kept.append(names[i]);
                thumbnails.push_back(std::move(thumbnail));
            }
            if (!progress.Step(i + 1))
                return false;
        }
    }

    QListWidget* list = snapshots ? SnapshotList : PhotoList;
    std::vector<QImage>& images = snapshots ? SnapshotImages : PhotoImages;
    list->setUpdatesEnabled(false);
    list->clear();
    images.clear();
    for (int k = 0; k < kept.size(); ++k) {
        images.push_back(thumbnails[k]);
        const int copy = AppendInspectionImage(thumbnails[k]);
        auto* item = new QListWidgetItem(IconOf(thumbnails[k]), kept[k]);
        item->setData(Qt::UserRole, copy);
        item->setToolTip(kept[k]);
        list->addItem(item);
    }
    list->setUpdatesEnabled(true);
    (snapshots ? SnapshotNames : PhotoNames) = kept;
    names = kept;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Loading a project

bool ImageSelectDlg::AddSnapshotRow(const QString& path)
{
    const FileCheckResult check = CheckSnapshotFile(path, [](int id) { return LoadLocalString(id); }, LanguageCodeInUse());
    if (!check.Ok) {
        if (!check.Message.isEmpty())
            ShowMessage(check.Message, check.Icon, ButtonsOk);
        return false;
    }
    const int image = AppendInspectionImage(check.Thumbnail);
    const int r = GetInspectionCount();
    InsertRow(image, path);
    SelectRow(r);
    ScrollRowIntoView(r);
    UpdateCount();
    DropPhotoPreview();
    SnapshotList->setFocus();
    return true;
}

bool ImageSelectDlg::SetRowPhoto(const QString& path, int row)
{
    if (path.isEmpty())
        return true;
    const FileCheckResult check = CheckPhotoFile(path, [](int id) { return LoadLocalString(id); }, LanguageCodeInUse());
    if (!check.Ok) {
        ShowMessage(check.Message, check.Icon, ButtonsOk);
        return false;
    }
    const int image = AppendInspectionImage(check.Thumbnail);
    SetRowPhotoImage(row, image);
    SelectionRecord* record = GetSelectionRecord(row);
    if (!record) {
        ShowMessage(AbortingLoadMessage(IdsNoSelectionData, [](int id) { return LoadLocalString(id); }), IconError,
                    ButtonsOk);
        return false;
    }
    record->PhotoPath = path;
    return true;
}

void ImageSelectDlg::SetRowStrokes(const std::vector<PenStroke>& strokes, int row)
{
    if (SelectionRecord* record = GetSelectionRecord(row))
        record->Strokes = strokes;
}

bool ImageSelectDlg::LoadInspections(const std::vector<SelectionRecord>& selections,
                                     const std::vector<InspectionRecord>& records)
{
    if (Busy)
        return false;
    ClearAll();
    const int count = int(selections.size());
    {
        BusyGuard busy(Busy);
        BusyProgress progress(this, LoadLocalString(IdsLoadingProject), 2 * count);
        // Every snapshot before any photograph, as projects have always been loaded.
        for (int j = 0; j < count; ++j) {
            if (!AddSnapshotRow(selections[j].SnapshotPath) || !progress.Step(j + 1))
                return false;
        }
        for (int j = 0; j < count; ++j) {
            if (!SetRowPhoto(selections[j].PhotoPath, j) || !progress.Step(count + j + 1))
                return false;
        }
    }
    for (int j = 0; j < count; ++j)
        SetRowStrokes(selections[j].Strokes, j);

    DetailsDlg* details = Details();
    if (!details)
        return false;
    details->Records().RemoveAllInspectionRecords();
    if (details->Records().GetInspectionRecordCount() != 0)
        ShowMessage(FormatText(QStringLiteral("%s\n%s"),
                               {LoadLocalString(IdsInternalError), LoadLocalString(IdsNotAllReportsRemoved)}),
                    IconWarning, ButtonsOk);
    for (const InspectionRecord& record : records)
        details->Records().AppendInspectionRecord(std::make_unique<InspectionRecord>(record));
    return true;
}

} // namespace orvalen
