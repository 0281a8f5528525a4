/*
 * Keeps the selections of the snapshot list, the photo list and the inspection list in step with
 * the choices held by InspectionRows. A selection the user moves goes through OnSelectionMoved to
 * Choose, and model signals come back through ShowRowSelection and ShowFolderSelection. When those
 * set a selection, selectionChanged fires again but finds the model's choice already selected and
 * stops, so the two sides cannot loop. An event filter on each viewport swallows presses beside
 * the items and turns the start of a left-button drag into a choice. ChosenList and ChosenItem
 * stop a click from choosing again what its own press already chose.
 */
#include "pages/imageselect/ListChoices.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

namespace orvalen {

namespace {

// The selected row of a list view; -1 none.
int SelectedRowOf(const QAbstractItemView* view)
{
    // With row selection in the tree view, selectedIndexes holds one index per column, all in the
    // same row, so the first one is enough.
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

} // namespace

ListChoices::ListChoices(InspectionRows& model, QListView* snapshots, QListView* photos, QTreeView* rows,
                         std::function<bool()> busy, QObject* parent)
    : QObject(parent)
    , Model(model)
    , SnapshotList(snapshots)
    , PhotoList(photos)
    , RowList(rows)
    , Busy(std::move(busy))
{
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(SnapshotList), static_cast<QAbstractItemView*>(PhotoList),
                                    static_cast<QAbstractItemView*>(RowList)}) {
        // Fires for model-driven selections as well as user ones; OnSelectionMoved tells them
        // apart by comparing with the model's choice.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] { OnSelectionMoved(view); });
        connect(view, &QAbstractItemView::clicked, this, [this, view](const QModelIndex& index) {
            if (!Busy())
                OnItemClicked(view, index.row());
        });
        // Mouse events reach the viewport, not the view, so the filter is installed there.
        view->viewport()->installEventFilter(this);
    }

    // Inserting, removing or resetting rows can leave the tree's selection on the wrong row, so
    // each one re-shows the model's current row.
    connect(&Model, &InspectionRows::currentRowChanged, this, &ListChoices::ShowRowSelection);
    connect(&Model, &InspectionRows::rowsInserted, this, &ListChoices::ShowRowSelection);
    connect(&Model, &InspectionRows::rowsRemoved, this, &ListChoices::ShowRowSelection);
    connect(&Model, &InspectionRows::modelReset, this, &ListChoices::ShowRowSelection);
    connect(&Model, &InspectionRows::currentPhotoChanged, this, [this] { ShowFolderSelection(FolderKind::Photos); });
    for (FolderKind kind : {FolderKind::Snapshots, FolderKind::Photos})
        connect(Model.FolderList(kind), &FolderListModel::modelReset, this, [this, kind] { ShowFolderSelection(kind); });
}

void ListChoices::ShowRowSelection()
{
    const QModelIndex row = Model.index(Model.CurrentRow(), 0);
    if (row.isValid()) {
        // The Rows flag selects every column of the row. The selectionChanged this emits is
        // stopped in OnSelectionMoved, because the row equals CurrentRow.
        RowList->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // No current index either, so the arrow keys start from the top as they do with no row chosen.
        RowList->selectionModel()->clear();
    }
}

void ListChoices::ShowFolderSelection(FolderKind kind)
{
    QListView* list = kind == FolderKind::Snapshots ? SnapshotList : PhotoList;
    // A current item of -1 gives an invalid index, so the list's selection is cleared.
    const QModelIndex item =
        Model.FolderList(kind)->index(kind == FolderKind::Snapshots ? Model.CurrentSnapshot() : Model.CurrentPhoto());
    if (item.isValid()) {
        list->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        list->scrollTo(item);
    } else {
        list->clearSelection();
    }
}

int ListChoices::ModelChoice(QAbstractItemView* view) const
{
    return view == SnapshotList ? Model.CurrentSnapshot() : view == PhotoList ? Model.CurrentPhoto() : Model.CurrentRow();
}

void ListChoices::Choose(QAbstractItemView* view, int item)
{
    if (view == SnapshotList)
        Model.ChooseSnapshot(item);
    else if (view == PhotoList)
        Model.ChoosePhoto(item);
    else
        Model.ChooseRow(item);
}

void ListChoices::OnSelectionMoved(QAbstractItemView* view)
{
    const int item = SelectedRowOf(view);
    // This is where the model's own selections stop; only a selection that differs from the
    // model's choice reaches Choose.
    if (item == ModelChoice(view))
        return;
    ChosenList = view;
    ChosenItem = item;
    Choose(view, item);
}

// For example, a press on item 5 moves the selection from 2 to 5, and OnSelectionMoved chooses 5
// and records it. The click that follows on 5 is then skipped. A later click on the
// already-selected 5 comes after a press that cleared ChosenList, so it chooses 5 again.
void ListChoices::OnItemClicked(QAbstractItemView* view, int item)
{
    // The press already chose (and previewed) an item it moved the selection to.
    if (view == ChosenList && item == ChosenItem)
        return;
    Choose(view, item);
}

bool ListChoices::eventFilter(QObject* watched, QEvent* event)
{
    // Only the mouse matters here; other events also come while the lists are being destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    QAbstractItemView* view = nullptr;
    // Identifies which of the three views owns the viewport; events from anything else, or while
    // busy, pass through untouched.
    for (QAbstractItemView* candidate : {static_cast<QAbstractItemView*>(SnapshotList), static_cast<QAbstractItemView*>(PhotoList),
                                         static_cast<QAbstractItemView*>(RowList)})
        if (watched == candidate->viewport())
            view = candidate;
    if (!view || Busy())
        return QObject::eventFilter(watched, event);

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Each press starts clean, so that only a selection move after this press can mark its
        // click as already handled.
        ChosenList = nullptr;
        DragSource = nullptr;
        if (!view->indexAt(mouse->position().toPoint()).isValid()) {
            // A click beside the items changes nothing; the list would drop its selection.
            view->setFocus(Qt::MouseFocusReason);
            // Swallowing the press keeps the view from dropping its selection, and the focus is
            // set here because the view no longer sees the press.
            return true;
        }
        // Only a left-button single press arms a drag; double clicks and other buttons do not.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            DragSource = view;
            DragStart = mouse->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The drag starts at the Manhattan distance. With a drag distance of 10, a move from (5,5)
        // to (12,8) gives 7 + 3 = 10 and starts it.
        if (DragSource == view && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - DragStart).manhattanLength() >= QApplication::startDragDistance()) {
            // Disarmed at once, so each press chooses at most once by dragging.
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
    // Passed on so the view still handles the mouse event and moves its selection.
    return QObject::eventFilter(watched, event);
}

} // namespace orvalen
