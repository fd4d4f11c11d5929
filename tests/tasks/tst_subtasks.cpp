/*
 * Exercises SubtaskList, which owns one task's subtask table and the rules for editing it, and
 * SubtaskTable, which supplies the table layout, sort order and file names. Tests build a table
 * from short Sub records, hand it over with replaceTable and then act either on the list or
 * through its model, the way the grid's editors do. Table row 0 holds the headings, so subtasks
 * count from 1. The clock is fixed around each test, because completing a subtask writes today's
 * date.
 */
#include "tasks/TaskOptions.h"
#include "support/TestMain.h"

#include "core/Clock.h"
#include "core/GridFile.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/TaskGridModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Must stay the same day as the one set in init, written as day/month/year.
const QString kToday = QStringLiteral("15/03/2024");

// A list of subtasks given as {subtask, category, date, percent, done}.
struct Sub {
    QString text;
    QString category;
    QString date;
    // Kept as text because an empty percentage is a valid value that differs from "0".
    QString percent;
    bool done = false;

    Sub(QString t = {}, QString c = {}, QString d = {}, QString p = {}, bool isDone = false)
        : text(std::move(t)), category(std::move(c)), date(std::move(d)), percent(std::move(p)), done(isDone)
    {
    }
};

// Builds a table in the five-column layout: box, subtask, category, date and percentage.
GridTable subtaskTable(const QList<Sub> &subs)
{
    GridTable table = SubtaskTable::newTable();
    // One row more than there are subtasks, for the headings, but at least two: three subtasks
    // give four rows, and an empty list still gives one blank subtask.
    table.setRowCount(std::max(2, int(subs.size()) + 1));
    for (int i = 0; i < subs.size(); ++i) {
        const int row = i + 1;
        table.setCheckBox(0, row, subs[i].done);
        table.setCell(1, row, subs[i].text);
        table.setCell(2, row, subs[i].category);
        table.setCell(3, row, subs[i].date);
        table.setCell(4, row, subs[i].percent);
    }
    return table;
}

// Collects one column from row 1 down, leaving out its heading.
QStringList column(const GridTable &table, int col)
{
    QStringList out;
    for (int row = 1; row < table.rowCount(); ++row)
        out.append(table.cell(col, row));
    return out;
}

} // namespace

// Makes Sub known to Qt's meta-type system, so that QList<Sub> can be a test-data column. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Sub)

