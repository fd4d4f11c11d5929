/*
 * Plays scripted steps against the windows a test opens. An application-wide event filter notices
 * windows being shown or hidden and queues a check, which compares the first waiting step with the
 * topmost window, removes the step on a match and then runs its action. One single-shot timer
 * limits the wait for the current step and for a modal window no step expects. When it fires, the
 * failure text is kept, the queue is emptied and modal windows are hidden so that nested event
 * loops return. The static helpers at the end act on buttons and menus through mouse clicks.
 */
#include "support/DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace {

// Ends a wait for a window's activation: once it is activated, hidden or gone.
class ActivationWatch final : public QObject
{
public:
    ActivationWatch(QWidget *window, QEventLoop *loop)
        : m_window(window)
        , m_loop(loop)
    {
        window->installEventFilter(this);
        // A window may also be deleted during the wait; its destroyed signal then ends the loop.
        connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide))
            m_loop->quit();
        // False passes the event on, so the window still handles its own activation or hide.
        return false;
    }

private:
    QWidget *m_window;
    QEventLoop *m_loop;
};

} // namespace

DialogDriver::DialogDriver(std::chrono::milliseconds deadline)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(deadline);
    connect(&m_deadline, &QTimer::timeout, this, &DialogDriver::expire);
    // A filter on the application object sees the events of all widgets, so no window has to be
    // registered.
    qApp->installEventFilter(this);
}

DialogDriver::~DialogDriver()
{
    qApp->removeEventFilter(this);
    if (!m_steps.isEmpty() && m_failure.isEmpty())
        qWarning("DialogDriver: %s", qPrintable(report()));
}

DialogDriver &DialogDriver::on(const char *className, const QString &nameOrTitle, Action act)
{
    m_steps.enqueue({QByteArray(className), nameOrTitle, std::move(act)});
    // Only a step entering an empty queue starts the timer. One queued behind it gets a full
    // interval of its own when check() makes it the head.
    if (m_steps.size() == 1)
        armDeadline();
    // The window may already be on top (a dialog that stays open between two steps).
    scheduleCheck();
    return *this;
}

QString DialogDriver::Step::describe() const
{
    QString text = QString::fromLatin1(className);
    if (!nameOrTitle.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(nameOrTitle);
    return text;
}

QString DialogDriver::report() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_steps.isEmpty())
        return QStringLiteral("every step taken");
    // m_taken counts finished steps, so after two of them the text names step 3.
    return QStringLiteral("step %1 never ran: waiting for %2; shown: %3").arg(m_taken + 1).arg(m_steps.head().describe(), shownWindows());
}

bool DialogDriver::wait()
{
    // The check is queued first and delivered inside the loop, so a window shown earlier is found
    // as well. check() ends the loop after the last step, expire() at the deadline; m_waiting is
    // set only while the loop runs.
    if (!m_steps.isEmpty() && m_failure.isEmpty()) {
        QEventLoop loop;
        m_waiting = &loop;
        scheduleCheck();
        loop.exec();
        m_waiting = nullptr;
    }
    return done();
}

