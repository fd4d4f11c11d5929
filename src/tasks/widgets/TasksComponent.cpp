/*
 * Ties the task tables of the database to the page, settings, reports, reminders and calendar
 * files of the Tasks component. install has to run first: it stores the host and creates the lists
 * that the other methods use. The page is built separately in buildPage, so methods that can run
 * without it test m_page. Reports and exports commit an open cell edit before they read the table.
 * Column widths are stored in the tables first and then applied to whatever views exist.
 */
#include "tasks/widgets/TasksComponent.h"

#include "tasks/TaskCalendar.h"
#include "tasks/TaskCustomList.h"
#include "tasks/TaskReports.h"
#include "tasks/TaskList.h"
#include "tasks/widgets/TaskTableView.h"
#include "tasks/widgets/TasksPage.h"
#include "tasks/widgets/TcommentsForm.h"

#include "core/Database.h"
#include "reports/ReportCommands.h"
#include "reports/widgets/ReportPreview.h"
#include "core/OptionKeys.h"
#include "ui/widgets/CalendarFileDialogs.h"
#include "ui/widgets/IconListEditor.h"
#include "ui/widgets/OptionBinder.h"
#include "tasks/TaskTable.h"
#include "core/Options.h"
#include "tasks/TaskOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

const Component::Info &TasksComponent::info() const
{
    // Static because a reference is returned. The caption and the tab titles are also what install
    // passes to settingsTab, so the strings in both places have to match.
    static const Info info{Opt::ModulesTasks,
                           QStringLiteral("Tasks"),
                           QStringLiteral("button_Tasks"),
                           QStringLiteral("page_Tasks"),
                           QStringLiteral("SettingsTasks"),
                           QKeySequence(Qt::ALT | Qt::Key_T),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_TasksGeneral")},
                            {QStringLiteral("Details"), QStringLiteral("TabSheet_TasksDetails")},
                            {QStringLiteral("Custom Lists"), QStringLiteral("TabSheet_TasksLists")}},
                           0,
                           Opt::PasswordsTask,
                           2};
    return info;
}

QList<Component::Reminder> TasksComponent::reminders() const
{
    // The checks run later and hold the database by reference, so it must outlive them. They look
    // the tables up at each call instead of keeping them from now.
    Database &db = m_host->database();
    return {{QStringLiteral("Tasks Due Today"), QStringLiteral("TasksDueToday"), Opt::RemindersTasksDueToday, Opt::RemindersTasksDueTodayStartup, 0,
             [&db](const QDate &today) { return TaskTable::remindDueToday(TaskTable::tables(db).tasks, today); }},
            {QStringLiteral("Tasks Overdue"), QStringLiteral("TasksOverdue"), Opt::RemindersTasksOverdue, Opt::RemindersTasksOverdueStartup, 1,
             [&db](const QDate &today) { return TaskTable::remindOverdue(TaskTable::tables(db).tasks, today); }}};
}

void TasksComponent::install(ComponentHost &host, QWidget *page)
{
    // Set before the rest, because addPrintEntries and the later commands reach the database and
    // options through it.
    m_host = &host;
    // The task keys are registered before the task list and the settings controls are given the
    // options.
    host.options().add(Opt::taskKeys);
    Database &db = host.database();
    const TaskTable::Tables tables = TaskTable::tables(db);
    // The order priorities, statuses, categories is relied on by buildLists, which pairs these by
    // index with its tab pages. The lists must exist before the TaskList, which is given
    // references to them.
    m_lists[0] = new TaskCustomList(TaskCustomList::Priorities, tables.priorities, this);
    m_lists[1] = new TaskCustomList(TaskCustomList::Statuses, tables.statuses, this);
    m_lists[2] = new TaskCustomList(TaskCustomList::Categories, tables.categories, this);
    m_list = new TaskList(tables.tasks, *m_lists[0], *m_lists[1], *m_lists[2], host.options(), db.folders().dataPath(QStringLiteral("settings/subtasks")), this);
    m_frame = page;
    QWidget *generalTab = host.settingsTab(info().caption, QStringLiteral("General"));
    // Without a General tab the check boxes are left out, but the calendar actions below are still
    // created. buildOptions has to come first, since it makes the layout that
    // buildCalendarCommands adds its box to.
    if (generalTab)
        buildOptions(host.binder(), generalTab);
    buildCalendarCommands(generalTab);
    if (QWidget *tab = host.settingsTab(info().caption, QStringLiteral("Details")))
        TcommentsForm::buildSettingsTab(tab, host.binder());
    if (QWidget *tab = host.settingsTab(info().caption, QStringLiteral("Custom Lists")))
        buildLists(tab);
    addPrintEntries();
}

