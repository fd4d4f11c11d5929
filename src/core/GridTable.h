#pragma once

#include <QList>
#include <QString>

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
    void setCell(int col, int row, const QString &text);

    void insertColumn(int at);
    void insertRow(int at);
    void appendRow();
    void deleteRow(int row);
    void moveRow(int from, int to);
    void moveColumn(int from, int to);

    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // Exact, case-sensitive match against row 0; the last matching column wins; -1 when absent.
    int findColumn(const QString &title) const;

    // Check-box cells carry a state besides their text.
    bool hasCheckBox(int col, int row) const;
    bool isChecked(int col, int row) const;
    void setCheckBox(int col, int row, bool checked);
    void removeCheckBox(int col, int row);

    bool operator==(const GridTable &other) const = default;

private:
    struct Cell {
        QString text;
        bool hasBox = false;
        bool checked = false;
        bool operator==(const Cell &) const = default;
    };
    bool inRange(int col, int row) const;
    Cell &at(int col, int row) { return m_rows[row][col]; }
    const Cell &at(int col, int row) const { return m_rows[row][col]; }

    int m_colCount;
    int m_rowCount;
    bool m_multiLine;
    int m_fixedCols = 0;
    QList<int> m_widths;
    QList<QList<Cell>> m_rows; // m_rows[row][col]
};