class TestSubtasks final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }
    // Runs before each test, and again for each of its data rows, so no test sees a clock changed
    // by another.
    void init() { Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    // Undoes the fixed clock whether the test passed or failed.
    void cleanup() { Clock::reset(); }

    void shouldKeepTheFileOnlyForSubtasksWorthKeeping_data()
    {
        QTest::addColumn<QList<Sub>>("subs");
        QTest::addColumn<bool>("kept");
        QTest::newRow("one named subtask") << QList<Sub>{{"Call", {}, {}, {}}} << true;
        QTest::newRow("only a category") << QList<Sub>{{{}, "Home", {}, {}}} << true;
        // More than one row is enough to keep the file, even when the rows are blank.
        QTest::newRow("two empty rows") << QList<Sub>{{}, {}} << true;
        // A single row counts only if it has a text or a category; a date, a percentage or a
        // ticked box alone does not save it.
        QTest::newRow("only a date") << QList<Sub>{{{}, {}, kToday, {}}} << false;
        QTest::newRow("only a percentage") << QList<Sub>{{{}, {}, {}, "40"}} << false;
        QTest::newRow("only a checked box") << QList<Sub>{{{}, {}, {}, {}, true}} << false;
    }
    void shouldKeepTheFileOnlyForSubtasksWorthKeeping()
    {
        QFETCH(QList<Sub>, subs);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("12.tbl"));
        // An older file is replaced or deleted either way.
        QVERIFY(GridFile::save(subtaskTable({{"old"}}), path, nullptr));

        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable(subs));
        QString error;
        // Returns true for a save and for a deletion alike, so only the file's existence tells
        // which one took place.
        QVERIFY(list.saveOrDelete(path, &error));
        QCOMPARE(QFile::exists(path), kept);
        if (kept) {
            SubtaskList reloaded(options);
            QVERIFY(reloaded.load(path, &error));
            // What was saved must load back as an equal table.
            QVERIFY(reloaded.table() == list.table());
        }
    }

    // An older table without a percentage column stores completion as the text "Y". Loading turns
    // that text into check boxes and appends the missing column.
    void shouldUpgradeAFourColumnFileAndReadItsBoxes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("7.tbl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line gives 4 columns and 3 rows, then come the column widths, then the cells
        // as column, row and text. Row 1 is marked "Y" and row 2 "y".
        file.write("4,3\r\ncw 0,19\r\ncw 1,455\r\ncw 2,100\r\ncw 3,96\r\n"
                   "1,0,Subtask\r\n2,0,Category\r\n3,0,Date\r\n"
                   "0,1,Y\r\n1,1,Buy paint\r\n3,1,01/03/2024\r\n0,2,y\r\n1,2,Paint\r\n");
        file.close();

        Options options;
        SubtaskList list(options);
        QString error;
        QVERIFY(list.load(path, &error));
        const GridTable &t = list.table();
        QCOMPARE(t.colCount(), 5);
        // The subtask column shrinks from the stored 455 to 420 while the new percentage column
        // gets 39.
        QCOMPARE(t.colWidth(1), 420);
        QCOMPARE(t.colWidth(4), 39);
        QCOMPARE(SubtaskTable::completionColumn(t), 0);
        QVERIFY(t.isChecked(0, 1));
        QVERIFY(!t.isChecked(0, 2)); // only an exact "Y" is done
        // The lowercase mark still becomes a box, just an unticked one.
        QVERIFY(t.hasCheckBox(0, 2));
        // The letter must be removed from the cell, or it would be shown beside the box.
        QCOMPARE(t.cell(0, 1), QString());
        QCOMPARE(column(t, 4), (QStringList{"", ""}));
        QCOMPARE(column(t, 1), (QStringList{"Buy paint", "Paint"}));
    }

    // A first line asking for 99999 columns is refused, and the message ends with the path so the
    // user knows which file is meant.
    void shouldRefuseAFileThatCannotBeRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("7.tbl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("99999,5\r\n");
        file.close();
        Options options;
        SubtaskList list(options);
        QString error;
        QVERIFY(!list.load(path, &error));
        QCOMPARE(error, QStringLiteral("File contains no data or corrupt file ") + path);
    }

    // Each case starts from "30", so a refused entry is one that leaves "30" in the cell.
    void shouldAcceptOnlyWholePercentagesUpToOneHundred_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("150 refused") << "150" << "30";
        QTest::newRow("negative refused") << "-1" << "30";
        QTest::newRow("fraction refused") << "12.5" << "30";
        QTest::newRow("word refused") << "half" << "30";
        QTest::newRow("100") << "100" << "100";
        QTest::newRow("0") << "0" << "0";
        // Empty is accepted and clears the percentage; it is not turned into 0.
        QTest::newRow("empty") << "" << "";
    }
    void shouldAcceptOnlyWholePercentagesUpToOneHundred()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable({{"a", {}, {}, "30"}}));
        // The grid's editors write through the model.
        list.model()->setData(list.model()->cellIndex(SubtaskTable::PercentColumn, 1), typed);
        QCOMPARE(list.table().cell(SubtaskTable::PercentColumn, 1), stored);
    }

    // Ticking dates the subtask and sets it to 100 percent. Unticking dates it again but leaves
    // the percentage at 100, as the earlier value is not remembered.
    void shouldDateAndCompleteATickedSubtaskBothWays()
    {
        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable({{"a", {}, "01/01/2024", "20"}}));
        // Taken after replaceTable and reused below, which works because the rows do not change in
        // between.
        const QModelIndex box = list.model()->cellIndex(0, 1);

        list.model()->setData(box, Qt::Checked, Qt::CheckStateRole);
        QVERIFY(list.table().isChecked(0, 1));
        QCOMPARE(list.table().cell(3, 1), kToday);
        QCOMPARE(list.table().cell(4, 1), QStringLiteral("100"));
        // Marking complete is offered only while the box is unticked.
        QVERIFY(!list.markEnabled(1));

        // Puts an old date back, so that the untick has to write today's date for the check to
        // pass.
        list.table().setCell(3, 1, QStringLiteral("01/01/2024"));
        list.model()->setData(box, Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(!list.table().isChecked(0, 1));
        QCOMPARE(list.table().cell(3, 1), kToday);
        QCOMPARE(list.table().cell(4, 1), QStringLiteral("100"));
        QVERIFY(list.markEnabled(1));

        // With this option off, a tick leaves the percentage at 20 where it would otherwise become
        // 100.
        options.setValue(Opt::TasksChangeDate, false);
        list.table().setCell(4, 1, QStringLiteral("20"));
        list.model()->setData(box, Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(list.table().cell(3, 1), kToday);
        QCOMPARE(list.table().cell(4, 1), QStringLiteral("20"));
    }

    // The mark command ticks the box and writes the date, but keeps the 20 percent that a tick
    // through the model would raise to 100.
    void shouldMarkCompleteWithoutTouchingThePercentage()
    {
        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable({{"a", {}, {}, "20"}}));
        list.markComplete(1);
        QVERIFY(list.table().isChecked(0, 1));
        QCOMPARE(list.table().cell(3, 1), kToday);
        QCOMPARE(list.table().cell(4, 1), QStringLiteral("20"));
    }

    void shouldDeleteOnYesAndClearTheOnlySubtask()
    {
        ScriptedDialogs dialogs;
        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable({{"a"}, {"b"}}));

        dialogs.messageAnswers << Dialogs::ResultNo;
        // Deleting by key changes the dialog's instruction to "Delete Selected Subtask"; the
        // default route says "Delete Subtask".
        QVERIFY(!list.deleteSubtask(1, SubtaskList::DeleteFrom::Key));
        QCOMPARE(list.table().rowCount(), 3);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Delete Subtask"));
        QCOMPARE(dialogs.messages.last().instruction, QStringLiteral("Delete Selected Subtask"));
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to delete the selected subtask?"));

        // Two answers for the two deletions that follow.
        dialogs.messageAnswers << Dialogs::ResultYes << Dialogs::ResultYes;
        QVERIFY(list.deleteSubtask(1));
        QCOMPARE(dialogs.messages.last().instruction, QStringLiteral("Delete Subtask"));
        QCOMPARE(column(list.table(), 1), QStringList{"b"});

        // Gives the only remaining subtask a tick and a date, so the next deletion has to clear
        // those as well as the text.
        list.table().setCheckBox(0, 1, true);
        list.table().setCell(3, 1, kToday);
        QVERIFY(list.deleteSubtask(1));
        // The row itself stays, because the table always keeps one subtask to type into. Its box
        // remains too, unticked.
        QCOMPARE(list.table().rowCount(), 2);
        QCOMPARE(list.table().cell(1, 1), QString());
        QCOMPARE(list.table().cell(3, 1), QString());
        QVERIFY(list.table().hasCheckBox(0, 1));
        QVERIFY(!list.table().isChecked(0, 1));

        options.setValue(Opt::TasksDeletePrompt, false);
        // Counts the messages so far. With the prompt turned off, the deletion must succeed
        // without adding one.
        const qsizetype asked = dialogs.messages.size();
        list.addSubtask();
        QVERIFY(list.deleteSubtask(2));
        QCOMPARE(dialogs.messages.size(), asked);
    }

    // Takes one No and one Yes in turn; after Yes the table must equal a brand new one, not merely
    // have blank texts.
    void shouldClearToOneEmptySubtaskOnlyOnYes()
    {
        ScriptedDialogs dialogs;
        Options options;
        SubtaskList list(options);
        list.replaceTable(subtaskTable({{"a", "x", kToday, "5", true}, {"b"}}));
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QVERIFY(!list.clearAll());
        QCOMPARE(list.table().rowCount(), 3);
        QVERIFY(list.clearAll());
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Clear Subtasks"));
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to clear the current subtasks?"));
        QVERIFY(list.table() == SubtaskTable::newTable());
    }

    void shouldSortStablyWithEmptyCellsFirst_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected"); // the Subtask column afterwards
        // a: 02/03, b: none, c: 01/03, d: 02/03, e: not a date
        QTest::newRow("date ascending") << 3 << false << QStringList{"b", "e", "c", "a", "d"};
        // Rows without a usable date lead in both directions, and a and d share a date, so they
        // keep their original order. Descending is therefore b, e, a, d, c and not the ascending
        // result reversed.
        QTest::newRow("date descending") << 3 << true << QStringList{"b", "e", "a", "d", "c"};
        QTest::newRow("category ignoring case") << 2 << false << QStringList{"b", "a", "c", "d", "e"};
        // "apple" and "Apple" are equal when case is ignored, so a stays before c here as well.
        QTest::newRow("category descending") << 2 << true << QStringList{"b", "e", "d", "a", "c"};
    }
    void shouldSortStablyWithEmptyCellsFirst()
    {
        QFETCH(int, col);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        const GridTable table = subtaskTable({{"a", "apple", "02/03/2024"},
                                              {"b", {}, {}},
                                              {"c", "Apple", "01/03/2024"},
                                              {"d", "banana", "02/03/2024"},
                                              {"e", "cherry", "someday"}});
        QStringList sorted;
        // The result lists table row numbers in sorted order; the table itself is not rearranged.
        for (int row : SubtaskTable::order(table, col, descending))
            sorted.append(table.cell(1, row));
        QCOMPARE(sorted, expected);
    }

    void shouldKeepTheSortInTheTasksIniFile_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("descending");
        // Without stored settings the list sorts by column 2, ascending.
        QTest::newRow("missing") << QString() << QString() << 2 << false;
        QTest::newRow("ascending") << "3" << "1" << 3 << false;
        QTest::newRow("descending") << "1" << "0" << 1 << true;
        // Only "1" means ascending; any other number reads as descending.
        QTest::newRow("any other number") << "1" << "5" << 1 << true;
    }
    void shouldKeepTheSortInTheTasksIniFile()
    {
        QFETCH(QString, column);
        QFETCH(QString, direction);
        QFETCH(int, sortColumn);
        QFETCH(bool, descending);
        IniFile ini;
        // The empty case leaves the ini file without these entries, which is how a task that was
        // never sorted looks.
        if (!column.isEmpty()) {
            ini.setValue(QStringLiteral("Subtasks"), QStringLiteral("Sort Column"), column);
            ini.setValue(QStringLiteral("Subtasks"), QStringLiteral("Sort Direction"), direction);
        }
        Options options;
        SubtaskList list(options);
        list.readSortSettings(ini);
        QCOMPARE(list.sortColumn(), sortColumn);
        QCOMPARE(list.sortDescending(), descending);
        IniFile written;
        list.writeSortSettings(written);
        // Writing uses only two values, so a direction read as "5" goes back as "0".
        QCOMPARE(written.value(QStringLiteral("Subtasks"), QStringLiteral("Sort Direction")), descending ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void shouldInsertAfterTheCurrentRowAndKeepItSelected()
    {
        Options options;
        SubtaskList list(options);
        list.sortByHeader(0); // by the boxes: all unchecked, so the order stays
        list.replaceTable(subtaskTable({{"a"}, {"b"}}));
        // Returns 1 because the selection stays on "a", while the blank subtask goes in below it
        // as row 2.
        QCOMPARE(list.insertSubtask(1), 1);
        QCOMPARE(column(list.table(), 1), (QStringList{"a", "", "b"}));
        // The inserted row must have a box of its own, or it could not be ticked.
        QVERIFY(list.table().hasCheckBox(0, 2));
    }

    // An id names two files, so anything but a short run of digits is refused. That keeps
    // separators, dots and signs out of the path.
    void shouldRefuseIdsThatAreNoPlainNumberAsFileNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("usable");
        QTest::newRow("number") << "4711" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("path") << "../../settings/tasks" << false;
        QTest::newRow("sign") << "-5" << false;
        QTest::newRow("too long") << "123456789" << false;
    }
    void shouldRefuseIdsThatAreNoPlainNumberAsFileNames()
    {
        QFETCH(QString, id);
        QFETCH(bool, usable);
        // A refusal shows as an empty path, and the table file and the ini file must agree on it.
        QCOMPARE(!SubtaskTable::tableFile(QStringLiteral("/data/settings/subtasks"), id).isEmpty(), usable);
        QCOMPARE(!SubtaskTable::detailFile(QStringLiteral("/data/settings/subtasks"), id).isEmpty(), usable);
        if (usable)
            QCOMPARE(SubtaskTable::detailFile(QStringLiteral("/d"), id), QStringLiteral("/d/") + id + QStringLiteral(".ini"));
    }
};

// The list and its model are tested without any widget, so a core application is enough.
QTEST_GUILESS_MAIN(TestSubtasks)
#include "tst_subtasks.moc"
