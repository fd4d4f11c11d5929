#pragma once

#include "planner/MonthLayout.h"

#include "core/DateCache.h"

#include <QObject>
#include <functional>

class Database;
class Options;

// The Planner's state and commands over the event, task and diary tables: the
// month shown, its layout, and what the month view's clicks and menu items do.
// It opens no window itself: the page installs the openers.
class Planner final : public QObject
{
    Q_OBJECT
public:
    Planner(Database &db, Options &options, QObject *parent = nullptr);

    // Opens the event editor on an event row, modally; isNew for a row just added.
    // `occurrence`: the day of the repeating event's occurrence it was opened from, else invalid.
    std::function<void(int row, bool isNew, const QDate &occurrence)> openEventEditor;
    // Before one occurrence of a repeating event is deleted: which ones go.
    enum class Occurrences { Cancel, ThisOne, All };
    std::function<Occurrences(const QString &title, bool deleting)> askOccurrences;
    // The task list's commands on a task row; unset while the task component has none.
    std::function<void(int row)> openTaskDetails;
    std::function<void(int row)> deleteTaskRow;
    // Whether the task list hides its completed rows.
    std::function<bool()> tasksHideCompleted;
    // The task rows the month shows and the revision of the table they come from;
    // unset while there is no task component.
    std::function<QList<MonthTask>()> taskRows;
    std::function<quint64()> taskRevision;
    // The diary table, for the written-day marks; none while there is no diary.
    const GridTable *diary = nullptr;

    int year() const { return m_year; }
    int month() const { return m_month; }
    void setMonth(int year, int month);
    void previousMonth();
    void nextMonth();
    void currentMonth();
    // The remembered month at start-up, or the current one.
    void startup();
    // Writes the shown month for the next session.
    void storeMonth();

    bool mondayStart() const;
    MonthGrid grid() const;
    MonthLayout layout() const;

    // Everything a layout is made from; the same inputs give the same layout.
    struct LayoutInputs {
        quint64 events = 0;
        quint64 types = 0;
        quint64 tasks = 0;
        quint64 diary = 0;
        quint64 options = 0;
        int year = 0;
        int month = 0;
        QDate today;
        bool hideCompletedTasks = false;
        bool operator==(const LayoutInputs &) const = default;
    };
    LayoutInputs layoutInputs() const;

    // The task on a task table row as the last layout saw it; nullptr when none.
    const MonthTask *task(int row) const;

    // The event table's selected row, which the editor works on.
    int selectedEvent() const { return m_selectedEvent; }

    // Commands on a day-list entry. Each lays the month out again by emitting changed().
    void openEntry(const DayEntry &entry);
    void addEvent(int day); // 0: undated
    void deleteEvent(const DayEntry &entry);
    void deleteTask(const DayEntry &entry);

    // Asks, lets the user choose a holiday file in `folder` and adds all its holidays
    // as "Public Holiday" events, or none when a line is bad.
    void addPublicHolidays(const QString &folder);
    // Selects an event row and shows the month of its date; false (nothing changes)
    // for the title row, an empty date or one that does not parse.
    bool showEvent(int row);
    void setSelectedEvent(int row) { m_selectedEvent = row; }

signals:
    void monthChanged();
    // showEvent() moved to an event's month: the page should come forward.
    void eventShown(int row);
    // The tables changed through a planner command: the month is laid out again.
    void changed();

private:
    void openEvent(int row, bool isNew, const QDate &occurrence = {});
    // The day of the occurrence an entry shows, for a repeating event; invalid otherwise.
    QDate occurrenceOf(const DayEntry &entry) const;

    GridTable &m_events;
    const GridTable &m_types;
    Options &m_options;
    quint64 m_optionChanges = 0;
    int m_year;
    int m_month;
    int m_selectedEvent = 1;
    mutable DateCache m_dates;
    mutable QList<MonthTask> m_tasks;
};
