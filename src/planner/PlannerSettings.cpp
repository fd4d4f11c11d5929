/*
 * Builds the Planner's two settings tabs and keeps them in step with the tables and options. One
 * tab holds check boxes bound to options; the other shows the event and category tables through
 * two models over the tables themselves. Cell edits and sorting are passed on as tablesEdited(),
 * and changes made elsewhere come in through reloadTables(). Both tabs are built before the
 * constructor connects the model and option signals, because the slots behind them use the
 * widgets.
 */
#include "PlannerSettings.h"

#include "EventCategoryList.h"
#include "EventTable.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "ui/ColumnFit.h"
#include "ui/ElidedTipDelegate.h"
#include "ui/GridTableModel.h"
#include "ui/IconNumberDelegate.h"
#include "ui/OptionBinder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kPlanner = QStringLiteral("Planner");

// The view is returned without a parent; the layout it is added to gives it one. The model must be
// set here, since buildLists() connects to the selection model that comes with it.
QTableView *tableView(GridTableModel *model, const char *name)
{
    auto *view = new QTableView;
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    return view;
}

} // namespace

PlannerSettings::PlannerSettings(QWidget *generalTab, QWidget *listsTab, GridTable &events, GridTable &types, Options &options,
                                 OptionBinder &binder, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_eventModel(new GridTableModel(events, this))
    , m_typeModel(new GridTableModel(types, this))
    , m_categories(new EventCategoryList(*m_typeModel))
{
    buildGeneral(generalTab, binder);
    buildLists(listsTab);
    connect(m_eventModel, &QAbstractItemModel::dataChanged, this, &PlannerSettings::tablesEdited);
    connect(m_typeModel, &QAbstractItemModel::dataChanged, this, &PlannerSettings::tablesEdited);
    connect(&m_options, &Options::changed, this, [this](const QString &section, const QString &key) {
        // Just these two options decide whether the task boxes can be used, so other changes are
        // ignored.
        if ((section == QLatin1String("Modules") && key == QLatin1String("Tasks"))
            || (section == QLatin1String("Tasks") && key == QLatin1String("Hide Completed")))
            applyTaskOptionStates();
    });
}

PlannerSettings::~PlannerSettings()
{
    // The models are children of this object, but the category list was given no parent and is
    // deleted by hand. The type model it refers to still exists at this point, as children go only
    // after this body has run.
    delete m_categories;
}

void PlannerSettings::buildGeneral(QWidget *tab, OptionBinder &binder)
{
    auto *layout = new QVBoxLayout(tab);
    // Makes one titled group of bound check boxes and returns them in the order of the list, so
    // the caller can pick some out by position.
    const auto group = [&](const QString &title, const QList<std::tuple<const char *, const char *, const char *>> &boxes) {
        auto *box = new QGroupBox(title);
        auto *inner = new QVBoxLayout(box);
        QList<QCheckBox *> made;
        for (const auto &[caption, name, key] : boxes) {
            auto *check = new QCheckBox(QLatin1String(caption));
            check->setObjectName(QLatin1String(name));
            inner->addWidget(check);
            binder.bindCheck(check, kPlanner, QLatin1String(key));
            made.append(check);
        }
        layout->addWidget(box);
        return made;
    };
    group(QStringLiteral("Appearance Options"),
          {{"Show Event Description In Comments Window Title Bar", "Option_ShowDesc", "Show Desc"},
           {"Show Event Category In Tooltips", "Option_ShowType", "Show Type in Tooltip"},
           {"Show Weekends In Lighter Colour", "Option_Weekends", "Weekends"},
           {"Highlight The Current Day of Week", "Option_HighlightWeekday", "Highlight Weekday"},
           {"Use Monday As Start Of The Week", "Option_Monday", "Monday"},
           {"Show Diary Entry Indicators", "Option_DiaryIndicators", "Diary Indicators"}});
    const QList<QCheckBox *> tasks = group(QStringLiteral("Task Options"),
          {{"Show Incomplete Tasks On The Planner When Enabled In Tasks", "Option_ShowTasks", "Show Tasks"},
           {"Show Completed Tasks On The Planner", "Option_ShowCompletedTasks", "Show Completed Tasks"}});
    // These positions follow the list above: reordering its two lines would swap the boxes that
    // applyTaskOptionStates() enables.
    m_showIncomplete = tasks[0];
    m_showCompleted = tasks[1];
    group(QStringLiteral("General Options"),
          {{"Show Details When Clicking On An Event", "Option_EditClick", "Edit Click"},
           {"Remember Current Month Between Sessions", "Option_RememberMonth", "Remember Month"},
           {"Show Warning When Deleting An Event", "Option_DeleteWarning", "Delete Warning"},
           {"Add New Event When Double Clicking On A Date", "Option_AddClick", "Add Click"}});
    layout->addStretch();
}

void PlannerSettings::buildLists(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    auto *box = new QGroupBox(QStringLiteral("Custom Lists"));
    auto *boxLayout = new QVBoxLayout(box);
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pagecontrol_PlannerLists"));
    boxLayout->addWidget(tabs);
    layout->addWidget(box);

    auto *events = new QWidget;
    events->setObjectName(QStringLiteral("TabSheet_Events"));
    auto *eventsLayout = new QVBoxLayout(events);
    m_eventView = tableView(m_eventModel, "plannerGrid");
    m_eventView->setItemDelegate(new ElidedTipDelegate(m_eventView));
    QHeaderView *titles = m_eventView->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    // Section -1 shows no arrow, so the table is not presented as sorted until a title is clicked.
    titles->setSortIndicator(-1, Qt::AscendingOrder);
    connect(titles, &QHeaderView::sectionClicked, this, &PlannerSettings::sortEvents);
    eventsLayout->addWidget(m_eventView);
    tabs->addTab(events, QStringLiteral("Events"));

    auto *categories = new QWidget;
    categories->setObjectName(QStringLiteral("TabSheet_Categories"));
    auto *categoriesLayout = new QHBoxLayout(categories);
    auto *listBox = new QGroupBox(QStringLiteral("Category List"));
    auto *listLayout = new QVBoxLayout(listBox);
    m_typeView = tableView(m_typeModel, "typeGrid");
    m_typeView->setItemDelegateForColumn(0, new IconNumberDelegate(m_typeView));
    listLayout->addWidget(m_typeView);
    categoriesLayout->addWidget(listBox, 1);
    auto *buttons = new QVBoxLayout;
    // Each call adds the button below the ones before, so the order of the calls is the order on
    // screen.
    const auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    connect(button("button_InsertType", QStringLiteral(" Insert")), &QPushButton::clicked, this, [this] {
        const int row = m_categories->insert();
        selectCategory(row);
        // Opens the new row for typing at once, so it can be named without a further click.
        m_typeView->edit(m_typeModel->cellIndex(1, row));
    });
    connect(button("button_DeleteType", QStringLiteral(" Delete")), &QPushButton::clicked, this, [this] {
        // Read before remove(), because the selection may move when the row goes.
        const int row = selectedCategory();
        if (m_categories->remove(row))
            selectCategory(std::min(row, m_typeModel->table().rowCount() - 1));
    });
    m_moveUp = button("button_MoveTypeUp", QStringLiteral(" Move Up"));
    m_moveDown = button("button_MoveTypeDown", QStringLiteral(" Move Down"));
    // The row that comes back is where the category now stands, so the selection follows it and
    // repeated clicks keep moving the same one.
    connect(m_moveUp, &QPushButton::clicked, this, [this] { selectCategory(m_categories->moveUp(selectedCategory())); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { selectCategory(m_categories->moveDown(selectedCategory())); });
    connect(button("button_ResetTypes", QStringLiteral(" Reset")), &QPushButton::clicked, this, [this] {
        if (m_categories->reset())
            selectCategory(1);
    });
    buttons->addStretch();
    categoriesLayout->addLayout(buttons);
    tabs->addTab(categories, QStringLiteral("Categories"));

    connect(m_typeView->selectionModel(), &QItemSelectionModel::currentChanged, this, &PlannerSettings::updateMoveButtons);
    // A model reset clears the current index without sending currentChanged(), so the buttons need
    // this second trigger.
    connect(m_typeModel, &QAbstractItemModel::modelReset, this, &PlannerSettings::updateMoveButtons);
}

void PlannerSettings::reloadTables()
{
    m_eventModel->reload();
    m_typeModel->reload();
    const GridTable &events = m_eventModel->table();
    // A newly made table supplies the standard column widths, against which the date columns are
    // fitted below.
    const GridTable form = EventTable::newTable();
    const int dateWidth = ColumnFit::neededForDates(*m_eventView);
    for (int col = 0; col < events.colCount(); ++col) {
        int width = events.colWidth(col);
        // Only the two date columns are fitted to the room that dates need; the others keep the
        // width stored in the table.
        if (col == EventTable::ColDate || col == EventTable::ColEndDate)
            width = ColumnFit::shown(width, form.colWidth(col), dateWidth);
        m_eventView->setColumnWidth(col, width);
        // A width of 0 means a hidden column. The flag is set both ways, so a column returns when
        // its width does.
        m_eventView->setColumnHidden(col, width == 0);
    }
    m_typeView->setColumnWidth(0, 50);
    m_typeView->setColumnWidth(1, m_typeModel->table().colWidth(1));
    // Without a selection selectedCategory() gives -1, so the first category, row 1, is chosen; an
    // existing choice is kept.
    if (selectedCategory() < 1)
        selectCategory(1);
    // Also needed when the selection was kept, because the number of rows may have changed and
    // with it whether the row can move down.
    updateMoveButtons();
}

void PlannerSettings::sortEvents(int col)
{
    // A second click on the same title reverses the order.
    m_sortDescending = col == m_sortColumn && !m_sortDescending;
    // Stored only after the comparison above, which needs the column of the previous click. Three
    // clicks on a newly chosen title give ascending, descending, ascending.
    m_sortColumn = col;
    m_eventView->horizontalHeader()->setSortIndicator(col, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_eventModel->reorderRows(EventTable::sortedOrder(m_eventModel->table(), col, m_sortDescending));
    // Entries in the month layout refer to events by row number, so a new row order makes them
    // stale and the month has to be laid out again.
    emit tablesEdited();
}

void PlannerSettings::applyTaskOptionStates()
{
    const bool tasksOn = m_options.boolValue(QStringLiteral("Modules"), QStringLiteral("Tasks"));
    // Only the boxes are greyed out; their ticks stay as they are and apply again when the boxes
    // become available.
    m_showCompleted->setEnabled(tasksOn);
    m_showIncomplete->setEnabled(tasksOn && !m_options.boolValue(QStringLiteral("Tasks"), QStringLiteral("Hide Completed")));
}

int PlannerSettings::selectedCategory() const
{
    const QModelIndex current = m_typeView->currentIndex();
    // The result is a row of the table, whose row 0 is the title row, and not a row of the view.
    // It is -1 when nothing is current.
    return current.isValid() ? GridTableModel::tableRow(current) : -1;
}

void PlannerSettings::selectCategory(int row)
{
    m_typeView->setCurrentIndex(m_typeModel->cellIndex(1, row));
    // Called directly because currentChanged() stays silent when the index was already current,
    // for example when a reset selects row 1 again.
    updateMoveButtons();
}

void PlannerSettings::updateMoveButtons()
{
    const int row = selectedCategory();
    // Row -1 is passed on as it is when nothing is selected, so the category list decides for that
    // case too.
    m_moveUp->setEnabled(m_categories->canMoveUp(row));
    m_moveDown->setEnabled(m_categories->canMoveDown(row));
}
