#pragma once

#include <QObject>

class EventCategoryList;
class GridTable;
class GridTableModel;
class OptionBinder;
class Options;
class QCheckBox;
class QPushButton;
class QTableView;
class QWidget;

// The Planner's settings tabs: the option boxes on "General", and the event and
// category tables on "Custom Lists".
class PlannerSettings final : public QObject
{
    Q_OBJECT
public:
    PlannerSettings(QWidget *generalTab, QWidget *listsTab, GridTable &events, GridTable &types, Options &options,
                    OptionBinder &binder, QObject *parent = nullptr);
    ~PlannerSettings() override;

    // After the tables were loaded or changed outside the grids.
    void reloadTables();
    void applyTaskOptionStates();

signals:
    // The user edited a table on these tabs.
    void tablesEdited();

private:
    void buildGeneral(QWidget *tab, OptionBinder &binder);
    void buildLists(QWidget *tab);
    int selectedCategory() const;
    void selectCategory(int row);
    void updateMoveButtons();
    void sortEvents(int col);

    Options &m_options;
    GridTableModel *m_eventModel;
    GridTableModel *m_typeModel;
    EventCategoryList *m_categories;
    QTableView *m_eventView = nullptr;
    QTableView *m_typeView = nullptr;
    QCheckBox *m_showCompleted = nullptr;
    QCheckBox *m_showIncomplete = nullptr;
    QPushButton *m_moveUp = nullptr;
    QPushButton *m_moveDown = nullptr;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
