#pragma once

#include <QList>
#include <QString>

#include <functional>

// A rectangle of text cells whose row 0 holds the column titles. Every table of
// the program is one; views and component logic work on it, never on widgets.
class GridTable final
{
public:
    explicit GridTable(int colCount = 1, int rowCount = 1, bool multiLine = false);

    int colCount() const { return m_colCount; }
    int rowCount() const { return m_rowCount; }
    // Values below 1 count as 1. Growing adds empty cells, shrinking drops the last ones.
    void setColCount(int count);
    void setRowCount(int count);

    bool multiLine() const { return m_multiLine; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count) { m_fixedCols = count; }

    // Out-of-range reads give an empty string; out-of-range writes are ignored.
    QString cell(int col, int row) const;
    // The same without a copy, for passes over the whole table; valid until the table changes.
    const QString &cellRef(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    void setCell(int col, int row, QString &&text);

    // Structure edits. An index outside the table (for inserts: outside 0..count) is
    // ignored. Deleting the only row or column empties it instead, so the table keeps
    // at least one of each. Moves take the cells, boxes and (for columns) the width
    // along: the item at `from` ends up at index `to`, the ones between shift by one.
    void insertColumn(int at);
    void deleteColumn(int col);
    void insertRow(int at);
    void appendRow();
    void deleteRow(int row);
    void moveRow(int from, int to);
    // Deletes every row r >= 1 for which drop(r) holds, in one pass; keeps at least one row.
    void removeRowsIf(const std::function<bool(int row)> &drop);
    void moveColumn(int from, int to);

    // New columns are 64 pixels wide; 0 hides a column. Out of range reads give 0.
    static constexpr int DefaultColWidth = 64;
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // Exact, case-sensitive match against row 0; the last matching column wins; -1 when absent.
    int findColumn(const QString &title) const;

    // The cells of a row from this column on are empty and have no box, and so are all
    // rows from usedRowCount() on (both may be less than the counts). Lets a pass over a
    // sparse table skip the empty parts.
    int usedColCount(int row) const;
    int usedRowCount() const { return int(m_rows.size()); }

    // Check-box cells carry a state besides their text.
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setCheckBox(int col, int row, bool checked);
    void removeCheckBox(int col, int row);

    // Same dimensions, flags, widths, texts and boxes.
    bool operator==(const GridTable &other) const;

    // A stamp (core/Revision) of what the file holds: sizes, widths, texts and boxes.
    // A table whose stamp is the one last written needs no writing. Writes that
    // change nothing keep the stamp.
    quint64 revision() const { return m_revision; }

private:
    struct Cell {
        QString text;
        bool hasBox = false;
        bool checked = false;
        bool operator==(const Cell &) const = default;
    };
    bool inRange(int col, int row) const;
    // Cells are stored only up to the last one ever written: the rows after the end of
    // m_rows and the cells after the end of a row's list are empty and have no box. So
    // empty rows and columns cost nothing but a width per column.
    const Cell &at(int col, int row) const;
    Cell &materialize(int col, int row);
    void touch();

    int m_colCount;
    int m_rowCount;
    bool m_multiLine;
    int m_fixedCols = 0;
    QList<int> m_widths;
    QList<QList<Cell>> m_rows; // m_rows[row][col]; at most m_rowCount rows of at most m_colCount cells
    quint64 m_revision;
};
