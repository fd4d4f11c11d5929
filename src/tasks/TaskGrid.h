#pragma once

#include "tasks/TaskSorter.h"

#include <QImage>
#include <QObject>

class GridTable;
class Options;
class TaskGridModel;

// What the task table and a task's subtask list have in common: the sort by a
// header click, the row states and date hints the grid shows, the completion
// boxes, the delete question. Rows are table rows (1 is the first data row).
class TaskGrid : public QObject
{
    Q_OBJECT
public:
    enum class DeleteFrom { Command, Key };
    enum class RowState { Normal, Done, Due, Delayed };

    // The rules of one kind of table, as functions of the table.
    struct Rules {
        GridTable (*newTable)(); // the built-in form
        int (*completionColumn)(const GridTable &);
        TaskSorter::Kind (*sortKind)(const GridTable &, int col);
        int (*headerPicture)(const GridTable &, int col); // the task image over a column, -1 for none
    };

    ~TaskGrid() override;

    GridTable &table();
    const GridTable &table() const;
    TaskGridModel *model() const { return m_model; }
    Options &options() const { return m_options; }

    int completionColumn() const;
    int dateColumn() const;
    bool isDateColumn(int col) const;
    // The width the built-in table gives the column's title; 0 when it has none.
    int builtInWidth(int col) const;

    // A user's edit in the grid: the box ticked or cleared, a cell's new text.
    // False (and the cell unchanged) when the edit is refused.
    virtual void setCompleted(int row, bool done) = 0;
    virtual bool editCell(int col, int row, const QString &text) = 0;
    // A row dragged by its header.
    virtual void moveRow(int from, int to) = 0;

    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }
    // A header click: sort by the column, reversing the direction when it already is the sort column.
    void sortByHeader(int col);
    void resort();

    bool markEnabled(int row) const;
    RowState rowState(int row) const;
    QString hint(int col, int row) const;

    // What a cell shows beside its text; none by default.
    virtual int cellIcon(int col, int row) const;     // icon set number, -1 for none
    virtual int marker(int col, int row) const;       // task image at the right end, -1 for none
    QImage headerImage(int section) const;            // a null image for none
    virtual Qt::Alignment alignment(int col) const;

protected:
    // `noun` names a row in the delete question ("Task").
    TaskGrid(const Rules &rules, Options &options, const QString &noun, int sortColumn, QObject *parent);
    // Derived constructors call this once their table exists.
    void attach(GridTable &table);

    // Asks, when the user wants to be asked, whether the selected row may go.
    bool confirmDelete(DeleteFrom from) const;
    bool validRow(int row) const;
    virtual const GridTable *ranking() const { return nullptr; }
    virtual bool isDelayed(int) const { return false; }
    // The sort column or direction changed by a header click.
    virtual void sortChanged() {}

    Options &m_options;
    int m_sortColumn;
    bool m_descending = false;

private:
    Rules m_rules;
    QString m_noun;
    TaskGridModel *m_model = nullptr;
    TaskSorter m_sorter;
};
