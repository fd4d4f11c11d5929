#include "planner/widgets/PlannerComponent.h"

#include "planner/widgets/CountdownButton.h"
#include "planner/EventTable.h"
#include "planner/widgets/MonthView.h"
#include "planner/Planner.h"
#include "planner/widgets/PlannerSearchBar.h"
#include "planner/widgets/PlannerSettings.h"
#include "planner/HolidayFile.h"
#include "planner/widgets/TfilterForm.h"
#include "planner/widgets/TcalendarForm.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Options.h"
#include "ui/ThemeColours.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QDateEdit *addCountdownPicker(QWidget *tab)
{
    auto *picker = new QDateEdit;
    auto *group = new QGroupBox(QStringLiteral("Miscellaneous Options"));
    group->setObjectName(QStringLiteral("group_Miscellaneous"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Countdown Date")));
    row->addWidget(picker);
    row->addStretch();
    if (auto *layout = qobject_cast<QBoxLayout *>(tab->layout()))
        layout->insertWidget(std::max(0, layout->count() - 1), group); // above the closing stretch
    else
        (new QVBoxLayout(tab))->addWidget(group);
    return picker;
}

} // namespace

const Component::Info &PlannerComponent::info() const
{
    static const Info info{Opt::ModulesPlanner,
                           QStringLiteral("Planner"),
                           QStringLiteral("button_Planner"),
                           QStringLiteral("page_Planner"),
                           QStringLiteral("SettingsPlanner"),
                           QKeySequence(Qt::ALT | Qt::Key_P),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_PlannerGeneral")},
                            {QStringLiteral("Custom Lists"), QStringLiteral("TabSheet_PlannerLists")}},
                           1,
                           Opt::PasswordsPlanner};
    return info;
}

void PlannerComponent::install(ComponentHost &host, QWidget *page)
{
    m_host = &host;
    Database &db = host.database();
    Options &options = host.options();
    // Until a month and a countdown date are stored, they are today's.
    const QDate today = Clock::today();
    options.setDefault(Opt::PlannerMonth, today.month());
    options.setDefault(Opt::PlannerYear, today.year());
    options.setDefault(Opt::CountdownDate, today);
    m_planner = new Planner(db, options, this);
    m_frame = page;
    const EventTable::Tables tables = EventTable::tables(db);
    m_settings = new PlannerSettings(host.settingsTab(info().caption, QStringLiteral("General")), host.settingsTab(info().caption, QStringLiteral("Custom Lists")),
                                     tables.events, tables.types, options, host.binder(), this);
    // The countdown date sits on the General group's General tab; "Change Settings..." shows it.
    QWidget *miscellanyTab = host.settingsTab(QStringLiteral("General"), QStringLiteral("General"));
    m_countdown = new CountdownButton(host.toolButton(QStringLiteral("button_Countdown")), addCountdownPicker(miscellanyTab), options, this);

    m_planner->openEventEditor = [this](int row, bool isNew) { openEditor(row, isNew); };
    // The month is remembered in the settings as it changes; exit writes it.
    connect(m_planner, &Planner::monthChanged, m_planner, &Planner::storeMonth);
    connect(m_planner, &Planner::changed, m_settings, &PlannerSettings::reloadTables);
    connect(m_settings, &PlannerSettings::addHolidaysRequested, this, &PlannerComponent::addPublicHolidays);
    connect(m_settings, &PlannerSettings::showEventRequested, m_planner, &Planner::showEvent);
    // A shown event brings the month page forward, laid out for its month.
    connect(m_planner, &Planner::eventShown, this, [this] { m_host->showComponent(info().moduleKey); });
    m_addHolidays = new QAction(QStringLiteral("Add Public &Holidays..."), this);
    m_addHolidays->setObjectName(QStringLiteral("item_AddHolidays"));
    connect(m_addHolidays, &QAction::triggered, this, &PlannerComponent::addPublicHolidays);
    connect(m_countdown, &CountdownButton::settingsRequested, this, [this, miscellanyTab] { m_host->showSettingsTab(miscellanyTab); });

    // Insert belongs to the page shown: on the Planner page (with any modifiers) it adds an
    // event; elsewhere the key reaches the focused control, such as the task table.
    auto *addEvent = new QShortcut(page);
    QList<QKeySequence> insertKeys;
    for (int mods = 0; mods < 16; ++mods) {
        insertKeys.append(QKeySequence(QKeyCombination(Qt::KeyboardModifiers((mods & 1 ? Qt::ShiftModifier : Qt::NoModifier)
                                                                              | (mods & 2 ? Qt::ControlModifier : Qt::NoModifier)
                                                                              | (mods & 4 ? Qt::AltModifier : Qt::NoModifier)
                                                                              | (mods & 8 ? Qt::MetaModifier : Qt::NoModifier)),
                                                        Qt::Key_Insert)));
    }
    addEvent->setKeys(insertKeys);
    connect(addEvent, &QShortcut::activated, this, [this] { m_planner->addEvent(0); });
}

