#pragma once

#include "tasks/TaskSearch.h"

#include <QWidget>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TaskList;

// The find bar under the task table (`PanelSearchTasks`): a search box, Find
// Next and Find Previous, Match Case and Whole Words, and "No Matches Found".
// A match becomes the table's current cell.
class TaskSearchBar final : public QWidget
{
    Q_OBJECT
public:
    TaskSearchBar(TaskList &list, QAbstractItemView *view, QWidget *parent = nullptr);

    // Shows the bar with the focus in the search box, or hides it.
    void toggle();

    void findNext();
    void findPrevious();

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult(const std::optional<TaskSearch::Cell> &cell);

    TaskList &m_list;
    QAbstractItemView *m_view;
    TaskSearch m_search;
    QLineEdit *m_box;
    QToolButton *m_next;
    QToolButton *m_previous;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWords;
    QLabel *m_noMatch;
};
