/*
 * Shows the finance sheet for a date range as an editable table beside two charts, with toolbars
 * and a context menu. The range in m_range is the source: the pickers, options and reset change
 * it, and build() then refills the sheet, the pickers, the column widths and the visible chart
 * from it. m_building marks that refill, so signals raised by the widgets meanwhile are not taken
 * for user actions. Work for a hidden page is mostly put off, since pageShown() builds again.
 * Edits go through the delegate and model, and the sheet's rowChanged redraws the chart.
 */
#include "finance/widgets/FinancePage.h"

#include "core/Clock.h"
#include "core/Options.h"
#include "finance/FinanceCharts.h"
#include "finance/FinanceLaunch.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "finance/widgets/FinanceChart.h"
#include "finance/widgets/FinanceDelegate.h"
#include "finance/widgets/FinanceTableModel.h"
#include "finance/widgets/FinanceTableView.h"
#include "finance/widgets/TinterestForm.h"
#include "ui/widgets/ColumnFit.h"
#include "finance/FinanceOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The layout gives the button its parent, so the layout must already sit on a widget or be put on
// one later. Captions and hints are read as Latin-1.
QToolButton *toolButton(QLayout *layout, const char *name, const char *caption, const char *hint)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(caption));
    button->setToolTip(QLatin1String(hint));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    layout->addWidget(button);
    return button;
}

