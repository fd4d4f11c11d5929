/*
 * Tests what the month view shows: where MonthGrid puts each day, and which events, tasks and
 * diary marks MonthLayout puts in the cells. Most tests fill a table with text cells, hand its
 * address to MonthLayout::Sources, build a layout for one month and read its cells back. Row 0 of
 * these tables is the header, so the first record is row 1. The table behind a pointer in Sources
 * must still exist when the layout is built. The last tests cover the category icons and the
 * deleting of events, which need no layout.
 */
#include "planner/EventTable.h"
#include "planner/MonthGrid.h"
#include "planner/MonthLayout.h"
#include "planner/Recurrence.h"

#include "core/Database.h"
#include "shell/PlannerTaskRows.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "support/TestMain.h"
#include "tasks/TaskTable.h"
#include "diary/DiaryTable.h"

#include <QTest>

namespace {

// One event as the text of its cells, so that a test can also enter dates and intervals that can't
// be read. A field left as {} gives an empty cell.
struct EventRow {
    QString date, title, type, repeats, interval, end;
};

// Entry i of the list lands in table row i + 1, below the header. The hidden columns for position,
// last day and skipped days are not filled here; a test that needs them sets them afterwards.
GridTable eventTable(const QList<EventRow> &rows)
{
    GridTable events = EventTable::newTable();
    events.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const EventRow &r = rows[i];
        const int row = i + 1;
        events.setCell(EventTable::ColDate, row, r.date);
        events.setCell(EventTable::ColTitle, row, r.title);
        events.setCell(EventTable::ColType, row, r.type);
        events.setCell(EventTable::ColRepeats, row, r.repeats);
        events.setCell(EventTable::ColInterval, row, r.interval);
        events.setCell(EventTable::ColEndDate, row, r.end);
    }
    return events;
}

// Gives a date in the text form used in the tables. Input cells and expected occurrence texts both
// come from here, so the tests don't depend on how that form looks.
QString d(int y, int m, int day)
{
    return DateText::format(QDate(y, m, day));
}

// A task table as loaded: hidden columns in front, a box in every completion cell.
GridTable taskTable(const QList<std::tuple<QString, QString, bool>> &rows)
{
    GridTable tasks = TaskTable::newTable();
    // Has to come before any column is looked up, since hidden columns in front shift the numbers
    // of the others. For the same reason the columns are found by title and not by a fixed number.
    TaskTable::upgrade(tasks);
    tasks.setRowCount(int(rows.size()) + 1);
    const int box = TaskTable::completionColumn(tasks);
    for (int i = 0; i < rows.size(); ++i) {
        const auto &[text, date, done] = rows[i];
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Task), i + 1, text);
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Date), i + 1, date);
        tasks.setCheckBox(box, i + 1, done);
    }
    return tasks;
}

// The texts of one day from top to bottom. The order is kept, because some tests check it.
QStringList texts(const MonthLayout &layout, int day)
{
    QStringList out;
    for (const DayEntry &entry : layout.cell(layout.grid().cellOfDay(day)).entries)
        out << entry.text;
    return out;
}

// The days with a repeated occurrence. An event's own start has an empty occurrence and is left
// out, so expected lists built for this helper don't hold the start date.
QList<int> occurrenceDays(const MonthLayout &layout)
{
    QList<int> days;
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        for (const DayEntry &entry : layout.cell(cell).entries) {
            if (!entry.occurrence.isEmpty())
                days << layout.cell(cell).day;
        }
    }
    // Cells don't follow the order of the days: the last days of a long month can sit in the first
    // cells, so the list is sorted before it is compared.
    std::sort(days.begin(), days.end());
    return days;
}

} // namespace

