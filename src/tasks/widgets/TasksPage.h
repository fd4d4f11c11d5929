#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TaskList;
class TaskSearchBar;
class TaskTableView;

// The Tasks page: its toolbar, the task table and the table's context menu.
// Every command acts on the current task and is forwarded to the task list.
class TasksPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TasksPage(TaskList &list, QWidget *parent = nullptr);

    TaskTableView *view() const { return m_view; }
    QMenu *contextMenu() const { return m_menu; }

    // The row-changing refresh: re-sort, then the mark commands follow the current task.
    void rowChanged();
    void refreshMarks();
    // The spelling check over the task cells, in the order shown.
    void checkSpelling();

    TaskSearchBar *searchBar() const { return m_search; }
    // "Find Task", "&Find Task..." and Ctrl+F.
    void toggleSearchBar();

signals:
    // "View Details", its menu item, a double click on the comment marker or a middle click.
    void detailsRequested(int row);

private:
    void setRowCommandsEnabled(bool enabled);
    void refreshEmptyHint();

    TaskList &m_list;
    TaskTableView *m_view;
    QMenu *m_menu;
    QToolButton *m_markButton = nullptr;
    QAction *m_hide = nullptr;
    QList<QAction *> m_markItems;  // the context menu's three mark items
    QList<QAction *> m_rowItems;   // the five row commands of the context menu
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    bool m_refreshing = false;
    TaskSearchBar *m_search = nullptr;
    QLabel *m_emptyHint = nullptr;
};
