#pragma once

#include <QObject>

class GridTable;
class GridTableModel;
class IconList;
class IconListEditor;
class OptionBinder;
class Options;
class EventFindFooter;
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

    // The event table's current row (table coordinates); 0 when none.
    int currentEvent() const;
    // Makes a cell of the event table its current cell.
    void setCurrentEventCell(int col, int row);
    QTableView *eventView() const { return m_eventView; }

signals:
    // The user edited a table on these tabs.
    void tablesEdited();
    // " Add Holidays", and " Show Event" or a double click on an event row.
    void addHolidaysRequested();
    void showEventRequested(int row);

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
    EventFindFooter *m_find = nullptr;
    QCheckBox *m_showCompleted = nullptr;
    QCheckBox *m_showIncomplete = nullptr;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
