/*
 * Puts a toolbar, a context menu and the task grid on one page and turns their commands into calls
 * on the shared TaskList, using the row that is current at the moment of the click. Toolbar and
 * menu share handlers or trigger the same actions, so both act alike. Commands that change tasks
 * end in refreshMarks(), which brings the mark commands and the hide button back in step with the
 * list; changes made elsewhere reach it through model and view signals. A move to another row also
 * re-sorts the list. Table rows holding tasks count from 1, model rows from 0.
 */
#include "tasks/widgets/TasksPage.h"

#include "core/GridTable.h"
#include "richtext/widgets/Spelling.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/widgets/TaskGridSpellTarget.h"
#include "tasks/widgets/TaskSearchBar.h"
#include "tasks/widgets/TaskTableView.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// A line of text on the table: in the table's text colour, whatever theme paints it.
class TableHint final : public QLabel
{
public:
    TableHint(const QString &text, QWidget *viewport)
        : QLabel(text, viewport)
    {
        // The label lies over the viewport, so clicks on it have to pass through to the table
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        follow();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        // A new theme or parent palette can bring back a different text colour, so it is matched
        // again here.
        if (event->type() == QEvent::PaletteChange)
            follow();
    }

private:
    void follow()
    {
        // setPalette() below raises another PaletteChange, which calls this again; once the two
        // colours are equal, this return ends the loop.
        if (palette().color(QPalette::WindowText) == palette().color(QPalette::Text))
            return;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Text));
        setPalette(p);
    }
};

} // namespace

