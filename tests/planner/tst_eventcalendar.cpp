/*
 * Tests the exchange of planner events with iCalendar files, in both directions. Events are built
 * as table rows, written with EventCalendar::write(), read back into an Import and, where needed,
 * appended to a table. Repeats are judged by the days they fall on: the days shown by the month
 * pages are compared with those an independent Python reader finds in the same file. Further tests
 * cover files in the style of other programs, the list of what an import could not keep,
 * exceptions to a series, and damaged files, which have to leave the Import untouched.
 */
#include "planner/EventCalendar.h"
#include "planner/EventTable.h"
#include "planner/MonthLayout.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "richtext/RtfPlainText.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// One event in plain values, which eventTable() turns into cells. The comment is plain text here
// and becomes RTF in the table; a null end date stands for a repeat without an end.
struct Event {
    QDate date;
    QString title;
    QString comment;
    QString type;
    QString repeats;
    int interval = 1;
    QDate end;
};

// Builds a table in which events[i] sits at row i + 1, an order the round-trip test relies on. An
// empty list gives the header and one blank row.
GridTable eventTable(const QList<Event> &events)
{
    GridTable table = EventTable::newTable();
    for (const Event &e : events) {
        const int row = EventTable::appendEvent(table);
        table.setCell(EventTable::ColDate, row, DateText::format(e.date));
        table.setCell(EventTable::ColTitle, row, e.title);
        table.setCell(EventTable::ColDetails, row, RtfPlainText::toCell(e.comment));
        table.setCell(EventTable::ColType, row, e.type);
        table.setCell(EventTable::ColRepeats, row, e.repeats);
        table.setCell(EventTable::ColInterval, row, QString::number(e.interval));
        // A null date is written as an empty cell, which is how the table says that there is no
        // end.
        table.setCell(EventTable::ColEndDate, row, e.end.isValid() ? DateText::format(e.end) : QString());
    }
    // Removes the blank row that a new table starts with. It has to come after the loop: before
    // it, there would be no dated row to leave behind, and the blank one would stay in front of
    // the events.
    EventTable::removeUndatedEvents(table);
    return table;
}

// The default categories plus the given names. An import turns a file's category into an event
// type only if it finds the name here, so tests choose by this list what is recognised.
GridTable typesWith(const QStringList &names)
{
    GridTable types = EventTable::defaultTypes();
    for (const QString &name : names) {
        types.appendRow();
        // appendRow() adds at the end, so the new row is rowCount() - 1.
        types.setCell(0, types.rowCount() - 1, QStringLiteral("4"));
        types.setCell(1, types.rowCount() - 1, name);
    }
    return types;
}

// Every kind of repeat, with the days that no month has for all of them.
QList<Event> everyKind()
{
    // The dates are picked for their gaps: a monthly event on the 31st and a yearly one on 29
    // February have no day in some months or years. The first event's title and comment and the
    // last one's title hold commas, semicolons, quotes, a line break and non-ASCII letters, which
    // the file has to escape or encode and give back unchanged.
    return {
        {QDate(2025, 1, 30), QStringLiteral("Dentist, 3pm; bring card"), QStringLiteral("Line one\nLigne deux: été, ½ ✓"), QStringLiteral("Sport"),
         QStringLiteral("Days"), 3, QDate(2025, 3, 1)},
        {QDate(2025, 1, 6), QStringLiteral("Gym"), {}, EventTable::CalendarEntry, QStringLiteral("Weekly"), 1, {}},
        {QDate(2025, 1, 9), QStringLiteral("Bins"), {}, EventTable::CalendarEntry, QStringLiteral("Fortnightly"), 1, QDate(2026, 6, 30)},
        {QDate(2025, 1, 31), QStringLiteral("Rent"), {}, EventTable::CalendarEntry, QStringLiteral("Monthly"), 1, {}},
        {QDate(2025, 1, 30), QStringLiteral("Review"), {}, EventTable::CalendarEntry, QStringLiteral("Quarterly"), 1, QDate(2026, 12, 31)},
        {QDate(2024, 2, 29), QStringLiteral("Leap birthday ✨"), {}, EventTable::CalendarEntry, QStringLiteral("Yearly"), 1, {}},
        {QDate(2025, 5, 5), QStringLiteral("Bank holiday; \"quoted\", too"), {}, EventTable::PublicHoliday, {}, 1, {}},
    };
}


// True if Python starts, finishes in time and can import both modules. A failed import makes
// Python exit with a non-zero code, so one probe answers for the interpreter and the modules
// together.
bool pythonReaderInstalled()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import icalendar, recurring_ical_events")});
    return probe.waitForFinished() && probe.exitCode() == 0;
}

