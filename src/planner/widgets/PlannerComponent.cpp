/*
 * Joins the planner's parts to the host application. install creates the planner, settings and
 * countdown, registers the commands and connects their signals; buildPage later creates the month
 * view and search bar. The planner reaches its dialogs through callbacks set here, and its signals
 * drive the settings, the view and the host's page switching. Event and type tables are fetched
 * from the host's database when needed. install has to come first, because the other methods rely
 * on m_host and the objects it creates.
 */
#include "planner/widgets/PlannerComponent.h"

#include "planner/widgets/CountdownButton.h"
#include "planner/EventCalendar.h"
#include "planner/EventTable.h"
#include "planner/widgets/MonthView.h"
#include "planner/Planner.h"
#include "planner/widgets/PlannerSearchBar.h"
#include "planner/PlannerReports.h"
#include "planner/widgets/PlannerSettings.h"
#include "planner/HolidayFile.h"
#include "planner/widgets/TfilterForm.h"
#include "planner/widgets/OccurrenceQuestion.h"
#include "planner/widgets/TcalendarForm.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "reports/ReportCommands.h"
#include "reports/widgets/ReportPreview.h"
#include "ui/ThemeColours.h"
#include "ui/widgets/CalendarFileDialogs.h"
#include "planner/PlannerOptions.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds a group with the date field to an existing settings tab and returns the field for the
// countdown to use. The group's layout takes ownership of the field, so the caller must not delete
// it.
QDateEdit *addCountdownPicker(QWidget *tab)
{
    auto *picker = new QDateEdit;
    auto *group = new QGroupBox(QStringLiteral("Miscellaneous Options"));
    group->setObjectName(QStringLiteral("group_Miscellaneous"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Countdown Date")));
    row->addWidget(picker);
    row->addStretch();
    // With four items in the layout the group goes in at index 3, before the last one; an empty
    // layout gives max(0, -1) = 0. A tab without a box layout gets a new one.
    if (auto *layout = qobject_cast<QBoxLayout *>(tab->layout()))
        layout->insertWidget(std::max(0, layout->count() - 1), group); // above the closing stretch
    else
        (new QVBoxLayout(tab))->addWidget(group);
    return picker;
}

} // namespace

const Component::Info &PlannerComponent::info() const
{
    // Built on the first call and shared afterwards. The tab captions are also the keys passed to
    // settingsTab in this class, so a renamed caption has to change in those calls as well.
    static const Info info{Opt::ModulesPlanner,
                           QStringLiteral("Planner"),
                           QStringLiteral("button_Planner"),
                           QStringLiteral("page_Planner"),
                           QStringLiteral("SettingsPlanner"),
                           QKeySequence(Qt::ALT | Qt::Key_P),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_PlannerGeneral")},
                            {QStringLiteral("Custom Lists"), QStringLiteral("TabSheet_PlannerLists")}},
                           1,
                           Opt::PasswordsPlanner,
                           1};
    return info;
}

QList<Component::Reminder> PlannerComponent::reminders() const
{
    Database &db = m_host->database();
    // The callback holds a reference to the database and fetches the event table each time it
    // runs, so it sees later edits. The database must outlive the returned list.
    return {{QStringLiteral("Events From Today"), QStringLiteral("EventsToday"), Opt::RemindersEventsToday, Opt::RemindersEventsTodayStartup, 2,
             [&db](const QDate &today) { return EventTable::remindToday(EventTable::tables(db).events, today); }}};
}

