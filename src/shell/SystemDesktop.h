#pragma once

#include "shell/Desktop.h"

class QSystemTrayIcon;

// The desktop as Qt sees it: QSystemTrayIcon, and org.freedesktop.Notifications on
// the session bus.
class SystemDesktop final : public Desktop
{
    Q_OBJECT
public:
    explicit SystemDesktop(QObject *parent = nullptr);

    bool trayAvailable() const override;
    void showTrayIcon(const QIcon &icon, const QString &hint, QMenu *menu) override;
    void hideTrayIcon() override;
    bool trayIconShown() const override;
    void trayMessage(const QString &title, const QString &text, int msecs) override;
    bool notify(const QString &title, const QString &text, int msecs) override;

private:
    QSystemTrayIcon *m_icon = nullptr;
};