void TasksComponent::buildPage()
{
    m_page = new TasksPage(*m_list, m_frame);
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    connect(m_page, &TasksPage::detailsRequested, this, &TasksComponent::showDetails);
    m_page->view()->selectTaskRow(1);
    // Called directly as well, so the page is set up even if selecting row 1 changed nothing, as
    // with a table that has no tasks.
    m_page->rowChanged();
}

void TasksComponent::addPrintEntries()
{
    // Built afresh at each use, after an open edit is committed, so the report has the text just
    // typed. It needs no page, since finishEditing does nothing without one.
    const auto listReport = [this] {
        finishEditing();
        return TaskReports::taskList(*m_list, m_host->database().folders().dataPath(QStringLiteral("settings/subtasks")));
    };
    // The selected task is the view's current row, so the page has to exist before it is asked.
    // The row is read after the commit, because an edit may re-sort the table.
    const auto taskReport = [this] {
        ensurePage();
        finishEditing();
        return TaskReports::selectedTask(*m_list, m_page->view()->currentRow());
    };
    // The print entries outlive this function, so they hold the folder and the two report lambdas
    // by value. The options are held by reference and belong to the host.
    const QString folder = m_host->database().folders().dataDir();
    Options &options = m_host->options();
    setKeyEntry(Key::Print, addPrintEntry(QStringLiteral("&Print Task List..."), "item_PrintTaskList", [this, listReport, &options] {
        ReportPreview::open(listReport(), options, m_host->dialogParent());
    }));
    addPrintEntry(QStringLiteral("Print &Selected Task..."), "item_PrintSelectedTask", [this, taskReport, &options] {
        ReportPreview::open(taskReport(), options, m_host->dialogParent());
    });
    setKeyEntry(Key::Export, addPrintEntry(QStringLiteral("&Export Task List..."), "item_ExportTaskList", [this, folder] {
        finishEditing();
        // The same filter as in the search bar: tasks hidden in the view are left out of the file.
        ReportCommands::exportCsv(QStringLiteral("Export Task List"), m_list->table(), [this](int row) { return !m_list->isHidden(row); }, folder);
    }));
    addPrintEntry(QStringLiteral("&Create PDF of Task List..."), "item_PdfTaskList", [listReport, &options, folder] {
        ReportCommands::createPdf(*listReport(), QStringLiteral("Create PDF of Task List"), options, folder);
    });
    addPrintEntry(QStringLiteral("Create &PDF of Selected Task..."), "item_PdfSelectedTask", [taskReport, &options, folder] {
        ReportCommands::createPdf(*taskReport(), QStringLiteral("Create PDF of Selected Task"), options, folder);
    });
}

void TasksComponent::showDetails(int row)
{
    TcommentsForm::showTask(*m_list, row, m_host->database().folders(), m_host->dialogParent());
    // The details can be shown before the page is built; an existing page gets its marks refreshed
    // after the call.
    if (m_page)
        m_page->refreshMarks();
}

bool TasksComponent::handleKey(Key key)
{
    // False reports the key as not handled. Find needs the page to be built already, as m_page is
    // used without a test.
    if (key != Key::Find)
        return false;
    m_page->toggleSearchBar();
    return true;
}

