#pragma once
// The details page's measurement table as an item model: a row for each chosen cursor, then one
// for each tool, with the values of BuildMeasurementTable as numbers in the page's unit, which the
// columns' titles name ("---" for a value that is not a number). A tool's name is edited in its cell (the renaming rule of ToolEditing), and the
// reference is chosen by checking one row's box (beside its name); either edit changes the shown record's extras,
// recomputes the table and says so with extrasEdited.
#include "analysis/MeasurementTable.h"
#include "platform/TextLookup.h"

#include <QAbstractTableModel>

namespace orvalen {

class MeasurementTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A row's name cell holds its reference check box, so the table stays narrow.
    enum Column { NameColumn, ValueColumn, MaxColumn, MinColumn, AverageColumn, DifferenceColumn, ColumnCount };

    explicit MeasurementTableModel(TextLookup texts, QObject* parent = nullptr);

    // The inspection shown: its decoded snapshot read in the page's unit (UnitCode set, unitText
    // its symbol) and its record, whose cursor choices and extras the rows follow. Null for none.
    // Both must outlive the model's use of them, or be replaced first.
    void Show(const cKSN* ksn, InspectionRecord* record, const QString& unitText);
    // Recomputes the rows after the record changed elsewhere (a tool placed or moved, a cursor
    // chosen, a correction typed).
    void Refresh();

    // The tool a row stands for (0-based), or -1 for a cursor row or no row.
    int ToolOfRow(int row) const;
    int RowOfTool(int tool) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A name or the reference was changed through the table.
    void extrasEdited();

private:
    QString Number(double value) const;
    QString RowName(const MeasurementRow& row) const;

    TextLookup Texts;
    const cKSN* Ksn = nullptr;
    InspectionRecord* Record = nullptr;
    QString UnitText;
    MeasurementTable Table;
};

} // namespace orvalen
