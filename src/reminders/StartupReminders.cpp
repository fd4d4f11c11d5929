#include "reminders/StartupReminders.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "core/Options.h"

namespace {

QString sentence(int n, const char *noun, const char *pattern)
{
    // pattern: %1 "is"/"are", %2 the count, %3 the noun in its number.
    return QString::fromLatin1(pattern).arg(n == 1 ? QStringLiteral("is") : QStringLiteral("are"), QString::number(n),
                                           QLatin1String(noun) + (n == 1 ? QString() : QStringLiteral("s")));
}

// Rows 1 to the last whose cell in `col` holds a date for which `counts` holds;
// a text that is no date counts nowhere.
template <typename Rule>
int countDates(const GridTable &table, int col, Rule counts)
{
    if (col < 0)
        return 0;
    int n = 0;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QString &text = table.cellRef(col, row);
        if (text.isEmpty())
            continue;
        const QDate date = DateText::parse(text);
        if (date.isValid() && counts(date))
            ++n;
    }
    return n;
}

} // namespace

StartupReminders::Settings StartupReminders::fromOptions(const Options &options)
{
    Settings settings;
    settings.trayIcon = options.boolValue(Opt::GeneralSystemTray);
    const struct {
        OptionKey on, atStart, component;
    } keys[KindCount] = {
        {Opt::RemindersTasksDueToday, Opt::RemindersTasksDueTodayStartup, Opt::ModulesTasks},
        {Opt::RemindersTasksOverdue, Opt::RemindersTasksOverdueStartup, Opt::ModulesTasks},
        {Opt::RemindersEventsToday, Opt::RemindersEventsTodayStartup, Opt::ModulesPlanner},
        {Opt::RemindersDiaryToday, Opt::RemindersDiaryTodayStartup, Opt::ModulesDiary},
    };
    for (int kind = 0; kind < KindCount; ++kind)
        settings.kinds[kind] = {options.boolValue(keys[kind].on), options.boolValue(keys[kind].atStart), options.boolValue(keys[kind].component)};
    return settings;
}

bool StartupReminders::triggered(const Settings &settings)
{
    if (!settings.trayIcon)
        return false;
    for (const Choice &choice : settings.kinds) {
        if (choice.on && choice.atStart)
            return true;
    }
    return false;
}

QString StartupReminders::message(const Settings &settings, const GridTable &tasks, const GridTable &events, const GridTable &diary, const QDate &today)
{
    const auto speaks = [&settings](Kind kind) { return settings.kinds[kind].on && settings.kinds[kind].componentOn; };
    QString text;
    const auto add = [&text](const QString &part) { text += QLatin1Char('\n') + part; };
    // Completion does not matter: a task done today still counts as due today.
    const int taskDates = tasks.findColumn(QStringLiteral("Date"));
    if (speaks(TasksDueToday)) {
        if (const int n = countDates(tasks, taskDates, [&today](const QDate &d) { return d == today; }))
            add(sentence(n, "task", "There %1 %2 %3 due today."));
    }
    if (speaks(TasksOverdue)) {
        if (const int n = countDates(tasks, taskDates, [&today](const QDate &d) { return d < today; }))
            add(sentence(n, "task", "There %1 %2 overdue %3."));
    }
    // Only the stored date: the repeats of earlier events are not counted.
    if (speaks(EventsToday)) {
        if (const int n = countDates(events, 0, [&today](const QDate &d) { return d == today; }))
            add(sentence(n, "event", "There %1 %2 %3 due today."));
    }
    if (speaks(DiaryUnwritten)) {
        // The diary finds its pages by this exact text.
        const QString key = DateText::format(today);
        bool written = false;
        for (int row = 1; row < diary.rowCount() && !written; ++row)
            written = diary.cellRef(0, row) == key;
        if (!written)
            add(QStringLiteral("Todays diary entry is unwritten."));
    }
    return text;
}