// Every day an independent reader finds an event on between `from` and `to` (exclusive),
// as "yyyy-MM-dd<TAB>summary"; an event over several days counts on each of them.
// Cancelled events are left out, as they take place on no day.
QSet<QString> daysByPython(const QByteArray &ics, const QDate &from, const QDate &to, QString *error)
{
    // Removed with its file when the function returns, so it has to stay in scope until Python has
    // finished.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("events.ics")));
    if (!file.open(QIODevice::WriteOnly) || file.write(ics) != ics.size())
        return {};
    // Closing flushes the data; Python opens the file by name and could otherwise find it
    // incomplete.
    file.close();
    // Dates with a time are cut down to plain dates first, as Python can't compare the two kinds.
    // DTEND is exclusive, so 24 to 27 December prints the 24th, 25th and 26th, and max() gives an
    // event ending on its start day that one day. The a <= d < b test trims events that reach over
    // the edge of the period.
    const QString script = QStringLiteral(
        "import sys, datetime, icalendar, recurring_ical_events\n"
        "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "a = datetime.date.fromisoformat(sys.argv[2]); b = datetime.date.fromisoformat(sys.argv[3])\n"
        "for e in recurring_ical_events.of(cal).between(a, b):\n"
        "    if str(e.get('STATUS', '')).upper() == 'CANCELLED': continue\n"
        "    s = e['DTSTART'].dt\n"
        "    s = s.date() if isinstance(s, datetime.datetime) else s\n"
        "    n = e['DTEND'].dt if 'DTEND' in e else s + datetime.timedelta(days=1)\n"
        "    n = n.date() if isinstance(n, datetime.datetime) else n\n"
        "    d = s\n"
        "    while d < max(n, s + datetime.timedelta(days=1)):\n"
        "        if a <= d < b: print(d.isoformat() + '\\t' + str(e['SUMMARY']))\n"
        "        d += datetime.timedelta(days=1)\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), script, file.fileName(), from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    // Being a set, this holds two events with the same title on the same day as one, so the
    // comparison is about days and titles and not about how often they occur.
    QSet<QString> days;
    for (const QString &line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        days.insert(line);
    return days;
}

// Every day the month pages show an event on, in the same form.
QSet<QString> daysByMonthView(const GridTable &table, const QDate &from, int months)
{
    // Lays out each month just as the calendar pages do and collects what their cells hold. Only
    // the year and month of `from` matter, so the period starts at the first of that month.
    QSet<QString> days;
    for (int month = 0; month < months; ++month) {
        const QDate first = from.addMonths(month);
        const MonthLayout layout(MonthGrid(first.year(), first.month(), true), {&table});
        for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
            for (const DayEntry &entry : layout.cell(cell).entries) {
                // Cells outside the month have no day number above 0 and are left out; a day could
                // not be built from them. The text has to match the Python output to the letter:
                // ISO date, tab, title.
                if (layout.cell(cell).day > 0)
                    days.insert(QDate(first.year(), first.month(), layout.cell(cell).day).toString(Qt::ISODate) + QLatin1Char('\t') + entry.text);
            }
        }
    }
    return days;
}

// A calendar as other programs write it, holding every kind the Planner keeps and a few it cannot.
const QByteArray kEveryKindIcs =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Every kind//EN\r\n"
    // A three-day daily series whose second day was moved a week on (RECURRENCE-ID).
    "BEGIN:VEVENT\r\nUID:festival\r\nDTSTART;VALUE=DATE:20250201\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Festival\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:festival\r\nRECURRENCE-ID;VALUE=DATE:20250202\r\nDTSTART;VALUE=DATE:20250210\r\nSUMMARY:Festival\r\nEND:VEVENT\r\n"
    // Three days each month (DTEND), one month left out (EXDATE), one moved and renamed.
    "BEGIN:VEVENT\r\nUID:conference\r\nDTSTART;VALUE=DATE:20240201\r\nDTEND;VALUE=DATE:20240204\r\nRRULE:FREQ=MONTHLY;UNTIL=20260101\r\n"
    "EXDATE;VALUE=DATE:20240501\r\nSUMMARY:Conference\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:conference\r\nRECURRENCE-ID;VALUE=DATE:20240301\r\nDTSTART;VALUE=DATE:20240310\r\nDTEND;VALUE=DATE:20240312\r\n"
    "SUMMARY:Conference (moved)\r\nEND:VEVENT\r\n"
    // Extra days beyond the rule (RDATE).
    "BEGIN:VEVENT\r\nUID:choir\r\nDTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=WEEKLY;UNTIL=20240301\r\nRDATE;VALUE=DATE:20240320,20240415\r\n"
    "SUMMARY:Choir\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:choir\r\nRECURRENCE-ID;VALUE=DATE:20240415\r\nDTSTART;VALUE=DATE:20240416\r\nSUMMARY:Choir\r\nEND:VEVENT\r\n"
    // Weekday positions: the second Monday, the last Friday, the fourth Thursday of November, the first Monday five times.
    "BEGIN:VEVENT\r\nUID:books\r\nDTSTART;VALUE=DATE:20240108\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO\r\nSUMMARY:Book club\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:payday\r\nDTSTART;VALUE=DATE:20240126\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\nSUMMARY:Payday\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:thanks\r\nDTSTART;VALUE=DATE:20241128\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\nSUMMARY:Thanksgiving dinner\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:firstmonday\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1;COUNT=5\r\nSUMMARY:First Monday\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:quarter\r\nDTSTART;VALUE=DATE:20240115\r\nRRULE:FREQ=MONTHLY;INTERVAL=4;BYDAY=3MO\r\nSUMMARY:Review\r\nEND:VEVENT\r\n"
    // Several days, once; an alarm before its summary, and a folded line left blank.
    "BEGIN:VEVENT\r\nUID:xmas\r\nDTSTART;VALUE=DATE:20241224\r\nDTEND;VALUE=DATE:20241227\r\n"
    "DESCRIPTION:Family\r\n \r\n  days\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
    "SUMMARY:Christmas break\r\nEND:VEVENT\r\n"
    // A location and an alarm; a cancelled event; a weekly one with a day left out.
    "BEGIN:VEVENT\r\nUID:dentist\r\nDTSTART;VALUE=DATE:20240611\r\nSUMMARY:Dentist\r\nLOCATION:High Street 5\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Dentist\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:party\r\nDTSTART;VALUE=DATE:20240706\r\nSTATUS:CANCELLED\r\nSUMMARY:Garden party\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:gym\r\nDTSTART;VALUE=DATE:20240102\r\nRRULE:FREQ=WEEKLY;COUNT=20\r\nEXDATE;VALUE=DATE:20240109,20240305\r\n"
    "SUMMARY:Gym\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

} // namespace

