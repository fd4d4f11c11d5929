#pragma once

class GridTableModel;

// The "Categories" list commands on the event category table, through its
// model so the settings grid follows. Rows are table rows (1 is the first category).
class EventCategoryList final
{
public:
    explicit EventCategoryList(GridTableModel &model);

    int insert();              // the new row
    bool remove(int row);      // asks first; false when the user said No
    bool reset();              // asks first
    int moveUp(int row);       // the row's new number
    int moveDown(int row);
    bool canMoveUp(int row) const;
    bool canMoveDown(int row) const;

private:
    GridTableModel &m_model;
};
