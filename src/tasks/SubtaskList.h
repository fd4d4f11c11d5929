#pragma once

#include "core/GridTable.h"

#include <QObject>

class IniFile;
class Options;
class SubtaskTableModel;

// The subtask list of the task shown in the details window and its commands.
// Rows are table rows (1 is the first subtask). Nothing reaches the task's
// files until the window saves; questions go through Dialogs.
class SubtaskList final : public QObject
{
    Q_OBJECT
public:
    enum class DeleteFrom { Command, Key };
    enum class RowState { Normal, Done, Due };

    explicit SubtaskList(Options &options, QObject *parent = nullptr);
    ~SubtaskList() override;

    GridTable &table() { return m_table; }
    const GridTable &table() const { return m_table; }
    SubtaskTableModel *model() const { return m_model; }

    // The task's ".tbl": a missing file gives a new list. False with *error set
    // when the file exists but cannot be read.
    bool load(const QString &tablePath, QString *error);
    // Writes the list when it holds a subtask worth keeping, else deletes the file.
    bool saveOrDelete(const QString &tablePath, QString *error) const;
    // Section "Subtasks" of the task's ".ini".
    void readSortSettings(const IniFile &detail);
    void writeSortSettings(IniFile &detail) const;
    // A loaded template; no re-sort until the current row changes.
    void replaceTable(const GridTable &table);

    // Commands; those that add or remove rows end with the re-sort.
    void addSubtask();
    // Returns the row to select (the one the new subtask follows); the caller
    // selects it and then re-sorts.
    int insertSubtask(int afterRow);
    bool deleteSubtask(int row, DeleteFrom from = DeleteFrom::Command);
    void markComplete(int row);
    void setCompleted(int row, bool done); // the box ticked or cleared by the user
    // False (and the cell unchanged) for a percentage that is not 0 to 100 or empty.
    bool editCell(int col, int row, const QString &text);
    bool clearAll(); // asks first

    void resort();
    // A header click: sort by the column, reversing the direction when it already is the sort column.
    void sortByHeader(int col);
    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

    bool markEnabled(int row) const;
    RowState rowState(int row) const;
    QString hint(int col, int row) const;

private:
    bool validRow(int row) const { return row >= 1 && row < m_table.rowCount(); }
    void setDate(int row, const QString &text);
    bool option(const char *key) const;

    Options &m_options;
    GridTable m_table;
    SubtaskTableModel *m_model;
    int m_sortColumn = 2;
    bool m_descending = false;
};
