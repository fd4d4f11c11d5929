/*
 * Runs the startup reminders over a table of cases and checks two separate answers for each:
 * whether a start triggers a reminder, and which text it shows. reminder_data gives flags, dates
 * and expected results; reminder puts the dates into tables, hands them to settings(), and
 * questions StartupReminders with the result. Readable dates are offsets from one fixed day, so
 * the expected counts do not depend on the day of the run.
 */
#include "core/DateText.h"
#include "core/GridTable.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "reminders/StartupReminders.h"
#include "support/TestMain.h"
#include "tasks/TaskTable.h"

#include <QtTest>

namespace {

const QDate kToday(2026, 12, 16);

// One title row, then a row per text in `col` of `cols` columns.
GridTable table(const QStringList &titles, int col, const QStringList &cells)
{
    GridTable t(int(titles.size()), int(cells.size()) + 1);
    for (int c = 0; c < titles.size(); ++c)
        t.setCell(c, 0, titles[c]);
    for (int row = 0; row < cells.size(); ++row)
        t.setCell(col, row + 1, cells[row]);
    return t;
}

// The text form the tables hold for a day counted from kToday: 0 is today, -1 yesterday.
QString day(int offset)
{
    return DateText::format(kToday.addDays(offset));
}

// "TO" per kind: T main option, S "Program Start", O component off; "-" for none. The
// kinds are the components' own, in their places: tasks due, overdue, events, diary.
StartupReminders::Settings settings(bool tray, const QStringList &kinds, const GridTable &tasks, const GridTable &events, const GridTable &diary)
{
    // The lambdas refer to the tables and travel inside the returned Settings, so all three tables
    // must outlive it. The order matters too: kind 0 takes the first text of `kinds`, and the
    // message lines are expected in this order.
    const std::function<QString(const QDate &)> says[] = {
        [&tasks](const QDate &today) { return TaskTable::remindDueToday(tasks, today); },
        [&tasks](const QDate &today) { return TaskTable::remindOverdue(tasks, today); },
        [&events](const QDate &today) { return EventTable::remindToday(events, today); },
        [&diary](const QDate &today) { return DiaryTable::remindUnwritten(diary, today); },
    };
    StartupReminders::Settings s;
    s.trayIcon = tray;
    for (int kind = 0; kind < 4; ++kind) {
        // A short list will do: value() gives an empty string past the end, which like "-" sets
        // neither T nor S yet leaves the component on.
        const QString &flags = kinds.value(kind);
        s.kinds.append({flags.contains(u'T'), flags.contains(u'S'), !flags.contains(u'O'), says[kind]});
    }
    return s;
}

} // namespace

class TestStartupReminders final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void reminder_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QStringList>("kinds");   // tasks due, overdue, events, diary
        QTest::addColumn<QStringList>("taskDates");
        QTest::addColumn<QStringList>("eventDates");
        QTest::addColumn<QStringList>("diaryDates");
        QTest::addColumn<bool>("triggered");
        QTest::addColumn<QString>("message");

        const QStringList none;
        // The tray icon gates the trigger alone: the message is still composed without it.
        QTest::newRow("overdue at start, tray icon off")
            << false << QStringList{"-", "TS", "-", "-"} << QStringList{day(-3)} << none << none << false << "\nThere is 1 overdue task.";
        // The due tasks trigger, having both T and S, although their only date is tomorrow; the
        // diary has T alone and still adds its line.
        QTest::newRow("only the diary speaks, without its start box")
            << true << QStringList{"TS", "-", "-", "T"} << QStringList{day(1)} << none << QStringList{day(-1)} << true
            << "\nTodays diary entry is unwritten.";
        QTest::newRow("diary written today")
            << true << QStringList{"-", "-", "-", "TS"} << none << none << QStringList{day(-1), day(0)} << true << QString();
        // day(0) is due, day(-1) and day(-400) are overdue; the empty date and day(2) count as
        // neither.
        QTest::newRow("due today and overdue, singular and plural")
            << true << QStringList{"TS", "T"} << QStringList{day(0), day(-1), day(-400), QString(), day(2)} << none << none << true
            << "\nThere is 1 task due today.\nThere are 2 overdue tasks.";
        QTest::newRow("three due today")
            << true << QStringList{"TS"} << QStringList{day(0), day(0), day(0)} << none << none << true << "\nThere are 3 tasks due today.";
        // 31/02/2026 has the right shape but names no real day. Read leniently it would be
        // overdue, so the absence of that line shows it was skipped.
        QTest::newRow("unreadable dates are skipped")
            << true << QStringList{"TS", "TS", "TS"} << QStringList{"soon", "31/02/2026", day(0)} << QStringList{"yesterday", day(0)} << none
            << true << "\nThere is 1 task due today.\nThere is 1 event due today.";
        // A repeating event of yesterday is not counted: only the stored date is.
        QTest::newRow("events of today, not the repeats")
            << true << QStringList{"-", "-", "TS"} << none << QStringList{day(0), day(-1), day(0)} << none << true
            << "\nThere are 2 events due today.";
        // O silences the task lines but not the trigger: the task kinds' T and S still yield true,
        // as the events have no S.
        QTest::newRow("tasks component off")
            << true << QStringList{"TSO", "TSO", "T"} << QStringList{day(0), day(-1)} << QStringList{day(0)} << none << true
            << "\nThere is 1 event due today.";
        QTest::newRow("no start box checked") << true << QStringList{"T", "T", "T", "T"} << QStringList{day(0)} << none << none << false
                                              << "\nThere is 1 task due today.\nTodays diary entry is unwritten.";
        QTest::newRow("start box without its main option") << true << QStringList{"S"} << QStringList{day(0)} << none << none << false << QString();
        QTest::newRow("nothing to say") << true << QStringList{"TS", "TS", "TS"} << QStringList{day(3)} << QStringList{day(1)} << none << true
                                        << QString();
    }
    void reminder()
    {
        QFETCH(bool, tray);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, taskDates);
        QFETCH(QStringList, eventDates);
        QFETCH(QStringList, diaryDates);
        QFETCH(bool, triggered);
        QFETCH(QString, message);
        // The task dates sit in the last column titled "Date"; completion plays no part.
        GridTable tasks = table({"", "Date", "Task", "Date"}, 3, taskDates);
        // Decoys: the first "Date" column gets day(-10) and the odd rows are checked. Reading the
        // wrong column would make each task overdue, and skipping completed tasks would turn
        // "three due today" into one.
        for (int row = 1; row < tasks.rowCount(); ++row) {
            tasks.setCheckBox(0, row, row % 2 == 1);
            tasks.setCell(1, row, day(-10));
        }
        const GridTable events = table({"Date", "Title", "Details", "Type", "Repeats"}, 0, eventDates);
        GridTable eventsWithRepeat = events;
        for (int row = 1; row < eventsWithRepeat.rowCount(); ++row)
            eventsWithRepeat.setCell(4, row, QStringLiteral("Daily"));
        const GridTable diary = table({"Date", "Created", "Modified", "Entry"}, 0, diaryDates);
        const StartupReminders::Settings s = settings(tray, kinds, tasks, eventsWithRepeat, diary);
        QCOMPARE(StartupReminders::triggered(s), triggered);
        QCOMPARE(StartupReminders::message(s, kToday), message);
    }
};

QTEST_GUILESS_MAIN(TestStartupReminders)
#include "tst_startupreminders.moc"