void PlannerComponent::install(ComponentHost &host, QWidget *page)
{
    m_host = &host;
    // The planner's option keys are added before the defaults below are set and before the
    // planner, settings and countdown receive the options.
    host.options().add(Opt::plannerKeys);
    Database &db = host.database();
    Options &options = host.options();
    // Until a month and a countdown date are stored, they are today's.
    const QDate today = Clock::today();
    options.setDefault(Opt::PlannerMonth, today.month());
    options.setDefault(Opt::PlannerYear, today.year());
    options.setDefault(Opt::CountdownDate, today);
    m_planner = new Planner(db, options, this);
    // The page is kept empty for now; buildPage fills it, and m_view and m_search do not exist
    // before that.
    m_frame = page;
    const EventTable::Tables tables = EventTable::tables(db);
    m_settings = new PlannerSettings(host.settingsTab(info().caption, QStringLiteral("General")), host.settingsTab(info().caption, QStringLiteral("Custom Lists")),
                                     tables.events, tables.types, options, host.binder(), this);
    // The countdown date sits on the General group's General tab; "Change Settings..." shows it.
    QWidget *miscellanyTab = host.settingsTab(QStringLiteral("General"), QStringLiteral("General"));
    m_countdown = new CountdownButton(host.toolButton(QStringLiteral("button_Countdown")), addCountdownPicker(miscellanyTab), options, this);

    // The planner decides when an editor or a question is needed, and these callbacks open it with
    // the host's dialog parent.
    m_planner->openEventEditor = [this](int row, bool isNew, const QDate &occurrence) { openEditor(row, isNew, occurrence); };
    m_planner->askOccurrences = [this](const QString &title, bool deleting) { return OccurrenceQuestion::ask(m_host->dialogParent(), title, deleting); };
    // The month is remembered in the settings as it changes; exit writes it.
    connect(m_planner, &Planner::monthChanged, m_planner, &Planner::storeMonth);
    // Edits made through the planner reload the settings' tables. The opposite direction, from
    // settings to month view, is connected in buildPage once the view exists.
    connect(m_planner, &Planner::changed, m_settings, &PlannerSettings::reloadTables);
    connect(m_settings, &PlannerSettings::addHolidaysRequested, this, &PlannerComponent::addPublicHolidays);
    connect(m_settings, &PlannerSettings::showEventRequested, m_planner, &Planner::showEvent);
    // A shown event brings the month page forward, laid out for its month.
    connect(m_planner, &Planner::eventShown, this, [this] { m_host->showComponent(info().moduleKey); });
    // The action has this component as its parent and is offered through toolsEntries; the
    // settings' own holiday request leads to the same slot.
    m_addHolidays = new QAction(QStringLiteral("Add Public &Holidays..."), this);
    m_addHolidays->setObjectName(QStringLiteral("item_AddHolidays"));
    connect(m_addHolidays, &QAction::triggered, this, &PlannerComponent::addPublicHolidays);
    connect(m_countdown, &CountdownButton::settingsRequested, this, [this, miscellanyTab] { m_host->showSettingsTab(miscellanyTab); });

    // Insert belongs to the page shown: on the Planner page (with any modifiers) it adds an
    // event; elsewhere the key reaches the focused control, such as the task table.
    auto *addEvent = new QShortcut(page);
    QList<QKeySequence> insertKeys;
    // The four low bits of the counter each stand for one modifier, giving all 16 combinations.
    // For example 5 = 1 + 4 is Shift+Alt+Insert, and 0 is plain Insert.
    for (int mods = 0; mods < 16; ++mods) {
        insertKeys.append(QKeySequence(QKeyCombination(Qt::KeyboardModifiers((mods & 1 ? Qt::ShiftModifier : Qt::NoModifier)
                                                                              | (mods & 2 ? Qt::ControlModifier : Qt::NoModifier)
                                                                              | (mods & 4 ? Qt::AltModifier : Qt::NoModifier)
                                                                              | (mods & 8 ? Qt::MetaModifier : Qt::NoModifier)),
                                                        Qt::Key_Insert)));
    }
    addEvent->setKeys(insertKeys);
    // The view is looked up when the key is pressed, as it is not built yet at this point. Without
    // a day chosen by the arrow keys, keyboardDay gives 0 and the event is added with no
    // particular day.
    connect(addEvent, &QShortcut::activated, this, [this] { m_planner->addEvent(m_view->keyboardDay()); });
    // Follows the creation of the settings, because it searches their Custom Lists tab for the
    // event table's button row.
    buildCalendarCommands();
    addPrintEntries();
}

// These callbacks run long after this method has returned, so they hold the data folder by value
// and the host's options by reference.
void PlannerComponent::addPrintEntries()
{
    const QString folder = m_host->database().folders().dataDir();
    Options &options = m_host->options();
    // Print and PDF build a report from the planner each time they are chosen, so they follow the
    // month shown then. Export instead writes the whole event table. The first two entries are
    // also tied to the host's Print and Export keys; the PDF entry has none.
    setKeyEntry(Key::Print, addPrintEntry(QStringLiteral("&Print Event List..."), "item_PrintEventList", [this, &options] {
        ReportPreview::open(PlannerReports::month(*m_planner), options, m_host->dialogParent());
    }));
    setKeyEntry(Key::Export, addPrintEntry(QStringLiteral("&Export Event List..."), "item_ExportEventList", [this, folder] {
        ReportCommands::exportCsv(QStringLiteral("Export Event List"), EventTable::tables(m_host->database()).events, {}, folder);
    }));
    addPrintEntry(QStringLiteral("Create &PDF of Event List..."), "item_PdfEventList", [this, &options, folder] {
        ReportCommands::createPdf(*PlannerReports::month(*m_planner), QStringLiteral("Create PDF of Event List"), options, folder);
    });
}

