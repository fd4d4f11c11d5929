/*
 * Tests the planner without its window: stepping and remembering months, adding, opening and
 * deleting entries, and the rules that choose the colours, icons, tooltips and cell shades. Before
 * each test, init fixes the clock at kToday, connects the task and diary tables to a new planner
 * and starts it. Tests fill the tables, take entries from the month layout or build them by hand,
 * and pass them to the planner or the styling functions. Callbacks and scripted dialogs stand in
 * for the editor and the message boxes, so calls can be counted and answered.
 */
#include "planner/PlannerOptions.h"
#include "planner/CellShading.h"
#include "planner/EntryStyle.h"
#include "planner/EventTable.h"
#include "planner/Planner.h"

#include "core/Clock.h"
#include "core/DataFolders.h"
#include "core/Database.h"
#include "diary/DiaryTable.h"
#include "shell/PlannerTaskRows.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "tasks/TaskTable.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A Wednesday. The clock and the styling calls share this date. Rows given as days from today move
// along with it, but the dates written out in the task rows and the expected month of May 2024 do
// not, so changing it means changing those too.
const QDate kToday(2024, 5, 15);

// Fills the last row if its date is still empty, otherwise appends one. A new table has a blank
// row 1, so the first event lands there and the second in row 2. The date cell is what marks a row
// as used, so an event added without one would be overwritten by the next call.
void addEvent(GridTable &events, const QDate &date, const QString &title, const QString &type, const QString &repeats = {})
{
    int row = events.rowCount() - 1;
    if (!events.cell(EventTable::ColDate, row).isEmpty())
        row = EventTable::appendEvent(events);
    events.setCell(EventTable::ColDate, row, DateText::format(date));
    events.setCell(EventTable::ColTitle, row, title);
    events.setCell(EventTable::ColType, row, type);
    events.setCell(EventTable::ColRepeats, row, repeats);
    // The interval is written even when nothing repeats; an empty repeats text leaves the event as
    // a single one.
    events.setCell(EventTable::ColInterval, row, QStringLiteral("1"));
}

} // namespace

