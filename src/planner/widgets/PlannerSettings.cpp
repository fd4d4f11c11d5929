/*
 * Fills two tabs handed in by the caller: grouped option boxes on one, the event and category
 * grids on the other. Two models stand between the grids and the caller's tables, and a data
 * change in either goes out as tablesEdited. In the other direction the owner calls reloadTables
 * after changing the tables itself, which also sets the column widths anew. Rows leave this class
 * in table coordinates, converted from view indexes by GridTableModel::tableRow, with 0 meaning no
 * event.
 */
#include "planner/widgets/PlannerSettings.h"

#include "planner/EventTable.h"
#include "planner/widgets/EventCellDelegate.h"
#include "planner/widgets/EventFindFooter.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "ui/widgets/ColumnFit.h"
#include "ui/GridTableModel.h"
#include "ui/IconList.h"
#include "ui/widgets/IconListEditor.h"
#include "ui/widgets/OptionBinder.h"
#include "planner/PlannerOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The edit triggers set here are a starting point: buildLists narrows them again for the event
// grid, where a double click has another use.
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

// Both tables and the options are kept by reference and must outlive this object. The models have
// to exist before buildLists, which hands them to the grids, and the category list is built on the
// type model, so it comes after that one.
PlannerSettings::PlannerSettings(QWidget *generalTab, QWidget *listsTab, GridTable &events, GridTable &types, Options &options,
                                 OptionBinder &binder, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_eventModel(new GridTableModel(events, this))
    , m_typeModel(new GridTableModel(types, this))
    , m_categories(new IconList(*m_typeModel, EventTable::categoryListSpec()))
{
    buildGeneral(generalTab, binder);
    buildLists(listsTab);
    connect(m_eventModel, &QAbstractItemModel::dataChanged, this, &PlannerSettings::tablesEdited);
    connect(m_typeModel, &QAbstractItemModel::dataChanged, this, &PlannerSettings::tablesEdited);
    // The two task boxes depend on options that can change elsewhere, so their enabled state
    // follows the option store and not a click on this tab.
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        if (key == Opt::ModulesTasks || key == Opt::TasksHideCompleted)
            applyTaskOptionStates();
    });
}

PlannerSettings::~PlannerSettings()
{
    // The list was made without a parent, so nothing else frees it. The models are children of
    // this object and go only after this body has run, so the list is gone before the model it was
    // built on.
    delete m_categories;
}

