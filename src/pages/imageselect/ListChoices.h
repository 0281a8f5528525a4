#pragma once
// The image selection page's three lists and the model's choice kept in step: a selection the
// user moves (click, arrow or page keys, Home, End, type-ahead), a click on the item already
// selected, or the start of a drag chooses in the model; a choice the model's rules make is shown
// selected. A selection that already shows the model's choice is the model's own, so neither side
// needs to be told which of them moved it.
#include "pages/models/InspectionRows.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QAbstractItemView;
class QListView;
class QTreeView;

namespace orvalen {

class ListChoices : public QObject {
    Q_OBJECT
public:
    // busy: true while the page ignores its lists.
    ListChoices(InspectionRows& model, QListView* snapshots, QListView* photos, QTreeView* rows,
                std::function<bool()> busy, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRowSelection();
    void ShowFolderSelection(FolderKind kind);
    void OnSelectionMoved(QAbstractItemView* view);
    void OnItemClicked(QAbstractItemView* view, int item);
    void Choose(QAbstractItemView* view, int item);
    int ModelChoice(QAbstractItemView* view) const;

    InspectionRows& Model;
    QListView* SnapshotList;
    QListView* PhotoList;
    QTreeView* RowList;
    std::function<bool()> Busy;
    QAbstractItemView* DragSource = nullptr; // list a press began in, until the drag starts or the button is released
    QPoint DragStart;
    // The list and item a selection move last chose since the latest press: the click that ends
    // that press has been previewed already.
    QAbstractItemView* ChosenList = nullptr;
    int ChosenItem = -1;
};

} // namespace orvalen
