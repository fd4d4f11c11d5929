/*
 * Checks the task search twice: first the search object alone against a task table, then the same
 * search driven through the search bar and the Tasks page. The search remembers where it stopped,
 * so the tests press Next or Previous repeatedly and compare the whole run of hits. A miss is part
 * of that run: it comes after the last match, and the press after it begins again. Table row 0
 * holds the column titles, so tasks count from row 1 in the expected values.
 */
#include "TaskFixture.h"
#include "support/TestMain.h"

#include "tasks/TaskGridModel.h"
#include "tasks/TaskSearch.h"
#include "tasks/widgets/TaskSearchBar.h"
#include "tasks/widgets/TaskTableView.h"
#include "tasks/widgets/TasksPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Cell = TaskSearch::Cell;

// Task rows as {task, status, date, category, priority, done}.
QList<TaskRow> sampleRows()
{
    // The rows differ on purpose: "High" and "high" tell the case option apart, the second task
    // has an empty status and date for the empty-cell search, and only the third is completed, for
    // the filter test.
    return {
        {"Paint the fence", "Started", "01/03/2024", "Home", "High"},
        {"Fence", "", "", "Garden", "high"},
        {"Call the plumber", "Completed", "02/03/2024", "Home", "Low", true},
    };
}

// The matches of repeated presses, as "Title:row", or "-" for no match.
QStringList presses(TaskSearch &search, const GridTable &tasks, int count, bool forward, const TaskSearch::RowFilter &filter = {})
{
    // The search keeps its position between calls, so the result depends on the presses made
    // before, including those of an earlier call with the same object. The title comes from row 0
    // of the column that was hit.
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const std::optional<Cell> cell = forward ? search.findNext(tasks, filter) : search.findPrevious(tasks, filter);
        out.append(cell ? tasks.cell(cell->col, 0) + u':' + QString::number(cell->row) : QStringLiteral("-"));
    }
    return out;
}

} // namespace