// Keeps no state between tests; each one builds its own tables and Import.
class TestEventCalendar final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Times in the fixtures are turned into this zone's.
        qputenv("TZ", "Europe/London");
        // Changing TZ in the environment does not by itself reach the C library's time functions;
        // tzset() makes them read it again. It is done once, before the first test converts a
        // time.
        tzset();
        pinTestEnvironment("en_GB");
    }

    // Sends the seven events of everyKind() through a file and back and compares them cell by
    // cell, so a cell lost on writing or on reading shows up here.
    void exportedEventsComeBackAsTheyWere()
    {
        const QList<Event> events = everyKind();
        const GridTable table = eventTable(events);
        const QByteArray file = EventCalendar::write(table);
        QVERIFY(file.startsWith("BEGIN:VCALENDAR\r\n"));

        EventCalendar::Import import;
        QString error;
        // "Sport" has to be among the categories, or the first event would come back with another
        // type and its category in the comment.
        QVERIFY2(EventCalendar::read(file, typesWith({QStringLiteral("Sport")}), &import, &error), qPrintable(error));
        QCOMPARE(import.rows.size(), events.size());
        // Six of the seven repeat; the bank holiday happens once. None may fall back to its first
        // day only, as each rule was written by the planner itself.
        QCOMPARE(import.repeating, 6);
        QCOMPARE(import.firstOnly, 0);
        for (int i = 0; i < events.size(); ++i) {
            const QStringList &cells = import.rows[i];
            for (int col = EventTable::ColDate; col <= EventTable::ColEndDate; ++col) {
                // The comment is compared as plain text, because the RTF around it may differ
                // without any loss. The other cells have to match exactly, and i + 1 steps over
                // the header.
                if (col == EventTable::ColDetails)
                    QCOMPARE(RtfPlainText::fromCell(cells[col]), events[i].comment);
                else
                    QCOMPARE(cells[col], table.cell(col, i + 1));
            }
        }
        // Exported twice, an event keeps its UID.
        const auto uids = [](const QByteArray &ics) { return QString::fromUtf8(ics).split(QLatin1Char('\n')).filter(QStringLiteral("UID:")); };
        // A UID that changed with each export would make other programs take a second import for
        // new events instead of the same ones.
        QCOMPARE(uids(EventCalendar::write(table)), uids(file));
        QCOMPARE(uids(file).size(), 7);
    }

    // "Quarterly" is every four months: written so, and read back so.
    void quarterlyIsEveryFourMonthsInTheFile()
    {
        const GridTable table = eventTable({{QDate(2027, 1, 15), QStringLiteral("Review"), {}, EventTable::CalendarEntry, QStringLiteral("Quarterly"), 1, {}}});
        const QByteArray file = EventCalendar::write(table);
        QVERIFY2(file.contains("RRULE:FREQ=MONTHLY;INTERVAL=4\r\n"), file.constData());

        // Reads a one-event file with the given rule and returns "repeat/first-day-only count". A
        // failed read returns its error as text, so the comparison below prints the cause.
        const auto readRule = [](const QByteArray &rule) {
            const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:q\r\nSUMMARY:Q\r\nDTSTART;VALUE=DATE:20270115\r\nRRULE:" + rule
                + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
            EventCalendar::Import import;
            QString error;
            if (!EventCalendar::read(ics, EventTable::defaultTypes(), &import, &error) || import.rows.size() != 1)
                return QStringLiteral("unread: ") + error;
            return import.rows[0][EventTable::ColRepeats] + QLatin1Char('/') + QString::number(import.firstOnly);
        };
        QCOMPARE(readRule("FREQ=MONTHLY;INTERVAL=4"), QStringLiteral("Quarterly/0"));
        // Every three months matches no repeat of the planner, so the event is kept on its first
        // day, Repeats stays empty and the count is 1.
        QCOMPARE(readRule("FREQ=MONTHLY;INTERVAL=3"), QStringLiteral("/1")); // no repeat of ours: its first day only
    }

    // Another program's reader expands the exported repeats to the days the month pages show.
    void anIndependentReaderFindsTheDaysTheMonthShows()
    {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import icalendar, recurring_ical_events")});
        if (!probe.waitForFinished() || probe.exitCode() != 0)
            QSKIP("python3-icalendar and python3-recurring-ical-events are not installed");

        // The planner's table is the common source: Python gets it through the exported file, the
        // month pages read it directly. A difference therefore points to the export or to the way
        // the pages expand a repeat.
        const GridTable table = eventTable(everyKind());
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("events.ics")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EventCalendar::write(table));
        file.close();
        // Printing DTSTART is enough here, as each of these events lasts one day. The period runs
        // from 1 January 2025 up to, but not including, 1 January 2027, the same 24 months as the
        // loop below.
        const QString script = QStringLiteral(
            "import sys, datetime, icalendar, recurring_ical_events\n"
            "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
            "for e in recurring_ical_events.of(cal).between(datetime.date(2025, 1, 1), datetime.date(2027, 1, 1)):\n"
            "    print(e['DTSTART'].dt.isoformat() + '\\t' + str(e['SUMMARY']))\n");
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file.fileName()});
        QVERIFY(python.waitForFinished(60000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        QSet<QString> theirs;
        for (const QString &line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            theirs.insert(line);

        QSet<QString> ours;
        for (int month = 0; month < 24; ++month) {
            const QDate first = QDate(2025, 1, 1).addMonths(month);
            const MonthLayout layout(MonthGrid(first.year(), first.month(), true), {&table});
            for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
                for (const DayEntry &entry : layout.cell(cell).entries) {
                    if (layout.cell(cell).day > 0)
                        ours.insert(QDate(first.year(), first.month(), layout.cell(cell).day).toString(Qt::ISODate) + QLatin1Char('\t') + entry.text);
                }
            }
        }
        // Guards against two empty or nearly empty sets that would agree for no good reason. The
        // weekly "Gym" gives 104 Mondays in these two years, so it can't reach the limit alone.
        QVERIFY(ours.size() > 150);
        // Both directions are needed: this one finds days that only the planner shows, the next
        // one days that only Python finds. Comparing with an empty set makes a failure list the
        // days concerned.
        QCOMPARE(ours - theirs, QSet<QString>());
        QCOMPARE(theirs - ours, QSet<QString>());
    }

    // Files as other calendar programs write them.
    void filesOfOtherProgramsImport()
    {
        // One event for each habit to be understood: a foreign time zone with its own definition,
        // folded and escaped text, several categories, COUNT and UNTIL, UTC times, a weekday
        // position and a left-out day.
        const QByteArray file = "BEGIN:VCALENDAR\r\n"
                                "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\r\n"
                                "VERSION:2.0\r\n"
                                "BEGIN:VTIMEZONE\r\n"
                                "TZID:Europe/Berlin\r\n"
                                "BEGIN:DAYLIGHT\r\n"
                                "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
                                "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
                                "END:DAYLIGHT\r\n"
                                "BEGIN:STANDARD\r\n"
                                "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                                "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\n"
                                "END:STANDARD\r\n"
                                "END:VTIMEZONE\r\n"
                                // Thunderbird: a timed event in another zone, a folded description.
                                "BEGIN:VEVENT\r\n"
                                "UID:tb-1\r\nSUMMARY:Dentist\r\n"
                                "DTSTART;TZID=Europe/Berlin:20240510T093000\r\nDTEND;TZID=Europe/Berlin:20240510T103000\r\n"
                                "DESCRIPTION:Bring the card\\, please\\nand the let\r\n ter\r\n"
                                "CATEGORIES:Sport,Work\r\n"
                                "END:VEVENT\r\n"
                                // Thunderbird: weekly on the start's weekday, for a number of times.
                                "BEGIN:VEVENT\r\n"
                                "UID:tb-2\r\nSUMMARY:Team meeting\r\n"
                                "RRULE:FREQ=WEEKLY;COUNT=5;BYDAY=TU\r\n"
                                "DTSTART;TZID=Europe/Berlin:20240507T140000\r\n"
                                "END:VEVENT\r\n"
                                // Evolution: a whole-day yearly event of an unknown category.
                                "BEGIN:VEVENT\r\n"
                                "UID:ev-1\r\nDTSTART;VALUE=DATE:20240601\r\nDTEND;VALUE=DATE:20240602\r\n"
                                "RRULE:FREQ=YEARLY\r\nSUMMARY:Anna's birthday\r\nCATEGORIES:Family\r\n"
                                "END:VEVENT\r\n"
                                // KOrganizer: UTC times, every other day until a date, the first Wednesday of each month.
                                "BEGIN:VEVENT\r\n"
                                "UID:ko-1\r\nDTSTART:20240103T080000Z\r\nRRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20240110T000000Z\r\n"
                                "SUMMARY:Tablets\r\n"
                                "END:VEVENT\r\n"
                                "BEGIN:VEVENT\r\n"
                                "UID:ko-2\r\nDTSTART;VALUE=DATE:20240103\r\nRRULE:FREQ=MONTHLY;BYDAY=1WE\r\n"
                                "SUMMARY:Club night\r\n"
                                "END:VEVENT\r\n"
                                "BEGIN:VEVENT\r\n"
                                "UID:ko-3\r\nDTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=WEEKLY\r\nEXDATE;VALUE=DATE:20240112\r\n"
                                "SUMMARY:Choir\r\n"
                                "END:VEVENT\r\n"
                                "END:VCALENDAR\r\n";
        EventCalendar::Import import;
        QString error;
        QVERIFY2(EventCalendar::read(file, typesWith({QStringLiteral("Work")}), &import, &error), qPrintable(error));
        QCOMPARE(EventCalendar::summary(import), QStringLiteral("6 events, 5 of them repeating"));
        // Takes the cells up to the end date. An imported row has more columns, such as the
        // weekday position and the skipped days, which are checked on their own below.
        const auto row = [&](int i) { return import.rows[i].mid(0, EventTable::ColEndDate + 1); };
        // Builds the expected row from ISO dates, turning them into the table's own date format;
        // an empty date stays an empty cell. The details are left empty, so the actual row has to
        // pass through withoutComment() first.
        const auto cells = [](const char *date, const char *title, const char *type, const char *repeats, const char *interval, const char *end) {
            const auto d = [](const char *iso) { return *iso ? DateText::format(QDate::fromString(QLatin1String(iso), Qt::ISODate)) : QString(); };
            return QStringList{d(date), QString::fromUtf8(title), {}, QLatin1String(type), QLatin1String(repeats), QLatin1String(interval), d(end)};
        };
        const auto withoutComment = [](QStringList list) {
            list[EventTable::ColDetails].clear();
            return list;
        };
        // 09:30 in Berlin is 08:30 in London in May.
        QCOMPARE(withoutComment(row(0)), cells("2024-05-10", "08:30 Dentist", "Work", "", "1", ""));
        // Escaped "\," and "\n" become a comma and a line break, and the folded "let" and "ter"
        // join up again. Of the two categories, "Work" is known and becomes the type; "Sport" is
        // not, and is added below the comment so that it isn't lost.
        QCOMPARE(RtfPlainText::fromCell(row(0)[EventTable::ColDetails]), QStringLiteral("Bring the card, please\nand the letter\n\nCategories: Sport"));
        // The table has no number of times, so COUNT=5 becomes an end date: 7, 14, 21 and 28 May
        // and 4 June. The start time goes in front of the title, turned from 14:00 in Berlin to
        // 13:00 in London.
        QCOMPARE(withoutComment(row(1)), cells("2024-05-07", "13:00 Team meeting", "Calendar Entry", "Weekly", "1", "2024-06-04"));
        // DTEND on 2 June is exclusive, so this is a single day. With "Family" unknown, the type
        // falls back to "Calendar Entry".
        QCOMPARE(withoutComment(row(2)), cells("2024-06-01", "Anna's birthday", "Calendar Entry", "Yearly", "1", ""));
        QCOMPARE(RtfPlainText::fromCell(row(2)[EventTable::ColDetails]), QStringLiteral("Categories: Family"));
        // The end cell takes the date of UNTIL itself, 10 January, although the last day that
        // falls on the rule is the 9th: 3, 5, 7, 9.
        QCOMPARE(withoutComment(row(3)), cells("2024-01-03", "08:00 Tablets", "Calendar Entry", "Days", "2", "2024-01-10"));
        // The first Wednesday of each month; a weekly event with one day left out.
        QCOMPARE(withoutComment(row(4)), cells("2024-01-03", "Club night", "Calendar Entry", "Monthly", "1", ""));
        // The position tells "the first Wednesday" from "the 3rd of each month"; Repeats says
        // "Monthly" for both.
        QCOMPARE(import.rows[4][EventTable::ColPosition], QStringLiteral("1"));
        QCOMPARE(withoutComment(row(5)), cells("2024-01-05", "Choir", "Calendar Entry", "Weekly", "1", ""));
        // Skipped days are kept in ISO form, unlike the date cells.
        QCOMPARE(import.rows[5][EventTable::ColSkipped], QStringLiteral("2024-01-12"));
    }

    // What cannot come in as the file has it is said item by item before anything is added.
    void theSummaryListsWhatIsNotKept()
    {
        EventCalendar::Import import;
        QString error;
        QVERIFY2(EventCalendar::read(kEveryKindIcs, EventTable::defaultTypes(), &import, &error), qPrintable(error));
        // The file has fifteen VEVENTs. Three of them replace one day of a series and count with
        // that series, and the cancelled one is not imported, which leaves eleven; nine of those
        // carry a repeat rule.
        QCOMPARE(EventCalendar::summary(import),
                 QStringLiteral("11 events, 9 of them repeating\n\r\n\rNot kept as the file has them:\n\r"
                                "2 events: alarms not kept: \"Christmas break\", \"Dentist\".\n\r"
                                "1 event: location put into the comment: \"Dentist\".\n\r"
                                "1 event: cancelled, so not imported: \"Garden party\"."));
        // The blank folded line does not end the description, nor lose what follows it.
        int xmas = -1;
        // Looked up by title, because rows that replace a day of a series take up places too and
        // the row number can't be told from the count of events.
        for (int i = 0; i < import.rows.size(); ++i) {
            if (import.rows[i][EventTable::ColTitle] == QLatin1String("Christmas break"))
                xmas = i;
        }
        QVERIFY(xmas >= 0);
        // The fold made of a single space adds nothing, and the next line loses just its first
        // space, so "Family" and " days" join to "Family days".
        QCOMPARE(RtfPlainText::fromCell(import.rows[xmas][EventTable::ColDetails]), QStringLiteral("Family days"));
        // DTEND is the day after the last one: 27 December in the file becomes 26 December in the
        // table.
        QCOMPARE(import.rows[xmas][EventTable::ColLastDay], DateText::format(QDate(2024, 12, 26)));

        // A rule the Planner cannot follow: said, with its event's name.
        const QByteArray hourly = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:h\r\nDTSTART;VALUE=DATE:20240101\r\n"
                                  "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15\r\nSUMMARY:Twice a month\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // The same Import is used again, and the summary below speaks of one event, so a
        // successful read has to replace what was there rather than add to it.
        QVERIFY(EventCalendar::read(hourly, EventTable::defaultTypes(), &import, &error));
        // "Repeating" counts events with a rule in the file, so this one is included even though
        // just its first day is kept.
        QCOMPARE(EventCalendar::summary(import), QStringLiteral("1 event, 1 of them repeating\n\r\n\rNot kept as the file has them:\n\r"
                                                                "1 event: repeat rule not kept, first day only: \"Twice a month\"."));
    }

    // An event without a start is named by its SUMMARY wherever that stands, past alarms and folded blank lines.
    void anEventWithoutAStartIsNamedByItsSummary()
    {
        // The title stands last, after a folded description and an alarm with a description of its
        // own, so naming the event means reading it to its end and keeping the alarm's lines
        // apart.
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDESCRIPTION:The\r\n \r\n day\r\n"
                                "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
                                "SUMMARY:Christmas Day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        EventCalendar::Import import;
        QString error;
        QVERIFY(!EventCalendar::read(file, EventTable::defaultTypes(), &import, &error));
        // The line given is that of BEGIN:VEVENT, where the event starts, since there is no faulty
        // line to point at.
        QCOMPARE(error, QStringLiteral("Line 3: the event \"Christmas Day\" has no start date."));
    }

    // The bar: a calendar holding every kind comes in and goes out again with no day gained or lost
    // over ten years, as an independent reader sees the file.
    void everyKindRoundTripsOverTenYears()
    {
        if (!pythonReaderInstalled())
            QSKIP("python3-icalendar and python3-recurring-ical-events are not installed");
        // Both ends have to match the month count used below: `to` is 1 January 2034 and
        // exclusive, which makes 120 months.
        const QDate from(2024, 1, 1);
        const QDate to = from.addYears(10);
        QString error;
        // What Python finds in the source file is the yardstick for the month pages and for the
        // exported file alike.
        const QSet<QString> original = daysByPython(kEveryKindIcs, from, to, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(original.size() > 300);

        // The import goes into a blank table, so the pages show nothing but the events of the
        // file.
        GridTable table = eventTable({});
        EventCalendar::Import import;
        QVERIFY2(EventCalendar::read(kEveryKindIcs, EventTable::defaultTypes(), &import, &error), qPrintable(error));
        EventCalendar::append(table, import);
        // First stage: the import and the month pages, before any export. If this fails, the fault
        // is not in write().
        const QSet<QString> shown = daysByMonthView(table, from, 120);
        QCOMPARE(shown - original, QSet<QString>());
        QCOMPARE(original - shown, QSet<QString>());

        // Second stage: the same table written out and handed to Python. Comparing it with the
        // original file rather than with `shown` ties both ends to the same source.
        const QByteArray exported = EventCalendar::write(table);
        const QSet<QString> again = daysByPython(exported, from, to, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(again - original, QSet<QString>());
        QCOMPARE(original - again, QSet<QString>());
        // The right days alone could also come from a file that lists each day as an event of its
        // own. These lines require that rules, moved days, extra days and left-out days are
        // written as such.
        QVERIFY2(exported.contains("RECURRENCE-ID;VALUE=DATE:20250202"), exported.constData());
        QVERIFY(exported.contains("RRULE:FREQ=MONTHLY;BYDAY=-1FR"));
        QVERIFY(exported.contains("RDATE;VALUE=DATE:20240320"));
        QVERIFY(exported.contains("EXDATE;VALUE=DATE:20240501"));

        // And read once more, the file of ours gives the same rows.
        EventCalendar::Import second;
        QVERIFY2(EventCalendar::read(exported, EventTable::defaultTypes(), &second, &error), qPrintable(error));
        GridTable back = eventTable({});
        EventCalendar::append(back, second);
        // Third stage: the planner's own file, read into a second blank table, has to show the
        // same days on the pages.
        QCOMPARE(daysByMonthView(back, from, 120), shown);
    }

    // A repeating event moved as a whole takes its exceptions along; a replacing row whose day
    // the rule no longer gives goes out as an event of its own, never as a RECURRENCE-ID of nothing.
    void exceptionsFollowTheirEventWhenItMoves()
    {
        // A weekly event on Fridays from 3 May 2024; the next two steps give it one left-out day
        // and one moved day.
        GridTable table = eventTable({{QDate(2024, 5, 3), QStringLiteral("Swim"), {}, EventTable::CalendarEntry, QStringLiteral("Weekly"), 1, {}}});
        EventTable::skipOccurrence(table, 1, QDate(2024, 5, 10));
        // Gives back the row number of the new row that stands in for 17 May. Its date is then set
        // to the 18th, while the row stays tied to the series, as the next check shows.
        const int moved = EventTable::replaceOccurrence(table, 1, QDate(2024, 5, 17));
        table.setCell(EventTable::ColDate, moved, DateText::format(QDate(2024, 5, 18)));
        QCOMPARE(EventTable::replacementsOf(table, 1), QList<int>{moved});

        table.setCell(EventTable::ColDate, 1, DateText::format(QDate(2024, 5, 4)));
        // Changing the date cell does not move the exceptions; this call does, by one day for the
        // series at row 1. The left-out 10 May becomes the 11th and the replaced 17 May the 18th,
        // both Saturdays like the new start. Without it, they would name days on which the series
        // no longer falls.
        EventTable::shiftOccurrences(table, 1, 1);
        QByteArray file = EventCalendar::write(table);
        QVERIFY2(file.contains("EXDATE;VALUE=DATE:20240511\r\n"), file.constData());
        // RECURRENCE-ID names the day of the series that is replaced, not the day the replacement
        // takes place.
        QVERIFY(file.contains("RECURRENCE-ID;VALUE=DATE:20240518\r\n"));

        table.setCell(EventTable::ColRepeats, 1, QStringLiteral("Monthly")); // the 18th is no longer a day of the rule
        file = EventCalendar::write(table);
        QVERIFY(!file.contains("RECURRENCE-ID"));
        EventCalendar::Import import;
        QString error;
        QVERIFY2(EventCalendar::read(file, EventTable::defaultTypes(), &import, &error), qPrintable(error));
        // The series and the former replacement now count as two separate events, so the moved day
        // is not lost.
        QCOMPARE(import.events, 2);

        // Takes the replacement row along with its series. With no event left, the table goes back
        // to the header and one blank row.
        EventTable::deleteWithReplacements(table, 1);
        QCOMPARE(table.rowCount(), 2);
        QVERIFY(table.cell(EventTable::ColDate, 1).isEmpty());
    }

    void damagedFilesReadNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:A\r\n";
        const QByteArray tail = "END:VEVENT\r\nEND:VCALENDAR\r\n";
        QTest::newRow("impossible date") << head + "DTSTART;VALUE=DATE:20241345\r\n" + tail << "Line 5: the date";
        QTest::newRow("repeat rule") << head + "DTSTART:20240101\r\nRRULE:FREQ=SOMETIMES\r\n" + tail << "Line 6: the repeat rule";
        QTest::newRow("no start") << head + tail << "Line 3: the event \"A\" has no start date";
        QTest::newRow("cut short") << head + "DTSTART:20240101\r\n" << "ends inside VEVENT";
        QTest::newRow("wrong end") << head + "DTSTART:20240101\r\nEND:VTODO\r\n" + tail << "Line 6: END:VTODO";
        QTest::newRow("not a property") << head + "this line is damaged\r\n" + tail << "Line 5: this is not an iCalendar line";
        QTest::newRow("other file") << QByteArray("Date,Title\r\n2024-01-01,New year\r\n") << "not an iCalendar file";
        // The length is passed because the text holds a zero byte, at which the array would
        // otherwise end: 17 bytes for the first line with its line end, plus three.
        QTest::newRow("binary") << QByteArray("BEGIN:VCALENDAR\r\n\0\x01\x02", 20) << "binary";
        QTest::newRow("empty") << QByteArray() << "empty";
    }

    // The Import already holds a row before the read. A failed read has to leave it as it was, so
    // a caller never ends up with half a file.
    void damagedFilesReadNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        EventCalendar::Import import;
        import.rows.append({QStringLiteral("kept")});
        QString error;
        QVERIFY(!EventCalendar::read(file, EventTable::defaultTypes(), &import, &error));
        // The expected text is just a part of the message, so the wording around it can change.
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(import.rows.size(), 1);
    }

    void anImportFillsThePlaceholderRowFirst()
    {
        GridTable events = eventTable({});
        // The header and the blank row.
        QCOMPARE(events.rowCount(), 2);
        EventCalendar::Import import;
        QString error;
        QVERIFY(EventCalendar::read(EventCalendar::write(eventTable(everyKind())), typesWith({QStringLiteral("Sport")}), &import, &error));
        EventCalendar::append(events, import);
        // Seven events and the header make eight rows. A ninth would mean that the blank row had
        // been left in place above the imported ones.
        QCOMPARE(events.rowCount(), int(everyKind().size()) + 1);
        QCOMPARE(events.cell(EventTable::ColTitle, 1), everyKind().first().title);
    }
};

// Creates a QCoreApplication without a display connection, so code reached from these tests must
// not create widgets.
QTEST_GUILESS_MAIN(TestEventCalendar)
#include "tst_eventcalendar.moc"
