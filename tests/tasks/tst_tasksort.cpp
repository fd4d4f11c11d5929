/*
 * Checks the order in which tasks are sorted, and how the task list applies it. The sorter is
 * tested alone: it takes a table, a column and a direction and returns row numbers in their new
 * order, which the tests compare with fixed lists and with a slow reference sort. The remaining
 * tests go through the task list, where the sort column and direction come from the options and
 * resort() or a header click moves the rows. Blank values come first in both directions, and equal
 * values keep their order.
 */
#include "tasks/TaskOptions.h"
#include "TaskFixture.h"
#include "support/TestMain.h"

#include "tasks/TaskGridModel.h"
#include "tasks/TaskSorter.h"

#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The rows' values in one column, read back after sorting.
QStringList sortedColumn(const QString &title, const QStringList &values, bool descending)
{
    // Each value becomes one task with only the tested column filled, any title other than Date or
    // Priority going to the task text. The returned order is a list of row numbers, and the values
    // are read from the table through it, so the table itself stays as it was filled.
    QList<TaskRow> rows;
    for (int i = 0; i < values.size(); ++i) {
        TaskRow r;
        if (title == TaskTable::Date)
            r.date = values[i];
        else if (title == TaskTable::Priority)
            r.priority = values[i];
        else
            r.task = values[i];
        rows.append(r);
    }
    TaskFixture f(rows);
    TaskSorter sorter;
    const QList<int> order = sorter.order(f.tasks, f.col(title), descending, f.priorities);
    QStringList out;
    for (int row : order)
        out.append(f.cell(title, row));
    return out;
}

} // namespace

