/*
 * Supplies the table's half of a find bar: find runs the bar's search over the model's table,
 * showMatch makes a found cell current in the view, and highlighted says whether a cell is to be
 * marked. No marks are stored, so a changed search, box or visibility needs nothing more than a
 * repaint of the viewport.
 */
#include "planner/widgets/EventFindFooter.h"

#include "ui/GridTableModel.h"

#include <QCheckBox>
#include <QTableView>

EventFindFooter::EventFindFooter(GridTableModel &model, QTableView *view, QWidget *parent)
    : FindBar(m_search,
              {"panel_EventsFind", "button_EventsFindClose", "edit_EventsFind", "button_EventsFindNext", "button_EventsFindPrevious",
               "check_EventsMatchCase", nullptr, "noMatchEvents"},
              Look::Footer, parent)
    , m_model(model)
    , m_view(view)
    , m_highlight(new QCheckBox(QStringLiteral("Highlight"), this))
{
    m_highlight->setObjectName(QStringLiteral("check_EventsHighlight"));
    m_highlight->setToolTip(QStringLiteral("Highlight Occurences"));
    addOption(m_highlight);

    // The highlighted cells follow the search, the box and the bar being shown.
    const auto repaint = [this] { m_view->viewport()->update(); };
    connect(this, &FindBar::searchChanged, this, repaint);
    connect(this, &FindBar::shownChanged, this, repaint);
    connect(m_highlight, &QCheckBox::clicked, this, repaint);
}

bool EventFindFooter::highlighted(int col, int row) const
{
    // The box and visibility are tested first, so no cell is compared while highlighting is off.
    return m_highlight->isChecked() && isVisible() && m_search.matches(m_model.table(), col, row);
}

std::optional<CellSearch::Cell> EventFindFooter::find(bool forward)
{
    return forward ? m_search.findNext(m_model.table()) : m_search.findPrevious(m_model.table());
}

void EventFindFooter::showMatch(const CellSearch::Cell &cell)
{
    // The search works in table coordinates; the model translates them for the view.
    const QModelIndex index = m_model.cellIndex(cell.col, cell.row);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}
