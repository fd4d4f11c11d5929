/*
 * Drives a DiaryBook over a GridTable and a QTextDocument, without an editor widget, and checks
 * what turning the pages does to the table. The document holds the page of one day; leaving it
 * stores an edited text in that day's row, and showing a page loads it and clears the edit flag.
 * In the table, column 0 is the day as text, 1 the created stamp, 2 the modified stamp and 3 the
 * page, with titles in row 0. The clock is fixed, so stamps can be compared to the second.
 */
#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "diary/DiaryBook.h"
#include "support/TestMain.h"
#include "diary/DiaryTable.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

class TestDiaryBook final : public QObject
{
    Q_OBJECT

private:
    // Inserts through a cursor, which changes the document the way typing does, so the book
    // notices an edit.
    static void type(QTextDocument &doc, const QString &text)
    {
        QTextCursor cursor(&doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        // The day after a leap day, which the navigation test uses as the "current" day.
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 15)));
    }
    // The fixed time is static state and would otherwise leak into whatever runs next.
    void cleanup() { Clock::reset(); }

    void typedDayCreatesRowWithBothStampsAndShowsThemBack()
    {
        GridTable table = DiaryTable::newTable();
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        QCOMPARE(book.created().text, QStringLiteral("-"));
        QCOMPARE(book.modified().toolTip, QStringLiteral("-"));

        type(page, QStringLiteral("Dear diary"));
        QVERIFY(book.changed());
        // The clock moves between typing and leaving the page. The stamp expected below is
        // 22:05:00, not 09:30:15, so it is taken when the page is stored.
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(22, 5, 0)));
        book.nextDay();

        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.cell(0, 1), QStringLiteral("01/03/2024"));
        QCOMPARE(table.cell(1, 1), QStringLiteral("01/03/2024 22:05:00"));
        // On the first store both stamps are the same moment.
        QCOMPARE(table.cell(2, 1), table.cell(1, 1));
        QVERIFY(table.cell(3, 1).startsWith(QStringLiteral("{\\rtf1")));
        QVERIFY(page.isEmpty());
        QVERIFY(!book.changed());

        book.previousDay();
        QCOMPARE(page.toPlainText(), QStringLiteral("Dear diary"));
        QCOMPARE(book.created().text, QStringLiteral("01/03/2024"));
        // The label shows the day alone, the tool tip the full stamp.
        QCOMPARE(book.created().toolTip, QStringLiteral("01/03/2024 22:05:00"));
        QVERIFY(!book.changed()); // loading is not an edit
        QCOMPARE(table.rowCount(), 2);
    }

    void storingAgainWithoutEditKeepsModified()
    {
        GridTable table = DiaryTable::newTable();
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        type(page, QStringLiteral("x"));
        book.pageExit();
        const QString first = table.cell(2, 1);
        QVERIFY(!first.isEmpty());

        // The flag stays set until another page is shown: a later store renews the stamp.
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)));
        book.pageExit();
        QCOMPARE(table.cell(2, 1), QStringLiteral("01/03/2024 10:00:00"));

        // Showing the page again loads it and clears the flag, so the store at 11:00 leaves the
        // stamp of 10:00 alone.
        book.showPage();
        Clock::setFixed(QDateTime(QDate(2024, 3, 1), QTime(11, 0, 0)));
        book.pageExit();
        QCOMPARE(table.cell(2, 1), QStringLiteral("01/03/2024 10:00:00"));
    }

    void emptiedPageRemovesOnlyItsRow()
    {
        GridTable table = DiaryTable::newTable();
        QTextDocument page;
        DiaryBook book(table, &page);
        // Each round fills one day and moves on, so 1, 2 and 3 March end up in rows 1, 2 and 3.
        for (int i = 0; i < 3; ++i) {
            book.showPage();
            type(page, QStringLiteral("day %1").arg(i));
            book.nextDay();
        }
        QCOMPARE(table.rowCount(), 4);
        const GridTable before = table;

        // 2 March is row 2. Leaving its emptied page deletes that row, so 3 March moves up from
        // row 3 to row 2 while row 1 stays put.
        book.setDay(QDate(2024, 3, 2));
        book.showPage();
        page.clear();
        book.nextDay();

        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.cell(0, 1), before.cell(0, 1));
        QCOMPARE(table.cell(3, 1), before.cell(3, 1));
        QCOMPARE(table.cell(0, 2), before.cell(0, 3));
        QCOMPARE(table.cell(3, 2), before.cell(3, 3));
    }

    void visitingWithoutTypingChangesNothing()
    {
        GridTable table = DiaryTable::newTable();
        table.appendRow();
        // The day after the fixed date, so the first nextDay() lands on it. Its modified cell is
        // left empty on purpose.
        table.setCell(0, 1, QStringLiteral("02/03/2024"));
        table.setCell(1, 1, QStringLiteral("02/03/2024 08:00:00"));
        table.setCell(3, 1, QStringLiteral("{\\rtf1 kept}"));
        const GridTable before = table;
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        book.nextDay();     // onto the page: loaded, not edited
        book.nextDay();     // off it, and onto an empty day
        book.previousDay(); // off the empty day
        QCOMPARE(table.cell(0, 1), before.cell(0, 1));
        QCOMPARE(table.cell(1, 1), before.cell(1, 1));
        QCOMPARE(table.cell(2, 1), QString());
        QCOMPARE(table.rowCount(), before.rowCount());
        QCOMPARE(page.toPlainText(), QStringLiteral("kept"));
        // A row without a modified stamp gives "Unknown"; a day without any row gives "-".
        QCOMPARE(book.modified().text, QStringLiteral("Unknown"));
        QCOMPARE(book.modified().toolTip, QStringLiteral("Unknown"));
    }

    void lastRowWithTheKeyWins()
    {
        GridTable table = DiaryTable::newTable();
        for (const char *text : {"first", "second"}) {
            table.appendRow();
            table.setCell(0, table.rowCount() - 1, QStringLiteral("01/03/2024"));
            // The text has no RTF header, and the page must show it as plain text.
            table.setCell(3, table.rowCount() - 1, QString::fromLatin1(text));
        }
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        QCOMPARE(page.toPlainText(), QStringLiteral("second"));
        // Rows 1 and 2 carry the same key, and the lookup returns the later one.
        QCOMPARE(book.rowFor(QDate(2024, 3, 1)), 2);
    }

    void unparsableStampStillShowsThePage()
    {
        GridTable table = DiaryTable::newTable();
        table.appendRow();
        table.setCell(0, 1, QStringLiteral("01/03/2024"));
        // Does not match the stamp format, so the label shows the cell's text unchanged.
        table.setCell(1, 1, QStringLiteral("3-1-24 9.30"));
        table.setCell(3, 1, QStringLiteral("{\\rtf1 text}"));
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        QCOMPARE(book.created().text, QStringLiteral("3-1-24 9.30"));
        QVERIFY(!book.changed());
    }

    void navigationFollowsTheCalendar_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<QDate>("to");
        QTest::newRow("leap day back") << QDate(2024, 3, 1) << -1 << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << QDate(2023, 3, 1) << -1 << QDate(2023, 2, 28);
        QTest::newRow("year end") << QDate(2024, 12, 31) << 1 << QDate(2025, 1, 1);
        QTest::newRow("year start back") << QDate(2025, 1, 1) << -1 << QDate(2024, 12, 31);
        // Step 0 stands for currentDay(), which goes to the fixed clock's date from wherever the
        // book is.
        QTest::newRow("current") << QDate(2020, 6, 15) << 0 << QDate(2024, 3, 1);
    }
    void navigationFollowsTheCalendar()
    {
        QFETCH(QDate, from);
        QFETCH(int, step);
        QFETCH(QDate, to);
        GridTable table = DiaryTable::newTable();
        QTextDocument page;
        DiaryBook book(table, &page);
        book.setDay(from);
        // Created after setDay(), so it counts only the signal of the step under test.
        QSignalSpy days(&book, &DiaryBook::dayChanged);
        if (step < 0)
            book.previousDay();
        else if (step > 0)
            book.nextDay();
        else
            book.currentDay();
        QCOMPARE(book.day(), to);
        QCOMPARE(days.count(), 1);
        // Only the title row is left: passing over empty days adds no rows.
        QCOMPARE(table.rowCount(), 1);
    }

    void keysAreTextInTheCurrentFormat()
    {
        GridTable table = DiaryTable::newTable();
        QTextDocument page;
        DiaryBook book(table, &page);
        book.showPage();
        type(page, QStringLiteral("x"));
        book.pageExit();
        // The row was stored under 01/03/2024. With the new locale the same day gives the key
        // 3/1/2024, which matches no row, so the lookup returns -1.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(book.rowFor(QDate(2024, 3, 1)), -1);
        QCOMPARE(DiaryBook::keyFor(QDate(2024, 3, 1)), QStringLiteral("3/1/2024"));
    }
};

// QTextDocument works with fonts, which need a QGuiApplication, so the GUI-less main would not do
// here.
QTEST_MAIN(TestDiaryBook)
#include "tst_diarybook.moc"