// Each test builds its own tables and layout, so the slots can run alone and in any order.
class TestMonthLayout final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, ahead of any date that is turned into text by d().
    void init() { pinTestEnvironment("en_GB"); }

    void shouldPlaceEveryDayOfTheMonthInItsCell_data()
    {
        // A 0 in the dayInCell columns means that the cell holds no day. "monday" chooses Monday
        // instead of Sunday as the first column.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("monday");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("dayInCell0");
        QTest::addColumn<int>("dayInCell1");
        QTest::addColumn<int>("dayInCell34");

        QTest::newRow("starts on the week's first day") << 2015 << 2 << false << 0 << 1 << 2 << 0;
        // 1 February 2015 is a Sunday, the last column here, so the 28 days fill cells 6 to 33 and
        // cell 34 stays empty.
        QTest::newRow("monday start, month begins on Sunday") << 2015 << 2 << true << 6 << 0 << 0 << 0;
        // From cell 6 only 29 days fit up to cell 34. The 30th and 31st go to the empty cells 0
        // and 1 at the front, so the grid keeps five rows of seven.
        QTest::newRow("31 days from Saturday wrap two days") << 2022 << 1 << false << 6 << 30 << 31 << 29;
        // From cell 5, 30 days fit up to cell 34 and the 31st goes to cell 0; cell 1 stays empty.
        QTest::newRow("31 days from Friday wrap one day") << 2021 << 10 << false << 5 << 31 << 0 << 30;
        // Cells 6 to 34 are exactly 29, the most a month from the last column can use without
        // wrapping.
        QTest::newRow("leap February from Saturday fits") << 2020 << 2 << false << 6 << 0 << 0 << 29;
        // The same limit one column earlier: 30 days from cell 5 end in cell 34.
        QTest::newRow("30 days from cell 5 fit") << 2023 << 9 << false << 5 << 0 << 0 << 30;
        QTest::newRow("30 days from Saturday wrap one day") << 2018 << 9 << false << 6 << 30 << 0 << 29;
        // With Monday first, a month that starts on a Sunday wraps as one that starts on a
        // Saturday does with Sunday first.
        QTest::newRow("monday start, 31 days from Sunday") << 2021 << 8 << true << 6 << 30 << 31 << 29;
        QTest::newRow("monday start, common February from Monday") << 2021 << 2 << true << 0 << 1 << 2 << 0;
        QTest::newRow("leap February from Monday") << 2016 << 2 << true << 0 << 1 << 2 << 0;
    }

    void shouldPlaceEveryDayOfTheMonthInItsCell()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, monday);
        QFETCH(int, firstCell);
        QFETCH(int, dayInCell0);
        QFETCH(int, dayInCell1);
        QFETCH(int, dayInCell34);

        const MonthGrid grid(year, month, monday);
        QCOMPARE(grid.firstCell(), firstCell);
        QCOMPARE(grid.dayInCell(0), dayInCell0);
        QCOMPARE(grid.dayInCell(1), dayInCell1);
        QCOMPARE(grid.dayInCell(34), dayInCell34);
        // Every day of the month sits in exactly one cell, and no cell holds another day.
        QList<int> seen;
        // The two lookups must undo each other. As cellOfDay() gives one cell for a day, a day
        // that appeared in two cells would fail here.
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            // An empty cell gives 0, which ends the condition, so cellOfDay() is asked only for
            // real days.
            if (const int day = grid.dayInCell(cell)) {
                QCOMPARE(grid.cellOfDay(day), cell);
                seen << day;
            }
        }
        std::sort(seen.begin(), seen.end());
        // No day can appear twice after the loop. The right count with 1 as the lowest and the
        // count as the highest therefore means the list is exactly 1 to the month's length.
        QCOMPARE(seen.size(), QDate(year, month, 1).daysInMonth());
        QCOMPARE(seen.first(), 1);
        QCOMPARE(seen.last(), int(seen.size()));
    }

    void shouldExpandRepeatsInsideTheShownMonth_data()
    {
        // "days" lists the repeats without the start date. An event from 1 March every 3 days
        // begins its list with the 4th.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("repeats");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<int>>("days");

        // Nine weeks after 2 January 2024 is 5 March, so the steps are counted from the start and
        // not from the first of the shown month.
        QTest::newRow("weekly from a Tuesday, later month") << d(2024, 1, 2) << "Weekly" << "1" << "" << 2024 << 3 << QList<int>{5, 12, 19, 26};
        QTest::newRow("weekly, month before the start") << d(2024, 1, 2) << "Weekly" << "1" << "" << 2023 << 12 << QList<int>{};
        QTest::newRow("every 3 days from the 1st") << d(2024, 3, 1) << "Days" << "3" << "" << 2024 << 3 << QList<int>{4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
        // The count runs on over the month's end: the last day in March is the 31st, and three
        // days later is 3 April.
        QTest::newRow("every 3 days, next month counts on") << d(2024, 3, 1) << "Days" << "3" << "" << 2024 << 4 << QList<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
        // Ten years of daily steps lie before the shown month; all 29 days of February 2024 must
        // still come out.
        QTest::newRow("daily for years") << d(2014, 1, 1) << "Days" << "1" << "" << 2024 << 2 << [] { QList<int> all; for (int i = 1; i <= 29; ++i) all << i; return all; }();
        // The series ends on 19 March and that day is still shown; the 5th is missing only because
        // it is the start.
        QTest::newRow("end date is inclusive") << d(2024, 3, 5) << "Weekly" << "1" << d(2024, 3, 19) << 2024 << 3 << QList<int>{12, 19};
        QTest::newRow("end date before the month") << d(2024, 1, 5) << "Monthly" << "1" << d(2024, 2, 1) << 2024 << 3 << QList<int>{};
        // 20 December and 14 days make 3 January, then the 17th and the 31st.
        QTest::newRow("fortnightly across the year end") << d(2024, 12, 20) << "Fortnightly" << "1" << "" << 2025 << 1 << QList<int>{3, 17, 31};
        // A month too short for the day takes its last day: the 31st becomes 29 February in 2024.
        QTest::newRow("monthly 31st in February") << d(2024, 1, 31) << "Monthly" << "1" << "" << 2024 << 2 << QList<int>{29};
        // The day comes from the start date, not from the occurrence before, so the 29th in
        // February doesn't pull March down to the 29th.
        QTest::newRow("monthly 31st back to the 31st") << d(2024, 1, 31) << "Monthly" << "1" << "" << 2024 << 3 << QList<int>{31};
        QTest::newRow("monthly 31st in a 30-day month") << d(2024, 1, 31) << "Monthly" << "1" << "" << 2024 << 4 << QList<int>{30};
        QTest::newRow("monthly across the year end") << d(2024, 11, 10) << "Monthly" << "1" << "" << 2025 << 1 << QList<int>{10};
        // "Quarterly" steps by four months: 15 January, 15 May, 15 September and 15 January again.
        // April, three months on, therefore shows nothing.
        QTest::newRow("quarterly: four months on") << d(2024, 1, 15) << "Quarterly" << "1" << "" << 2024 << 5 << QList<int>{15};
        QTest::newRow("quarterly: not three months on") << d(2024, 1, 15) << "Quarterly" << "1" << "" << 2024 << 4 << QList<int>{};
        QTest::newRow("quarterly: September") << d(2024, 1, 15) << "Quarterly" << "1" << "" << 2024 << 9 << QList<int>{15};
        QTest::newRow("quarterly: next January") << d(2024, 1, 15) << "Quarterly" << "1" << "" << 2025 << 1 << QList<int>{15};
        // Four months from 30 November is 30 March. February must stay empty and not take a
        // shortened day.
        QTest::newRow("quarterly 30 November: not in February") << d(2026, 11, 30) << "Quarterly" << "1" << "" << 2027 << 2 << QList<int>{};
        QTest::newRow("quarterly 30 November: 30 March") << d(2026, 11, 30) << "Quarterly" << "1" << "" << 2027 << 3 << QList<int>{30};
        // Four months from October is February, where the 31st becomes the 28th in 2025; the next
        // October has the 31st again.
        QTest::newRow("quarterly 31st in February") << d(2024, 10, 31) << "Quarterly" << "1" << "" << 2025 << 2 << QList<int>{28};
        QTest::newRow("quarterly 31st back to the 31st") << d(2024, 10, 31) << "Quarterly" << "1" << "" << 2025 << 10 << QList<int>{31};
        // In a common year the day falls back to 28 February, and in 2028 it is the 29th again.
        QTest::newRow("yearly 29 February, common year") << d(2024, 2, 29) << "Yearly" << "1" << "" << 2025 << 2 << QList<int>{28};
        QTest::newRow("yearly 29 February, next leap year") << d(2024, 2, 29) << "Yearly" << "1" << "" << 2028 << 2 << QList<int>{29};
        QTest::newRow("yearly end date on the day") << d(2020, 6, 1) << "Yearly" << "1" << d(2024, 6, 1) << 2024 << 6 << QList<int>{1};
        // A rule that isn't known counts as weekly, here with 1 March as the start and the 8th as
        // the first repeat.
        QTest::newRow("unknown rule steps a week") << d(2024, 3, 1) << "Biweekly" << "1" << "" << 2024 << 3 << QList<int>{8, 15, 22, 29};
        // Without a number in the interval cell nothing repeats, even for a rule whose step
        // doesn't seem to need one.
        QTest::newRow("weekly without an interval") << d(2024, 3, 1) << "Weekly" << "" << "" << 2024 << 3 << QList<int>{};
        QTest::newRow("days with interval 0 never repeat") << d(2024, 3, 1) << "Days" << "0" << "" << 2024 << 3 << QList<int>{};
        QTest::newRow("days with a negative interval") << d(2024, 3, 10) << "Days" << "-2" << "" << 2024 << 3 << QList<int>{};
        // An end date that can't be read stops all repeats; it is not taken as a series without an
        // end.
        QTest::newRow("unreadable end date") << d(2024, 3, 1) << "Weekly" << "1" << "soon" << 2024 << 3 << QList<int>{};
        // Lower case "monthly" is an unknown rule and so steps by weeks: five weeks from 1 March
        // is 5 April, where a monthly rule would give the 1st.
        QTest::newRow("repeats are case-sensitive") << d(2024, 3, 1) << "monthly" << "1" << "" << 2024 << 4 << QList<int>{5, 12, 19, 26};
    }

    void shouldExpandRepeatsInsideTheShownMonth()
    {
        QFETCH(QString, start);
        QFETCH(QString, repeats);
        QFETCH(QString, interval);
        QFETCH(QString, end);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QList<int>, days);

        const GridTable events = eventTable({{start, QStringLiteral("E"), EventTable::CalendarEntry, repeats, interval, end}});
        // Only the events are set. The other members keep their defaults, so the cells get nothing
        // from tasks or diary pages.
        MonthLayout::Sources sources;
        sources.events = &events;
        const MonthLayout layout(MonthGrid(year, month, false), sources);
        QCOMPARE(occurrenceDays(layout), days);
    }

    // Weekday positions, events over several days and dropped occurrences, from the hidden columns.
    void shouldFollowPositionsSpansAndSkippedDays_data()
    {
        // "position" picks a weekday within the month, 2 for the second and -1 for the last; the
        // weekday is that of the start. "skipped" holds the dropped dates in ISO form.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("repeats");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<int>>("days"); // every day the event shows, its start included

        // 8 January 2024 is the second Monday; 26 January the last Friday.
        QTest::newRow("second Monday, monthly") << d(2024, 1, 8) << "Monthly" << "2" << "" << "" << 2024 << 4 << QList<int>{8};
        QTest::newRow("second Monday, the start's month") << d(2024, 1, 8) << "Monthly" << "2" << "" << "" << 2024 << 1 << QList<int>{8};
        // March 2024 has Fridays on the 1st, 8th, 15th, 22nd and 29th, so the last is the fifth;
        // in February it is the fourth, the 23rd.
        QTest::newRow("last Friday, five Fridays") << d(2024, 1, 26) << "Monthly" << "-1" << "" << "" << 2024 << 3 << QList<int>{29};
        QTest::newRow("last Friday, four Fridays") << d(2024, 1, 26) << "Monthly" << "-1" << "" << "" << 2024 << 2 << QList<int>{23};
        // February 2024 has only four Mondays. The month is left out and does not take the fourth
        // instead.
        QTest::newRow("fifth Monday: none in February") << d(2024, 1, 29) << "Monthly" << "5" << "" << "" << 2024 << 2 << QList<int>{};
        QTest::newRow("fifth Monday: April has one") << d(2024, 1, 29) << "Monthly" << "5" << "" << "" << 2024 << 4 << QList<int>{29};
        // The Thursdays of November 2027 are the 4th, 11th, 18th and 25th; the date moves from the
        // 28th of the start year to the 25th.
        QTest::newRow("yearly fourth Thursday of November") << d(2024, 11, 28) << "Yearly" << "4" << "" << "" << 2027 << 11 << QList<int>{25};
        // Position and the step of four months together: from January to May, then the first
        // Sunday there, the 5th.
        QTest::newRow("quarterly first Sunday") << d(2024, 1, 7) << "Quarterly" << "1" << "" << "" << 2024 << 5 << QList<int>{5};
        QTest::newRow("position ignored by weekly") << d(2024, 1, 8) << "Weekly" << "2" << "" << "" << 2024 << 1 << QList<int>{8, 15, 22, 29};
        // A position that can't be read is passed over and the event repeats by its day number,
        // the 8th, whatever weekday that is.
        QTest::newRow("unreadable position: the day number") << d(2024, 1, 8) << "Monthly" << "x" << "" << "" << 2024 << 2 << QList<int>{8};
        // No repeat rule is needed for an event over several days, and its last day is included.
        QTest::newRow("three days") << d(2024, 3, 4) << "" << "" << d(2024, 3, 6) << "" << 2024 << 3 << QList<int>{4, 5, 6};
        // The event starts on 28 February; of its four days the shown month gets only the two that
        // fall in March.
        QTest::newRow("over the month's end") << d(2024, 2, 28) << "" << "" << d(2024, 3, 2) << "" << 2024 << 3 << QList<int>{1, 2};
        // The length belongs to each occurrence: every Friday brings its Saturday along.
        QTest::newRow("weekly two-day event") << d(2024, 3, 1) << "Weekly" << "" << d(2024, 3, 2) << "" << 2024 << 3
                                              << QList<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30};
        QTest::newRow("weekly two-day, from the month before") << d(2024, 2, 3) << "Weekly" << "" << d(2024, 2, 4) << "" << 2024 << 3
                                                               << QList<int>{2, 3, 9, 10, 16, 17, 23, 24, 30, 31};
        // The occurrence in February is shortened to the 29th and its second day is 1 March. The
        // one on 31 March runs into April, of which nothing is shown.
        QTest::newRow("spilling in from the month before") << d(2024, 1, 31) << "Monthly" << "" << d(2024, 2, 1) << "" << 2024 << 3
                                                           << QList<int>{1, 31};
        // A last day before the start doesn't hide the event; it shows on its start day alone.
        QTest::newRow("last day before the start: one day") << d(2024, 3, 4) << "" << "" << d(2024, 3, 1) << "" << 2024 << 3 << QList<int>{4};
        // Only the 15th is missing; the weeks after it don't move.
        QTest::newRow("one occurrence dropped") << d(2024, 3, 1) << "Weekly" << "" << "" << "2024-03-15" << 2024 << 3 << QList<int>{1, 8, 22, 29};
        // Several dates are parted by spaces, and the start can be dropped like any other
        // occurrence.
        QTest::newRow("start dropped, others shown") << d(2024, 3, 1) << "Weekly" << "" << "" << "2024-03-01 2024-03-29" << 2024 << 3
                                                     << QList<int>{8, 15, 22};
        // The date names the first day of the occurrence, and both its days go: the 8th and the
        // 9th.
        QTest::newRow("dropped two-day occurrence") << d(2024, 3, 1) << "Weekly" << "" << d(2024, 3, 2) << "2024-03-08" << 2024 << 3
                                                    << QList<int>{1, 2, 15, 16, 22, 23, 29, 30};
        QTest::newRow("a damaged skip is no skip") << d(2024, 3, 1) << "Weekly" << "" << "" << "someday" << 2024 << 3 << QList<int>{1, 8, 15, 22, 29};
    }

    void shouldFollowPositionsSpansAndSkippedDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, repeats);
        QFETCH(QString, position);
        QFETCH(QString, lastDay);
        QFETCH(QString, skipped);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QList<int>, days);

        // The interval is fixed at 1 and the end date left empty, so a row differs only in its
        // rule and the hidden columns set below.
        GridTable events = eventTable({{start, QStringLiteral("E"), EventTable::CalendarEntry, repeats, QStringLiteral("1"), {}}});
        events.setCell(EventTable::ColPosition, 1, position);
        events.setCell(EventTable::ColLastDay, 1, lastDay);
        events.setCell(EventTable::ColSkipped, 1, skipped);
        MonthLayout::Sources sources;
        sources.events = &events;
        const MonthLayout layout(MonthGrid(year, month, false), sources);
        // Counts every entry, the start included, unlike occurrenceDays(). An event shown twice on
        // a day would put that day in the list twice.
        QList<int> shown;
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            for (int i = 0; i < layout.cell(cell).entries.size(); ++i)
                shown << layout.cell(cell).day;
        }
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, days);
    }

    void shouldShowTheStartDateWithoutAnOccurrenceDate()
    {
        const GridTable events = eventTable({{d(2024, 3, 5), QStringLiteral("Gym"), QStringLiteral("Shift"), QStringLiteral("Weekly"), QStringLiteral("1"), {}}});
        MonthLayout::Sources sources;
        sources.events = &events;
        const MonthLayout layout(MonthGrid(2024, 3, false), sources);

        const QList<DayEntry> &start = layout.cell(layout.grid().cellOfDay(5)).entries;
        // An entry holds the type, the title, the table row and the occurrence. The occurrence is
        // empty on the start date, which is how a start is told from a repeat. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(start, (QList<DayEntry>{{QStringLiteral("Shift"), QStringLiteral("Gym"), 1, QString()}}));
        const QList<DayEntry> &next = layout.cell(layout.grid().cellOfDay(12)).entries;
        // A repeat points to the same table row 1 and differs only in having its own date as text.
        QCOMPARE(next, (QList<DayEntry>{{QStringLiteral("Shift"), QStringLiteral("Gym"), 1, d(2024, 3, 12)}}));
        QVERIFY(layout.cell(layout.grid().cellOfDay(4)).entries.isEmpty());
    }

    void shouldPutHolidaysFirstThenTasksThenEvents()
    {
        // The table order is mixed on purpose: an entry comes first and two holidays follow. The
        // last row has a time behind its date and must not appear on the 25th.
        const GridTable events = eventTable({
            {d(2024, 12, 25), QStringLiteral("Dinner"), EventTable::CalendarEntry, {}, {}, {}},
            {d(2024, 12, 25), QStringLiteral("Christmas"), EventTable::PublicHoliday, {}, {}, {}},
            {d(2023, 12, 25), QStringLiteral("Xmas yearly"), EventTable::PublicHoliday, QStringLiteral("Yearly"), QStringLiteral("1"), {}},
            {QStringLiteral("25/12/2024 10:00"), QStringLiteral("Timed"), EventTable::CalendarEntry, {}, {}, {}},
        });
        const GridTable tasks = taskTable({{QStringLiteral("Wrap"), d(2024, 12, 25), false}});
        MonthLayout::Sources sources;
        sources.events = &events;
        // Needs a name of its own, because Sources takes its address and the list must still be
        // there when the layout is built.
        const QList<MonthTask> taskRows = plannerTaskRows(tasks);
        sources.tasks = &taskRows;
        const MonthLayout layout(MonthGrid(2024, 12, true), sources);
        // Of the two holidays the one from the later row comes first. The task stands between the
        // holidays and the ordinary entry although it comes from another table.
        QCOMPARE(texts(layout, 25), (QStringList{"Xmas yearly", "Christmas", "Wrap", "Dinner"}));
    }

    void shouldShowTasksByTheTwoOptionsAndTheHiddenRows_data()
    {
        // Two checkboxes, the hiding of completed rows and the switch for the whole tasks
        // component are varied; each row names the texts left on 10 May.
        QTest::addColumn<bool>("tasksOn");
        QTest::addColumn<bool>("hideCompleted");
        QTest::addColumn<bool>("showCompleted");
        QTest::addColumn<bool>("showIncomplete");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("both boxes") << true << false << true << true << QStringList{"done", "open"};
        QTest::newRow("completed only") << true << false << true << false << QStringList{"done"};
        QTest::newRow("incomplete only") << true << false << false << true << QStringList{"open"};
        QTest::newRow("neither") << true << false << false << false << QStringList{};
        // With completed tasks hidden and the completed box off, the open task is left out as
        // well, although its own box is on.
        QTest::newRow("hidden completed, completed box off") << true << true << false << true << QStringList{};
        // With both boxes on, hiding the completed tasks takes away only the done one.
        QTest::newRow("hidden completed, both boxes") << true << true << true << true << QStringList{"open"};
        // The component switch goes before both boxes: nothing is shown even with the two of them
        // on.
        QTest::newRow("tasks component off") << false << false << true << true << QStringList{};
    }

    void shouldShowTasksByTheTwoOptionsAndTheHiddenRows()
    {
        QFETCH(bool, tasksOn);
        QFETCH(bool, hideCompleted);
        QFETCH(bool, showCompleted);
        QFETCH(bool, showIncomplete);
        QFETCH(QStringList, shown);

        // The first two tasks share a day and differ only in being done. The other three have no
        // date, one that can't be read and one in June, and must not show in May.
        const GridTable tasks = taskTable({
            {QStringLiteral("done"), d(2024, 5, 10), true},
            {QStringLiteral("open"), d(2024, 5, 10), false},
            {QStringLiteral("undated"), QString(), false},
            {QStringLiteral("bad date"), QStringLiteral("tomorrow"), false},
            {QStringLiteral("other month"), d(2024, 6, 10), false},
        });
        MonthLayout::Sources sources;
        const QList<MonthTask> taskRows = plannerTaskRows(tasks);
        sources.tasks = &taskRows;
        sources.tasksComponent = tasksOn;
        sources.hideCompletedTasks = hideCompleted;
        sources.showCompletedTasks = showCompleted;
        sources.showIncompleteTasks = showIncomplete;
        const MonthLayout layout(MonthGrid(2024, 5, false), sources);
        QCOMPARE(texts(layout, 10), shown);
        for (const DayEntry &entry : layout.cell(layout.grid().cellOfDay(10)).entries)
            QCOMPARE(entry.kind, EventTable::TaskKind);
        // Looking at the 10th alone would miss a task put on another day, so the entries of all
        // cells are counted too.
        int total = 0;
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell)
            total += int(layout.cell(cell).entries.size());
        QCOMPARE(total, int(shown.size()));
    }

    void shouldMarkDaysWithADiaryPage()
    {
        // The page dates stand in column 0. Three rows follow the header: a page in July, a text
        // that is no date, and the 4th of August, which has the same day number but must not mark
        // July.
        GridTable diary = DiaryTable::newTable();
        diary.setRowCount(4);
        diary.setCell(0, 1, d(2024, 7, 4));
        diary.setCell(0, 2, QStringLiteral("not a date"));
        diary.setCell(0, 3, d(2024, 8, 4));
        MonthLayout::Sources sources;
        sources.diary = &diary;

        const MonthLayout layout(MonthGrid(2024, 7, false), sources);
        // Every cell is checked, not just the 4th: cells without a day have a hidden mark, and the
        // other days of the month show as unwritten.
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            const int day = layout.cell(cell).day;
            const MonthLayout::DiaryMark expected = day == 0 ? MonthLayout::DiaryMark::Hidden
                : day == 4                                 ? MonthLayout::DiaryMark::Written
                                                           : MonthLayout::DiaryMark::Unwritten;
            QCOMPARE(layout.cell(cell).diary, expected);
        }

        // With the marks switched off even the day with a page is hidden, so the option goes
        // before the content of the diary.
        sources.diaryMarks = false;
        const MonthLayout hidden(MonthGrid(2024, 7, false), sources);
        QCOMPARE(hidden.cell(hidden.grid().cellOfDay(4)).diary, MonthLayout::DiaryMark::Hidden);
    }

    void shouldTakeTheLowestMatchingCategoryIcon_data()
    {
        // The expected icon 4 stands for three failures: a name not found, a name in other case
        // and an icon cell that is no number.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("icon");
        QTest::newRow("default row") << "Birthday" << 8;
        QTest::newRow("duplicate: the lower row wins") << "Shift" << 20;
        QTest::newRow("not a number") << "Broken" << 4;
        QTest::newRow("empty icon cells are passed over") << "Blank" << 12;
        QTest::newRow("unknown") << "Gone" << 4;
        QTest::newRow("case-sensitive") << "birthday" << 4;
    }

    void shouldTakeTheLowestMatchingCategoryIcon()
    {
        QFETCH(QString, name);
        QFETCH(int, icon);
        GridTable types = EventTable::defaultTypes();
        // These rows go below the default ones. "Shift" gets 20 and wins over its default row.
        // "Blank" has 12 and then an empty cell further down, and the empty one must not hide the
        // 12.
        const QList<QPair<QString, QString>> extra = {{"20", "Shift"}, {"x", "Broken"}, {"12", "Blank"}, {"", "Blank"}};
        for (const auto &[number, text] : extra) {
            types.appendRow();
            types.setCell(0, types.rowCount() - 1, number);
            types.setCell(1, types.rowCount() - 1, text);
        }
        QCOMPARE(EventTable::categoryIcon(types, name), icon);
    }

    void shouldListBuiltInCategoriesFirst()
    {
        GridTable types = EventTable::defaultTypes();
        types.appendRow();
        // The new row has an icon number but no name, so it must not appear among the choices.
        types.setCell(0, 3, QStringLiteral("14"));
        const QList<EventTable::Category> choices = EventTable::categoryChoices(types);
        QStringList names;
        for (const auto &choice : choices)
            names << choice.name + QLatin1Char('/') + QString::number(choice.icon);
        // Calendar Entry and Public Holiday lead the list, and the named rows of the table follow
        // in their order, each with its icon number.
        QCOMPARE(names, (QStringList{"Calendar Entry/4", "Public Holiday/6", "Birthday/8", "Shift/10"}));
    }

    void shouldClearTheOnlyEventAndRemoveOthers()
    {
        GridTable events = eventTable({{d(2024, 1, 1), QStringLiteral("a"), {}, {}, {}, {}}, {d(2024, 1, 2), QStringLiteral("b"), {}, {}, {}, {}}});
        // Deletes the first of two events: the table shrinks from 3 rows to 2 and "b" moves up to
        // row 1.
        EventTable::deleteEvent(events, 1);
        QCOMPARE(events.rowCount(), 2);
        QCOMPARE(events.cell(EventTable::ColTitle, 1), QStringLiteral("b"));
        // Now "b" is the only event. Its row is emptied and kept, so the count stays at 2 and the
        // table still has a row below its header.
        EventTable::deleteEvent(events, 1);
        QCOMPARE(events.rowCount(), 2);
        // Goes through all columns, the hidden ones too, so that nothing of the deleted event
        // stays behind for the next one in this row.
        for (int col = 0; col < events.colCount(); ++col)
            QVERIFY(events.cell(col, 1).isEmpty());
    }
};

// Runs the tests with a QCoreApplication and so without a display; the layout is checked as data
// and nothing is drawn.
QTEST_GUILESS_MAIN(TestMonthLayout)
#include "tst_monthlayout.moc"
