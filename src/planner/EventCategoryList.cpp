/*
 * Carries out the user's commands on the event category table. Each change goes through m_model,
 * so the view over the table hears of it, while row limits are read from the table itself. Row 0
 * is the heading, and no command here moves or removes it. Callers should carry on with the row
 * number an insert or move returns.
 */
#include "EventCategoryList.h"

#include "EventTable.h"

#include "core/Database.h"
#include "core/Dialogs.h"
#include "ui/GridTableModel.h"

EventCategoryList::EventCategoryList(GridTableModel &model)
    : m_model(model)
{
}

int EventCategoryList::insert()
{
    const int row = m_model.table().rowCount();
    m_model.insertTableRow(row);
    m_model.setCellText(0, row, QString::number(EventTable::NewCategoryIcon));
    return row;
}

bool EventCategoryList::remove(int row)
{
    // Checked before the question is asked, so a heading or out-of-range row fails without a
    // dialog.
    if (row < 1 || row >= m_model.table().rowCount())
        return false;
    if (!Dialogs::confirm(QStringLiteral("Delete Event Category"), QStringLiteral("Are you sure you wish to delete the selected event category?")))
        return false;
    // Fewer than three rows means the heading and one category: that row is blanked, which keeps
    // one row to edit.
    if (m_model.table().rowCount() < 3) {
        m_model.setCellText(1, row, QString());
        m_model.setCellText(0, row, QString::number(EventTable::NewCategoryIcon));
    } else {
        m_model.removeTableRow(row);
    }
    return true;
}

bool EventCategoryList::reset()
{
    if (!Dialogs::confirm(QStringLiteral("Reset Event Categories"),
                          QStringLiteral("Are you sure you wish to reset the event categories to the default values?")))
        return false;
    GridTable defaults = EventTable::defaultTypes();
    // The whole table is replaced below, so the present column widths are carried over first.
    for (int col = 0; col < defaults.colCount(); ++col)
        defaults.setColWidth(col, m_model.table().colWidth(col));
    m_model.replaceTable(defaults);
    return true;
}

bool EventCategoryList::canMoveUp(int row) const
{
    return row > 1 && row < m_model.table().rowCount();
}

bool EventCategoryList::canMoveDown(int row) const
{
    return row >= 1 && row < m_model.table().rowCount() - 1;
}

int EventCategoryList::moveUp(int row)
{
    if (!canMoveUp(row))
        return row;
    m_model.moveTableRow(row, row - 1);
    return row - 1;
}

int EventCategoryList::moveDown(int row)
{
    if (!canMoveDown(row))
        return row;
    m_model.moveTableRow(row, row + 1);
    return row + 1;
}