void PlannerComponent::buildCalendarCommands()
{
    m_importAction = new QAction(QStringLiteral("Import Events from iCalendar..."), this);
    m_importAction->setObjectName(QStringLiteral("item_ImportEvents"));
    m_exportAction = new QAction(QStringLiteral("Export Events to iCalendar..."), this);
    m_exportAction->setObjectName(QStringLiteral("item_ExportEvents"));
    connect(m_importAction, &QAction::triggered, this, &PlannerComponent::importEvents);
    connect(m_exportAction, &QAction::triggered, this, &PlannerComponent::exportEvents);
    // The same two commands in the button row under the settings' event table, before its closing stretch.
    QWidget *tab = m_host->settingsTab(info().caption, QStringLiteral("Custom Lists"));
    // Each lookup tolerates a missing tab, widget or layout. In that case the buttons are left
    // out, while both actions still work from the tools entries.
    auto *events = tab ? tab->findChild<QWidget *>(QStringLiteral("TabSheet_Events")) : nullptr;
    auto *column = events ? qobject_cast<QBoxLayout *>(events->layout()) : nullptr;
    if (!column)
        return;
    // The button row is expected as the last item of the column. If the last item is not a box
    // layout, a new row with a closing stretch is added, so the insertion below has a stretch to
    // go before.
    auto *row = column->count() > 0 ? qobject_cast<QBoxLayout *>(column->itemAt(column->count() - 1)->layout()) : nullptr;
    if (!row) {
        row = new QHBoxLayout;
        row->addStretch();
        column->addLayout(row);
    }
    for (QAction *action : {m_importAction, m_exportAction}) {
        auto *button = new QPushButton(action->text());
        // Cutting the five characters of "item_" turns item_ImportEvents into button_ImportEvents.
        button->setObjectName(QStringLiteral("button_") + action->objectName().mid(5));
        // The button triggers the action instead of calling the slot, so both routes share one
        // connection.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Inserting before the last item keeps the order: in a new row Import goes to index 0 and
        // Export to index 1, with the stretch after them.
        row->insertWidget(row->count() - 1, button);
    }
}

void PlannerComponent::importEvents()
{
    // Tables is a temporary, but its members are references to the database's tables, so these
    // references stay valid after it is gone.
    GridTable &events = EventTable::tables(m_host->database()).events;
    const GridTable &types = EventTable::tables(m_host->database()).types;
    EventCalendar::Import import;
    // The import has two steps that share the local variable import. The first callback parses the
    // bytes and writes a summary without touching the event table; the second appends the parsed
    // events.
    CalendarFileDialogs::importFile(
        QStringLiteral("Import Events"),
        [&](const QByteArray &bytes, QString *summary, QString *error) {
            if (!EventCalendar::read(bytes, types, &import, error))
                return false;
            *summary = EventCalendar::summary(import);
            return true;
        },
        [&](QString *) {
            EventCalendar::append(events, import);
            // The append goes straight to the table, so the signal is sent on the planner's
            // behalf: the settings reload and a built month view lays itself out again.
            emit m_planner->changed();
            return true;
        });
}

void PlannerComponent::exportEvents()
{
    const GridTable &events = EventTable::tables(m_host->database()).events;
    CalendarFileDialogs::exportFile(QStringLiteral("Export Events"), QStringLiteral("Morvane events.ics"), [&events] { return EventCalendar::write(events); });
}

// Needs the planner and settings from install. Once it has run, m_view and m_search may be used.
void PlannerComponent::buildPage()
{
    m_view = new MonthView(*m_planner, m_host->database(), m_host->options());
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_search = new PlannerSearchBar(EventTable::tables(m_host->database()).events);
    m_search->hide();
    // The search starts from today's year, whichever month the planner shows.
    m_search->setYear(Clock::today().year());
    layout->addWidget(m_search);
    // An edit in the settings asks for an unforced refresh, so it can wait until the main window
    // is active again. With the view as context object, the connection ends when the view is
    // destroyed.
    connect(m_settings, &PlannerSettings::tablesEdited, m_view, [this] { m_view->refresh(false); });
    connect(m_view, &MonthView::diaryDayRequested, this, &PlannerComponent::diaryDayRequested);
    // Find makes a round trip: the view requests it, the bar toggles, and shownChanged lets the
    // view set its button to the bar's real state.
    connect(m_view, &MonthView::findRequested, m_search, &PlannerSearchBar::toggle);
    connect(m_view, &MonthView::browseRequested, this, &PlannerComponent::browseEvents);
    connect(m_search, &PlannerSearchBar::shownChanged, m_view, &MonthView::setFindShown);
    connect(m_search, &PlannerSearchBar::matched, this, &PlannerComponent::showEventOf);
}

