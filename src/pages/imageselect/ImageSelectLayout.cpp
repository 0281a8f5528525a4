// The image selection page's controls: where each sits, its object name and texts, the views on
// the model, and which handler each button is wired to.
#include "pages/imageselect/ImageSelectDlg.h"

#include "TextIds.h"
#include "pages/common/LabelFit.h"
#include "pages/common/Place.h"
#include "pages/imageselect/ListChoices.h"
#include "pages/imageselect/PreviewFrames.h"
#include "platform/FormatText.h"
#include "snapshot/SurveyPairing.h"
#include "ui/AppServices.h"
#include "ui/DialogUnits.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace orvalen {

namespace {

// Pixel width given to each of the inspection list's two columns; unlike the controls, which are
// placed in dialog units, this feeds QHeaderView::resizeSection directly.
constexpr int kColumnWidth = 150;

// The inspection list's cells: the thumbnail with the file name below it.
class ThumbnailCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Lets the base fill in the icon and text first, then puts the thumbnail above the name, both
    // centred, so each cell stacks picture over file name.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

} // namespace

// Each control is placed in dialog units through DluRect, so its pixel size follows the font. The
// folder lists and the inspection list must exist before ListChoices is made from them, and
// Counter must exist before UpdateCount at the end.
void ImageSelectDlg::BuildControls()
{
    // Place gets the object name and the dialog-unit rectangle and returns the widget with its own
    // type, which is why the results can be stored straight into the typed members.
    auto place = [](auto* w, const char* name, int x, int y, int width, int height) {
        return Place(w, name, DluRect(x, y, width, height));
    };
    auto label = [&](const char* name, int x, int y, int width, int height, const QString& text) {
        auto* l = place(new QLabel(text, this), name, x, y, width, height);
        FitLabelToFont(l);
        return l;
    };
    // Every button checks Busy when clicked, not when wired, so a click during a scan or project
    // load does nothing. Auto-default is off so a focused button does not take the default-button
    // role.
    auto button = [&](const char* name, int x, int y, int width, int height, int textId, void (ImageSelectDlg::*handler)()) {
        auto* b = place(new QPushButton(LoadLocalString(textId), this), name, x, y, width, height);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (!Busy)
                (this->*handler)();
        });
        return b;
    };
    // Shared by all three views: a single selection, no drag and drop (a drag only previews, in
    // ListChoices), and icons at thumbnail size.
    auto watch = [this](QAbstractItemView* view) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setDragEnabled(false);
        view->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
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
        // The grid is one column as wide as the list's inside, less the frame on both sides, the
        // vertical scroll bar and a 4-pixel margin. For example, a 200-pixel list with a 1-pixel
        // frame and a 16-pixel scroll bar gives 200 - 2 - 16 - 4 = 178.
        const int columnWidth = list->width() - 2 * list->frameWidth()
            - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - 4;
        // Cell height is the thumbnail, one line of text for the name and 10 pixels of spacing;
        // for example, an 80-pixel thumbnail with a 16-pixel font line gives 106.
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
    // The inspection list shows the model itself, while the two folder lists show the model's
    // per-kind FolderList models.
    InspectionList = place(new QTreeView(this), "inspectionList", 210, 12, 222, 264);
    InspectionList->setModel(Model);
    InspectionList->setItemDelegate(new ThumbnailCellDelegate(InspectionList));
    InspectionList->header()->setStretchLastSection(false);
    InspectionList->header()->setSectionsMovable(false);
    InspectionList->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both image columns get a fixed width, and the last section does not stretch, so the
    // thumbnails keep their place when the view is resized.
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
    // The tooltip text is filled with kDefaultPairMaxGap, the gap constant from SurveyPairing,
    // converted to int.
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

    // Owned by the page through its QObject parent, so no pointer is kept. Busy goes in as a
    // lambda that reads the field on each call, so ListChoices sees every later change of it.
    new ListChoices(*Model, SnapshotList, PhotoList, InspectionList, [this] { return Busy; }, this);
    // A double-click adds the item as the matching button would, with the same Busy check.
    connect(SnapshotList, &QListView::doubleClicked, this, [this] {
        if (!Busy)
            AddSnapshot();
    });
    connect(PhotoList, &QListView::doubleClicked, this, [this] {
        if (!Busy)
            AddPhoto();
    });

    // The counter label was made with empty text; this gives it its first value.
    UpdateCount();
}

} // namespace orvalen
