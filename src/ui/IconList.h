#pragma once

#include "core/GridTable.h"

#include <QString>
#include <functional>

class GridTableModel;

// The commands of a list of named icons (column 0 the icon number, column 1 the
// name, rows 1 onward the entries in the user's order), through its model so a
// grid showing it follows. Questions go through Dialogs.
class IconList final
{
public:
    struct Spec {
        int newIcon = 0;
        QString deleteTitle;
        QString deleteText;
        QString resetTitle;
        QString resetText;
        // What Reset puts back, given the table as it is.
        std::function<GridTable(const GridTable &current)> defaults;
    };

    IconList(GridTableModel &model, Spec spec);

    GridTableModel &model() const { return m_model; }

    int insert(); // the new row, appended
    // Asks first; returns the row to select. The only entry is emptied, not removed,
    // so the list always has a row to type into.
    int remove(int row);
    bool reset(); // asks first
    int moveUp(int row); // the row's new number
    int moveDown(int row);
    bool canMoveUp(int row) const;
    bool canMoveDown(int row) const;

private:
    GridTableModel &m_model;
    Spec m_spec;
};
