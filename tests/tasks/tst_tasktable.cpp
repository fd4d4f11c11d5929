/*
 * Pins down the column layout of the task grid, how older files are brought up to it, and the
 * rules for task IDs and subtask file names. The layout cases start from newTable, pass the grid
 * through upgrade and, where the boxes matter, call convertCompletionCells after it, then read the
 * result back by position or title. Row 0 holds the titles and tasks start at row 1. No grid is
 * shared between cases, so they do not depend on their order.
 */
#include "TaskFixture.h"
#include "support/TestMain.h"

#include "core/GridFile.h"
#include "tasks/TaskTable.h"

#include <QtTest>

class TestTaskTable final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldFindColumnsByExactTitleOnly()
    {
        GridTable t = TaskTable::newTable();
        TaskTable::upgrade(t);
        t.setCell(TaskTable::columnByTitle(t, TaskTable::Task), 0, QStringLiteral("task"));
        // Matching is case-sensitive: once column 5 is retitled from "Task" to "task", the old
        // spelling gives -1, the value for no match.
        QCOMPARE(TaskTable::columnByTitle(t, QStringLiteral("Task")), -1);
        QCOMPARE(TaskTable::columnByTitle(t, QStringLiteral("task")), 5);
        // Two columns with one title: the last wins.
        t.setCell(9, 0, QStringLiteral("Status"));
        QCOMPARE(TaskTable::columnByTitle(t, QStringLiteral("Status")), 9);
    }

    void shouldFindTheCompletionColumnWhateverItsTitle()
    {
        GridTable t = TaskTable::newTable();
        TaskTable::upgrade(t);
        QCOMPARE(TaskTable::completionColumn(t), 4);
        // Column 4 lands on 8 and the ones between shift left. The column is still found under " "
        // or "Done?", but once it carries the title of another standard column, here "Comments",
        // the answer is -1.
        t.moveColumn(4, 8);
        t.setCell(8, 0, QStringLiteral("Done?"));
        QCOMPARE(TaskTable::completionColumn(t), 8);
        t.setCell(8, 0, QStringLiteral("Comments"));
        QCOMPARE(TaskTable::completionColumn(t), -1);
    }

    void shouldStartWithTenColumnsAndOneEmptyTaskWhenThereIsNoFile()
    {
        GridTable t = TaskTable::newTable();
        TaskTable::upgrade(t);
        TaskTable::convertCompletionCells(t);
        const QStringList titles = {"Comments", "ID", "Start Date", "End Date", " ", "Task", "Status", "Date", "Category", "Priority"};
        QCOMPARE(t.colCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(t.cell(c, 0), titles[c]);
            // Exactly the first four columns have width 0, the same number that counts as fixed.
            QCOMPARE(t.colWidth(c) == 0, c < 4);
        }
        QCOMPARE(t.fixedCols(), 4);
        QCOMPARE(t.rowCount(), 2);
        QVERIFY(t.hasCheckBox(4, 1));
        QVERIFY(!t.isChecked(4, 1));
        QVERIFY(t.cell(2, 1).isEmpty());
    }

    void shouldUpgradeAnOldFileAndReadOnlyExactYAsDone()
    {
        // An old six-column file, as an earlier version wrote it.
        GridTable old = TaskTable::newTable();
        old.setRowCount(6);
        const QStringList boxes = {"Y", "y", "yes", "1", ""};
        for (int row = 1; row <= 5; ++row) {
            // Row 1 gets "Y" and row 5 the empty text; of the five, row 1 alone may end up
            // checked.
            old.setCell(0, row, boxes[row - 1]);
            old.setCell(1, row, QStringLiteral("task %1").arg(row));
        }
        old.setColWidth(1, 222);
        GridTable t(1, 1);
        QCOMPARE(GridFile::parse(GridFile::serialize(old), t), GridFile::ParseResult::Ok);

        TaskTable::upgrade(t);
        TaskTable::convertCompletionCells(t);

        QCOMPARE(t.colCount(), 10);
        QCOMPARE(t.cell(0, 0), QStringLiteral("Comments"));
        QCOMPARE(t.cell(3, 0), QStringLiteral("End Date"));
        // Four columns go in front, so the old column 1 is now column 5, with its text and its
        // width of 222, and the old column 0 is column 4.
        QCOMPARE(t.cell(5, 3), QStringLiteral("task 3"));
        QCOMPARE(t.colWidth(5), 222);
        for (int row = 1; row <= 5; ++row) {
            QVERIFY(t.hasCheckBox(4, row));
            QCOMPARE(t.isChecked(4, row), row == 1);
            QVERIFY(t.cell(4, row).isEmpty());
        }
        // The next save writes the boxes as Y and N.
        GridTable saved(1, 1);
        QCOMPARE(GridFile::parse(GridFile::serialize(t), saved), GridFile::ParseResult::Ok);
        QCOMPARE(saved.cell(4, 1), QStringLiteral("Y"));
        QCOMPARE(saved.cell(4, 2), QStringLiteral("N"));
        QCOMPARE(saved.cell(4, 5), QStringLiteral("N"));
    }

    void shouldKeepAnExistingCommentsColumnWhereItIs()
    {
        GridTable t = TaskTable::newTable();
        t.insertColumn(6);
        t.setCell(6, 0, QStringLiteral("Comments"));
        TaskTable::upgrade(t);
        // The six-column grid got Comments as its seventh column, at index 6. With that title
        // present, upgrade adds just ID, Start Date and End Date behind column 0: 7 + 3 = 10
        // columns, and Comments moves from 6 to 9.
        QCOMPARE(TaskTable::columnByTitle(t, TaskTable::Comments), 9);
        QCOMPARE(t.cell(0, 0), QStringLiteral(" "));
        QCOMPARE(t.cell(1, 0), QStringLiteral("ID"));
        QCOMPARE(t.colCount(), 10);
    }

    void shouldNeverDrawAnIdThatIsTakenOrOutOfRange()
    {
        TaskFixture f({{"a", "", "", "", "", true}, {"b"}});
        f.set(TaskTable::Id, 1, QStringLiteral("42")); // a completed (hideable) task still owns its ID
        f.set(TaskTable::Id, 2, QStringLiteral("7"));
        // 0 and 9999999 lie just outside the range 1 to 9999998, and 42 and 7 are taken, so 43 is
        // the first draw that can be returned. The list must be used up, with no draw left over.
        QList<int> draws = {0, 9999999, 42, 7, 43};
        const QString id = TaskTable::newTaskId(f.tasks, [&] { return draws.takeFirst(); });
        QCOMPARE(id, QStringLiteral("43"));
        QVERIFY(draws.isEmpty());

        for (int i = 0; i < 200; ++i) {
            const int n = TaskTable::newTaskId(f.tasks).toInt();
            QVERIFY(n >= 1 && n <= 9999998);
            QVERIFY(n != 42 && n != 7);
        }
    }

    void shouldOnlyNameSubtaskFilesForDecimalIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("named");
        QTest::newRow("decimal") << "1234" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("path") << "../x" << false;
        QTest::newRow("too long") << "123456789" << false;
    }
    void shouldOnlyNameSubtaskFilesForDecimalIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, named);
        // A refused ID gives an empty path. The ID becomes part of the file name, so "../x" would
        // otherwise lead out of the subtasks folder.
        const QString file = TaskTable::subtaskFile(QStringLiteral("/data/settings/subtasks"), id);
        QCOMPARE(!file.isEmpty(), named);
        if (named)
            QCOMPARE(file, QStringLiteral("/data/settings/subtasks/1234.tbl"));
    }
};

QTEST_GUILESS_MAIN(TestTaskTable)
#include "tst_tasktable.moc"
