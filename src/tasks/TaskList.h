#pragma once

#include "tasks/TaskGrid.h"

#include "core/OptionKey.h"

#include <QSet>

class QUndoStack;
class TaskCustomList;
namespace TaskCalendar {
struct Import;
}

// The operations of the Tasks page on the task table. Rows are table rows (1 is
// the first task). Commands never show a window; questions go through Dialogs.
// Hidden rows stay in the table: hiding is only what isHidden() tells the view.
class TaskList final : public TaskGrid
{
    Q_OBJECT
public:
    TaskList(GridTable &tasks, TaskCustomList &priorities, TaskCustomList &statuses, TaskCustomList &categories,
             Options &options, const QString &subtaskFolder, QObject *parent = nullptr);
    ~TaskList() override;

    QUndoStack *undoStack() const { return m_undo; }
    TaskCustomList *listFor(int col) const; // the list behind a Status, Category or Priority column

    // Start-up, once the tables and settings are read: boxes in the completion
    // column, the sort state, and hiding when the button was down.
    void startup();

    // Commands.
    int addTask(); // the new task's row, once sorted into place
    void insertTask(int afterRow);
    bool deleteTask(int row, DeleteFrom from = DeleteFrom::Command);
    void markComplete(int row, bool cancelled = false);
    void markDelayed(int row);
    void setCompleted(int row, bool done) override;
    bool editCell(int col, int row, const QString &text) override; // with the list lookup
    void setHideCompleted(bool on);
    bool hideCompleted() const;
    void moveRow(int from, int to) override;
    bool moveColumn(int from, int to);
    void undo();
    void redo();
    // Tasks from a calendar file, after the others in one undo step; their subtask
    // files are written first. False, with nothing added, when one cannot be written.
    bool importTasks(const TaskCalendar::Import &import, QString *error);

    // The refresh other commands and the page run, beside resort().
    void hideRefresh();

    bool isHidden(int row) const;
    int visibleTaskCount() const;

    // What a row and its cells look like.
    int cellIcon(int col, int row) const override;
    int marker(int col, int row) const override; // on Task cells only
    int marker(int row) const;                   // task image of the comment/subtask marker, -1 for none
    bool hasComment(int row) const;
    // A task just completed shows its status icon even while status icons are off.
    void forceStatusIcon(int row);

signals:
    void hiddenRowsChanged();
    void hideCompletedChanged(bool on);

protected:
    const GridTable *ranking() const override;
    bool isDelayed(int row) const override;
    void sortChanged() override;

private:
    template <typename Change>
    void recorded(const QString &text, Change change);
    // An unchecked box and today's start: what every new task row holds.
    static void fillNewTask(GridTable &tasks, int row);
    void setText(const QString &title, int row, const QString &text);
    void onOptionChanged(const OptionKey &key);
    int column(const QString &title) const;

    GridTable &m_tasks;
    TaskCustomList &m_priorities;
    TaskCustomList &m_statuses;
    TaskCustomList &m_categories;
    QString m_subtaskFolder;
    QUndoStack *m_undo;
    int m_recording = 0;
    QSet<quint64> m_forcedStatusIcons; // row keys
};
