#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <functional>

class GridTable;

// Shows a grid table in a view. Model row r is table row r + 1 (row 0 holds the
// titles and becomes the header); model column c is table column c. Every change
// made through the methods below keeps the attached views in step.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridTableModel(GridTable &table, QObject *parent = nullptr);

    GridTable &table() { return m_table; }
    const GridTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Table coordinates: rows count from 1 for the first data row.
    QModelIndex cellIndex(int col, int row) const;
    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

    // Row identity: a key that stays with its row through inserts, moves, sorts
    // and whole-table replacements, so a caller can find a row again after
    // anything that may have re-sorted the table. 0 is no row.
    quint64 rowKey(int row) const;
    int rowOfKey(quint64 key) const; // 0 when the row is gone
    QList<quint64> rowKeys() const;

    void setCellText(int col, int row, const QString &text);
    void setChecked(int col, int row, bool checked);
    // `fill` writes the new row before any view hears of it. Returns the row's key.
    quint64 insertTableRow(int at, const std::function<void(GridTable &, int)> &fill = {});
    void removeTableRow(int row);
    void moveTableRow(int from, int to);
    void moveTableColumn(int from, int to);
    // order[i] is the table row that becomes row i + 1. Persistent indexes (the
    // view's current cell and selection) follow their rows.
    void reorderRows(const QList<int> &order);
    // Replaces the whole table (undo, reset, start-up load). `keys` gives the
    // rows their identity back (an undo); without them every row is new.
    void replaceTable(const GridTable &table, const QList<quint64> &keys = {});
    // After the table was changed without the model, e.g. loaded from its file.
    void reload();
    // Repaints the cells of one table row, or of the whole table.
    void rowChanged(int row);
    void allChanged();

private:
    bool moveFewRows(const QList<int> &order);
    void rewriteRows(const QList<int> &order);

    void syncKeys() const;

    GridTable &m_table;
    // m_keys[r] belongs to table row r + 1; rebuilt when the table changed size behind the model.
    mutable QList<quint64> m_keys;
    mutable quint64 m_lastKey = 0;
};
