/*
 * Shows the countdown to a stored date on a tool button and lets a date picker change that date.
 * The options hold the date: the picker writes it there, and update and updateMenu read it back,
 * so a new date must be stored before either runs. Days before today are held back while the user
 * types and corrected by settle when the edit ends or the calendar closes. startup has to run once
 * to give the picker and the button their first values.
 */
#include "planner/widgets/CountdownButton.h"

#include "planner/Countdown.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "planner/PlannerOptions.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

CountdownButton::CountdownButton(QToolButton *button, QDateEdit *picker, Options &options, QObject *parent)
    : QObject(parent)
    , m_button(button)
    , m_picker(picker)
    , m_options(options)
    , m_menu(new QMenu(button))
{
    m_menu->setObjectName(QStringLiteral("menu_Countdown"));
    // These captions are placeholders; updateMenu replaces them each time the menu is about to
    // open, so the figures match the current time.
    m_hours = m_menu->addAction(QStringLiteral("x Hours"));
    m_days = m_menu->addAction(QStringLiteral("x Days"));
    m_weeks = m_menu->addAction(QStringLiteral("x Weeks"));
    m_months = m_menu->addAction(QStringLiteral("x Months"));
    m_menu->addSeparator();
    QAction *settings = m_menu->addAction(QStringLiteral("&Change Settings..."));
    settings->setObjectName(QStringLiteral("item_CountdownSettings"));
    connect(settings, &QAction::triggered, this, &CountdownButton::settingsRequested);
    connect(m_menu, &QMenu::aboutToShow, this, &CountdownButton::updateMenu);
    m_button->setMenu(m_menu);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setToolTip(QStringLiteral("Show Countdown"));

    m_picker->setObjectName(QStringLiteral("option_CountDate"));
    m_picker->setToolTip(QStringLiteral("Countdown Date"));
    // Has to precede the calendarWidget() call below, which returns null while the calendar popup
    // is off.
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QLatin1Char(' ') + DateText::shortPattern());
    connect(m_picker, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // Typing passes through days before today (the day typed before the year): such a
        // day is not counted down to, and settles on today once the editing ends.
        if (Countdown::clamped(date, Clock::now()) != date)
            return;
        m_options.setValue(Opt::CountdownDate, date);
        update();
    });
    connect(m_picker, &QDateEdit::editingFinished, this, &CountdownButton::settle);
    // The drop-down calendar is a window of its own: its closing ends a choice too.
    m_picker->calendarWidget()->window()->installEventFilter(this);
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        if (key == Opt::ModulesCountdown)
            applyEnabled();
    });
}

void CountdownButton::startup()
{
    const QDate target = Countdown::clamped(m_options.dateValue(Opt::CountdownDate), Clock::now());
    m_options.setValue(Opt::CountdownDate, target);
    {
        // Without the block, setDate would fire dateChanged and store and draw the date once more;
        // the calls below do that work once.
        const QSignalBlocker block(m_picker);
        m_picker->setDate(target);
    }
    applyEnabled();
    update();
}

void CountdownButton::settle()
{
    const QDate target = Countdown::clamped(m_picker->date(), Clock::now());
    // The corrected date passes the check in the dateChanged handler, so this stores it and
    // refreshes the button. An unchanged date needs nothing, as the handler has already stored it.
    if (target != m_picker->date())
        m_picker->setDate(target); // stored through dateChanged
}

bool CountdownButton::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches for the hiding; the event still goes on to the base class.
    if (event->type() == QEvent::Hide && watched == m_picker->calendarWidget()->window())
        settle();
    return QObject::eventFilter(watched, event);
}

void CountdownButton::applyEnabled()
{
    m_picker->setEnabled(m_options.boolValue(Opt::ModulesCountdown));
}

void CountdownButton::update()
{
    const Countdown countdown(m_options.dateValue(Opt::CountdownDate), Clock::now());
    m_button->setText(countdown.daysText());
    QPalette palette = m_button->palette();
    // The normal colour comes from the picker, because the button's own palette may still hold the
    // red set by an earlier update.
    palette.setColor(QPalette::ButtonText, countdown.isToday() ? QColor(Qt::red) : m_picker->palette().color(QPalette::WindowText));
    m_button->setPalette(palette);
    // The toolbar styles of the themes give every button its caption colour: the button's own rule wins.
    m_button->setStyleSheet(countdown.isToday() ? QStringLiteral("QToolButton { color: #FF0000; }") : QString());
    m_button->setToolTip(countdown.toolTip());
}

void CountdownButton::updateMenu()
{
    const Countdown countdown(m_options.dateValue(Opt::CountdownDate), Clock::now());
    m_hours->setText(countdown.hoursText());
    m_days->setText(countdown.daysText());
    m_weeks->setText(countdown.weeksText());
    const QString months = countdown.monthsText();
    m_months->setText(months);
    // An empty months text hides the entry instead of leaving a blank line in the menu.
    m_months->setVisible(!months.isEmpty());
}
