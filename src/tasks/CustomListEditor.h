#pragma once

#include <QWidget>

class QPushButton;
class QTableView;
class TaskCustomList;

// One tab of the Tasks "Custom Lists" settings: the list grid and its Insert,
// Delete, Move Up, Move Down and Reset buttons.
class CustomListEditor final : public QWidget
{
    Q_OBJECT
public:
    CustomListEditor(TaskCustomList &list, const QString &label, const QString &gridName, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    int selectedRow() const;
    void selectRow(int row);
    void applyWidths();

private:
    void refreshButtons();

    TaskCustomList &m_list;
    QTableView *m_grid;
    QPushButton *m_up;
    QPushButton *m_down;
};
