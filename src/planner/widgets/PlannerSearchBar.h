#pragma once

#include "planner/EventSearch.h"

#include <QWidget>

class GridTable;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// The Planner page's find bar (`PanelSearch`): a search box, Find Next and Find
// Previous, Match Case, Whole Words, a Year filter and "No Matches Found". A match
// is handed on as a cell of the event table; the page shows its event.
class PlannerSearchBar final : public QWidget
{
    Q_OBJECT
public:
    PlannerSearchBar(const GridTable &events, QWidget *parent = nullptr);

    // Shows the bar with the focus in the search box, or hides it.
    void toggle();
    // The year box starts at this year.
    void setYear(int year);

    void findNext();
    void findPrevious();

signals:
    void shownChanged(bool shown);
    void matched(int col, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult(const std::optional<EventSearch::Cell> &cell);
    void applyYear();

    const GridTable &m_events;
    EventSearch m_search;
    QLineEdit *m_box;
    QToolButton *m_next;
    QToolButton *m_previous;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWords;
    QCheckBox *m_yearOn;
    QSpinBox *m_year;
    QLabel *m_noMatch;
};
