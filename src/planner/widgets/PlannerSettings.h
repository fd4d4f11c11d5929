#pragma once

#include <QObject>

class GridTable;
class GridTableModel;
class IconList;
class IconListEditor;
class OptionBinder;
class Options;
class QCheckBox;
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
    void sortEvents(int col);

    Options &m_options;
    GridTableModel *m_eventModel;
    GridTableModel *m_typeModel;
    IconList *m_categories;
    QTableView *m_eventView = nullptr;
    IconListEditor *m_typeEditor = nullptr;
    QCheckBox *m_showCompleted = nullptr;
    QCheckBox *m_showIncomplete = nullptr;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
