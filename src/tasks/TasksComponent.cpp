/*
 * Builds the Tasks part of the main window from the store's tables: three custom lists, the task
 * list that works with them, the page that shows it and, where their tabs are given, the option
 * boxes and list editors. The constructor only creates and connects these. startup() has to
 * follow, because it starts the task list and puts the selections on the first row.
 */
#include "TasksComponent.h"

#include "CustomListEditor.h"
#include "TaskCustomList.h"
#include "TaskList.h"
#include "TaskTableView.h"
#include "TasksPage.h"

#include "core/Database.h"
#include "ui/OptionBinder.h"
#include "TaskTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Members are initialised in the order they are declared, so the three lists exist before the task
// list is given them. Their order, Priorities, Statuses, Categories, is fixed: customList()
// indexes the array directly, and buildLists() pairs it with its captions by position.
TasksComponent::TasksComponent(Database &db, Options &options, OptionBinder &binder, QWidget *page, QWidget *generalTab,
                               QWidget *listsTab, QObject *parent)
    : QObject(parent)
    , m_lists{new TaskCustomList(TaskCustomList::Priorities, TaskTable::tables(db).priorities, this),
              new TaskCustomList(TaskCustomList::Statuses, TaskTable::tables(db).statuses, this),
              new TaskCustomList(TaskCustomList::Categories, TaskTable::tables(db).categories, this)}
    , m_list(new TaskList(TaskTable::tables(db).tasks, *m_lists[0], *m_lists[1], *m_lists[2], options, db.folders().dataPath(QStringLiteral("settings/subtasks")), this))
{
    m_page = new TasksPage(*m_list, page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // Either tab may be null; its widgets are then not built, and without the lists tab startup()
    // finds no editors to select in.
    if (generalTab)
        buildOptions(binder, generalTab);
    if (listsTab)
        buildLists(listsTab);
}

void TasksComponent::buildOptions(OptionBinder &binder, QWidget *tab)
{
    struct Entry {
        const char *key;
        const char *caption;
        const char *name;
    };
    static const Entry entries[] = {
        {"Delete Prompt", "Show Warning When Deleting Tasks", "option_DeletePrompt"},
        {"Change Date", "Change Tasks Date To Today When Marking It Complete", "option_ChangeDate"},
        {"Blank Icon", "Show Blank Space When No Icon Is Selected Instead Of Removing It", "option_BlankIcon"},
        {"New Editor", "Show Icons In Drop Down Box When Editing Tasks", "option_NewEditor"},
        {"Show Images", "Show Priority Icons", "option_ShowImages"},
        {"Show Images Status", "Show Status Icons", "option_ShowImagesStatus"},
        {"Show Images Category", "Show Category Icons", "option_ShowImagesCategory"},
        {"Double Click Comment", "Show Details When Double Clicking On Comment Icon", "option_DoubleClickComment"},
        {"Middle Click Comment", "Show Details When Middle Clicking On A Task", "option_MiddleClickComment"},
    };
    auto *layout = new QVBoxLayout(tab);
    auto *box = new QGroupBox(QStringLiteral("Task Options"));
    auto *inner = new QVBoxLayout(box);
    for (const Entry &e : entries) {
        auto *check = new QCheckBox(QLatin1String(e.caption));
        check->setObjectName(QLatin1String(e.name));
        inner->addWidget(check);
        binder.bindCheck(check, QStringLiteral("Tasks"), QLatin1String(e.key));
    }
    // Adding the box to the layout also makes it a child of the tab, which then owns it together
    // with its check boxes.
    layout->addWidget(box);
    layout->addStretch();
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
        auto *editor = new CustomListEditor(*m_lists[i], QLatin1String(pages[i].label), QLatin1String(pages[i].grid));
        m_editors.append(editor);
        tabs->addTab(editor, QLatin1String(pages[i].tab));
    }
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(tabs);
}

void TasksComponent::startup()
{
    m_list->startup();
    // Row 1 is the first below the titles. rowChanged() is called outright, so the page's update
    // does not hang on the selection reporting a change.
    m_page->view()->selectTaskRow(1);
    m_page->rowChanged();
    for (CustomListEditor *editor : std::as_const(m_editors))
        editor->selectRow(1);
}

void TasksComponent::pageShown()
{
    // update() only queues a repaint; the cells are drawn again once control is back in the event
    // loop.
    m_page->view()->viewport()->update();
    m_page->refreshMarks();
}

void TasksComponent::finishEditing()
{
    m_page->view()->commitEditing();
}
