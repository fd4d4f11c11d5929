#pragma once

#include <QObject>
#include <QString>

class QIcon;
class QMenu;

// What the desktop offers around the window: a system tray and notifications.
// The window uses the real one; tests install their own to play a desktop with a tray.
class Desktop : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the desktop has a tray now; without one an icon there could never be clicked.
    virtual bool trayAvailable() const = 0;
    virtual void showTrayIcon(const QIcon &icon, const QString &hint, QMenu *menu) = 0;
    virtual void hideTrayIcon() = 0;
    virtual bool trayIconShown() const = 0;
    virtual void trayMessage(const QString &title, const QString &text, int msecs) = 0;
    // A notification through the desktop's notification service; false when there is none.
    virtual bool notify(const QString &title, const QString &text, int msecs) = 0;

    // The one a test installed, or nullptr.
    static Desktop *installed();
    static void install(Desktop *desktop); // not owned

signals:
    // A left click on the tray icon.
    void trayClicked();
};
