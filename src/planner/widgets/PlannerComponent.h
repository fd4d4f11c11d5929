#pragma once

#include "ui/widgets/Component.h"

#include <QDate>

class CountdownButton;
class MonthView;
class Planner;
class PlannerSearchBar;
class PlannerSettings;
class QAction;
class QWidget;

// The Planner: the month page, its settings tabs, the event editor and the
// countdown button, over the event tables.
class PlannerComponent final : public Component
{
    Q_OBJECT
public:
    using Component::Component;

    const Info &info() const override;
    QList<Reminder> reminders() const override;
    void install(ComponentHost &host, QWidget *page) override;
    // The month to show, the option states, the countdown date rule.
    void startup() override;
    void resetColumnWidths() override;
    // The month is laid out again.
    void pageShown() override;
    bool handleKey(Key key) override;
    QList<QAction *> toolsEntries() const override;

    Planner *planner() const { return m_planner; }
    MonthView *view() const { return m_view; }
    CountdownButton *countdown() const { return m_countdown; }
    PlannerSearchBar *searchBar() const { return m_search; }
    PlannerSettings *settings() const { return m_settings; }

    // "Add Public Holidays": asks, then adds the chosen file's holidays.
    void addPublicHolidays();
    // "Browse": the event browser, modally.
    void browseEvents();

signals:
    void diaryDayRequested(const QDate &day);

protected:
    void buildPage() override;

private:
    void openEditor(int row, bool isNew, const QDate &occurrence);
    void showEventOf(int col, int row);
    void buildCalendarCommands();
    void importEvents();
    void exportEvents();
    void addPrintEntries();

    ComponentHost *m_host = nullptr;
    QWidget *m_frame = nullptr;
    Planner *m_planner = nullptr;
    MonthView *m_view = nullptr;
    PlannerSettings *m_settings = nullptr;
    CountdownButton *m_countdown = nullptr;
    PlannerSearchBar *m_search = nullptr;
    QAction *m_addHolidays = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_exportAction = nullptr;
};
