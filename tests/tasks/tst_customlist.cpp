/*
 * Exercises TaskCustomList, which edits the rows of a GridTable for one of three kinds of list:
 * priorities, statuses and categories. A test builds a table, hands it to a list, calls the
 * editing or lookup methods and compares the table, the returned row number or the dialogs shown.
 * The list works on the very table it is given, so checks on the local table see its edits. Where
 * a question is expected, ScriptedDialogs must exist and hold the answer before the call that asks
 * it.
 */
#include "support/TestMain.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskTable.h"
#include "core/IconListTable.h"

#include <QtTest>

namespace {

// Joins the first two cells of each entry as "icon|name", so a whole table compares as one string
// list. An entry with icon 0 and no name reads "0|".
QStringList rowsOf(const GridTable &t)
{
    QStringList out;
    // Entries start at row 1, so row 0 is left out. Note that cell takes the column first and the
    // row second.
    for (int row = 1; row < t.rowCount(); ++row)
        out.append(t.cell(0, row) + u'|' + t.cell(1, row));
    return out;
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the test it is named after.
class TestCustomList final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so its settings are in place for all of them.
    void initTestCase() { pinTestEnvironment(); }

    void shouldAskWithEachListsOwnTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("deleteTitle");
        QTest::addColumn<QString>("deleteText");
        QTest::addColumn<QString>("resetTitle");
        QTest::addColumn<QString>("resetText");
        QTest::newRow("priorities") << int(TaskCustomList::Priorities) << "Delete Priority Level"
                                    << "Are you sure you wish to delete the selected priority level?" << "Reset Priority Levels"
                                    << "Are you sure you wish to reset the priority levels to the default values?";
        QTest::newRow("statuses") << int(TaskCustomList::Statuses) << "Delete Status Descriptions"
                                  << "Are you sure you wish to delete the selected status description?" << "Reset Status Descriptions"
                                  << "Are you sure you wish to reset the status descriptions to the default values?";
        QTest::newRow("categories") << int(TaskCustomList::Categories) << "Delete Task Category"
                                    << "Are you sure you wish to delete the selected task category?" << "Reset Task Categories"
                                    << "Are you sure you wish to reset the task categories to the default values?";
    }
    // Answers No to both questions, which lets one test check the wording and also that a refusal
    // leaves the table as it was.
    void shouldAskWithEachListsOwnTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, deleteTitle);
        QFETCH(QString, deleteText);
        QFETCH(QString, resetTitle);
        QFETCH(QString, resetText);
        // Each kind gets the categories table here, so the expected wording can only come from the
        // kind and not from the rows.
        GridTable table = TaskTable::defaultCategories();
        TaskCustomList list(TaskCustomList::Kind(kind), table);
        ScriptedDialogs dialogs;
        // The first No answers the delete and the second the reset, since answers are taken in the
        // order they were queued.
        dialogs.messageAnswers.enqueue(Dialogs::ResultNo); dialogs.messageAnswers.enqueue(Dialogs::ResultNo);
        const GridTable before = table;
        // The return value is the row to select next. After a No that is the row passed in, 2.
        QCOMPARE(list.deleteEntry(2), 2);
        QVERIFY(!list.reset());
        QVERIFY(table == before); // No changes nothing
        QCOMPARE(dialogs.messages.size(), 2);
        // Message 0 comes from deleteEntry and message 1 from reset, so i chooses which pair of
        // texts applies.
        for (int i = 0; i < 2; ++i) {
            const ScriptedDialogs::Message &m = dialogs.messages[i];
            QCOMPARE(m.title, i ? resetTitle : deleteTitle);
            QCOMPARE(m.instruction, m.title);
            QCOMPARE(m.content, i ? resetText : deleteText);
            QCOMPARE(m.icon, Dialogs::Question);
            QCOMPARE(m.buttons, Dialogs::YesNo);
        }
    }

    void shouldResetToTheListsResetRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("priorities") << int(TaskCustomList::Priorities)
                                    << QStringList{"22|Critical", "24|High", "26|Medium", "28|Normal", "30|Low"};
        QTest::newRow("statuses") << int(TaskCustomList::Statuses)
                                  << QStringList{"32|Not Started", "34|Unknown", "36|Delayed", "38|Pending", "40|Started", "42|Completed", "44|Cancelled"};
        // A reset never leaves a list without rows: categories come back as a single blank entry
        // whose icon cell is "0".
        QTest::newRow("categories: one empty entry") << int(TaskCustomList::Categories) << QStringList{"0|"};
    }
    void shouldResetToTheListsResetRows()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        GridTable table = TaskTable::defaultCategories();
        // Together with the category rows themselves, this edit must be gone afterwards, which
        // shows that reset replaces the contents and does not merely fill gaps.
        table.setCell(1, 1, QStringLiteral("edited"));
        TaskCustomList list(TaskCustomList::Kind(kind), table);
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QVERIFY(list.reset());
        QCOMPARE(rowsOf(table), rows);
        // The width of the name column belongs to the reset as well, and is the same for the three
        // kinds.
        QCOMPARE(table.colWidth(1), 550);
    }

    void shouldInsertDeleteAndMoveEntries()
    {
        GridTable table = TaskTable::defaultPriorities();
        TaskCustomList list(TaskCustomList::Priorities, table);
        ScriptedDialogs dialogs;
        // The default priorities fill rows 1 to 5, so the new entry is appended as row 6 and that
        // row is returned for selection.
        QCOMPARE(list.insertEntry(), 6);
        QCOMPARE(rowsOf(table).last(), QStringLiteral("0|"));

        // A move past either end changes nothing and returns the row it was given, so a caller can
        // select the result without checking first.
        QVERIFY(!list.canMoveUp(1));
        QCOMPARE(list.moveUp(1), 1);
        QVERIFY(!list.canMoveDown(6));
        QCOMPARE(list.moveDown(6), 6);
        // Moving row 1 down gives High, Critical, Medium, Normal, Low and the blank entry. Moving
        // row 5 up then swaps Low with Normal, and each call returns the entry's new row.
        QCOMPARE(list.moveDown(1), 2);
        QCOMPARE(list.moveUp(5), 4);
        QCOMPARE(list.names(), (QStringList{"High", "Critical", "Medium", "Low", "Normal", ""}));

        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QCOMPARE(list.deleteEntry(6), 5); // the selection stays on the last entry
        QCOMPARE(list.entryCount(), 5);
    }

    // Deleting the last remaining entry blanks it and keeps the row, so row 1 stays selectable.
    // Its icon "42" must go back to "0" along with the name.
    void shouldKeepOneEmptyEntryWhenDeletingTheOnlyOne()
    {
        GridTable table = IconListTable::empty();
        table.setCell(0, 1, QStringLiteral("42"));
        table.setCell(1, 1, QStringLiteral("Solo"));
        TaskCustomList list(TaskCustomList::Statuses, table);
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QCOMPARE(list.deleteEntry(1), 1);
        QCOMPARE(rowsOf(table), QStringList{"0|"});
    }

    void shouldLookEntriesUpByName()
    {
        GridTable table = IconListTable::empty();
        // Four entries need five rows, because row 0 is not an entry.
        table.setRowCount(5);
        // Three spellings of one name carry different icon fields, and the fourth icon is not a
        // number, so the lookups below have to give different answers.
        const QStringList rows = {"10|Home", "12|home", "|HOME", "x|Garden"};
        for (int i = 0; i < rows.size(); ++i) {
            table.setCell(0, i + 1, rows[i].section(u'|', 0, 0));
            table.setCell(1, i + 1, rows[i].section(u'|', 1));
        }
        TaskCustomList list(TaskCustomList::Categories, table);
        QCOMPARE(list.findEntry(QStringLiteral("hOmE")), 3);            // last case-insensitive match
        // Row 3 is the last match but its icon field is empty, so the icon of row 2 is used.
        QCOMPARE(list.iconFor(QStringLiteral("HOME")), 12);             // last match with an icon field
        QCOMPARE(list.iconFor(QStringLiteral("Garden")), -1);           // not a number
        QCOMPARE(list.position(QStringLiteral("Home")), 1);             // exact case for sorting
        QCOMPARE(list.position(QStringLiteral("hOME")), -1);
        // Returns the spelling stored in the table for a name that differs only in case.
        QCOMPARE(list.normalise(QStringLiteral("garden")), QStringLiteral("Garden"));
        QCOMPARE(list.entryCount(), 4);
    }
};

// A core application is enough, as no widget is created here. The moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCustomList)
#include "tst_customlist.moc"