void PlannerSettings::buildGeneral(QWidget *tab, OptionBinder &binder)
{
    auto *layout = new QVBoxLayout(tab);
    // Makes one titled group and returns its check boxes in the order of the descriptions, so a
    // caller can keep hold of single boxes.
    const auto group = [&](const QString &title, const QList<OptionBinder::Check> &boxes) {
        auto *box = new QGroupBox(title);
        const QList<QCheckBox *> made = binder.addChecks(new QVBoxLayout(box), boxes);
        layout->addWidget(box);
        return made;
    };
    group(QStringLiteral("Appearance Options"),
          {{"Show Event Description In Comments Window Title Bar", "Option_ShowDesc", Opt::PlannerShowDesc},
           {"Show Event Category In Tooltips", "Option_ShowType", Opt::PlannerShowTypeInTooltip},
           {"Show Weekends In Lighter Colour", "Option_Weekends", Opt::PlannerWeekends},
           {"Highlight The Current Day of Week", "Option_HighlightWeekday", Opt::PlannerHighlightWeekday},
           {"Use Monday As Start Of The Week", "Option_Monday", Opt::PlannerMonday},
           {"Show Diary Entry Indicators", "Option_DiaryIndicators", Opt::PlannerDiaryIndicators}});
    const QList<QCheckBox *> tasks = group(QStringLiteral("Task Options"),
          {{"Show Incomplete Tasks On The Planner When Enabled In Tasks", "Option_ShowTasks", Opt::PlannerShowTasks},
           {"Show Completed Tasks On The Planner", "Option_ShowCompletedTasks", Opt::PlannerShowCompletedTasks}});
    // The indexes rely on the order of the two entries just above; swapping those entries means
    // swapping these lines too.
    m_showIncomplete = tasks[0];
    m_showCompleted = tasks[1];
    group(QStringLiteral("General Options"),
          {{"Show Details When Clicking On An Event", "Option_EditClick", Opt::PlannerEditClick},
           {"Remember Current Month Between Sessions", "Option_RememberMonth", Opt::PlannerRememberMonth},
           {"Show Warning When Deleting An Event", "Option_DeleteWarning", Opt::PlannerDeleteWarning},
           {"Add New Event When Double Clicking On A Date", "Option_AddClick", Opt::PlannerAddClick}});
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
    // A double click shows the event in the month; typing or F2 edits the cell.
    m_eventView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto *delegate = new EventCellDelegate(m_eventView);
    m_eventView->setItemDelegate(delegate);
    QHeaderView *titles = m_eventView->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    // Section -1 shows no arrow until a title is clicked, which matches m_sortColumn starting at
    // -1.
    titles->setSortIndicator(-1, Qt::AscendingOrder);
    connect(titles, &QHeaderView::sectionClicked, this, &PlannerSettings::sortEvents);
    eventsLayout->addWidget(m_eventView);
    m_find = new EventFindFooter(*m_eventModel, m_eventView);
    m_find->hide();
    eventsLayout->addWidget(m_find);
    // The delegate asks this for a cell it paints. The view's row is converted first, because the
    // footer works with table rows.
    delegate->highlighted = [this](const QModelIndex &index) { return m_find->highlighted(index.column(), GridTableModel::tableRow(index)); };
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &caption, const QString &hint) {
        auto *b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    connect(button("button_AddHolidays", QStringLiteral(" Add Holidays"), QStringLiteral("Add Public Holidays")), &QPushButton::clicked,
            this, &PlannerSettings::addHolidaysRequested);
    // Without a current row this emits 0, so a receiver has to expect a row that is no event.
    connect(button("button_ShowEvent", QStringLiteral(" Show Event"), QStringLiteral("Show Event In Planner")), &QPushButton::clicked,
            this, [this] { emit showEventRequested(currentEvent()); });
    QPushButton *search = button("button_SearchEvents", QStringLiteral(" Search"), QStringLiteral("Search Planner"));
    search->setCheckable(true);
    connect(search, &QPushButton::clicked, this, [this, search] {
        // A click on a checkable button has already flipped it when this runs. Flipping it back
        // leaves shownChanged as the one thing that sets the state: with the footer hidden, a
        // click checks the button, this line unchecks it, and the footer's signal checks it again
        // once it shows. That way the button also follows a footer closed by other means.
        search->setChecked(!search->isChecked()); // the footer's own toggling sets it
        m_find->toggle();
    });
    connect(m_find, &EventFindFooter::shownChanged, search, &QPushButton::setChecked);
    buttons->addStretch();
    eventsLayout->addLayout(buttons);
    connect(m_eventView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit showEventRequested(GridTableModel::tableRow(index));
    });
    tabs->addTab(events, QStringLiteral("Events"));

    auto *categories = new QWidget;
    categories->setObjectName(QStringLiteral("TabSheet_Categories"));
    auto *categoriesLayout = new QVBoxLayout(categories);
    auto *listBox = new QGroupBox(QStringLiteral("Category List"));
    m_typeEditor = new IconListEditor(*m_categories,
                                      {QStringLiteral("typeGrid"), QStringLiteral("button_InsertType"), QStringLiteral("button_DeleteType"),
                                       QStringLiteral("button_MoveTypeUp"), QStringLiteral("button_MoveTypeDown"), QStringLiteral("button_ResetTypes")},
                                      Qt::Vertical);
    (new QVBoxLayout(listBox))->addWidget(m_typeEditor);
    categoriesLayout->addWidget(listBox);
    tabs->addTab(categories, QStringLiteral("Categories"));
}

