/*
 * Keeps the shown month and the selected event row, and carries out the planner's commands on the
 * event table. After construction the month changes only in setMonth(), which announces it with
 * monthChanged(); commands that touch the tables end in changed(). layout() gathers tables and
 * options into a fresh MonthLayout, while layoutInputs() sums up the same sources so that two
 * states can be compared without laying out. Tasks, diary and editor are reached through members
 * that may be unset, so they are tested before use.
 */
#include "planner/Planner.h"

#include "planner/EventTable.h"
#include "planner/HolidayFile.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/Options.h"
#include "planner/PlannerOptions.h"

Planner::Planner(Database &db, Options &options, QObject *parent)
    : QObject(parent)
    , m_events(EventTable::tables(db).events)
    , m_types(EventTable::tables(db).types)
    , m_options(options)
    , m_year(Clock::today().year())
    , m_month(Clock::today().month())
{
    // Counts every option change, whichever option it was, so layoutInputs() differs after it even
    // if the month would look the same.
    connect(&m_options, &Options::changed, this, [this] { ++m_optionChanges; });
}

Planner::LayoutInputs Planner::layoutInputs() const
{
    LayoutInputs inputs;
    inputs.events = m_events.revision();
    inputs.types = m_types.revision();
    inputs.tasks = taskRevision ? taskRevision() : 0;
    inputs.diary = diary ? diary->revision() : 0;
    inputs.options = m_optionChanges;
    inputs.year = m_year;
    inputs.month = m_month;
    // The date is part of the inputs, so they also differ once midnight has passed.
    inputs.today = Clock::today();
    inputs.hideCompletedTasks = tasksHideCompleted && tasksHideCompleted();
    return inputs;
}

void Planner::setMonth(int year, int month)
{
    // A month such as 0 or 13 leaves the state alone and sends no signal. A valid one is announced
    // even if it is already shown.
    if (!QDate(year, month, 1).isValid())
        return;
    m_year = year;
    m_month = month;
    emit monthChanged();
}

void Planner::previousMonth()
{
    // January 2008 steps back to December 2007; setMonth() does not carry a month of 0 over into
    // the previous year.
    if (m_month == 1)
        setMonth(m_year - 1, 12);
    else
        setMonth(m_year, m_month - 1);
}

void Planner::nextMonth()
{
    if (m_month == 12)
        setMonth(m_year + 1, 1);
    else
        setMonth(m_year, m_month + 1);
}

void Planner::currentMonth()
{
    const QDate today = Clock::today();
    setMonth(today.year(), today.month());
}

void Planner::startup()
{
    const QDate today = Clock::today();
    int year = today.year();
    int month = today.month();
    if (m_options.boolValue(Opt::PlannerRememberMonth)) {
        const int storedYear = m_options.intValue(Opt::PlannerYear);
        const int storedMonth = m_options.intValue(Opt::PlannerMonth);
        // A damaged value shows the current month rather than no month at all.
        if (QDate(storedYear, storedMonth, 1).isValid()) {
            year = storedYear;
            month = storedMonth;
        }
    }
    // Sent through setMonth() even when the constructor already picked this month, so that
    // listeners get their first monthChanged().
    setMonth(year, month);
}

void Planner::storeMonth()
{
    m_options.setValue(Opt::PlannerMonth, m_month);
    m_options.setValue(Opt::PlannerYear, m_year);
}

bool Planner::mondayStart() const
{
    return m_options.boolValue(Opt::PlannerMonday);
}

MonthGrid Planner::grid() const
{
    return MonthGrid(m_year, m_month, mondayStart());
}

MonthLayout Planner::layout() const
{
    MonthLayout::Sources sources;
    sources.events = &m_events;
    // Kept in a member because task() answers from this list after the layout has been built.
    m_tasks = taskRows ? taskRows() : QList<MonthTask>();
    sources.tasks = &m_tasks;
    sources.diary = diary;
    sources.tasksComponent = m_options.boolValue(Opt::ModulesTasks);
    sources.hideCompletedTasks = tasksHideCompleted ? tasksHideCompleted() : false;
    sources.showCompletedTasks = m_options.boolValue(Opt::PlannerShowCompletedTasks);
    sources.showIncompleteTasks = m_options.boolValue(Opt::PlannerShowTasks);
    sources.diaryMarks = m_options.boolValue(Opt::ModulesDiary)
        && m_options.boolValue(Opt::PlannerDiaryIndicators);
    sources.dates = &m_dates;
    return MonthLayout(grid(), sources);
}

const MonthTask *Planner::task(int row) const
{
    // Matches the stored table row, not the position in the list. The pointer returned leads into
    // m_tasks, so it holds only until the next layout().
    const auto it = std::find_if(m_tasks.cbegin(), m_tasks.cend(), [row](const MonthTask &t) { return t.row == row; });
    return it == m_tasks.cend() ? nullptr : &*it;
}

