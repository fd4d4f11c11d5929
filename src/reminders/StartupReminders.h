#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The reminder shown once at start: the kinds the components describe, which of
// them are switched on, and their sentences.
class StartupReminders final
{
public:
    struct Kind {
        bool on = false;          // the kind's main option
        bool atStart = false;     // its "Program Start" box
        bool componentOn = true;
        // Its sentence on the day; empty when nothing applies.
        std::function<QString(const QDate &today)> says;
    };
    struct Settings {
        bool trayIcon = false;
        QList<Kind> kinds; // in the order they are told
    };

    // Shown at all: the tray icon on and one kind with both of its boxes.
    static bool triggered(const Settings &settings);
    // Once shown, every kind switched on whose component is on has its say. Each part
    // follows a line feed; empty when nothing applies.
    static QString message(const Settings &settings, const QDate &today);

    static QString title() { return QStringLiteral("Morvane Reminders"); }
    static constexpr int DisplayMsecs = 5000;
};
