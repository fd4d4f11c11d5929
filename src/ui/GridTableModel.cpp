/*
 * Presents a grid table to Qt views and routes changes through Qt's begin/end or changed signals
 * so that views follow. Beside the table it keeps a list of row keys, which must undergo the same
 * inserts, removals and moves as the rows. Sorting picks between moving a few rows and rewriting
 * the table, then redirects persistent indexes. Code that changes the table directly has to call
 * reload, rowChanged or allChanged afterwards.
 */
#include "ui/GridTableModel.h"

#include "core/GridTable.h"

#include <algorithm>
#include <numeric>
#include <vector>

GridTableModel::GridTableModel(GridTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(table)
{
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    // The title row is not counted, so a table of 5 rows gives 4 model rows. A valid parent has no
    // children, because this is a flat table and not a tree.
    return parent.isValid() ? 0 : m_table.rowCount() - 1;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.colCount();
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = tableRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.cell(col, row);
    case Qt::CheckStateRole:
        if (m_table.hasCheckBox(col, row))
            return m_table.isChecked(col, row) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_table.cell(section, 0);
    return {};
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_table.hasCheckBox(index.column(), tableRow(index)))
        f |= Qt::ItemIsUserCheckable;
    else
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::EditRole) {
        setCellText(index.column(), tableRow(index), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && m_table.hasCheckBox(index.column(), tableRow(index))) {
        // Only Qt::Checked ticks the box; a partial state counts as unticked.
        setChecked(index.column(), tableRow(index), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

QModelIndex GridTableModel::cellIndex(int col, int row) const
{
    return index(row - 1, col);
}

// Only the row count is compared, so a change behind the model that keeps the count keeps the old
// keys too. When the count differs, every row gets a new key, since nothing tells which rows
// survived. m_lastKey only grows, so a number is not handed out twice.
void GridTableModel::syncKeys() const
{
    const qsizetype rows = m_table.rowCount() - 1;
    if (m_keys.size() == rows)
        return;
    m_keys.resize(rows);
    for (quint64 &key : m_keys)
        key = ++m_lastKey;
}

quint64 GridTableModel::rowKey(int row) const
{
    syncKeys();
    return row >= 1 && row <= m_keys.size() ? m_keys.at(row - 1) : 0;
}

int GridTableModel::rowOfKey(quint64 key) const
{
    syncKeys();
    // indexOf gives -1 for a missing key, which the + 1 turns into 0, the value for no row.
    return key == 0 ? 0 : int(m_keys.indexOf(key)) + 1;
}

QList<quint64> GridTableModel::rowKeys() const
{
    syncKeys();
    return m_keys;
}

void GridTableModel::setCellText(int col, int row, const QString &text)
{
    if (row < 1 || row >= m_table.rowCount() || col < 0 || col >= m_table.colCount())
        return;
    // Writing the same text again emits nothing, so listeners see only real changes.
    if (m_table.cell(col, row) == text)
        return;
    m_table.setCell(col, row, text);
    const QModelIndex i = cellIndex(col, row);
    emit dataChanged(i, i);
}

void GridTableModel::setChecked(int col, int row, bool checked)
{
    if (row < 1 || row >= m_table.rowCount() || col < 0 || col >= m_table.colCount())
        return;
    m_table.setCheckBox(col, row, checked);
    const QModelIndex i = cellIndex(col, row);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

quint64 GridTableModel::insertTableRow(int at, const std::function<void(GridTable &, int)> &fill)
{
    // at may equal the row count, which appends; row 0 is refused because the titles must stay
    // first.
    if (at < 1 || at > m_table.rowCount())
        return 0;
    // The keys must match the table before it grows. Otherwise a later syncKeys would find a
    // different count and renumber every row, losing their identity.
    syncKeys();
    beginInsertRows({}, at - 1, at - 1);
    m_table.insertRow(at);
    const quint64 key = ++m_lastKey;
    m_keys.insert(at - 1, key);
    if (fill)
        fill(m_table, at);
    endInsertRows();
    return key;
}

void GridTableModel::removeTableRow(int row)
{
    if (row < 1 || row >= m_table.rowCount())
        return;
    syncKeys();
    beginRemoveRows({}, row - 1, row - 1);
    m_table.deleteRow(row);
    m_keys.removeAt(row - 1);
    endRemoveRows();
}

void GridTableModel::moveTableRow(int from, int to)
{
    const int rows = m_table.rowCount();
    if (from < 1 || from >= rows || to < 1 || to >= rows || from == to)
        return;
    // Qt names the destination as the row before which the moved one lands, counted before the move.
    syncKeys();
    // Moving table row 2 to 4 passes source 1 and destination 4, that is, after model row 3.
    // Moving 4 to 2 passes source 3 and destination 1.
    if (!beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1))
        return;
    m_table.moveRow(from, to);
    m_keys.move(from - 1, to - 1);
    endMoveRows();
}

void GridTableModel::moveTableColumn(int from, int to)
{
    const int cols = m_table.colCount();
    if (from < 0 || from >= cols || to < 0 || to >= cols || from == to)
        return;
    // Columns have no title offset, so a move to the right needs the + 1: column 1 to 3 passes
    // destination 4.
    if (!beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to))
        return;
    m_table.moveColumn(from, to);
    endMoveColumns();
}

// order must name each data row exactly once; only its length is checked here. Keys, table rows
// and persistent indexes are all rearranged between the two layout signals, so views never read a
// half-sorted state.
void GridTableModel::reorderRows(const QList<int> &order)
{
    const int rows = m_table.rowCount();
    if (order.size() != rows - 1)
        return;
    bool identity = true;
    for (int i = 0; i < order.size() && identity; ++i)
        identity = order.at(i) == i + 1;
    if (identity)
        return;

    syncKeys();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<quint64> keys = m_keys;
    for (int i = 0; i < order.size(); ++i)
        m_keys[i] = keys.at(order.at(i) - 1);
    // The inverse of order, indexed by old table row. For order {3, 1, 2}, newRow[3] is 1,
    // newRow[1] is 2 and newRow[2] is 3; entry 0 is unused.
    QList<int> newRow(rows, 0);
    for (int i = 0; i < order.size(); ++i)
        newRow[order.at(i)] = i + 1;

    // moveFewRows gives up before touching the table, so rewriteRows still starts from the old
    // order.
    if (!moveFewRows(order))
        rewriteRows(order);

    // These indexes still carry the old row numbers. With order {3, 1, 2}, one on model row 2 is
    // table row 3 and goes to model row 0.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to.append(index(newRow.at(tableRow(i)) - 1, i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool GridTableModel::moveFewRows(const QList<int> &order)
{
    // The rows on a longest increasing run stay; the others are moved into place.
    // Editing one task and leaving it moves one row, so this is the usual case.
    constexpr int MaxMoves = 32;
    const qsizetype n = order.size();
    QList<int> tailIndex; // tailIndex[k]: index in order of the smallest tail of a run of length k + 1
    QList<int> previous(n, -1);
    for (qsizetype i = 0; i < n; ++i) {
        // For order {1, 3, 4, 2}, the first three values extend the run. The 2 then replaces the 3
        // as the smallest tail of length 2, but previous still links 4 to 3 to 1, so that run is
        // the one recovered below.
        const auto pos = std::lower_bound(tailIndex.begin(), tailIndex.end(), order.at(i),
                                          [&](int index, int value) { return order.at(index) < value; });
        if (pos != tailIndex.begin())
            previous[i] = *(pos - 1);
        if (pos == tailIndex.end())
            tailIndex.append(int(i));
        else
            *pos = int(i);
    }
    if (n - tailIndex.size() > MaxMoves)
        return false;
    std::vector<bool> stays(size_t(n), false);
    for (int i = tailIndex.isEmpty() ? -1 : tailIndex.last(); i >= 0; i = previous.at(i))
        stays[size_t(i)] = true;

    // Moving each row straight to its target can shift a row placed before it, so the
    // rows off the run go to the end first; with only the run left in front, putting
    // them back in target order lands each one where it belongs.
    QList<int> current(n); // table row now at each position
    std::iota(current.begin(), current.end(), 1);
    QList<int> targets;
    for (qsizetype target = 0; target < n; ++target) {
        if (stays[size_t(target)])
            continue;
        targets.append(int(target));
        // Earlier moves have shifted the rows, so the present position is looked up in current,
        // which repeats each table move.
        const int from = int(current.indexOf(order.at(target)));
        current.move(from, n - 1);
        m_table.moveRow(from + 1, int(n));
    }
    const int parked = int(n - targets.size());
    // Each move takes the first row still parked and puts it further forward, so the next one
    // waits one place later. For order {3, 1, 2}, rows 1 and 2 stay, parked is 2, and row 3 moves
    // to row 1.
    for (int j = 0; j < targets.size(); ++j)
        m_table.moveRow(parked + j + 1, targets.at(j) + 1);
    return true;
}

void GridTableModel::rewriteRows(const QList<int> &order)
{
    // The copy shares every row with the table; only the rows written below are copied.
    const GridTable before = m_table;
    for (int row = 1; row < m_table.rowCount(); ++row) {
        const int source = order.at(row - 1);
        if (source == row)
            continue;
        // The wider of the two rows sets the range, so leftover cells of the old row are
        // overwritten with the source's empty ones.
        const int used = std::max(before.usedColCount(source), before.usedColCount(row));
        for (int col = 0; col < used; ++col) {
            m_table.setCell(col, row, before.cell(col, source));
            if (before.hasCheckBox(col, source))
                m_table.setCheckBox(col, row, before.isChecked(col, source));
            else
                m_table.removeCheckBox(col, row);
        }
    }
}

void GridTableModel::replaceTable(const GridTable &table, const QList<quint64> &keys)
{
    beginResetModel();
    m_table = table;
    m_keys.clear();
    // Keys are accepted only if there is one for each data row; otherwise syncKeys below gives all
    // rows new ones.
    if (keys.size() == m_table.rowCount() - 1)
        m_keys = keys;
    syncKeys();
    endResetModel();
}

void GridTableModel::reload()
{
    beginResetModel();
    // Clearing first forces new keys even when the reloaded table has as many rows as before.
    m_keys.clear();
    syncKeys();
    endResetModel();
}

void GridTableModel::rowChanged(int row)
{
    if (row < 1 || row >= m_table.rowCount())
        return;
    emit dataChanged(cellIndex(0, row), cellIndex(m_table.colCount() - 1, row));
}

void GridTableModel::allChanged()
{
    // A table without data rows has no valid corner indexes to report, but its titles may still
    // have changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