class TestPlanner final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Options> m_options;
    std::unique_ptr<Planner> m_planner;

    // Works out the layout again on each call, so it sees the tables as they are now, but only for
    // the month the planner is showing. An index past the end gives a default entry with empty
    // text, which is how the tests recognise a day with nothing on it.
    DayEntry entryOn(int day, int index = 0) const
    {
        const MonthLayout layout = m_planner->layout();
        return layout.cell(layout.grid().cellOfDay(day)).entries.value(index);
    }

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        m_db = std::make_unique<Database>(DataFolders::resolve(m_dir.path()));
        m_options = std::make_unique<Options>();
        m_planner = std::make_unique<Planner>(*m_db, *m_options);
        // Reads the task table when the planner asks, not now, so tasks that a test writes after
        // init are still found.
        m_planner->taskRows = [this] { return plannerTaskRows(TaskTable::tables(*m_db).tasks); };
        m_planner->diary = &DiaryTable::table(*m_db);
        m_planner->startup();
    }

    void cleanup()
    {
        // The planner is released before the database and options it was built from.
        m_planner.reset();
        Clock::reset();
    }

    void shouldStepMonthsAcrossYearEnds()
    {
        // The spy starts after startup(), so only the moves below are counted: two setMonth(), one
        // previousMonth(), two nextMonth() and one currentMonth() make six. The path is January
        // 2024, December 2023, January 2024, December 2024, January 2025 and back to May 2024.
        QSignalSpy moved(m_planner.get(), &Planner::monthChanged);
        m_planner->setMonth(2024, 1);
        m_planner->previousMonth();
        QCOMPARE(std::pair(m_planner->year(), m_planner->month()), std::pair(2023, 12));
        m_planner->nextMonth();
        m_planner->setMonth(2024, 12);
        m_planner->nextMonth();
        QCOMPARE(std::pair(m_planner->year(), m_planner->month()), std::pair(2025, 1));
        m_planner->currentMonth();
        QCOMPARE(std::pair(m_planner->year(), m_planner->month()), std::pair(2024, 5));
        QCOMPARE(moved.count(), 6);
    }

    void shouldStartOnTheRememberedMonthOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("storedYear");
        QTest::addColumn<int>("storedMonth");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("remembered") << true << 2021 << 8 << 2021 << 8;
        QTest::newRow("not remembered") << false << 2021 << 8 << 2024 << 5;
        // Month 13 does not exist, so the stored pair is dropped as a whole: the year falls back
        // to 2024 as well, rather than staying at 2021.
        QTest::newRow("damaged month") << true << 2021 << 13 << 2024 << 5;
    }

    void shouldStartOnTheRememberedMonthOnlyWhenAsked()
    {
        QFETCH(bool, remember);
        QFETCH(int, storedYear);
        QFETCH(int, storedMonth);
        QFETCH(int, year);
        QFETCH(int, month);
        m_options->setValue(Opt::PlannerRememberMonth, remember);
        m_options->setValue(Opt::PlannerYear, storedYear);
        m_options->setValue(Opt::PlannerMonth, storedMonth);
        // init has already started the planner once with the options as they were. It has to start
        // again to read the values just stored.
        m_planner->startup();
        QCOMPARE(std::pair(m_planner->year(), m_planner->month()), std::pair(year, month));
        m_planner->setMonth(2022, 2);
        // Storing does not depend on the remember option: the values are expected in the options
        // for the "not remembered" row too.
        m_planner->storeMonth();
        QCOMPARE(m_options->intValue(Opt::PlannerMonth), 2);
        QCOMPARE(m_options->intValue(Opt::PlannerYear), 2022);
    }

    void shouldDeleteTheWholeEventFromAnOccurrence()
    {
        addEvent(EventTable::tables(*m_db).events, QDate(2024, 5, 7), QStringLiteral("Gym"), EventTable::CalendarEntry, QStringLiteral("Weekly"));
        addEvent(EventTable::tables(*m_db).events, QDate(2024, 5, 2), QStringLiteral("Keep"), EventTable::CalendarEntry);
        // The 21st is two weeks after the start, so this entry carries an occurrence date. It is a
        // copy that also holds the event's row, and stays usable for the second attempt because
        // answering No leaves the table unchanged.
        const DayEntry occurrence = entryOn(21);
        QCOMPARE(occurrence.text, QStringLiteral("Gym"));
        QVERIFY(!occurrence.occurrence.isEmpty());

        ScriptedDialogs dialogs;
        // Answers are used in order: the first deletion is refused, the second confirmed.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QSignalSpy changed(m_planner.get(), &Planner::changed);
        m_planner->deleteEvent(occurrence);
        // Three rows are row 0 and the two events. After the confirmed deletion one event is left,
        // and Keep moves up from row 2 to row 1.
        QCOMPARE(EventTable::tables(*m_db).events.rowCount(), 3);
        QCOMPARE(changed.count(), 0);

        m_planner->deleteEvent(occurrence);
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].title, QStringLiteral("Delete Event"));
        QCOMPARE(dialogs.messages[1].instruction, QStringLiteral("Delete Event"));
        QCOMPARE(dialogs.messages[1].content, QStringLiteral("Are you sure you wish to delete the selected event?"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(EventTable::tables(*m_db).events.rowCount(), 2);
        QCOMPARE(EventTable::tables(*m_db).events.cell(EventTable::ColTitle, 1), QStringLiteral("Keep"));
        // The start date and all later dates of the series in May must be empty, although the
        // deletion was asked for from the 21st.
        for (const int day : {7, 14, 21, 28})
            QVERIFY(entryOn(day).text.isEmpty());
    }

    void shouldDeleteWithoutAskingWhenTheWarningIsOff()
    {
        addEvent(EventTable::tables(*m_db).events, QDate(2024, 5, 7), QStringLiteral("Only"), EventTable::CalendarEntry);
        m_options->setValue(Opt::PlannerDeleteWarning, false);
        ScriptedDialogs dialogs;
        m_planner->deleteEvent(entryOn(7));
        QVERIFY(dialogs.messages.isEmpty());
        // The only event is cleared, not removed.
        QCOMPARE(EventTable::tables(*m_db).events.rowCount(), 2);
        // With the row kept but blank, the next event can go into row 1 again.
        QVERIFY(EventTable::tables(*m_db).events.cell(EventTable::ColTitle, 1).isEmpty());
    }

    void shouldOpenTheEditorOnANewRowDatedFromTheDay()
    {
        addEvent(EventTable::tables(*m_db).events, QDate(2024, 5, 7), QStringLiteral("First"), EventTable::CalendarEntry);
        QList<std::pair<int, bool>> opened;
        // Records the row and whether it is new instead of opening a window. The callback is set
        // on the planner, which the next init replaces, so it does not reach other tests.
        m_planner->openEventEditor = [&](int row, bool isNew, const QDate &) { opened.append({row, isNew}); };

        m_planner->addEvent(9);
        // Day 0 stands for no day: the row is added with an empty date. Row 2 was dated by the
        // call before, so this one gets row 3.
        m_planner->addEvent(0);
        m_planner->openEntry(entryOn(7));
        QCOMPARE(opened, (QList<std::pair<int, bool>>{{2, true}, {3, true}, {1, false}}));
        QCOMPARE(EventTable::tables(*m_db).events.cell(EventTable::ColDate, 2), QStringLiteral("09/05/2024"));
        QVERIFY(EventTable::tables(*m_db).events.cell(EventTable::ColDate, 3).isEmpty());
        // Opening an entry also selects its event, here row 1, even though rows 2 and 3 were added
        // later.
        QCOMPARE(m_planner->selectedEvent(), 1);
    }

    void shouldHandTaskEntriesToTheTaskList()
    {
        GridTable &tasks = TaskTable::tables(*m_db).tasks;
        // The columns are looked up by title below, so the table is upgraded before the first
        // lookup.
        TaskTable::upgrade(tasks);
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Task), 1, QStringLiteral("Pay rent"));
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Date), 1, DateText::format(QDate(2024, 5, 20)));
        tasks.setCheckBox(TaskTable::completionColumn(tasks), 1, false);
        QList<int> opened;
        QList<int> deleted;
        m_planner->openTaskDetails = [&](int row) { opened << row; };
        m_planner->deleteTaskRow = [&](int row) { deleted << row; };

        // The task is found through the month layout, by way of the taskRows callback set in init,
        // and keeps its own row number in the task table.
        const DayEntry task = entryOn(20);
        QVERIFY(task.isTask());
        m_planner->openEntry(task);
        m_planner->deleteEvent(task); // an event command never touches a task
        m_planner->deleteTask(task);
        QCOMPARE(opened, QList<int>{1});
        // One deletion only: it comes from deleteTask(). Had deleteEvent() passed the task on as
        // well, the row would be listed twice.
        QCOMPARE(deleted, QList<int>{1});
        QCOMPARE(EventTable::tables(*m_db).events.rowCount(), 2);
    }

    void shouldStyleEntriesByKindAndDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<bool>("occurrence");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("extraDays"); // an event over several days: the days after its first

        // An invalid QColor() means that no colour is set. Calendar entries and categories turn
        // silver and change icon once past, 4 to 5 and 8 to 9, while a future start has no colour
        // and a future occurrence is black. A kind missing from the types, such as "Gone", is
        // styled like a calendar entry.
        QTest::newRow("holiday yesterday") << "Public Holiday" << -1 << false << EntryStyle::Silver << 7 << 0;
        QTest::newRow("holiday today") << "Public Holiday" << 0 << false << EntryStyle::Red << 6 << 0;
        QTest::newRow("holiday tomorrow") << "Public Holiday" << 1 << false << EntryStyle::Blue << 6 << 0;
        QTest::newRow("entry, past occurrence") << "Calendar Entry" << -3 << true << EntryStyle::Silver << 5 << 0;
        QTest::newRow("entry, future occurrence") << "Calendar Entry" << 3 << true << EntryStyle::Black << 4 << 0;
        QTest::newRow("entry, future start") << "Calendar Entry" << 3 << false << QColor() << 4 << 0;
        QTest::newRow("category today") << "Birthday" << 0 << false << EntryStyle::Red << 8 << 0;
        QTest::newRow("category past") << "Birthday" << -30 << false << EntryStyle::Silver << 9 << 0;
        QTest::newRow("deleted category") << "Gone" << 2 << false << QColor() << 4 << 0;
        // Still on while any of its days is today; past only after its last.
        QTest::newRow("three days, began yesterday") << "Calendar Entry" << -1 << false << EntryStyle::Red << 4 << 2;
        QTest::newRow("three days, ended yesterday") << "Calendar Entry" << -3 << false << EntryStyle::Silver << 5 << 2;
        // The occurrence begins on 14 May and has one extra day, so it runs to the 15th, which is
        // today. The length comes from the first date of the series.
        QTest::newRow("two-day occurrence, began yesterday") << "Birthday" << -1 << true << EntryStyle::Red << 8 << 1;
    }

    void shouldStyleEntriesByKindAndDate()
    {
        QFETCH(QString, kind);
        QFETCH(int, daysFromToday);
        QFETCH(bool, occurrence);
        QFETCH(QColor, color);
        QFETCH(int, icon);
        QFETCH(int, extraDays);

        const QDate when = kToday.addDays(daysFromToday);
        // An occurrence's own date counts, not the start date's.
        const QDate start = occurrence ? when.addDays(-70) : when;
        addEvent(EventTable::tables(*m_db).events, start, QStringLiteral("E"), kind, QStringLiteral("Weekly"));
        // The last day is stored for the first occurrence. With no extra days the cell stays
        // empty, which means a one-day event.
        if (extraDays)
            EventTable::tables(*m_db).events.setCell(EventTable::ColLastDay, 1, DateText::format(start.addDays(extraDays)));
        // An empty occurrence text marks the entry as the event's own start; the 1 is its row in
        // the event table.
        const DayEntry entry{kind, QStringLiteral("E"), 1, occurrence ? DateText::format(when) : QString()};
        const GridTable types = EventTable::defaultTypes();
        // No task rows are needed for an event, so null is passed for them.
        const EntryStyle style = EntryStyle::of(entry, EventTable::tables(*m_db).events, nullptr, types, kToday);
        QCOMPARE(style.color, color);
        QCOMPARE(style.icon, icon);
        QVERIFY(!style.italic);
    }

    void shouldStyleTasksByCompletionStatusAndDueDate_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("icon");

        QTest::newRow("complete, due in future") << true << "" << "20/06/2024" << EntryStyle::Silver << true << 3;
        // The status outranks the date: a delayed task is silver although it was due two weeks
        // ago. Only completion makes the text italic.
        QTest::newRow("delayed") << false << "Delayed" << "01/05/2024" << EntryStyle::Silver << false << 3;
        QTest::newRow("due last week") << false << "Started" << "08/05/2024" << EntryStyle::Red << false << 2;
        QTest::newRow("due today") << false << "" << "15/05/2024" << EntryStyle::Red << false << 2;
        QTest::newRow("due later") << false << "" << "16/05/2024" << QColor() << false << 2;
        // A date that can't be read gives neither a colour nor an icon; -1 means no icon.
        QTest::newRow("unreadable date") << false << "" << "someday" << QColor() << false << -1;
    }

    void shouldStyleTasksByCompletionStatusAndDueDate()
    {
        QFETCH(bool, done);
        QFETCH(QString, status);
        QFETCH(QString, date);
        QFETCH(QColor, color);
        QFETCH(bool, italic);
        QFETCH(int, icon);

        GridTable &tasks = TaskTable::tables(*m_db).tasks;
        TaskTable::upgrade(tasks);
        tasks.setCheckBox(TaskTable::completionColumn(tasks), 1, done);
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Status), 1, status);
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Date), 1, date);
        const QList<MonthTask> rows = plannerTaskRows(tasks);
        // The entry is built by hand rather than taken from the layout, so that a task with an
        // unreadable date can be styled too. The rows are kept in a local list because the call
        // gets a bare pointer into it.
        const EntryStyle style = EntryStyle::of({EventTable::TaskKind, QStringLiteral("T"), 1, {}}, EventTable::tables(*m_db).events, rows.constData(),
                                                EventTable::tables(*m_db).types, kToday);
        QCOMPARE(style.color, color);
        QCOMPARE(style.italic, italic);
        QCOMPARE(style.icon, icon);
    }

    void shouldGiveTooltipsTheKindOnlyWhenAsked()
    {
        const DayEntry entry{QStringLiteral("Birthday"), QStringLiteral("Ann"), 3, {}};
        QCOMPARE(EntryStyle::toolTip(entry, true), QStringLiteral("Ann\nBirthday"));
        QCOMPARE(EntryStyle::toolTip(entry, false), QStringLiteral("Ann"));
        // An entry with no text gets no tooltip, even when the kind is asked for.
        QCOMPARE(EntryStyle::toolTip(DayEntry{}, true), QString());
        QCOMPARE(EntryStyle::of(DayEntry{}, EventTable::tables(*m_db).events, nullptr, EventTable::tables(*m_db).types, kToday).icon, -1);
    }

    void shouldShadeCellsAndWhitenWeekends_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("monday");
        QTest::addColumn<QList<int>>("weekendColumns");
        // Columns count from 0, so the weekend is at both ends of the week when it starts on
        // Sunday, and in the last two columns when it starts on Monday.
        QTest::newRow("classic, Sunday start") << 0 << false << QList<int>{0, 6};
        QTest::newRow("classic, Monday start") << 0 << true << QList<int>{5, 6};
        QTest::newRow("newer, Monday start") << 1 << true << QList<int>{5, 6};
    }

    void shouldShadeCellsAndWhitenWeekends()
    {
        QFETCH(int, theme);
        QFETCH(bool, monday);
        QFETCH(QList<int>, weekendColumns);

        const CellShading plain(theme, false, monday);
        const CellShading weekends(theme, true, monday);
        QVERIFY(plain.shadeA() != plain.shadeB());
        if (theme == 1)
            QCOMPARE(std::pair(plain.shadeA(), plain.shadeB()), std::pair(QColor(245, 245, 245), QColor(237, 237, 237)));
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            // A week has seven cells, an odd number, so alternating by cell number also alternates
            // down each column: cell 0 has shade A and cell 7, just below it, shade B.
            const QColor shade = cell % 2 == 0 ? plain.shadeA() : plain.shadeB();
            QCOMPARE(plain.cell(cell), shade);
            QCOMPARE(weekends.cell(cell), weekendColumns.contains(cell % 7) ? QColor(Qt::white) : shade);
        }
        for (int column = 0; column < 7; ++column) {
            // Headers use the opposite order, as if they were one more row above the cells: column
            // 0 has shade B over the shade A of cell 0.
            const QColor shade = column % 2 == 0 ? plain.shadeB() : plain.shadeA();
            QCOMPARE(plain.header(column), shade);
            QCOMPARE(weekends.header(column), weekendColumns.contains(column) ? QColor(Qt::white) : shade);
        }
    }

    void shouldMarkTodayOnlyInTheCurrentMonth()
    {
        // 1 January 2022 is a Saturday, cell 6 in a week that starts on Sunday. Day 31 would come
        // to cell 36, past the five rows of seven, and wraps round to 36 - 35 = 1.
        const QDate today(2022, 1, 31); // a Monday, shown in the first row
        const MonthGrid january(2022, 1, false);
        const MonthGrid february(2022, 2, false);
        QList<int> marked;
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            if (CellShading::isTodayCell(january, cell, today))
                marked << cell;
            // 1 February is in cell 2, so cell 1 is where 31 January would fall in February's
            // grid. It must stay unmarked because it belongs to another month.
            QVERIFY(!CellShading::isTodayCell(february, cell, today));
        }
        QCOMPARE(marked, QList<int>{1});

        // Collects the marked columns. The Monday flag passed here has to match the one the grid
        // was built with, since both decide which column a weekday is in.
        const auto headers = [&](const MonthGrid &grid, bool highlight, bool monday) {
            QList<int> red;
            for (int column = 0; column < 7; ++column) {
                if (CellShading::isTodayHeader(grid, column, highlight, monday, today))
                    red << column;
            }
            return red;
        };
        QCOMPARE(headers(january, true, false), QList<int>{1});
        // With Monday first, the same day moves from column 1 to column 0.
        QCOMPARE(headers(MonthGrid(2022, 1, true), true, true), QList<int>{0});
        QCOMPARE(headers(january, false, false), QList<int>{});
        QCOMPARE(headers(february, true, false), QList<int>{});
    }
};

// Supplies main(), which runs the private slots as tests, calls init and cleanup around each one
// and pairs a test with the rows of its _data slot. The moc file is included after it because the
// class is declared in a source file and not in a header.
QTEST_MAIN(TestPlanner)
#include "tst_planner.moc"