bool DialogDriver::eventFilter(QObject *watched, QEvent *event)
{
    // isWidgetType() makes the cast below valid, and isWindow() leaves out child widgets, which
    // receive show and hide events too.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow()) {
            if (event->type() == QEvent::Show) {
                m_lastShown = widget;
                // A modal window nobody is waiting for must still close in time.
                if (m_steps.isEmpty() && (widget->isModal() || widget->windowType() == Qt::Popup) && !m_deadline.isActive())
                    armDeadline();
            }
            // A hide counts as well: closing a message box can uncover the dialog the next step
            // waits for.
            scheduleCheck();
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogDriver::scheduleCheck()
{
    // Several events before the queued check runs share that one check. The flag is cleared at the
    // start of check(), so events raised during an action can queue another.
    if (m_checkPending || m_steps.isEmpty())
        return;
    m_checkPending = true;
    // Queued: it runs in the event loop of the window just shown (its exec()
    // has begun), and a hide inside a nested loop is seen once that loop has returned.
    QMetaObject::invokeMethod(this, &DialogDriver::check, Qt::QueuedConnection);
}

QWidget *DialogDriver::topWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

bool DialogDriver::matches(const Step &step, QWidget *window) const
{
    // inherits() follows the class hierarchy, so a step for "QDialog" also accepts a QMessageBox.
    if (!window || !window->isVisible() || !window->inherits(step.className.constData()))
        return false;
    return step.nameOrTitle.isEmpty() || window->objectName() == step.nameOrTitle || window->windowTitle() == step.nameOrTitle;
}

void DialogDriver::check()
{
    m_checkPending = false;
    if (m_steps.isEmpty())
        return;
    QWidget *top = topWindow();
    // A plain window (not modal, no pop-up open) counts as on top once shown.
    if (!top && m_lastShown && m_lastShown->isVisible())
        top = m_lastShown;
    // On a mismatch the step stays at the head with its timer running, and the next show or hide
    // tries again.
    if (!matches(m_steps.head(), top))
        return;
    // Taken before it acts: the action may open the window the next step waits for.
    Step step = m_steps.dequeue();
    ++m_taken;
    // The timer is settled before the action runs, because an action that opens a dialog with
    // exec() returns only after that dialog closes, and the next step's wait must already be
    // limited by then.
    if (m_steps.isEmpty())
        m_deadline.stop();
    else
        armDeadline();
    // The action may close or delete the window, so `top` is not used after this call.
    step.act(top);
    if (!m_steps.isEmpty()) {
        // If the action leaves the same window open for the next step, no show or hide event would
        // trigger this check.
        scheduleCheck();
        return;
    }
    // A last step that failed before closing its window would leave exec() waiting:
    // it must close within the deadline too.
    if (topWindow() && !m_deadline.isActive())
        armDeadline();
    if (m_waiting)
        m_waiting->quit();
}

void DialogDriver::armDeadline()
{
    m_deadline.start();
}

void DialogDriver::expire()
{
    QWidget *open = topWindow();
    // The timer may have been started for an unexpected modal window that has closed since;
    // nothing is left to report then.
    if (m_steps.isEmpty() && !open)
        return;
    m_failure = m_steps.isEmpty()
        ? QStringLiteral("a window nobody answered stayed open: %1").arg(shownWindows())
        : QStringLiteral("step %1 timed out after %2 ms waiting for %3; shown: %4")
              .arg(m_taken + 1)
              .arg(m_deadline.interval())
              .arg(m_steps.head().describe(), shownWindows());
    // Cleared only now, as the text above reads the head step. From here m_failure keeps done()
    // false although the queue is empty.
    m_steps.clear();
    if (m_waiting)
        m_waiting->quit();
    // qFail() records the failure and returns, so the windows below still get hidden.
    QTest::qFail(qPrintable(m_failure), __FILE__, __LINE__);
    // Unwinds every exec() so the test returns instead of hanging. Hidden, not
    // rejected: a reject handler could ask something again.
    for (int i = 0; i < 64; ++i) {
        // Asked again on each pass, since hiding one window uncovers the next: a message box over
        // a dialog takes two passes. The limit of 64 ends the loop even if windows keep
        // reappearing.
        QWidget *window = topWindow();
        if (!window)
            break;
        window->hide();
    }
}

// Each visible window gives its class, object name, quoted title and at most one state, for
// example: QMessageBox ask "Save?" (modal, on top).
QString DialogDriver::shownWindows()
{
    QStringList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QString text = QString::fromLatin1(window->metaObject()->className());
        if (!window->objectName().isEmpty())
            text += QLatin1Char(' ') + window->objectName();
        if (!window->windowTitle().isEmpty())
            text += QStringLiteral(" \"%1\"").arg(window->windowTitle());
        if (window == QApplication::activePopupWidget())
            text += QStringLiteral(" (pop-up)");
        else if (window == QApplication::activeModalWidget())
            text += QStringLiteral(" (modal, on top)");
        else if (window->isModal())
            text += QStringLiteral(" (modal)");
        shown << text;
    }
    return shown.isEmpty() ? QStringLiteral("no window") : shown.join(QStringLiteral(", "));
}

QStringList DialogDriver::modalWindowsShown()
{
    QStringList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && (window->isModal() || window->windowType() == Qt::Popup))
            shown << QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"%1\"").arg(window->windowTitle());
    }
    return shown;
}

void DialogDriver::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void DialogDriver::pressButton(QWidget *messageBox, int standardButton)
{
    auto *box = qobject_cast<QMessageBox *>(messageBox);
    // Null covers both cases: the widget is not a QMessageBox, or the box lacks that button.
    QAbstractButton *button = box ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr;
    if (!button) {
        QTest::qFail("the message box has no such button", __FILE__, __LINE__);
        // Rejecting lets the box's exec() return, so the test can end with the recorded failure.
        if (box)
            box->reject();
        return;
    }
    click(button);
}

QStringList DialogDriver::entries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Texts keep their mnemonic marks: an entry "&Open" is listed with the ampersand, while
        // choose() accepts it with or without.
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    }
    return texts;
}

bool DialogDriver::choose(QMenu *menu, const QString &captionOrName)
{
    for (QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QString caption = action->text();
        caption.remove(QLatin1Char('&'));
        if (action->text() == captionOrName || caption == captionOrName || action->objectName() == captionOrName) {
            // The click goes to the entry's rectangle inside the menu, so the menu itself triggers
            // the action.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    // Without a matching entry nothing was clicked, so the menu is closed here to let its exec()
    // return.
    menu->close();
    return false;
}

bool DialogDriver::waitActive(QWidget *window, std::chrono::milliseconds timeout)
{
    if (!window)
        return false;
    // Activation belongs to the top-level window, not to a child. The guarded pointer turns null
    // if that window is deleted while the loop runs.
    QPointer<QWidget> top = window->window();
    if (QApplication::activeWindow() == top)
        return true;
    QEventLoop loop;
    ActivationWatch watch(top, &loop);
    // With the loop as context object, the timer's call is dropped once the loop is gone.
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ends on activation, hide, deletion or timeout alike, so the result comes from the
    // window's state now.
    return top && top->isVisible() && QApplication::activeWindow() == top;
}