TasksPage::TasksPage(TaskList &list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_view(new TaskTableView(list, this))
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("TasksPage"));
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar_Tasks"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // Read at each call, so a command acts on the row that is current when it is triggered, not
    // when the page was built.
    const auto current = [this] { return m_view->currentRow(); };
    const auto button = [bar](const QString &caption, const char *name) {
        QAction *action = bar->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QAction *add = button(QStringLiteral("Add Task"), "toolbutton_AddTask");
    connect(add, &QAction::triggered, this, [this] {
        // The new task becomes the current one wherever the re-sort put it, ready for its text.
        const int row = m_list.addTask();
        // addTask() gives a table row, counted from 1, while the model counts from 0: table row 5
        // is index 4.
        const QModelIndex subject = m_view->model()->index(row - 1, TaskTable::columnByTitle(m_list.table(), TaskTable::Task));
        m_view->setCurrentIndex(subject);
        m_view->scrollTo(subject);
        m_view->setFocus();
        refreshMarks();
    });
    QAction *del = button(QStringLiteral("Delete Task"), "toolbutton_DeleteTask");
    connect(del, &QAction::triggered, this, [this, current] { m_list.deleteTask(current()); refreshMarks(); });

    // "Mark as Complete" with its drop-down of the three marks.
    auto *markMenu = new QMenu(this);
    markMenu->setObjectName(QStringLiteral("menu_Mark"));
    QAction *dropComplete = markMenu->addAction(QStringLiteral("Mark as &Complete"));
    QAction *dropCancelled = markMenu->addAction(QStringLiteral("&Mark as Cancelled"));
    QAction *dropDelayed = markMenu->addAction(QStringLiteral("Mark as &Delayed"));
    m_markButton = new QToolButton(this);
    m_markButton->setObjectName(QStringLiteral("toolbutton_MarkComplete"));
    m_markButton->setText(QStringLiteral("Mark as Complete"));
    m_markButton->setMenu(markMenu);
    m_markButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_markButton->setAutoRaise(true);
    bar->addWidget(m_markButton);

    const auto markComplete = [this, current] { m_list.markComplete(current(), false); refreshMarks(); };
    const auto markCancelled = [this, current] { m_list.markComplete(current(), true); refreshMarks(); };
    const auto markDelayed = [this, current] { m_list.markDelayed(current()); refreshMarks(); };
    connect(m_markButton, &QToolButton::clicked, this, markComplete);
    connect(dropComplete, &QAction::triggered, this, markComplete);
    connect(dropCancelled, &QAction::triggered, this, markCancelled);
    connect(dropDelayed, &QAction::triggered, this, markDelayed);

    m_hide = button(QStringLiteral("Hide Completed Tasks"), "toolbutton_HideCompleted");
    m_hide->setCheckable(true);
    connect(m_hide, &QAction::toggled, this, [this](bool on) { m_list.setHideCompleted(on); refreshMarks(); });
    // Follows the list's own setting. The blocker keeps setChecked() from emitting toggled(),
    // which would call setHideCompleted() a second time.
    connect(&m_list, &TaskList::hideCompletedChanged, this, [this](bool on) {
        const QSignalBlocker block(m_hide);
        m_hide->setChecked(on);
    });

    QAction *details = button(QStringLiteral("View Details"), "toolbutton_ViewDetails");
    connect(details, &QAction::triggered, this, [this, current] {
        // A row below 1 means that no task is current, and then no details are asked for.
        if (current() > 0)
            emit detailsRequested(current());
    });
    QAction *spelling = button(QStringLiteral("Spelling"), "toolbutton_Spelling");
    Spelling::follow(spelling);
    connect(spelling, &QAction::triggered, this, &TasksPage::checkSpelling);
    if (Spelling *live = Spelling::instance()) {
        // The task cells are the live checker's too: drawn again when the words change.
        const auto redraw = [this] { m_view->viewport()->update(); };
        // The viewport is the context object of both connections, so they end with it and redraw
        // is not called after it is gone.
        connect(live, &Spelling::liveCheckerChanged, m_view->viewport(), redraw);
        connect(&live->dictionary(), &LiveSpellChecker::wordsChanged, m_view->viewport(), redraw);
    }
    QAction *find = button(QStringLiteral("Find Task"), "toolbutton_FindTask");
    find->setCheckable(true);
    m_search = new TaskSearchBar(list, m_view, this);
    m_search->hide();
    layout->addWidget(m_search);
    // setChecked() does not emit triggered(), so shownChanged can set the button without toggling
    // the bar again.
    connect(find, &QAction::triggered, this, &TasksPage::toggleSearchBar);
    connect(m_search, &TaskSearchBar::shownChanged, find, &QAction::setChecked);

    // Context menu.
    m_menu->setObjectName(QStringLiteral("menu_Tasks"));
    const auto item = [this](const QString &caption, const char *name) {
        QAction *action = m_menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(item(QStringLiteral("&Add Task"), "item_AddTask"), &QAction::triggered, add, &QAction::trigger);
    QAction *itemDelete = item(QStringLiteral("&Delete Task..."), "item_DeleteTask");
    connect(itemDelete, &QAction::triggered, del, &QAction::trigger);
    m_menu->addSeparator();
    m_markItems = {item(QStringLiteral("&Mark as Complete"), "item_MarkComplete"), item(QStringLiteral("M&ark as Cancelled"), "item_MarkCancelled"),
                   item(QStringLiteral("Mark as &Delayed"), "item_MarkDelayed")};
    connect(m_markItems[0], &QAction::triggered, this, markComplete);
    connect(m_markItems[1], &QAction::triggered, this, markCancelled);
    connect(m_markItems[2], &QAction::triggered, this, markDelayed);
    m_menu->addSeparator();
    QAction *itemDetails = item(QStringLiteral("View D&etails..."), "item_ViewDetails");
    connect(itemDetails, &QAction::triggered, details, &QAction::trigger);
    QAction *itemSpelling = item(QStringLiteral("Check &Spelling..."), "item_Spelling");
    Spelling::follow(itemSpelling);
    connect(itemSpelling, &QAction::triggered, spelling, &QAction::trigger);
    connect(item(QStringLiteral("&Find Task..."), "item_FindTask"), &QAction::triggered, this, &TasksPage::toggleSearchBar);
    m_menu->addSeparator();
    m_undo = item(QStringLiteral("&Undo"), "item_Undo");
    m_redo = item(QStringLiteral("&Redo"), "item_Redo");
    connect(m_undo, &QAction::triggered, this, [this] { m_list.undo(); refreshMarks(); });
    connect(m_redo, &QAction::triggered, this, [this] { m_list.redo(); refreshMarks(); });
    // The undo stack is read as the menu opens; nothing else on this page updates these two
    // entries.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_undo->setEnabled(m_list.undoStack()->canUndo());
        m_redo->setEnabled(m_list.undoStack()->canRedo());
    });
    // The entries that need a task to act on. The others are left out, so a click on the header
    // does not disable them.
    m_rowItems = {m_markItems[0], m_markItems[1], m_markItems[2], itemDetails, itemDelete};
    m_view->setDetailsAvailable(true);
    connect(m_view, &TaskTableView::detailsRequested, this, &TasksPage::detailsRequested);

    connect(m_view, &TaskTableView::currentRowChanged, this, &TasksPage::rowChanged);
    // Ticking a box, undo and every other change of a task keep the mark commands in step.
    connect(m_list.model(), &QAbstractItemModel::dataChanged, this, &TasksPage::refreshMarks);
    // Passing DeleteFrom::Key lets the list tell the key from the toolbar and menu command, which
    // pass nothing.
    connect(m_view, &TaskTableView::deleteKeyPressed, this, [this](int row) {
        m_list.deleteTask(row, TaskList::DeleteFrom::Key);
        refreshMarks();
    });
    connect(m_view, &TaskTableView::contextMenuRequested, this, [this](const QPoint &pos) {
        // Order matters: this enables all the row commands, also after a header click disabled
        // them, and refreshMarks() then switches the mark entries off again if the current task
        // cannot be marked.
        setRowCommandsEnabled(true);
        refreshMarks();
        m_menu->popup(pos);
    });
    connect(m_view, &TaskTableView::headerContextMenu, this, [this] { setRowCommandsEnabled(false); });

    // An empty list says how to start it, under its one row.
    m_emptyHint = new TableHint(QStringLiteral("No tasks yet: type one in the row above, or click Add Task."), m_view->viewport());
    m_emptyHint->setObjectName(QStringLiteral("tasks_EmptyHint"));
    m_emptyHint->hide();
    QAbstractItemModel *model = m_view->model();
    // These two signals have the same signature and so fit one loop; the other three differ and
    // are connected singly.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TasksPage::refreshEmptyHint);
    connect(model, &QAbstractItemModel::dataChanged, this, &TasksPage::refreshEmptyHint);
    connect(model, &QAbstractItemModel::modelReset, this, &TasksPage::refreshEmptyHint);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TasksPage::refreshEmptyHint);
    // The model may already hold its rows, with no signal to come, so the first state is worked
    // out here.
    refreshEmptyHint();

    // Tab leaves the cells for the tool bar, whose buttons take the focus in turn
    // (a cell being typed still goes on to the next cell).
    m_view->setTabKeyNavigation(false);
    // Runs after the buttons are on the bar, the mark button included; one added later would not
    // get this focus policy.
    for (QToolButton *toolButton : bar->findChildren<QToolButton *>())
        toolButton->setFocusPolicy(Qt::TabFocus);
}