// Returns whether the key was used. The month keys need just the planner and work before the page
// is built.
bool PlannerComponent::handleKey(Key key)
{
    switch (key) {
    case Key::PreviousPeriod:
        m_planner->previousMonth();
        return true;
    case Key::NextPeriod:
        m_planner->nextMonth();
        return true;
    case Key::CurrentPeriod:
        m_planner->currentMonth();
        return true;
    case Key::Find:
        // The search bar is created with the page, so the page must exist before the bar is
        // toggled.
        ensurePage();
        m_search->toggle();
        return true;
    default:
        return false;
    }
}

QList<QAction *> PlannerComponent::toolsEntries() const
{
    // The actions are created in install; before it there is nothing valid to return.
    return {m_addHolidays, m_importAction, m_exportAction};
}

void PlannerComponent::addPublicHolidays()
{
    m_planner->addPublicHolidays(HolidayFile::folder(m_host->database().folders().programDir()));
}

void PlannerComponent::browseEvents()
{
    const EventTable::Tables tables = EventTable::tables(m_host->database());
    // The form starts from the year of the month shown, not from today's year.
    TfilterForm form(tables.events, tables.types, m_host->options(), m_planner->year(), m_host->dialogParent());
    form.exec();
}

void PlannerComponent::showEventOf(int col, int row)
{
    // The match becomes the event table's current cell, so its row is the selected event.
    m_settings->setCurrentEventCell(col, row);
    // Showing the event makes the planner emit eventShown, which brings the month page forward.
    m_planner->showEvent(row);
}

// Runs after install and does not touch the month view, so the page need not be built yet.
void PlannerComponent::startup()
{
    m_settings->reloadTables();
    m_settings->applyTaskOptionStates();
    m_planner->startup();
    m_countdown->startup();
}

void PlannerComponent::pageShown()
{
    // Catches changes made while another page was in front, and costs no new layout when nothing
    // differs.
    m_view->refreshIfChanged();
    // Coming from another page, the arrow keys move over the days from the start.
    QWidget *page = m_view->parentWidget();
    // Focus already inside the page, for example in the search bar, is left alone. With no focused
    // widget at all the view takes it.
    if (page && !page->isAncestorOf(QApplication::focusWidget()))
        m_view->setFocus();
}

// Opens the modal editor on one table row. The new-event flag, the occurrence, the title and the
// colours are all set before exec, which blocks until the form closes.
void PlannerComponent::openEditor(int row, bool isNew, const QDate &occurrence)
{
    TcalendarForm form(EventTable::tables(m_host->database()).events, row, EventTable::tables(m_host->database()).types, m_host->options(), m_host->database().folders().dataPath(QStringLiteral("templates/")), m_host->dialogParent());
    form.setNewEvent(isNew);
    form.setOccurrence(occurrence);
    // With this option on, the window is titled after the event, and a blank title becomes
    // "Untitled Event"; otherwise the form keeps its own title.
    if (m_host->options().boolValue(Opt::PlannerShowDesc)) {
        const QString title = EventTable::tables(m_host->database()).events.cell(EventTable::ColTitle, row);
        form.setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled Event") : title);
    }
    const bool newerTheme = ThemeColours::newer(m_host->options());
    const QColor control = ThemeColours::control(m_host->options(), form.palette());
    const QColor chart = ThemeColours::chart(newerTheme, form.palette());
    // New events use the control colour and existing ones the chart colour. Under a newer theme
    // the first of the two colours becomes white in both cases.
    if (isNew)
        form.setFieldColours(newerTheme ? QColor(Qt::white) : control, control);
    else
        form.setFieldColours(newerTheme ? QColor(Qt::white) : chart, chart);
    form.exec();
}

void PlannerComponent::resetColumnWidths()
{
    const EventTable::Tables tables = EventTable::tables(m_host->database());
    GridTable &events = tables.events;
    const int widths[] = {80, 243, 270, 55, 60, 60, 70};
    // The second bound protects tables with fewer than seven columns; further columns keep their
    // widths.
    for (int col = 0; col < 7 && col < events.colCount(); ++col)
        events.setColWidth(col, widths[col]);
    const char *titles[] = {"Type", "Repeats", "Interval", "End Date"};
    // Row 0 holds the column headings. The titles start at column 3, so column 3 takes titles[0],
    // "Type", and column 6 takes titles[3], "End Date".
    for (int col = 3; col < 7 && col < events.colCount(); ++col)
        events.setCell(col, 0, QLatin1String(titles[col - 3]));
    tables.types.setColWidth(0, 50);
    tables.types.setColWidth(1, 788);
    // This can be called before install has created the settings; otherwise they reload to show
    // the new widths and headings.
    if (m_settings)
        m_settings->reloadTables();
}
