#pragma once
// The equipment that could not be inspected, as an editable table: name, location, reason.
#include "document/ProjectExtras.h"
#include "platform/TextLookup.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvalen {

class NotInspectedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, LocationColumn, ReasonColumn, ColumnCount };

    NotInspectedModel(const TextLookup& texts, QObject* parent = nullptr);

    void SetItems(std::vector<NotInspectedItem> items);
    const std::vector<NotInspectedItem>& Items() const { return List; }
    // The items with a text in any column: a row left empty is not kept.
    std::vector<NotInspectedItem> FilledItems() const;

    // A new empty row at the end; its index.
    int AddItem();
    void RemoveItem(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString* Field(NotInspectedItem& item, int column) const;

    std::vector<NotInspectedItem> List;
    QString Headers[ColumnCount];
};

} // namespace orvalen