// Looks at the Task column alone: a row with other cells filled but no task text still counts as
// empty.
void TasksPage::refreshEmptyHint()
{
    const GridTable &table = m_list.table();
    const int task = TaskTable::columnByTitle(table, TaskTable::Task);
    bool empty = true;
    // Row 0 is not a task and is skipped. The loop ends at the first row with text; spaces alone
    // count as empty, and so does a table without task rows.
    for (int row = 1; row < table.rowCount() && empty; ++row)
        empty = table.cell(task, row).trimmed().isEmpty();
    if (empty) {
        m_emptyHint->adjustSize();
        // Eight pixels below the view's first row: with that row at position 0 and 20 high, the
        // hint goes to y = 28.
        m_emptyHint->move(8, m_view->rowViewportPosition(0) + m_view->rowHeight(0) + 8);
    }
    m_emptyHint->setVisible(empty);
}

void TasksPage::toggleSearchBar()
{
    // The Find button is not set here: the bar reports its new state through shownChanged, whether
    // the button or the menu asked.
    m_search->toggle();
}

void TasksPage::setRowCommandsEnabled(bool enabled)
{
    for (QAction *action : std::as_const(m_rowItems))
        action->setEnabled(enabled);
}

void TasksPage::rowChanged()
{
    if (m_refreshing)
        return;
    // The re-sort can move the current row and so emit currentRowChanged, which leads back here;
    // the flag makes that inner call return instead of sorting again.
    m_refreshing = true;
    m_list.resort();
    m_refreshing = false;
    // Comes after the sort, because the current task may now stand on another row.
    refreshMarks();
}

// Asks the list once about the current row and gives the same answer to the toolbar button and the
// menu entries. It only reads the list, so handlers and signals may both call it for one change.
void TasksPage::refreshMarks()
{
    const bool enabled = m_list.markEnabled(m_view->currentRow());
    m_markButton->setEnabled(enabled);
    for (QAction *action : std::as_const(m_markItems))
        action->setEnabled(enabled);
    // Without the blocker, a changed state would emit toggled() and write the setting back to the
    // list.
    const QSignalBlocker block(m_hide);
    m_hide->setChecked(m_list.hideCompleted());
}

void TasksPage::checkSpelling()
{
    // Text still being typed in a cell has to be committed first, or the check would read the old
    // text from the table.
    m_view->commitEditing();
    TaskGridSpellTarget target(m_list, *m_view, TaskTable::columnByTitle(m_list.table(), TaskTable::Task));
    Spelling::check(target, window());
    m_view->setFocus();
    refreshMarks();
}
