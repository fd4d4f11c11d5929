#pragma once

#include <QWidget>

class IconList;
class QPushButton;
class QTableView;

// A list of named icons as a settings tab edits it: the grid and its Insert,
// Delete, Move Up, Move Down and Reset buttons, below the grid or beside it.
class IconListEditor final : public QWidget
{
    Q_OBJECT
public:
    struct Names {
        QString grid;
        QString insert;
        QString remove;
        QString moveUp;
        QString moveDown;
        QString reset;
    };

    IconListEditor(IconList &list, const Names &names, Qt::Orientation buttons, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    int selectedRow() const;
    void selectRow(int row);
    void applyWidths();

private:
    void refreshButtons();

    IconList &m_list;
    QTableView *m_grid;
    QPushButton *m_up;
    QPushButton *m_down;
};
