/*
 * Edits a list of icon rows through a GridTableModel, with column 0 holding the icon number. The
 * row operations return the table row the caller should select next, which is the same row when
 * nothing moved or the user declined.
 */
#include "ui/IconList.h"

#include "ui/GridTableModel.h"

#include "core/Dialogs.h"

#include <algorithm>

IconList::IconList(GridTableModel &model, Spec spec)
    : m_model(model)
    , m_spec(std::move(spec))
{
}

int IconList::insert()
{
    // The row count includes the titles, so it is also the number of the row appended here.
    const int row = m_model.table().rowCount();
    m_model.insertTableRow(row);
    m_model.setCellText(0, row, QString::number(m_spec.newIcon));
    return row;
}

int IconList::remove(int row)
{
    const int count = m_model.table().rowCount();
    if (row < 1 || row >= count)
        return row;
    if (!Dialogs::confirm(m_spec.deleteTitle, m_spec.deleteText))
        return row;
    // Under 3 rows means a single data row, which is blanked instead of removed so the list keeps
    // one entry.
    if (count < 3) {
        m_model.setCellText(1, row, QString());
        m_model.setCellText(0, row, QString::number(m_spec.newIcon));
        return row;
    }
    m_model.removeTableRow(row);
    // Removing the last row, say 3 of 3, selects row 2.
    return std::min(row, m_model.table().rowCount() - 1);
}

bool IconList::reset()
{
    if (!Dialogs::confirm(m_spec.resetTitle, m_spec.resetText))
        return false;
    m_model.replaceTable(m_spec.defaults(m_model.table()));
    return true;
}

bool IconList::canMoveUp(int row) const
{
    return row > 1 && row < m_model.table().rowCount();
}

bool IconList::canMoveDown(int row) const
{
    return row >= 1 && row < m_model.table().rowCount() - 1;
}

int IconList::moveUp(int row)
{
    if (!canMoveUp(row))
        return row;
    m_model.moveTableRow(row, row - 1);
    return row - 1;
}

int IconList::moveDown(int row)
{
    if (!canMoveDown(row))
        return row;
    m_model.moveTableRow(row, row + 1);
    return row + 1;
}
