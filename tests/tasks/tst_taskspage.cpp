/*
 * Drives the Tasks page as a user would, with clicks, keys and editors, and checks the result in
 * the database tables, the options and the state of the controls. Each test builds its own
 * fixture, which sets up a database in a temporary folder, installs the component in a test host,
 * fills the task table and shows the page. Tables count tasks from row 1 because row 0 holds the
 * titles, while views and models count from 0, so many checks shift by one.
 */
#include "tasks/TaskOptions.h"
#include "support/TestComponentHost.h"
#include "support/TestMain.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/widgets/TaskTableView.h"
#include "tasks/widgets/TasksComponent.h"
#include "tasks/widgets/TasksPage.h"
#include "ui/widgets/CheckDateEdit.h"
#include "ui/widgets/IconComboBox.h"
#include "ui/widgets/OptionBinder.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The Tasks component over a portable data folder, started like the main window starts it.
class PageFixture
{
public:
    // rows: "task|status|date|done"
    explicit PageFixture(const QStringList &rows)
    {
        // The clock is fixed for the whole process, not for this object, so the destructor has to
        // reset it.
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        // The marker file has to be in the folder before DataFolders::resolve() is given the path
        // below. It is created empty.
        QFile marker(dir.filePath(QStringLiteral("portable.bin")));
        marker.open(QIODevice::WriteOnly);
        marker.close();
        db = std::make_unique<Database>(DataFolders::resolve(dir.path()));
        host = std::make_unique<TestComponentHost>(*db, options);
        component = std::make_unique<TasksComponent>();
        // The component is installed before the database is loaded, and the tasks are written
        // after the load, straight into the loaded table.
        host->install(*component, &page);
        QString error;
        QVERIFY(db->loadAll(&error));
        GridTable &t = TaskTable::tables(*db).tasks;
        // One row more than the tasks, for the titles in row 0.
        t.setRowCount(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            // value() gives an empty string for a field that is not there, so "a||" is enough for
            // an open task: it has three fields and the done field comes out blank.
            const QStringList f = rows[i].split(u'|');
            t.setCell(TaskTable::columnByTitle(t, TaskTable::Task), i + 1, f.value(0));
            t.setCell(TaskTable::columnByTitle(t, TaskTable::Status), i + 1, f.value(1));
            t.setCell(TaskTable::columnByTitle(t, TaskTable::Date), i + 1, f.value(2));
            t.setCell(TaskTable::completionColumn(t), i + 1, f.value(3));
        }
        // The order matters: the option controls take their values first, then the component
        // starts with the tasks in place, and the page is made last. view() and action() use that
        // page.
        host->binder().loadControls();
        component->startup();
        component->ensurePage();
        // Gives the page a real size and shows it, since focus, key and header click tests depend
        // on laid-out widgets.
        page.resize(900, 500);
        page.show();
    }
    ~PageFixture() { Clock::reset(); }

    TaskTableView *view() const { return component->page()->view(); }
    TaskList *list() const { return component->taskList(); }
    int col(const QString &title) const { return TaskTable::columnByTitle(TaskTable::tables(*db).tasks, title); }
    // Looks in the page first and then in the host's tabs, so that one call serves both the page's
    // buttons and the controls on the other tabs. It returns null when neither has a child of that
    // type and name.
    template <typename T>
    T *find(const char *name)
    {
        for (QWidget *root : {&page, &host->tabs}) {
            if (T *w = root->findChild<T *>(QLatin1String(name)))
                return w;
        }
        return nullptr;
    }
    QAction *action(const char *name) const { return component->page()->findChild<QAction *>(QLatin1String(name)); }
    // Takes a table row, so 1 is the first task, and turns it into the view's row by subtracting
    // one.
    void select(int row, const QString &title) { view()->setCurrentIndex(view()->model()->index(row - 1, col(title))); }

    // Members are destroyed from the bottom up: the component goes before the host, page and
    // database it works with, and the temporary folder goes last. Keep this order when adding
    // members.
    QTemporaryDir dir;
    Options options;
    std::unique_ptr<Database> db;
    QWidget page;
    std::unique_ptr<TestComponentHost> host;
    std::unique_ptr<TasksComponent> component;
};

} // namespace

class TestTasksPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldOfferTheCommandsWithTheirCaptions()
    {
        PageFixture f({"a||"});
        // Captions are compared exactly, with the & that marks the shortcut letter. The toolbar
        // and menu versions of a command are separate actions with separate names.
        const QList<QPair<const char *, const char *>> buttons = {
            {"toolbutton_AddTask", "Add Task"}, {"toolbutton_DeleteTask", "Delete Task"}, {"toolbutton_HideCompleted", "Hide Completed Tasks"},
            {"toolbutton_ViewDetails", "View Details"}, {"toolbutton_Spelling", "Spelling"}, {"toolbutton_FindTask", "Find Task"},
            {"item_AddTask", "&Add Task"}, {"item_DeleteTask", "&Delete Task..."}, {"item_MarkComplete", "&Mark as Complete"},
            {"item_MarkCancelled", "M&ark as Cancelled"}, {"item_MarkDelayed", "Mark as &Delayed"}, {"item_ViewDetails", "View D&etails..."},
            {"item_Spelling", "Check &Spelling..."}, {"item_FindTask", "&Find Task..."}, {"item_Undo", "&Undo"}, {"item_Redo", "&Redo"},
        };
        for (const auto &[name, caption] : buttons) {
            QAction *a = f.action(name);
            QVERIFY2(a, name);
            QCOMPARE(a->text(), QLatin1String(caption));
        }
        // Not built yet: shown, but disabled.
        QVERIFY(!f.action("toolbutton_Spelling")->isEnabled());
        QVERIFY(!f.action("item_Spelling")->isEnabled());
        QVERIFY(f.action("toolbutton_ViewDetails")->isEnabled());
        auto *mark = f.find<QToolButton>("toolbutton_MarkComplete");
        QCOMPARE(mark->text(), QStringLiteral("Mark as Complete"));
        // The button's drop-down has its own captions: the shortcut letter is in another place
        // than in the menu items above, "Mark as &Complete" against "&Mark as Complete".
        QStringList drop;
        for (QAction *a : mark->menu()->actions())
            drop.append(a->text());
        QCOMPARE(drop, (QStringList{"Mark as &Complete", "&Mark as Cancelled", "Mark as &Delayed"}));
    }

    void shouldEnableMarkingOnlyForOpenTasks()
    {
        PageFixture f({"open|||", "done|||Y"});
        auto *mark = f.find<QToolButton>("toolbutton_MarkComplete");
        // Row 2 was loaded with "Y" as its done field, so selecting it must disable marking both
        // on the toolbar and in the menu.
        f.select(2, TaskTable::Task);
        QVERIFY(!mark->isEnabled());
        QVERIFY(!f.action("item_MarkDelayed")->isEnabled());
        f.select(1, TaskTable::Task);
        QVERIFY(mark->isEnabled());
        mark->click();
        // Reads the view's current row instead of assuming row 1, so the check holds wherever the
        // marked task now stands. The button is disabled at once, without a new selection.
        QVERIFY(TaskTable::isComplete(TaskTable::tables(*f.db).tasks, f.view()->currentRow()));
        QVERIFY(!mark->isEnabled());
    }

    void shouldHideCompletedRowsInTheViewOnly()
    {
        PageFixture f({"open|||", "done|||Y"});
        QAction *hide = f.action("toolbutton_HideCompleted");
        hide->trigger();
        QVERIFY(f.options.boolValue(Opt::TasksHideCompleted));
        // Still the title row and two tasks: hiding takes nothing out of the table.
        QCOMPARE(TaskTable::tables(*f.db).tasks.rowCount(), 3);
        int hidden = 0;
        // Compares each view row with the task behind it rather than expecting a fixed row to be
        // hidden. The count then makes sure that exactly one was.
        for (int r = 0; r < 2; ++r) {
            const bool isHidden = f.view()->isRowHidden(r);
            hidden += isHidden;
            QCOMPARE(isHidden, TaskTable::isComplete(TaskTable::tables(*f.db).tasks, r + 1));
        }
        QCOMPARE(hidden, 1);
        hide->trigger();
        QVERIFY(!f.view()->isRowHidden(0) && !f.view()->isRowHidden(1));
    }

    void shouldAskBeforeTheDeleteKeyDeletes()
    {
        PageFixture f({"a||", "b||"});
        ScriptedDialogs dialogs;
        // The answer has to be queued before the key press, because the question is asked while
        // the key is being handled.
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        f.select(1, TaskTable::Task);
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("Delete Selected Task"));
        // Two rows are the titles and the one task left.
        QCOMPARE(TaskTable::tables(*f.db).tasks.rowCount(), 2);
    }

    void shouldUndoOnCtrlZRelease()
    {
        PageFixture f({"a||"});
        // The edit goes through the task list, not straight into the table as in the fixture, so
        // that there is a step to undo.
        f.list()->editCell(f.col(TaskTable::Task), 1, QStringLiteral("b"));
        f.view()->setFocus();
        // Press and release are sent apart to show which one acts. keyClick() would send both and
        // hide the difference.
        QTest::keyPress(f.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Task), 1), QStringLiteral("b")); // not on the press
        QTest::keyRelease(f.view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Task), 1), QStringLiteral("a"));
        QTest::keyPress(f.view(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyRelease(f.view(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Task), 1), QStringLiteral("b"));
    }

    void shouldEditListCellsWithTheChosenEditor_data()
    {
        QTest::addColumn<bool>("newEditor");
        QTest::newRow("icon drop-down") << true;
        QTest::newRow("editable combo") << false;
    }
    void shouldEditListCellsWithTheChosenEditor()
    {
        QFETCH(bool, newEditor);
        PageFixture f({"a||"});
        // Set before edit() is called, as the option decides which editor the cell opens.
        f.options.setValue(Opt::TasksNewEditor, newEditor);
        const QModelIndex cell = f.view()->model()->index(0, f.col(TaskTable::Priority));
        f.view()->setCurrentIndex(cell);
        f.view()->edit(cell);
        auto *combo = f.view()->findChild<QComboBox *>(newEditor ? "IconEditor" : "ComboEditor");
        QVERIFY(combo);
        // The icon editor is a QComboBox too, so finding the combo box proves little. The cast
        // tells the two kinds apart, and only the plain one accepts typed text.
        QCOMPARE(qobject_cast<IconComboBox *>(combo) != nullptr, newEditor);
        QCOMPARE(combo->isEditable(), !newEditor);
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(0), QStringLiteral("Critical"));
        // Index 1 is "High", the second of the five priorities. The table is checked after
        // commitEditing().
        combo->setCurrentIndex(1);
        f.view()->commitEditing();
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Priority), 1), QStringLiteral("High"));
    }

    void shouldEditDatesWithTheCheckedPicker()
    {
        PageFixture f({"a||01/03/2024"});
        const QModelIndex cell = f.view()->model()->index(0, f.col(TaskTable::Date));
        f.view()->setCurrentIndex(cell);
        f.view()->edit(cell);
        auto *picker = f.view()->findChild<CheckDateEdit *>("DateEditor");
        QVERIFY(picker);
        QVERIFY(picker->isChecked());
        // Dates are stored day first, so 01/03/2024 is 1 March. The picker starts checked because
        // the cell has a date.
        QCOMPARE(picker->date(), QDate(2024, 3, 1));
        picker->setDate(QDate(2024, 4, 2));
        f.view()->commitEditing();
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Date), 1), QStringLiteral("02/04/2024"));

        // Deferred deletes wait for the event loop, which does not run here. Without this the
        // findChild() below could return the first editor, which has the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the first editor is gone
        f.view()->edit(cell);
        picker = f.view()->findChild<CheckDateEdit *>("DateEditor");
        QVERIFY(picker);
        // An unchecked picker stands for no date, so the cell becomes empty even though 02/04/2024
        // was in it.
        picker->setChecked(false);
        f.view()->commitEditing();
        QVERIFY(TaskTable::tables(*f.db).tasks.cell(f.col(TaskTable::Date), 1).isEmpty());
    }

    void shouldSortOnHeaderClicks()
    {
        PageFixture f({"b||", "c||", "a||"});
        QHeaderView *header = f.view()->horizontalHeader();
        const int task = f.col(TaskTable::Task);
        // Clicks 20 pixels inside the section, away from the edge where a press would start a
        // resize. The position is asked from the header, so other column widths do not matter.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(task) + 20, header->height() / 2));
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(task, 1), QStringLiteral("a"));
        QCOMPARE(header->sortIndicatorSection(), task);
        // The second click on the same header reverses the order, so "c" takes the first row and
        // the indicator points down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(task) + 20, header->height() / 2));
        QCOMPARE(TaskTable::tables(*f.db).tasks.cell(task, 1), QStringLiteral("c"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void shouldBindTheTaskOptions()
    {
        PageFixture f({"a||"});
        const QList<QPair<const char *, const char *>> boxes = {
            {"option_DeletePrompt", "Show Warning When Deleting Tasks"},
            {"option_ChangeDate", "Change Tasks Date To Today When Marking It Complete"},
            {"option_BlankIcon", "Show Blank Space When No Icon Is Selected Instead Of Removing It"},
            {"option_NewEditor", "Show Icons In Drop Down Box When Editing Tasks"},
            {"option_ShowImages", "Show Priority Icons"},
            {"option_ShowImagesStatus", "Show Status Icons"},
            {"option_ShowImagesCategory", "Show Category Icons"},
            {"option_DoubleClickComment", "Show Details When Double Clicking On Comment Icon"},
            {"option_MiddleClickComment", "Show Details When Middle Clicking On A Task"},
        };
        // Each box must exist, carry its exact caption and be checked after the controls have been
        // loaded from fresh options.
        for (const auto &[name, caption] : boxes) {
            auto *box = f.find<QCheckBox>(name);
            QVERIFY2(box, name);
            QCOMPARE(box->text(), QLatin1String(caption));
            QVERIFY(box->isChecked());
        }
        // Unticking the box reaches the option at once, with no separate step to save it.
        f.find<QCheckBox>("option_DeletePrompt")->click();
        QVERIFY(!f.options.boolValue(Opt::TasksDeletePrompt));
    }

    void shouldEditTheCustomListsFromTheirTab()
    {
        PageFixture f({"a||"});
        auto *grid = f.find<QTableView>("prioritiesGrid");
        QVERIFY(grid);
        QVERIFY(f.find<QTableView>("statusGrid"));
        QVERIFY(f.find<QTableView>("categoryGrid"));
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(grid->columnWidth(1), 550);
        auto *up = f.find<QPushButton>("button_prioritiesGridMoveUp");
        auto *down = f.find<QPushButton>("button_prioritiesGridMoveDown");
        auto *insert = f.find<QPushButton>("button_prioritiesGridInsert");
        QCOMPARE(insert->text(), QStringLiteral(" Insert"));
        QCOMPARE(insert->toolTip(), QStringLiteral("Insert"));
        // The first row is current from the start, so it cannot move up.
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        down->click();
        // Table row 2 is grid row 1: "Critical" has changed places with the row below it, and the
        // selection went along with it.
        QCOMPARE(TaskTable::tables(*f.db).priorities.cell(1, 2), QStringLiteral("Critical"));
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(up->isEnabled());
        insert->click();
        // The titles and six priorities. The new row is added at the end, grid row 5, though row 1
        // was current. It becomes the current row, and being the last it cannot move down.
        QCOMPARE(TaskTable::tables(*f.db).priorities.rowCount(), 7);
        QCOMPARE(grid->currentIndex(), grid->model()->index(5, 1));
        QVERIFY(!down->isEnabled());
    }
};

// Needs the full QApplication, as the fixture shows real widgets.
QTEST_MAIN(TestTasksPage)
#include "tst_taskspage.moc"
