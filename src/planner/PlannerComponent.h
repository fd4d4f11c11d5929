#pragma once

#include <QDate>
#include <QObject>

class CountdownButton;
class Database;
class MonthView;
class OptionBinder;
class Options;
class Planner;
class PlannerSettings;
class QToolButton;
class QWidget;

// The Planner as the main window installs it: the month page, its settings
// tabs, the event editor and the countdown button, over the window's tables.
class PlannerComponent final : public QObject
{
    Q_OBJECT
public:
    struct Places {
        QWidget *page = nullptr;
        QWidget *generalTab = nullptr;   // Planner / General
        QWidget *listsTab = nullptr;     // Planner / Custom Lists
        QWidget *miscellanyTab = nullptr; // General / General, for the countdown date
        QToolButton *countdownButton = nullptr;
    };

    PlannerComponent(Database &db, Options &options, OptionBinder &binder, const Places &places, QObject *parent = nullptr);

    Planner *planner() const { return m_planner; }
    MonthView *view() const { return m_view; }
    CountdownButton *countdown() const { return m_countdown; }

    // After the tables and settings are loaded: the month to show, the option
    // states, the countdown date rule.
    void startup();
    // Each time the Planner page is shown: the month is laid out again.
    void pageShown();

signals:
    void diaryDayRequested(const QDate &day);
    void countdownSettingsRequested();

private:
    void openEditor(int row, bool isNew);

    Database &m_db;
    Options &m_options;
    Planner *m_planner;
    MonthView *m_view;
    PlannerSettings *m_settings;
    CountdownButton *m_countdown;
};