// Reloads both models first, so that the widths below are measured on the current texts. Date
// columns, the category column and the two repeat columns are fitted to their contents; the others
// take the width stored in the table.
void PlannerSettings::reloadTables()
{
    m_eventModel->reload();
    m_typeModel->reload();
    const GridTable &events = m_eventModel->table();
    // A fresh event table, used only for its own column widths, which ColumnFit::shown gets beside
    // the stored width and the needed one.
    const GridTable form = EventTable::newTable();
    const int dateWidth = ColumnFit::neededForDates(*m_eventView);
    // Short list texts ("Calendar Entry", "Fortnightly") are shown whole, titles too.
    const auto listTexts = [&events](int col, QStringList texts) {
        // Starts at row 0, which holds the column titles, so a title longer than its entries is
        // measured as well.
        for (int row = 0; row < events.rowCount(); ++row)
            texts.append(events.cell(col, row));
        // Repeated texts need the same room, so each is measured once however many events share
        // it.
        texts.removeDuplicates();
        return texts;
    };
    // All the category choices are measured, not just those in use, so a category still without an
    // event fits too.
    QStringList categories;
    for (const EventTable::Category &category : EventTable::categoryChoices(m_typeModel->table()))
        categories.append(category.name);
    for (int col = 0; col < events.colCount(); ++col) {
        int width = events.colWidth(col);
        // Dates need one common width, so only the title in row 0 is compared with it and the rows
        // are not read.
        if (col == EventTable::ColDate || col == EventTable::ColEndDate)
            width = ColumnFit::shown(width, form.colWidth(col), std::max(dateWidth, ColumnFit::needed(*m_eventView, {events.cell(col, 0)})));
        else if (col == EventTable::ColType)
            width = ColumnFit::shown(width, form.colWidth(col), ColumnFit::needed(*m_eventView, listTexts(col, categories)));
        else if (col == EventTable::ColRepeats || col == EventTable::ColInterval)
            width = ColumnFit::shown(width, form.colWidth(col), ColumnFit::needed(*m_eventView, listTexts(col, {})));
        m_eventView->setColumnWidth(col, width);
        // A width of 0 stands for a hidden column. Setting the flag both ways brings a column back
        // when a later load gives it a width.
        m_eventView->setColumnHidden(col, width == 0);
    }
    m_typeEditor->applyWidths();
}

// The direction is worked out before m_sortColumn is overwritten, since it depends on the previous
// click. Clicking column 2 three times gives ascending, descending, ascending; a click on column 4
// after that starts ascending again.
void PlannerSettings::sortEvents(int col)
{
    // A second click on the same title reverses the order.
    m_sortDescending = col == m_sortColumn && !m_sortDescending;
    m_sortColumn = col;
    m_eventView->horizontalHeader()->setSortIndicator(col, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The order is applied to the model's rows and not just to the view, so it is announced as an
    // edit like a changed cell.
    m_eventModel->reorderRows(EventTable::sortedOrder(m_eventModel->table(), col, m_sortDescending));
    emit tablesEdited();
}

int PlannerSettings::currentEvent() const
{
    const QModelIndex current = m_eventView->currentIndex();
    return current.isValid() ? GridTableModel::tableRow(current) : 0;
}

// Takes table coordinates, the same kind of row currentEvent returns, and scrolls the cell into
// view because the month may ask for a row far down.
void PlannerSettings::setCurrentEventCell(int col, int row)
{
    const QModelIndex index = m_eventModel->cellIndex(col, row);
    m_eventView->setCurrentIndex(index);
    m_eventView->scrollTo(index);
}

// Only enables or greys the two boxes; their ticks and the stored options stay as they are. The
// constructor merely connects this to later option changes, so the first state needs a call from
// outside.
void PlannerSettings::applyTaskOptionStates()
{
    const bool tasksOn = m_options.boolValue(Opt::ModulesTasks);
    m_showCompleted->setEnabled(tasksOn);
    m_showIncomplete->setEnabled(tasksOn && !m_options.boolValue(Opt::TasksHideCompleted));
}