void TasksComponent::buildOptions(OptionBinder &binder, QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    auto *box = new QGroupBox(QStringLiteral("Task Options"));
    binder.addChecks(new QVBoxLayout(box),
                     {{"Show Warning When Deleting Tasks", "option_DeletePrompt", Opt::TasksDeletePrompt},
                      {"Change Tasks Date To Today When Marking It Complete", "option_ChangeDate", Opt::TasksChangeDate},
                      {"Show Blank Space When No Icon Is Selected Instead Of Removing It", "option_BlankIcon", Opt::TasksBlankIcon},
                      {"Show Icons In Drop Down Box When Editing Tasks", "option_NewEditor", Opt::TasksNewEditor},
                      {"Show Priority Icons", "option_ShowImages", Opt::TasksShowImages},
                      {"Show Status Icons", "option_ShowImagesStatus", Opt::TasksShowImagesStatus},
                      {"Show Category Icons", "option_ShowImagesCategory", Opt::TasksShowImagesCategory},
                      {"Show Details When Double Clicking On Comment Icon", "option_DoubleClickComment", Opt::TasksDoubleClickComment},
                      {"Show Details When Middle Clicking On A Task", "option_MiddleClickComment", Opt::TasksMiddleClickComment}});
    layout->addWidget(box);
    // This stretch has to stay the last item: buildCalendarCommands inserts its box just above it.
    layout->addStretch();
}

void TasksComponent::buildCalendarCommands(QWidget *generalTab)
{
    // The actions are made before the tab is looked at, so they exist even when there is no layout
    // to put their buttons in.
    m_importAction = new QAction(QStringLiteral("Import Tasks from iCalendar..."), this);
    m_importAction->setObjectName(QStringLiteral("item_ImportTasks"));
    m_exportAction = new QAction(QStringLiteral("Export Tasks to iCalendar..."), this);
    m_exportAction->setObjectName(QStringLiteral("item_ExportTasks"));
    connect(m_importAction, &QAction::triggered, this, &TasksComponent::importTasks);
    connect(m_exportAction, &QAction::triggered, this, &TasksComponent::exportTasks);
    auto *layout = generalTab ? qobject_cast<QBoxLayout *>(generalTab->layout()) : nullptr;
    if (!layout)
        return;
    auto *box = new QGroupBox(QStringLiteral("Calendar Files"));
    box->setObjectName(QStringLiteral("group_TaskCalendarFiles"));
    auto *row = new QHBoxLayout(box);
    for (QAction *action : {m_importAction, m_exportAction}) {
        auto *button = new QPushButton(action->text());
        // mid(5) drops the "item_" prefix, so item_ImportTasks gives button_ImportTasks. An action
        // added to this loop needs a name with the same prefix.
        button->setObjectName(QStringLiteral("button_") + action->objectName().mid(5));
        // The button triggers the action instead of calling the import or export itself, so both
        // ways in share one connection.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        row->addWidget(button);
    }
    row->addStretch();
    // After buildOptions the layout holds the options box and the stretch, so the count is 2 and
    // this box goes in at index 1. The lower bound of 0 covers an empty layout.
    layout->insertWidget(std::max(0, layout->count() - 1), box); // above the closing stretch
}

void TasksComponent::importTasks()
{
    const TaskTable::Tables tables = TaskTable::tables(m_host->database());
    const TaskCalendar::Lists lists{tables.priorities, tables.statuses, tables.categories};
    // Carries the tasks from the first callback, which reads the file and describes it, to the
    // second, which adds them to the list. Both capture locals by reference, so they are valid
    // only while importFile runs.
    TaskCalendar::Import import;
    CalendarFileDialogs::importFile(
        QStringLiteral("Import Tasks"),
        [&](const QByteArray &bytes, QString *summary, QString *error) {
            // On failure read gets the error pointer and the summary is left unset, since there is
            // nothing to describe.
            if (!TaskCalendar::read(bytes, lists, &import, error))
                return false;
            *summary = TaskCalendar::summary(import);
            return true;
        },
        [&](QString *error) {
            if (!m_list->importTasks(import, error))
                return false;
            if (m_page)
                m_page->refreshMarks();
            return true;
        });
}

