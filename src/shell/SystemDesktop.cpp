/*
 * Puts up one tray icon through Qt and sends notifications over D-Bus. The icon is made by the
 * first showTrayIcon() call and reused after that; until then hiding and tray messages do nothing
 * and trayIconShown() is false. notify() works without the icon and reports whether the server
 * answered, so its caller can fall back to something else.
 */
#include "shell/SystemDesktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
}

SystemDesktop::SystemDesktop(QObject *parent)
    : Desktop(parent)
{
}

bool SystemDesktop::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemDesktop::showTrayIcon(const QIcon &icon, const QString &hint, QMenu *menu)
{
    // Made once, so the connection below is also made once and a click emits trayClicked() a
    // single time.
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // The other buttons open the menu, which the platform shows by itself.
            if (reason == QSystemTrayIcon::Trigger)
                emit trayClicked();
        });
    }
    m_icon->setIcon(icon);
    m_icon->setToolTip(hint);
    m_icon->setContextMenu(menu);
    m_icon->show();
}

void SystemDesktop::hideTrayIcon()
{
    if (m_icon)
        m_icon->hide();
}

bool SystemDesktop::trayIconShown() const
{
    return m_icon && m_icon->isVisible();
}

void SystemDesktop::trayMessage(const QString &title, const QString &text, int msecs)
{
    if (m_icon)
        m_icon->showMessage(title, text, QSystemTrayIcon::Information, msecs);
}

bool SystemDesktop::notify(const QString &title, const QString &text, int msecs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A name that no process owns at this moment counts as no server, and nothing is sent.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"), kService, QStringLiteral("Notify"));
    // The body is plain text: a server that reads markup must not read ours.
    const QString body = text.trimmed().toHtmlEscaped();
    // The desktop entry's id ties the notification to the installed program's name and icon.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("org.quendry.Morvane")}};
    // Order and types follow the Notify signature: uint(0) replaces no earlier notification, and
    // the empty list offers no action buttons.
    call << QStringLiteral("Morvane") << uint(0) << QStringLiteral("dialog-information") << title << body << QStringList() << hints << msecs;
    // Waits at most 2000 ms; a timeout gives an invalid reply and so returns false.
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, 2000);
    return reply.isValid();
}