QDateEdit *picker(const char *name, const char *hint)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(QLatin1String(hint));
    edit->setDisplayFormat(QStringLiteral("  d/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// The sheet is made before the model that refers to it, which relies on m_sheet being declared
// before m_model. The range set here is provisional; startup() makes it anew from the store.
FinancePage::FinancePage(FinanceStore &store, Options &options, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_options(options)
    , m_sheet(new FinanceSheet(store, this))
    , m_model(new FinanceTableModel(*m_sheet, this))
    , m_delegate(new FinanceDelegate(this))
    , m_view(new FinanceTableView)
    , m_range(store.firstDay(), store.lastDay())
{
    setObjectName(QStringLiteral("FinancePage"));
    // Both launchers are plain functions held in members, so setLauncher() can swap them without
    // touching the code that calls them.
    m_runProgram = [](const QString &program) { QProcess::startDetached(program, {}); };
    m_openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    auto *toolbar = new QWidget;
    toolbar->setObjectName(QStringLiteral("Toolbar_Finance"));
    buildToolbar(toolbar);

    m_rangeBar = new QWidget;
    m_rangeBar->setObjectName(QStringLiteral("Panel_Toolbar_FinanceView"));
    auto *rangeLayout = new QHBoxLayout(m_rangeBar);
    rangeLayout->setContentsMargins(2, 2, 2, 2);
    m_start = picker("Edit_FinanceStart", "Start Date");
    m_end = picker("Edit_FinanceEnd", "End Date");
    rangeLayout->addWidget(new QLabel(QStringLiteral("   Start  ")));
    rangeLayout->addWidget(m_start);
    rangeLayout->addWidget(new QLabel(QStringLiteral("   End   ")));
    rangeLayout->addWidget(m_end);
    m_reset = toolButton(rangeLayout, "ToolButton_ResetDates", "Reset", "Reset Dates");
    rangeLayout->addStretch();
    connect(m_reset, &QToolButton::clicked, this, &FinancePage::resetDates);
    for (QDateEdit *edit : {m_start, m_end}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            // Only a date picked by the user may change the range; during build() the dates flow
            // the other way, from the range to the pickers.
            if (m_building)
                return;
            m_range.setStart(m_start->date());
            m_range.setEnd(m_end->date());
            // The new start moves the limits of the end picker and the other way round, so both
            // are renewed before the table is filled.
            renewPickerLimits();
            build();
        });
    }

    m_view->setObjectName(QStringLiteral("FinanceView"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(20);
    connect(m_view, &FinanceTableView::undoRequested, this, &FinancePage::undo);
    connect(m_view, &FinanceTableView::redoRequested, this, &FinancePage::redo);
    connect(m_view, &FinanceTableView::copyRequested, this, &FinancePage::copyValue);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
        // Widths set by build() also arrive here and must not be stored as if the user had dragged
        // them. Fixed columns are left out as well.
        if (m_building || !m_sheet->isResizable(col))
            return;
        // The sheet takes the widths of all accounts together. Column 0 is the date, so with three
        // accounts the list holds columns 1, 2 and 3.
        QList<int> widths;
        for (int c = 1; c <= m_sheet->accountCount(); ++c)
            widths.append(m_view->columnWidth(c));
        m_sheet->setAccountWidths(widths);
    });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu_Money"));
    m_menu->addAction(QStringLiteral("&Calculator..."), this, &FinancePage::launchCalculator)->setObjectName(QStringLiteral("menu_MoneyCalculator"));
    m_menu->addAction(QStringLiteral("&Website..."), this, &FinancePage::launchWebsite)->setObjectName(QStringLiteral("menu_MoneyWebsite"));
    m_menu->addAction(QStringLiteral("&Interest Calculator..."), this, &FinancePage::showInterestCalculator)
        ->setObjectName(QStringLiteral("menu_MoneyInterest"));
    m_menu->addSeparator();
    m_undoAction = m_menu->addAction(QStringLiteral("&Undo"), this, &FinancePage::undo);
    m_undoAction->setObjectName(QStringLiteral("menu_MoneyUndo"));
    m_redoAction = m_menu->addAction(QStringLiteral("&Redo"), this, &FinancePage::redo);
    m_redoAction->setObjectName(QStringLiteral("menu_MoneyRedo"));
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("&Copy Value..."), this, &FinancePage::copyValue)->setObjectName(QStringLiteral("menu_MoneyCopy"));
    // Undo and Redo are checked just before the menu opens, so nothing has to keep them current
    // after each edit.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_undoAction->setEnabled(m_sheet->canUndo());
        m_redoAction->setEnabled(m_sheet->canRedo());
    });
    connect(m_view, &FinanceTableView::menuRequested, this, [this](const QPoint &at) { m_menu->popup(at); });

    m_values = new FinanceChart(FinanceCharts::Chart::Values, store);
    m_changes = new FinanceChart(FinanceCharts::Chart::Changes, store);
    m_charts = new QTabWidget;
    m_charts->setObjectName(QStringLiteral("PageControl_FinanceChart"));
    m_charts->setTabPosition(QTabWidget::East);
    m_charts->addTab(m_values, QStringLiteral("Account Values"));
    m_charts->addTab(m_changes, QStringLiteral("Account Changes"));
    // Only the visible chart is kept up to date, so the other one has to be drawn when its tab
    // comes to the front.
    connect(m_charts, &QTabWidget::currentChanged, this, &FinancePage::rebuildShowingChart);

    auto *tablePane = new QWidget;
    auto *tableLayout = new QVBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addWidget(m_rangeBar);
    tableLayout->addWidget(m_view, 1);
    tablePane->setMinimumWidth(153);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("Splitter_Finance"));
    m_splitter->addWidget(tablePane);
    m_splitter->addWidget(m_charts);
    m_splitter->setChildrenCollapsible(false);
    // Extra width goes to the charts at index 1, while the table pane keeps its width as the
    // window grows.
    m_splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_splitter, 1);

    connect(m_sheet, &FinanceSheet::rowChanged, this, &FinancePage::rebuildShowingChart);
    connect(&m_options, &Options::changed, this, &FinancePage::optionChanged);
    // A hidden page skips the work because pageShown() builds it anyway.
    connect(&m_store, &FinanceStore::accountsChanged, this, [this] {
        if (isVisible())
            build();
    });
}