class TestTaskSearch final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    // Qt Test calls this slot first and then runs the test of the same name once per row, fetching
    // the columns by name.
    void shouldSearchColumnByColumnAndStartOverAfterTheLastMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("expected");
        // "h" is in "Paint the fence" and "Call the plumber" but not in "Fence", so column Task
        // gives rows 1 and 3 before the search moves on to the next column. The last two entries
        // are the miss and the fresh start.
        QTest::newRow("down each column, then the next column")
            << "h" << false << false << true << QStringList{"Task:1", "Task:3", "Category:1", "Category:3", "Priority:1", "Priority:2", "-", "Task:1"};
        QTest::newRow("previous runs backwards from the end")
            << "h" << false << false << false << QStringList{"Priority:2", "Priority:1", "Category:3", "Category:1", "Task:3", "Task:1", "-", "Priority:2"};
        QTest::newRow("lower-case priority name") << "high" << false << false << true << QStringList{"Priority:1", "Priority:2", "-"};
        QTest::newRow("match case") << "high" << true << false << true << QStringList{"Priority:2", "-", "Priority:2"};
        // "Paint the fence" has the word but is not a hit, because the option compares the entire
        // cell. Only the cell "Fence" equals the text, with case ignored.
        QTest::newRow("whole words need the whole cell") << "fence" << false << true << true << QStringList{"Task:2", "-"};
        QTest::newRow("whole words with case") << "fence" << true << true << true << QStringList{"-", "-"};
        QTest::newRow("dates are text") << "03/2024" << false << false << true << QStringList{"Date:1", "Date:3", "-"};
        // A pair of quote characters is the text typed here, not an empty string. It hits the
        // column titled with one space in all three rows, then the blank status and date of task
        // 2.
        QTest::newRow("two quotes find empty cells")
            << "\"\"" << false << false << true << QStringList{" :1", " :2", " :3", "Status:2", "Date:2", "-"};
    }
    void shouldSearchColumnByColumnAndStartOverAfterTheLastMatch()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(bool, forward);
        QFETCH(QStringList, expected);
        TaskFixture f(sampleRows());
        f.list->startup();
        TaskSearch search;
        search.setText(text);
        search.setMatchCase(matchCase);
        search.setWholeWords(wholeWords);
        // The length of the expected list sets the number of presses, so a row can test the wrap
        // simply by listing entries beyond the miss.
        QCOMPARE(presses(search, f.tasks, int(expected.size()), forward), expected);
    }

    void shouldNeverSearchTheHiddenColumnsOrHiddenTasks()
    {
        TaskFixture f(sampleRows());
        f.list->startup();
        // Both hidden cells belong to task 2, whose visible cells lack the word. A search that
        // looked into them would report row 2 as well as Task:3.
        f.set(TaskTable::Comments, 2, QStringLiteral("{\\rtf1 plumber}"));
        f.set(TaskTable::Id, 2, QStringLiteral("plumber"));
        TaskSearch search;
        search.setText(QStringLiteral("plumber"));
        QCOMPARE(presses(search, f.tasks, 2, true), (QStringList{"Task:3", "-"}));
        // A completed task hidden from view is passed over.
        search.restart();
        // Task 3 holds the only visible match and is done, so the filter rejects it and the very
        // first press is already a miss.
        QCOMPARE(presses(search, f.tasks, 1, true, [&](int row) { return !f.done(row); }), QStringList{"-"});
    }

    void shouldStartANewSearchWhenTheTextOrAnOptionChanges()
    {
        TaskFixture f(sampleRows());
        f.list->startup();
        TaskSearch search;
        search.setText(QStringLiteral("home"));
        QCOMPARE(presses(search, f.tasks, 2, true), (QStringList{"Category:1", "Category:3"}));
        // Without a restart the next press would go on after Category:3 and miss. Getting
        // Category:1 shows that the position was dropped.
        search.setWholeWords(true);
        QCOMPARE(presses(search, f.tasks, 1, true), QStringList{"Category:1"});
        // Setting the same text again restarts too. Continuing from Category:1 would have given
        // Category:3.
        search.setText(QStringLiteral("home"));
        QCOMPARE(presses(search, f.tasks, 1, true), QStringList{"Category:1"});
    }

    void shouldFollowTheBarsControls()
    {
        TaskFixture f(sampleRows());
        f.list->startup();
        QTableView view;
        view.setModel(f.list->model());
        // The bar gets the list to search and the view whose current cell it moves, so the view
        // needs its model before a search runs.
        TaskSearchBar bar(*f.list, &view);
        auto *box = bar.findChild<QLineEdit *>(QStringLiteral("TaskSearch"));
        auto *next = bar.findChild<QToolButton *>(QStringLiteral("button_FindNext"));
        auto *previous = bar.findChild<QToolButton *>(QStringLiteral("button_FindPrevious"));
        auto *noMatch = bar.findChild<QLabel *>(QStringLiteral("noMatchTask"));
        auto *matchCase = bar.findChild<QCheckBox *>(QStringLiteral("check_MatchCase"));
        QVERIFY(box && next && previous && noMatch && matchCase);
        QVERIFY(!next->isEnabled() && !previous->isEnabled());
        QCOMPARE(noMatch->text(), QStringLiteral("No Matches Found"));

        // One task holds the text: found, then no match, then found again.
        QTest::keyClicks(box, QStringLiteral("plumber"));
        QVERIFY(next->isEnabled() && previous->isEnabled());
        // Return in the box does the same as the Next button. The hit is then read from the view's
        // current index, in table rows that count from 1.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(view.currentIndex(), f.list->model()->cellIndex(f.col(TaskTable::Task), 3));
        // The bar is never shown in this test, so isVisible() would be false for the label in
        // either state. isHidden() tells whether the label itself was hidden.
        QVERIFY(noMatch->isHidden());
        next->click();
        QVERIFY(!noMatch->isHidden());
        next->click();
        QVERIFY(noMatch->isHidden());
        QCOMPARE(view.currentIndex(), f.list->model()->cellIndex(f.col(TaskTable::Task), 3));

        next->click();
        QVERIFY(!noMatch->isHidden());
        matchCase->click(); // a new search hides the label
        QVERIFY(noMatch->isHidden());

        // The restarted search finds "plumber" again, since the typed text has the same case, and
        // the second press misses. That brings the label back before the box is cleared.
        next->click();
        next->click();
        QVERIFY(!noMatch->isHidden());
        box->clear();
        QVERIFY(!next->isEnabled() && !previous->isEnabled());
        QVERIFY(noMatch->isHidden());
    }

    void shouldToggleTheBarAndAskForDetailsFromThePage()
    {
        TaskFixture f(sampleRows());
        f.list->startup();
        TasksPage page(*f.list);
        page.show();
        auto *find = page.findChild<QAction *>(QStringLiteral("toolbutton_FindTask"));
        TaskSearchBar *bar = page.searchBar();
        QVERIFY(find && bar->isHidden());
        // The menu item and the checkable toolbar button control one bar, so opening it from the
        // menu must also check the button, and Escape must uncheck it.
        page.findChild<QAction *>(QStringLiteral("item_FindTask"))->trigger();
        QVERIFY(!bar->isHidden());
        QVERIFY(find->isChecked());
        QTest::keyClick(bar->findChild<QLineEdit *>(QStringLiteral("TaskSearch")), Qt::Key_Escape);
        QVERIFY(bar->isHidden());
        QVERIFY(!find->isChecked());

        QSignalSpy asked(&page, &TasksPage::detailsRequested);
        page.view()->selectTaskRow(2);
        page.findChild<QAction *>(QStringLiteral("item_ViewDetails"))->trigger();
        QCOMPARE(asked.size(), 1);
        // The signal carries the table row, the same number that was given to selectTaskRow(), not
        // the view's row that counts from 0.
        QCOMPARE(asked.first().first().toInt(), 2);
    }
};

// The bar and the page are widgets, so this needs the main function that creates a full
// QApplication.
QTEST_MAIN(TestTaskSearch)
#include "tst_tasksearch.moc"