void PlannerComponent::buildPage()
{
    m_view = new MonthView(*m_planner, m_host->database(), m_host->options());
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_search = new PlannerSearchBar(EventTable::tables(m_host->database()).events);
    m_search->hide();
    m_search->setYear(Clock::today().year());
    layout->addWidget(m_search);
    connect(m_settings, &PlannerSettings::tablesEdited, m_view, [this] { m_view->refresh(false); });
    connect(m_view, &MonthView::diaryDayRequested, this, &PlannerComponent::diaryDayRequested);
    connect(m_view, &MonthView::findRequested, m_search, &PlannerSearchBar::toggle);
    connect(m_view, &MonthView::browseRequested, this, &PlannerComponent::browseEvents);
    connect(m_search, &PlannerSearchBar::shownChanged, m_view, &MonthView::setFindShown);
    connect(m_search, &PlannerSearchBar::matched, this, &PlannerComponent::showEventOf);
}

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
        ensurePage();
        m_search->toggle();
        return true;
    }
    return false;
}

QList<QAction *> PlannerComponent::toolsEntries() const
{
    return {m_addHolidays};
}

void PlannerComponent::addPublicHolidays()
{
    m_planner->addPublicHolidays(HolidayFile::folder(m_host->database().folders().programDir()));
}

void PlannerComponent::browseEvents()
{
    const EventTable::Tables tables = EventTable::tables(m_host->database());
    TfilterForm form(tables.events, tables.types, m_host->options(), m_planner->year(), m_host->dialogParent());
    form.exec();
}

void PlannerComponent::showEventOf(int col, int row)
{
    // The match becomes the event table's current cell, so its row is the selected event.
    m_settings->setCurrentEventCell(col, row);
    m_planner->showEvent(row);
}

void PlannerComponent::startup()
{
    m_settings->reloadTables();
    m_settings->applyTaskOptionStates();
    m_planner->startup();
    m_countdown->startup();
}

void PlannerComponent::pageShown()
{
    m_view->refreshIfChanged();
}

void PlannerComponent::openEditor(int row, bool isNew)
{
    TcalendarForm form(EventTable::tables(m_host->database()).events, row, EventTable::tables(m_host->database()).types, m_host->options(), m_host->database().folders().dataPath(QStringLiteral("templates/")), m_host->dialogParent());
    form.setNewEvent(isNew);
    if (m_host->options().boolValue(Opt::PlannerShowDesc)) {
        const QString title = EventTable::tables(m_host->database()).events.cell(EventTable::ColTitle, row);
        form.setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled Event") : title);
    }
    const bool newerTheme = ThemeColours::newer(m_host->options());
    const QColor control = ThemeColours::control(m_host->options(), form.palette());
    const QColor chart = ThemeColours::chart(newerTheme, form.palette());
    if (isNew)
        form.setFieldColours(newerTheme ? QColor(Qt::white) : control, control);
    else
        form.setFieldColours(newerTheme ? QColor(Qt::white) : chart, chart);
    form.exec();
}