FinancePage::~FinancePage()
{
    // An editor still open commits while the window closes; nothing is left to show it.
    m_building = true;
    // The sheet is a child and is deleted by the base destructor, after this class's own members
    // are gone, so its signals must not reach the page any more.
    disconnect(m_sheet, nullptr, this, nullptr);
}

void FinancePage::buildToolbar(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    connect(toolButton(layout, "ToolButton_Calculator", "Calculator", "Launch Calculator"), &QToolButton::clicked, this,
            &FinancePage::launchCalculator);
    m_website = toolButton(layout, "ToolButton_Website", "Website", "Launch Website");
    connect(m_website, &QToolButton::clicked, this, &FinancePage::launchWebsite);
    m_websiteMenu = new QMenu(m_website);
    m_websiteMenu->setObjectName(QStringLiteral("menu_Websites"));
    // The menu is filled each time it opens, so it follows the accounts as they are then.
    connect(m_websiteMenu, &QMenu::aboutToShow, this, &FinancePage::fillWebsiteMenu);
    connect(toolButton(layout, "ToolButton_InterestCalculator", "Interest Calculator", "Show Interest Calculator"), &QToolButton::clicked,
            this, &FinancePage::showInterestCalculator);
    m_advanced = toolButton(layout, "ToolButton_AdvancedEdit", "Advanced Edit", "Enable Advanced Editing");
    m_advanced->setCheckable(true);
    connect(m_advanced, &QToolButton::toggled, this, [this](bool on) { m_model->setAdvancedEdit(on); });
    m_refresh = toolButton(layout, "ToolButton_RefreshDisplay", "Refresh Display", "Refresh Display");
    connect(m_refresh, &QToolButton::clicked, this, &FinancePage::build);
    layout->addStretch();
}

// Both functions must be callable: they are invoked without a check, and an empty std::function
// throws.
void FinancePage::setLauncher(std::function<void(const QString &)> program, std::function<void(const QUrl &)> url)
{
    m_runProgram = std::move(program);
    m_openUrl = std::move(url);
}

void FinancePage::startup()
{
    // The constructor may have run before the store was loaded, so the range is made again from
    // the days now known.
    m_range = FinanceRange(m_store.firstDay(), m_store.lastDay());
    const QDate stored = m_options.dateValue(Opt::MoneyStartDate);
    // Without a valid stored date the range starts at the store's first day. The end is not stored
    // at all and is set to today.
    m_range.setStart(stored.isValid() ? stored : m_store.firstDay());
    m_range.setEnd(Clock::today());
    const QList<int> sizes = {m_options.intValue(Opt::MoneyDividerWidth), 400};
    m_splitter->setSizes(sizes);
    // Changing the tab would draw a chart from a sheet that has not been built yet; build() below
    // draws it once.
    m_charts->blockSignals(true);
    m_charts->setCurrentIndex(m_options.intValue(Opt::MoneyActiveChart) == 1 ? 1 : 0);
    m_charts->blockSignals(false);
    // These options take the same path as a later change, so start and change cannot drift apart.
    // The options not listed are read by the calls below.
    for (const OptionKey &key : {Opt::MoneyAdvancedEdit, Opt::MoneyShowCalculator, Opt::MoneyShowDropdown, Opt::MoneyLegend, Opt::MoneyTitle})
        optionChanged(key);
    // This comes after the stored dates because a fixed number of last days, when switched on,
    // replaces them.
    applyRangeOption();
    applyRangeControls();
    build();
}

void FinancePage::pageShown()
{
    build();
    m_view->setFocus();
    // The first account cell gets the cursor only when there is none yet, so coming back to the
    // page keeps the user's place. An empty table is left without a current cell.
    if (!m_view->currentIndex().isValid() && m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 1));
}