void TasksComponent::exportTasks()
{
    const TaskTable::Tables tables = TaskTable::tables(m_host->database());
    const TaskCalendar::Lists lists{tables.priorities, tables.statuses, tables.categories};
    const QString subtasks = m_host->database().folders().dataPath(QStringLiteral("settings/subtasks"));
    // The callback borrows the tables, lists and path declared above, so it has to be run before
    // exportFile returns.
    CalendarFileDialogs::exportFile(QStringLiteral("Export Tasks"), QStringLiteral("Morvane tasks.ics"),
                                    [&] { return TaskCalendar::write(tables.tasks, lists, subtasks); });
}

void TasksComponent::buildLists(QWidget *tab)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs_TaskLists"));
    const struct {
        const char *tab;
        const char *label;
        const char *grid;
    } pages[] = {
        {"Priorities", "Priorities List", "prioritiesGrid"},
        {"Status", "Status List", "statusGrid"},
        {"Categories", "Categories List", "categoryGrid"},
    };
    for (int i = 0; i < 3; ++i) {
        const QString grid = QLatin1String(pages[i].grid);
        // The grid name goes into the button names as well: prioritiesGrid gives
        // button_prioritiesGridInsert.
        const IconListEditor::Names names{grid,
                                          QStringLiteral("button_%1Insert").arg(grid),
                                          QStringLiteral("button_%1Delete").arg(grid),
                                          QStringLiteral("button_%1MoveUp").arg(grid),
                                          QStringLiteral("button_%1MoveDown").arg(grid),
                                          QStringLiteral("button_%1Reset").arg(grid)};
        auto *editor = new IconListEditor(m_lists[i]->commands(), names, Qt::Horizontal);
        // Kept so that startup can select a row and resetColumnWidths can apply new widths in the
        // editors.
        m_editors.append(editor);
        auto *page = new QWidget;
        auto *title = new QLabel(QLatin1String(pages[i].label));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(title);
        pageLayout->addWidget(editor, 1);
        tabs->addTab(page, QLatin1String(pages[i].tab));
    }
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(tabs);
}

void TasksComponent::startup()
{
    // The task list starts up before the editors select their first entry, so they select in lists
    // that are ready.
    m_list->startup();
    for (IconListEditor *editor : std::as_const(m_editors))
        editor->selectRow(1);
}

void TasksComponent::pageShown()
{
    // The cells are drawn on the viewport, so the repaint is asked of it and not of the table view
    // itself.
    m_page->view()->viewport()->update();
    m_page->refreshMarks();
}

void TasksComponent::finishEditing()
{
    // Without a page there can be no open cell edit to write.
    if (m_page)
        m_page->view()->commitEditing();
}

void TasksComponent::resetColumnWidths()
{
    const TaskTable::Tables tables = TaskTable::tables(m_host->database());
    // By title: a column the user added, and the hidden ones, keep their width.
    const QList<QPair<QString, int>> widths = {{TaskTable::Task, 495},
                                               {TaskTable::Status, 95},
                                               {TaskTable::Date, 75},
                                               {TaskTable::Category, 105},
                                               {TaskTable::Priority, 84}};
    GridTable &tasks = tables.tasks;
    for (int col = 0; col < tasks.colCount(); ++col) {
        // The box column's title is blank.
        if (tasks.cell(col, 0).trimmed().isEmpty())
            tasks.setColWidth(col, 19);
        // The titles are compared exactly, so a column whose title differs in any way is passed
        // over. The position does not matter: Date gets 75 wherever it has been dragged.
        for (const auto &[title, width] : widths) {
            if (tasks.cell(col, 0) == title)
                tasks.setColWidth(col, width);
        }
    }
    // The three lists are addressed by position, not by title: 50 for the first column and 788 for
    // the second.
    for (GridTable *list : {&tables.categories, &tables.priorities, &tables.statuses}) {
        list->setColWidth(0, 50);
        list->setColWidth(1, 788);
    }
    // The stored widths do not reach the screen by themselves. The page, if built, and the list
    // editors read them again here.
    if (m_page)
        m_page->view()->applyColumns();
    for (IconListEditor *editor : std::as_const(m_editors))
        editor->applyWidths();
}
