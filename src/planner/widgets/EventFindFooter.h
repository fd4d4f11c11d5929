#pragma once

#include "planner/EventSearch.h"

#include <QWidget>

class GridTableModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

// The event table's own search footer on the settings page: it finds and
// highlights within the table and leaves the month view alone.
class EventFindFooter final : public QWidget
{
    Q_OBJECT
public:
    EventFindFooter(GridTableModel &model, QTableView *view, QWidget *parent = nullptr);

    void toggle();
    void findNext();
    void findPrevious();
    // Whether "Highlight" marks this cell (table coordinates).
    bool highlighted(int col, int row) const;

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult(const std::optional<EventSearch::Cell> &cell);

    GridTableModel &m_model;
    QTableView *m_view;
    EventSearch m_search;
    QLineEdit *m_box;
    QToolButton *m_next;
    QToolButton *m_previous;
    QCheckBox *m_matchCase;
    QCheckBox *m_highlight;
    QLabel *m_noMatch;
};