void FinancePage::storeOptions()
{
    // The open edit is committed first, so that it is in the sheet before the settings are
    // written.
    finishEditing();
    m_options.setValue(Opt::MoneyStartDate, m_range.start());
    // A width of 0 is not stored, so the divider position saved earlier survives.
    if (!m_splitter->sizes().isEmpty() && m_splitter->sizes().first() > 0)
        m_options.setValue(Opt::MoneyDividerWidth, m_splitter->sizes().first());
    m_options.setValue(Opt::MoneyActiveChart, m_charts->currentIndex());
}

// Emitting the delegate's commitData makes the view call setModelData for that editor. The current
// cell's editor is only committed, while a focused widget inside the view is committed and closed
// too.
void FinancePage::finishEditing()
{
    if (QWidget *editor = m_view->indexWidget(m_view->currentIndex()))
        emit m_delegate->commitData(editor);
    QWidget *focus = QApplication::focusWidget();
    if (focus && m_view->isAncestorOf(focus) && focus != m_view) {
        emit m_delegate->commitData(focus);
        emit m_delegate->closeEditor(focus);
    }
}

void FinancePage::build()
{
    // Set before the first widget is touched and cleared just before the chart is drawn, because
    // rebuildShowingChart() does nothing while it is set.
    m_building = true;
    // Only the row and column numbers are used after the refill. The cursor therefore returns to
    // the same position, which may be another day, and is not restored if the table has become too
    // small.
    const QModelIndex current = m_view->currentIndex();
    m_sheet->build(m_range.start(), m_range.end());
    {
        const QSignalBlocker blockStart(m_start);
        const QSignalBlocker blockEnd(m_end);
        // The limits go in before the dates, because a date edit does not accept a date outside
        // its current limits.
        m_start->setDateRange(m_range.startMinimum(), m_range.startMaximum());
        m_end->setDateRange(m_range.endMinimum(), m_range.endMaximum());
        m_start->setDate(m_range.start());
        m_end->setDate(m_range.end());
    }
    applyColumnLook();
    if (current.isValid() && current.row() < m_model->rowCount() && current.column() < m_model->columnCount())
        m_view->setCurrentIndex(m_model->index(current.row(), current.column()));
    m_building = false;
    rebuildShowingChart();
}

// Sets resize mode, visibility and width for each column. A width of 0 from the sheet means
// hidden, and such a column is not grown. A fixed column of 60 whose contents need 72 becomes 72,
// while a resizable one stays at 60 as the user left it.
void FinancePage::applyColumnLook()
{
    const bool hideChanges = m_options.boolValue(Opt::MoneyHideChanges);
    QHeaderView *header = m_view->horizontalHeader();
    for (int col = 0; col < m_sheet->columnCount(); ++col) {
        header->setSectionResizeMode(col, m_sheet->isResizable(col) ? QHeaderView::Interactive : QHeaderView::Fixed);
        int width = m_sheet->columnWidth(col, hideChanges);
        // The built-in Date width was sized for two-digit years: grow it to the locale's longest date.
        if (col == 0)
            width = std::max(width, ColumnFit::neededForDates(*m_view));
        else if (width > 0 && !m_sheet->isResizable(col))
            width = std::max(width, fixedColumnNeeds(col));
        m_view->setColumnHidden(col, width == 0);
        if (width > 0)
            m_view->setColumnWidth(col, width);
    }
}

// Measures only the four longest distinct texts, which spares measuring every row. Lengths 7, 6, 5
// and 4 in the list and a new text of 8 give 8, 7, 6 and 5; another text of 4 is passed over.
int FinancePage::fixedColumnNeeds(int col) const
{
    // The user cannot widen these: they grow to their title and their longest values
    // (the longest texts are the widest amounts) in the desktop's font and style.
    QStringList longest;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString text = m_model->index(row, col).data().toString();
        // The size test comes first, so last() is not called on an empty list.
        if (longest.size() < 4 || text.size() > longest.last().size()) {
            if (!longest.contains(text))
                longest.append(text);
            std::sort(longest.begin(), longest.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
            if (longest.size() > 4)
                longest.removeLast();
        }
    }
    // With no rows the list is empty and the header's own size still counts.
    return std::max(m_view->horizontalHeader()->sectionSizeHint(col), ColumnFit::needed(*m_view, longest));
}

