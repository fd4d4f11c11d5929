#pragma once

#include "tasks/TaskGrid.h"

#include "core/GridTable.h"
#include "core/OptionKey.h"

class IniFile;

// The subtask list of the task shown in the details window and its commands.
// Rows are table rows (1 is the first subtask). Nothing reaches the task's
// files until the window saves; questions go through Dialogs.
class SubtaskList final : public TaskGrid
{
    Q_OBJECT
public:
    explicit SubtaskList(Options &options, QObject *parent = nullptr);
    ~SubtaskList() override;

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
    int addSubtask(); // the new subtask's row, once sorted into place
    // Returns the row to select (the one the new subtask follows); the caller
    // selects it and then re-sorts.
    int insertSubtask(int afterRow);
    bool deleteSubtask(int row, DeleteFrom from = DeleteFrom::Command);
    void markComplete(int row);
    void setCompleted(int row, bool done) override;
    // False (and the cell unchanged) for a percentage that is not 0 to 100 or empty.
    bool editCell(int col, int row, const QString &text) override;
    void moveRow(int from, int to) override;
    bool clearAll(); // asks first

    Qt::Alignment alignment(int col) const override;

private:
    void setDate(int row, const QString &text);
    bool option(const OptionKey &key) const;

    GridTable m_table;
};
