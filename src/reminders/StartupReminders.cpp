/*
 * Decides whether the kinds switched on call for a reminder at start, and joins their sentences
 * into its text.
 */
#include "reminders/StartupReminders.h"

bool StartupReminders::triggered(const Settings &settings)
{
    if (!settings.trayIcon)
        return false;
    for (const Kind &kind : settings.kinds) {
        if (kind.on && kind.atStart)
            return true;
    }
    return false;
}

QString StartupReminders::message(const Settings &settings, const QDate &today)
{
    QString text;
    for (const Kind &kind : settings.kinds) {
        // A kind without `says` must be skipped, because calling an empty std::function throws.
        if (!kind.on || !kind.componentOn || !kind.says)
            continue;
        if (const QString part = kind.says(today); !part.isEmpty())
            text += QLatin1Char('\n') + part;
    }
    return text;
}