void FinancePage::rebuildCharts()
{
    rebuildChart(0);
    rebuildChart(1);
}

// Reads the sheet as last built and the options as they are now. The chart range options apply to
// the values chart only.
void FinancePage::rebuildChart(int index)
{
    FinanceChart::Look look;
    look.points = m_options.boolValue(Opt::MoneyPoints);
    look.marks = m_options.boolValue(Opt::MoneyMarks);
    look.markEvery = m_options.intValue(Opt::MoneyMarksFrequency);
    if (index == 0)
        m_values->rebuild(FinanceCharts::values(*m_sheet, m_options.boolValue(Opt::MoneySetChartRange),
                                                m_options.intValue(Opt::MoneySetChartRangeDays)),
                          look);
    else
        m_changes->rebuild(FinanceCharts::changes(*m_sheet), look);
}

int FinancePage::shownChart() const
{
    return m_charts->currentIndex() == 1 ? 1 : 0;
}

void FinancePage::rebuildShowingChart()
{
    // During build() the sheet may be half filled; build() calls this again when it is done.
    if (!m_building)
        rebuildChart(shownChart());
}

void FinancePage::resetDates()
{
    m_range.reset();
    // The end is put on today after the reset, whatever end the reset chose.
    m_range.setEnd(Clock::today());
    build();
}

// Narrower limits can push a picker's date and fire dateChanged, which would run the handler
// inside itself. The signals are blocked, and the build() that follows writes the range's dates
// back.
void FinancePage::renewPickerLimits()
{
    const QSignalBlocker blockStart(m_start);
    const QSignalBlocker blockEnd(m_end);
    m_start->setDateRange(m_range.startMinimum(), m_range.startMaximum());
    m_end->setDateRange(m_range.endMinimum(), m_range.endMaximum());
}

// Changes the range only while the option is on; switching it off leaves the range as it stands.
void FinancePage::applyRangeOption()
{
    if (m_options.boolValue(Opt::MoneySetRange) && FinanceRange::controlsEnabled(m_store.dayCount()))
        m_range.setLastDays(m_options.intValue(Opt::MoneySetRangeDays));
}

void FinancePage::applyRangeControls()
{
    const bool setRange = m_options.boolValue(Opt::MoneySetRange);
    // The user can pick dates only when the store has enough days for it and the range is not
    // dictated by the option.
    const bool enabled = FinanceRange::controlsEnabled(m_store.dayCount()) && !setRange;
    m_start->setEnabled(enabled);
    m_end->setEnabled(enabled);
    m_reset->setEnabled(enabled);
    m_rangeBar->setHidden(FinanceRange::toolbarHidden(m_options.boolValue(Opt::MoneyHideRangeToolbar), setRange));
}

