#include "ui/widgets/DoubleClickTail.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputEvent>
#include <QWidget>

DoubleClickTail::DoubleClickTail(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Application-wide: the press reaches the child under the pointer first.
    qApp->installEventFilter(this);
}

DoubleClickTail::~DoubleClickTail()
{
    qApp->removeEventFilter(this);
}

bool DoubleClickTail::inWindow(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && (widget == m_window || m_window->isAncestorOf(widget));
}

bool DoubleClickTail::eventFilter(QObject *watched, QEvent *event)
{
    if (m_presses > 1 || !inWindow(watched))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            m_keyboardFocus = static_cast<QWidget *>(watched);
        break;
    case QEvent::MouseButtonPress: {
        // A press ignored by a child reaches its parents too: count it once.
        const ulong stamp = static_cast<QInputEvent *>(event)->timestamp();
        if (m_presses == 0 || stamp != m_lastPress)
            ++m_presses;
        m_lastPress = stamp;
        break;
    }
    case QEvent::MouseButtonDblClick:
        m_presses = 2; // only the first double click can be the tail of the opening one
        if (m_keyboardFocus)
            m_keyboardFocus->setFocus(Qt::OtherFocusReason);
        return true;
    case QEvent::KeyPress:
        m_presses = 2;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
