#pragma once

#include "TaskSorter.h"

#include <QObject>
#include <QSet>

class GridTable;
class Options;
class QUndoStack;
class TaskCustomList;
class TaskTableModel;

// The operations of the Tasks page on the task table. Rows are table rows (1 is
// the first task). Commands never show a window; questions go through Dialogs.
// Hidden rows stay in the table: hiding is only what isHidden() tells the view.
class TaskList final : public QObject
{
    Q_OBJECT
public:
    enum class DeleteFrom { Command, Key };
    enum class RowState { Normal, Done, Due, Delayed };

    TaskList(GridTable &tasks, TaskCustomList &priorities, TaskCustomList &statuses, TaskCustomList &categories,
             Options &options, const QString &subtaskFolder, QObject *parent = nullptr);
    ~TaskList() override;

    GridTable &table() { return m_tasks; }
    TaskTableModel *model() const { return m_model; }
    QUndoStack *undoStack() const { return m_undo; }
    Options &options() const { return m_options; }
    TaskCustomList *listFor(int col) const; // the list behind a Status, Category or Priority column

    // Start-up, once the tables and settings are read: boxes in the completion
    // column, the sort state, and hiding when the button was down.
    void startup();

    // Commands.
    void addTask();
    void insertTask(int afterRow);
    bool deleteTask(int row, DeleteFrom from = DeleteFrom::Command);
    void markComplete(int row, bool cancelled = false);
    void markDelayed(int row);
    void setCompleted(int row, bool done); // the box ticked or cleared by the user
    void editCell(int col, int row, const QString &text); // a user edit, with the list lookup
    void setHideCompleted(bool on);
    bool hideCompleted() const;
    void moveRow(int from, int to);
    bool moveColumn(int from, int to);
    void undo();
    void redo();

    // The refreshes other commands and the page run.
    void resort();
    void hideRefresh();

    bool isHidden(int row) const;
    int visibleTaskCount() const;
    bool markEnabled(int row) const;

    int sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }
    // A header click: sort by the column, reversing the direction when it already is the sort column.
    void sortByHeader(int col);

    // What a row and its cells look like.
    RowState rowState(int row) const;
    int cellIcon(int col, int row) const; // icon set number, -1 for none
    int marker(int row) const;            // task image of the comment/subtask marker, -1 for none
    QString hint(int col, int row) const;
    bool hasComment(int row) const;
    // A task just completed shows its status icon even while status icons are off.
    void forceStatusIcon(int row);

signals:
    void hiddenRowsChanged();
    void hideCompletedChanged(bool on);

private:
    template <typename Change>
    void recorded(const QString &text, Change change);
    // An unchecked box and today's start: what every new task row holds.
    static void fillNewTask(GridTable &tasks, int row);
    void setText(const QString &title, int row, const QString &text);
    void onOptionChanged(const QString &section, const QString &key);
    int column(const QString &title) const;

    GridTable &m_tasks;
    TaskCustomList &m_priorities;
    TaskCustomList &m_statuses;
    TaskCustomList &m_categories;
    Options &m_options;
    QString m_subtaskFolder;
    TaskTableModel *m_model;
    QUndoStack *m_undo;
    TaskSorter m_sorter;
    int m_sortColumn = 0;
    bool m_descending = false;
    int m_recording = 0;
    QSet<quint64> m_forcedStatusIcons; // row keys
};
