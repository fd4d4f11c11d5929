#pragma once

#include <QDate>
#include <QString>

class GridTable;
class Options;

// The reminder shown once at start: which kinds it holds and their sentences.
class StartupReminders final
{
public:
    enum Kind { TasksDueToday, TasksOverdue, EventsToday, DiaryUnwritten, KindCount };

    struct Choice {
        bool on = false;       // the kind's main option
        bool atStart = false;  // its "Program Start" box
        bool componentOn = true;
    };
    struct Settings {
        bool trayIcon = false;
        Choice kinds[KindCount];
    };

    static Settings fromOptions(const Options &options);
    // Shown at all: the tray icon on and one kind with both of its boxes.
    static bool triggered(const Settings &settings);
    // Once shown, every kind switched on whose component is on has its say. Each part
    // follows a line feed; empty when nothing applies.
    static QString message(const Settings &settings, const GridTable &tasks, const GridTable &events, const GridTable &diary, const QDate &today);

    static QString title() { return QStringLiteral("Morvane Reminders"); }
    static constexpr int DisplayMsecs = 5000;
};