void Planner::openEntry(const DayEntry &entry)
{
    if (entry.isTask()) {
        if (openTaskDetails) {
            openTaskDetails(entry.row);
            emit changed();
        }
    } else if (entry.row > 0) {
        openEvent(entry.row, false, occurrenceOf(entry));
    }
}

QDate Planner::occurrenceOf(const DayEntry &entry) const
{
    // Entries carry row numbers from an earlier layout, so the row is checked against the table
    // before it is read. An event without a repeat text has no occurrence to name.
    if (entry.isTask() || entry.row < 1 || entry.row >= m_events.rowCount() || m_events.cellRef(EventTable::ColRepeats, entry.row).isEmpty())
        return {};
    // An empty occurrence marks the entry on the event's start date, so the day comes from the
    // event row itself.
    return DateText::parse(entry.occurrence.isEmpty() ? m_events.cellRef(EventTable::ColDate, entry.row) : entry.occurrence);
}

void Planner::openEvent(int row, bool isNew, const QDate &occurrence)
{
    if (row < 1 || row >= m_events.rowCount())
        return;
    m_selectedEvent = row;
    if (openEventEditor)
        openEventEditor(row, isNew, occurrence);
    // Sent even when no editor is installed, because the selection has moved and addEvent() relies
    // on it to show its new row.
    emit changed();
}

void Planner::addEvent(int day)
{
    // The row exists before the editor opens. With day 0 its date is not set here, and an event
    // whose date is empty appears on no day of the month.
    const int row = EventTable::appendEvent(m_events);
    if (day > 0)
        m_events.setCell(EventTable::ColDate, row, DateText::format(QDate(m_year, m_month, day)));
    openEvent(row, true);
}

void Planner::deleteEvent(const DayEntry &entry)
{
    if (entry.isTask() || entry.row < 1 || entry.row >= m_events.rowCount())
        return;
    const QDate occurrence = occurrenceOf(entry);
    // A repeating event: the question which occurrences go is the warning too.
    Occurrences which = Occurrences::All;
    // Only a repeating event gets the question, and it is asked whatever the Delete Warning option
    // says. Other events, or all of them while no question is installed, get the plain warning if
    // that option is on.
    if (occurrence.isValid() && askOccurrences) {
        which = askOccurrences(m_events.cellRef(EventTable::ColTitle, entry.row), true);
        if (which == Occurrences::Cancel)
            return;
    } else if (m_options.boolValue(Opt::PlannerDeleteWarning)
               && !Dialogs::confirm(QStringLiteral("Delete Event"), QStringLiteral("Are you sure you wish to delete the selected event?"))) {
        return;
    }
    m_selectedEvent = entry.row;
    if (which == Occurrences::ThisOne)
        EventTable::skipOccurrence(m_events, entry.row, occurrence);
    else
        EventTable::deleteWithReplacements(m_events, entry.row);
    // With rows 0 to 5 and row 5 deleted, five rows remain and the selection drops to 4. It
    // becomes 0, the title row, when no event is left.
    m_selectedEvent = std::min(m_selectedEvent, m_events.rowCount() - 1);
    emit changed();
}

void Planner::deleteTask(const DayEntry &entry)
{
    if (!entry.isTask() || !deleteTaskRow)
        return;
    deleteTaskRow(entry.row);
    emit changed();
}

void Planner::addPublicHolidays(const QString &folder)
{
    const QString title = QStringLiteral("Add Public Holidays");
    const QString question = QStringLiteral(
        "While all attempts to make sure that the public holiday files are accurate are made, no guarantees are made to their "
        "accuracy. Please report any errors to the author via the official website. You can also send in public holidays for "
        "countries that are not present in this version.\n\r\n\rAre you sure you wish to add public holidays to the planner?");
    if (!Dialogs::confirm(title, question))
        return;
    const QString path = Dialogs::instance().openFile(title, folder, QStringLiteral("Morvane Public Holiday Files (*.phf);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The whole file is read and checked before the table changes at all.
    const HolidayFile::Result file = HolidayFile::read(path);
    if (!file.ok()) {
        Dialogs::error(file.error);
        return;
    }
    // A readable file without holidays changes nothing, so changed() is not sent.
    if (file.holidays.isEmpty())
        return;
    for (const HolidayFile::Holiday &holiday : file.holidays)
        EventTable::addHoliday(m_events, holiday.date, holiday.name);
    emit changed();
}

bool Planner::showEvent(int row)
{
    if (row < 1 || row >= m_events.rowCount())
        return false;
    const QString &text = m_events.cellRef(EventTable::ColDate, row);
    if (text.isEmpty())
        return false;
    const QDate date = DateText::parse(text);
    if (!date.isValid())
        return false;
    // All checks are done by now, so a false result has left selection and month untouched. The
    // row is set before setMonth() so that listeners to monthChanged() already see it, and
    // eventShown() follows once the month is right.
    m_selectedEvent = row;
    setMonth(date.year(), date.month());
    emit eventShown(row);
    return true;
}
