#pragma once

#include "planner/EventTable.h"
#include "planner/MonthLayout.h"
#include "planner/Planner.h"

#include <QWidget>
#include <array>
#include <optional>

class Database;
class DayCursor;
class DayList;
class Options;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

// The Planner page: the month caption, the weekday headers and the 35 day
// cells, with the toolbar, the context menu and the mouse commands.
class MonthView final : public QWidget
{
    Q_OBJECT
public:
    MonthView(Planner &planner, Database &db, Options &options, QWidget *parent = nullptr);

    // Lays the shown month out. A request that is not forced waits while the
    // window is hidden or inactive and runs when it is shown or activated again.
    void refresh(bool forced);
    // Lays the month out again only when something it shows has changed since.
    void refreshIfChanged();
    // The cell and header shades of the theme, weekend and week-start options.
    void applyShading();
    void applyWeekdayCaptions();

    QMenu *contextMenu() const { return m_menu; }
    // Keeps "Find Event" down while the find bar shows.
    void setFindShown(bool shown);
    DayList *dayList(int cell) const { return m_lists[cell]; }
    DayList *currentList() const { return m_current; }
    // The day the arrow keys chose, or 0 for none.
    int keyboardDay() const;

    // The menu commands on the current day list, as the menu items run them.
    void editCurrent();
    void deleteCurrentEvent();
    void deleteCurrentTask();
    void addDatedEvent();
    // Prepares the menu for a right click on a row (-1: none) of a list.
    void prepareMenu(DayList *list, int row);
    void restoreMenu();

signals:
    // A diary icon was clicked: show that day's diary page.
    void diaryDayRequested(const QDate &day);
    // "Find Event" on the toolbar or in the menu, and "Browse".
    void findRequested();
    void browseRequested();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    void buildMenu();
    DayEntry currentEntry() const;

    Planner &m_planner;
    EventTable::Tables m_events;
    Options &m_options;
    bool m_pending = false;
    std::optional<Planner::LayoutInputs> m_shown;

    QLabel *m_caption = nullptr;
    QLabel *m_emptyHint = nullptr;
    QFrame *m_captionPanel = nullptr;
    std::array<QLabel *, 7> m_headers{};
    std::array<QFrame *, MonthGrid::CellCount> m_cells{};
    std::array<QLabel *, MonthGrid::CellCount> m_dayNumbers{};
    std::array<QToolButton *, MonthGrid::CellCount> m_diary{};
    std::array<DayList *, MonthGrid::CellCount> m_lists{};
    DayList *m_current = nullptr;
    DayCursor *m_cursor = nullptr;

    QMenu *m_menu = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_deleteEvent = nullptr;
    QAction *m_deleteTask = nullptr;
    QAction *m_separator = nullptr;
    QAction *m_addUndated = nullptr;
    QAction *m_addDated = nullptr;
    QAction *m_find = nullptr;
};
