/*
 * Sorts one month's tasks, diary days and events into the cells of the month grid. The constructor
 * does all the work and the result is only read afterwards. Cells get their day numbers first,
 * because the diary marks go by them; then tasks, marks and events are added in that order. A day
 * therefore lists its tasks before its ordinary events, with public holidays moved to the front.
 * Stored dates are read through parse(), which uses the caller's date cache when there is one.
 */
#include "planner/MonthLayout.h"

#include "planner/EventTable.h"
#include "planner/Recurrence.h"

#include "core/DateCache.h"
#include "core/DateText.h"
#include "core/GridTable.h"

#include <QLocale>

bool DayEntry::isTask() const
{
    return kind == EventTable::TaskKind;
}

MonthLayout::MonthLayout(const MonthGrid &grid, const Sources &sources)
    : m_grid(grid)
    , m_dates(sources.dates)
{
    // The cache outlives this layout, so it is validated before the first parse() below reads from
    // it.
    if (m_dates)
        m_dates->validate();
    for (int i = 0; i < MonthGrid::CellCount; ++i)
        m_cells[i].day = m_grid.dayInCell(i);
    if (sources.tasks)
        addTasks(sources);
    if (sources.diary && sources.diaryMarks)
        addDiaryMarks(*sources.diary);
    if (sources.events)
        addEvents(*sources.events);
}

QString MonthLayout::caption() const
{
    return QLocale().toString(QDate(m_grid.year(), m_grid.month(), 1), QStringLiteral("MMMM yyyy"));
}

QDate MonthLayout::parse(const QString &text) const
{
    return m_dates ? m_dates->parse(text) : DateText::parse(text);
}

void MonthLayout::addEntry(int day, DayEntry entry)
{
    QList<DayEntry> &list = m_cells[m_grid.cellOfDay(day)].entries;
    // Public holidays head the list, the one added last first.
    if (entry.kind == EventTable::PublicHoliday)
        list.prepend(std::move(entry));
    else
        list.append(std::move(entry));
}

void MonthLayout::addTasks(const Sources &sources)
{
    // The incomplete-tasks box is unavailable while the task list hides completed tasks.
    const bool completedAvailable = sources.tasksComponent;
    const bool incompleteAvailable = sources.tasksComponent && !sources.hideCompletedTasks;
    if (!(sources.showCompletedTasks && completedAvailable) && !(sources.showIncompleteTasks && incompleteAvailable))
        return;
    for (const MonthTask &task : *sources.tasks) {
        if (task.date.isEmpty())
            continue;
        const bool done = task.complete;
        if (done && sources.hideCompletedTasks)
            continue; // hidden rows are not seen
        if (done ? !sources.showCompletedTasks : !sources.showIncompleteTasks)
            continue;
        const QDate date = parse(task.date);
        // An unreadable date also ends here: an invalid QDate reports month 0, which matches no
        // month.
        if (date.year() != m_grid.year() || date.month() != m_grid.month())
            continue;
        addEntry(date.day(), {EventTable::TaskKind, task.text, task.row, {}});
    }
}

void MonthLayout::addDiaryMarks(const GridTable &diary)
{
    for (Cell &cell : m_cells) {
        if (cell.day)
            cell.diary = DiaryMark::Unwritten;
    }
    // Row 0 holds the column titles. Diary rows of other months, or with unreadable dates, leave
    // the marks as they are.
    for (int row = 1; row < diary.rowCount(); ++row) {
        const QDate date = parse(diary.cellRef(0, row));
        if (date.year() == m_grid.year() && date.month() == m_grid.month())
            m_cells[m_grid.cellOfDay(date.day())].diary = DiaryMark::Written;
    }
}

void MonthLayout::addEvents(const GridTable &events)
{
    const QDate first(m_grid.year(), m_grid.month(), 1);
    const QDate last(m_grid.year(), m_grid.month(), m_grid.daysInMonth());
    // Occurrences share the texts of the month's days; each is formatted once.
    std::array<QString, 32> dayTexts;
    const auto dayText = [&dayTexts](const QDate &date) -> const QString & {
        // Indexed by day of the month, 1 to 31, so slot 0 stays unused.
        QString &text = dayTexts[date.day()];
        if (text.isEmpty())
            text = DateText::format(date);
        return text;
    };
    for (int row = 1; row < events.rowCount(); ++row) {
        if (events.cellRef(EventTable::ColDate, row).isEmpty())
            continue;
        const Recurrence rule = Recurrence::fromRow(events, row, [this](const QString &text) { return parse(text); });
        const QDate start = rule.start();
        if (!start.isValid())
            continue;
        const int span = rule.span();
        // An event over several days shows on each of them; the month may begin inside one.
        const QDate from = first.addDays(-span);
        const bool startShown = start >= from && start <= last && !rule.skips(start);
        // A repeating event goes on even if its start is skipped or long past, as later
        // occurrences may fall in this month.
        if (!startShown && (!rule.repeats() || start > last))
            continue;
        const QString &kind = events.cellRef(EventTable::ColType, row);
        const QString &title = events.cellRef(EventTable::ColTitle, row);
        const auto addDays = [&](const QDate &day, const QString &occurrence) {
            for (QDate d = std::max(day, first); d <= day.addDays(span) && d <= last; d = d.addDays(1))
                addEntry(d.day(), {kind, title, row, occurrence});
        };
        if (startShown)
            addDays(start, {});
        // Days before the 1st must not use dayText(): 30 August would fill slot 30, and an
        // occurrence on 30 September would then carry the August date.
        for (const QDate &date : rule.occurrencesIn(from, last))
            addDays(date, date >= first ? dayText(date) : DateText::format(date));
    }
}
