/*
 * Puts the Planner's widgets into the places the main window hands over and connects them to one
 * Planner. Changes made by planner commands reload the settings tables, and edits in those tables
 * refresh the month view. The connections are made in the constructor, so the month that startup()
 * picks later already reaches them. openEditor() runs the event editor over the same tables.
 */
#include "PlannerComponent.h"

#include "CountdownButton.h"
#include "EventTable.h"
#include "MonthView.h"
#include "Planner.h"
#include "PlannerSettings.h"
#include "TcalendarForm.h"

#include "core/Database.h"
#include "core/Options.h"
#include "ui/ThemeColours.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kPlanner = QStringLiteral("Planner");

QDateEdit *addCountdownPicker(QWidget *tab)
{
    auto *picker = new QDateEdit;
    auto *group = new QGroupBox(QStringLiteral("Miscellaneous Options"));
    group->setObjectName(QStringLiteral("group_Miscellaneous"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Countdown Date")));
    row->addWidget(picker);
    row->addStretch();
    // Inserting at count() - 1 puts the group before the last item: with four items it goes to
    // index 3. The lower bound of 0 covers an empty layout.
    if (auto *layout = qobject_cast<QBoxLayout *>(tab->layout()))
        layout->insertWidget(std::max(0, layout->count() - 1), group); // above the closing stretch
    else
        (new QVBoxLayout(tab))->addWidget(group);
    return picker;
}

} // namespace

PlannerComponent::PlannerComponent(Database &db, Options &options, OptionBinder &binder, const Places &places, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_options(options)
    , m_planner(new Planner(db, options, this))
{
    m_view = new MonthView(*m_planner, db, options);
    auto *layout = new QVBoxLayout(places.page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view was made without a parent; adding it to the page's layout makes the page its owner.
    layout->addWidget(m_view);
    m_settings = new PlannerSettings(places.generalTab, places.listsTab, EventTable::tables(db).events, EventTable::tables(db).types, options, binder, this);
    m_countdown = new CountdownButton(places.countdownButton, addCountdownPicker(places.miscellanyTab), options, this);

    m_planner->openEventEditor = [this](int row, bool isNew) { openEditor(row, isNew); };
    // The month is remembered in the settings as it changes; exit writes it.
    connect(m_planner, &Planner::monthChanged, m_planner, &Planner::storeMonth);
    // Planner commands write to the tables directly, not through the settings models, so the
    // models have to be reloaded.
    connect(m_planner, &Planner::changed, m_settings, &PlannerSettings::reloadTables);
    connect(m_settings, &PlannerSettings::tablesEdited, m_view, [this] { m_view->refresh(false); });
    connect(m_view, &MonthView::diaryDayRequested, this, &PlannerComponent::diaryDayRequested);
    connect(m_countdown, &CountdownButton::settingsRequested, this, &PlannerComponent::countdownSettingsRequested);
}

void PlannerComponent::startup()
{
    m_settings->reloadTables();
    // The settings page otherwise updates these states only when one of the options changes, so
    // the first state is set here.
    m_settings->applyTaskOptionStates();
    m_view->applyWeekdayCaptions();
    m_view->applyShading();
    m_planner->startup();
    m_countdown->startup();
}

void PlannerComponent::pageShown()
{
    m_view->refresh(true);
}

void PlannerComponent::openEditor(int row, bool isNew)
{
    TcalendarForm form(EventTable::tables(m_db).events, row, EventTable::tables(m_db).types, m_options, m_db.folders().dataPath(QStringLiteral("templates/")), m_view->window());
    form.setNewEvent(isNew);
    if (m_options.boolValue(kPlanner, QStringLiteral("Show Desc"))) {
        const QString title = EventTable::tables(m_db).events.cell(EventTable::ColTitle, row);
        form.setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled Event") : title);
    }
    const bool newerTheme = ThemeColours::newer(m_options);
    const QColor control = ThemeColours::control(m_options, form.palette());
    const QColor chart = ThemeColours::chart(newerTheme, form.palette());
    // A new event's fields take the control colour and an existing one's the chart colour. Under
    // the newer theme the first of the two colours is white in both cases.
    if (isNew)
        form.setFieldColours(newerTheme ? QColor(Qt::white) : control, control);
    else
        form.setFieldColours(newerTheme ? QColor(Qt::white) : chart, chart);
    // Blocks until the editor is closed, which is why the form can live on the stack.
    form.exec();
}