class TestTaskSort final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldOrderEachKindOfColumn_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("expected");
        // "not a date" ranks with the blanks, so table rows 2, 4 and 6 lead in that order
        // whichever way the sort runs. The real dates show that the text is not compared:
        // 15/01/2024 comes before 01/02/2024.
        const QStringList dates = {"01/02/2024", "", "15/01/2024", "not a date", "01/02/2023", ""};
        QTest::newRow("dates up, no date first") << "Date" << false << dates
                                                 << QStringList{"", "not a date", "", "01/02/2023", "15/01/2024", "01/02/2024"};
        QTest::newRow("dates down, no date still first") << "Date" << true << dates
                                                         << QStringList{"", "not a date", "", "01/02/2024", "15/01/2024", "01/02/2023"};
        // Known names follow their place in the priority list. "high" is not "High", so it counts
        // as unknown like "Someday"; the two tie after the known names, and keep their order when
        // the direction turns and they move ahead of "Low".
        const QStringList prios = {"Low", "Critical", "", "high", "High", "Someday"};
        QTest::newRow("priority by list place, exact case") << "Priority" << false << prios
                                                            << QStringList{"", "Critical", "High", "Low", "high", "Someday"};
        QTest::newRow("priority down") << "Priority" << true << prios
                                       << QStringList{"", "high", "Someday", "Low", "High", "Critical"};
        // "Apple", "apple" and "APPLE" are equal here and stay in table order both ways. A
        // descending sort is therefore not the ascending result read backwards.
        const QStringList words = {"banana", "Apple", "", "apple", "Cherry", "APPLE"};
        QTest::newRow("text ignores case, stable") << "Task" << false << words
                                                   << QStringList{"", "Apple", "apple", "APPLE", "banana", "Cherry"};
        QTest::newRow("text down, stable") << "Task" << true << words
                                           << QStringList{"", "Cherry", "banana", "Apple", "apple", "APPLE"};
    }
    void shouldOrderEachKindOfColumn()
    {
        QFETCH(QString, title);
        QFETCH(bool, descending);
        QFETCH(QStringList, values);
        QFETCH(QStringList, expected);
        QCOMPARE(sortedColumn(title, values, descending), expected);
    }

    void shouldMatchRepeatedAdjacentSwapsOnRandomTables()
    {
        // The order the Part describes (passes of adjacent swaps until none is needed) is the reference.
        QRandomGenerator random(7);
        QList<TaskRow> rows;
        const QStringList words = {"", "alpha", "Alpha", "beta", "gamma", "Gamma", "delta"};
        // With 300 rows and only seven words, 40 days and five priorities, there are many ties,
        // which is where an unstable sort would differ from the reference.
        for (int i = 0; i < 300; ++i) {
            TaskRow r;
            r.task = words[random.bounded(int(words.size()))];
            // About one date in four is blank. The others run from 1 January to 9 February 2024,
            // so they cross a month end, where day-first text and real dates sort differently.
            r.date = random.bounded(4) == 0 ? QString() : QDate(2024, 1, 1).addDays(random.bounded(40)).toString(QStringLiteral("dd/MM/yyyy"));
            r.priority = random.bounded(3) == 0 ? QString() : f_priorities[random.bounded(5)];
            r.status = QString::number(i); // identity
            rows.append(r);
        }
        for (const QString &title : {QStringLiteral("Task"), QStringLiteral("Date"), QStringLiteral("Priority")}) {
            for (bool descending : {false, true}) {
                TaskFixture f(rows);
                TaskSorter sorter;
                const int col = f.col(title);
                const QList<int> order = sorter.order(f.tasks, col, descending, f.priorities);
                QList<int> reference;
                // Starts at 1 to leave out the title row. The list holds row numbers, so it can be
                // compared directly with what the sorter returns.
                for (int row = 1; row < f.tasks.rowCount(); ++row)
                    reference.append(row);
                const auto key = [&](int row) { return f.tasks.cell(col, row); };
                // Tells whether neighbours a and b must swap. Blanks are settled before the
                // direction is looked at: a filled cell before a blank one swaps, while two blanks
                // or a blank in front stay. That keeps blanks on top in a descending sort too.
                const auto outOfOrder = [&](int a, int b) {
                    const QString x = key(a), y = key(b);
                    if (x.isEmpty() || y.isEmpty())
                        return !x.isEmpty() && y.isEmpty();
                    int cmp = 0;
                    if (title == QLatin1String("Date"))
                        cmp = int(QDate::fromString(x, QStringLiteral("dd/MM/yyyy")).toJulianDay() - QDate::fromString(y, QStringLiteral("dd/MM/yyyy")).toJulianDay());
                    else if (title == QLatin1String("Priority"))
                        cmp = f.priorityList.position(x) - f.priorityList.position(y);
                    else
                        cmp = x.compare(y, Qt::CaseInsensitive);
                    // Both comparisons are strict, so equal values give false. This keeps ties in
                    // table order and also lets the loop below end, since swapping equal
                    // neighbours would go on for ever.
                    return descending ? cmp < 0 : cmp > 0;
                };
                // Passes repeat until one makes no swap. Only neighbours change places, so equal
                // rows never overtake each other.
                for (bool swapped = true; swapped;) {
                    swapped = false;
                    for (int i = 0; i + 1 < reference.size(); ++i) {
                        if (outOfOrder(reference[i], reference[i + 1])) {
                            reference.swapItemsAt(i, i + 1);
                            swapped = true;
                        }
                    }
                }
                // Row numbers are compared, not cell values, so two equal cells in the wrong order
                // fail as well.
                QCOMPARE(order, reference);
            }
        }
    }

    void shouldFollowThePriorityListOrder()
    {
        TaskFixture f({{"a", "", "", "", "Critical"}, {"b", "", "", "", "Low"}});
        // The option holds a column number and is set before startup(), so the list starts with
        // this sort column.
        f.option(Opt::TasksSortColumn, f.col(TaskTable::Priority));
        f.list->startup();
        f.list->resort();
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"a", "b"}));
        // Each call lifts "Low" by one place, 5 to 4 and so on until it is first, so the argument
        // has to follow it down to 2. The tasks keep their priority texts; only the places in the
        // list change.
        f.priorityList.moveUp(5);
        f.priorityList.moveUp(4);
        f.priorityList.moveUp(3);
        f.priorityList.moveUp(2); // "Low" now first
        f.list->resort();
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"b", "a"}));
    }

    void shouldKeepTheCurrentTaskCurrentWhenTheSortMovesIt()
    {
        TaskFixture f({{"c"}, {"a"}, {"b"}});
        f.option(Opt::TasksSortColumn, f.col(TaskTable::Task));
        f.list->startup();
        QItemSelectionModel selection(f.list->model());
        // Task "c" is current in table row 1. After the sort it stands in row 3, and the selection
        // follows only if the model moves its persistent indexes along with the rows; otherwise
        // the current cell would read "a".
        selection.setCurrentIndex(f.list->model()->cellIndex(f.col(TaskTable::Task), 1), QItemSelectionModel::SelectCurrent);
        f.list->resort();
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"a", "b", "c"}));
        QCOMPARE(selection.currentIndex().data().toString(), QStringLiteral("c"));
    }

    void shouldSortByHeaderAndReverseOnTheSecondClick()
    {
        TaskFixture f({{"b"}, {"a"}, {"c"}});
        f.list->startup();
        const int task = f.col(TaskTable::Task);
        f.list->sortByHeader(task);
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"a", "b", "c"}));
        // A second click on the same column turns the direction round. The new direction and the
        // column are both written to the options, and the sorted column's cells are drawn bold.
        f.list->sortByHeader(task);
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"c", "b", "a"}));
        QCOMPARE(f.options.textValue(Opt::TasksSortDirection), QStringLiteral("Descending"));
        QCOMPARE(f.options.intValue(Opt::TasksSortColumn), task);
        QVERIFY(f.list->model()->cellIndex(task, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f.list->model()->cellIndex(task + 1, 1).data(Qt::FontRole).value<QFont>().bold());
    }

    // Sorting by text the user cannot see would shuffle the list at every start.
    void shouldKeepTheSavedOrderWhileTheSortColumnIsHidden()
    {
        TaskFixture f({{"b"}, {"a"}, {"c"}});
        const int comments = f.col(TaskTable::Comments);
        // Width 0 is what makes a column hidden here, so the test makes sure of it before relying
        // on it.
        QCOMPARE(f.tasks.colWidth(comments), 0);
        // Numbers the comments backwards, 3, 2, 1 for "b", "a", "c". A sort by comment would give
        // c, a, b, which is easy to tell from the saved order.
        for (int row = 1; row <= 3; ++row)
            f.tasks.setCell(comments, row, QStringLiteral("comment %1").arg(4 - row));
        f.option(Opt::TasksSortColumn, comments);
        f.list->startup();
        f.list->resort();
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"b", "a", "c"}));
        // Once the column has a width, the same resort() call does sort by it.
        f.tasks.setColWidth(comments, 80);
        f.list->resort();
        QCOMPARE(f.column(TaskTable::Task), (QStringList{"c", "a", "b"}));
    }

private:
    // The random test picks from this list with bounded(5), so it needs at least five names. A
    // name not on the fixture's priority list would sort as unknown.
    const QStringList f_priorities = {"Critical", "High", "Medium", "Normal", "Low"};
};

// Runs without a GUI application, as the tests use the list, its model and a selection model. A
// test that creates a widget would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestTaskSort)
#include "tst_tasksort.moc"