// Serves both startup() and the options' changed signal. The value is read as a boolean for any
// key, but used only in the branches for on and off options.
void FinancePage::optionChanged(const OptionKey &key)
{
    const bool on = m_options.boolValue(key);
    if (key == Opt::MoneyAdvancedEdit) {
        m_advanced->setVisible(on);
        m_refresh->setVisible(on);
        // Unchecking fires toggled, which also ends advanced editing in the model. Otherwise it
        // would stay on with its button hidden.
        if (!on)
            m_advanced->setChecked(false);
    } else if (key == Opt::MoneyShowCalculator) {
        m_delegate->setCalculatorEnabled(on);
    } else if (key == Opt::MoneyShowDropdown) {
        m_website->setMenu(on ? m_websiteMenu : nullptr);
        // The split button keeps a plain click on the stored website and opens the list from the
        // arrow only.
        m_website->setPopupMode(on ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    } else if (key == Opt::MoneyLegend) {
        m_values->setLegendShown(on);
        m_changes->setLegendShown(on);
    } else if (key == Opt::MoneyTitle) {
        m_values->setTitleShown(on);
        m_changes->setTitleShown(on);
    } else if (key == Opt::MoneySetRange || key == Opt::MoneySetRangeDays) {
        // The range moves even while the page is hidden, and the next pageShown() fills the table
        // for it.
        applyRangeOption();
        applyRangeControls();
        if (isVisible())
            build();
    } else if (key == Opt::MoneyHideRangeToolbar) {
        applyRangeControls();
    } else if (key == Opt::MoneyHideChanges) {
        // Showing or hiding these columns needs no new sheet data, so only the column look is
        // redone.
        applyColumnLook();
    } else if (key == Opt::MoneyPoints || key == Opt::MoneyMarks || key == Opt::MoneyMarksFrequency
               || key == Opt::MoneySetChartRange || key == Opt::MoneySetChartRangeDays) {
        if (isVisible())
            rebuildShowingChart();
    }
}

void FinancePage::undo()
{
    m_sheet->undo();
}

void FinancePage::redo()
{
    m_sheet->redo();
}

void FinancePage::copyValue()
{
    const QModelIndex index = m_view->currentIndex();
    // Copies the text as displayed. Without a current cell the clipboard keeps what it had.
    if (index.isValid())
        QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
}

void FinancePage::launchCalculator()
{
    const QString program = FinanceLaunch::calculatorProgram(m_options.textValue(Opt::MoneyCalculatorProgram));
    // No program found means the click does nothing.
    if (!program.isEmpty())
        m_runProgram(program);
}

void FinancePage::launchWebsite()
{
    openWebsite(m_options.textValue(Opt::MoneyWebsite));
}

void FinancePage::openWebsite(const QString &address)
{
    // Only web addresses: the text comes from a settings file that may have been brought from elsewhere.
    if (FinanceLaunch::isWebAddress(address))
        m_openUrl(QUrl(address.trimmed()));
}

void FinancePage::fillWebsiteMenu()
{
    // Entries from the last opening are removed first, or the list would grow each time.
    m_websiteMenu->clear();
    for (const FinanceLaunch::WebsiteItem &item : FinanceLaunch::websiteItems(m_store.accounts())) {
        QAction *action = m_websiteMenu->addAction(item.caption);
        action->setData(item.address);
        // The lambda outlives the loop's item, so it holds its own copy of the address.
        const QString address = item.address;
        connect(action, &QAction::triggered, this, [this, address] { openWebsite(address); });
    }
}

// Saves the range, widens it with resetDates() and puts it back when the form finishes. While a
// form exists, a second call returns that one, which keeps the widened range from being saved as
// the user's.
TinterestForm *FinancePage::showInterestCalculator()
{
    if (m_interest)
        return m_interest;
    // An open edit must reach the sheet before resetDates() rebuilds the table under it.
    finishEditing();
    const QDate start = m_range.start();
    const QDate end = m_range.end();
    resetDates();
    m_interest = new TinterestForm(*m_sheet, m_store.document(), m_options.boolValue(Opt::MoneyShowCalculator), window());
    // Closing deletes the form, which clears the QPointer m_interest, so the next call makes a new
    // one.
    m_interest->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_interest, &QDialog::finished, this, [this, start, end] {
        // If the saved range equals the current one, the table is not rebuilt. Otherwise the start
        // is set both before and after the end, so that it is applied again once the end is in
        // place.
        if (start != m_range.start() || end != m_range.end()) {
            m_range.setStart(start);
            m_range.setEnd(end);
            m_range.setStart(start);
            build();
        }
    });
    // open() does not wait for the form to close, so the caller gets it while it is showing and
    // the range returns later through finished.
    m_interest->open();
    return m_interest;
}
