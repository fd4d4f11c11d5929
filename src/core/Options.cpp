#include "core/Options.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/IniFile.h"

#include <QLocale>

#include <cmath>

namespace {

OptionDef b(const char *section, const char *key, bool value)
{
    return {QString::fromLatin1(section), QString::fromLatin1(key), OptionType::Bool, QVariant(value)};
}

OptionDef i(const char *section, const char *key, int value)
{
    return {QString::fromLatin1(section), QString::fromLatin1(key), OptionType::Int, QVariant(value)};
}

OptionDef t(const char *section, const char *key, const char *value)
{
    return {QString::fromLatin1(section), QString::fromLatin1(key), OptionType::Text,
            QVariant(QString::fromLatin1(value))};
}

OptionDef d(const char *section, const char *key)
{
    return {QString::fromLatin1(section), QString::fromLatin1(key), OptionType::Date, QVariant(QDate())};
}

// A default known only at run time: a null value of the type until it is set.
OptionDef later(const char *section, const char *key, OptionType type)
{
    const QMetaType meta = type == OptionType::Int ? QMetaType::fromType<int>() : QMetaType::fromType<QString>();
    return {QString::fromLatin1(section), QString::fromLatin1(key), type, QVariant(meta)};
}

// Every key of settings.ini. Defaults that depend on the machine or the day are
// null values here (dates invalid):
//  - the day: Planner Month/Year, Diary Day/Month/Year and Countdown Date come
//    from Clock::today() when an Options object is made;
//  - the machine: Form Size Left/Top (centred on the screen), Backups Directory
//    (the data folder + "backups") and Money Start Date (the first date of the
//    finance table) are set by start-up with setDefault() before readFrom().
// "Calculator Program" empty means: the first calculator found on PATH.
// The numbered Money entries ("Account N", "Comment N", "Website N") are read
// by the finance code itself, bounded by "Number of Accounts".
QList<OptionDef> buildRegistry()
{
    return {
        b("Modules", "Tasks", true),
        b("Modules", "Planner", true),
        b("Modules", "Money", true),
        b("Modules", "Diary", true),
        b("Modules", "Notes", true),
        b("Modules", "Calendar", true),
        b("Modules", "Countdown", false),
        b("Modules", "Tools", true),

        b("General", "Hover", false),
        i("General", "Current Theme", 1), // the newer-system theme: always so here
        b("General", "White Controls", false),
        b("General", "Always on Top", false),
        b("General", "System Tray", false),
        b("General", "System Tray Close", false),
        b("General", "System Tray Start", false),
        b("General", "System Tray Min", false),
        b("General", "Window Resize", true),
        b("General", "Remember Pos", true),
        b("General", "Remember Size", true),
        b("General", "Remember Tab", true),
        i("General", "Last Tab", 0),
        t("General", "Startup Tab String", "Tasks"),
        b("General", "Spelling", true),
        b("General", "File Associations", true),

        i("Form Size", "Height", 677),
        i("Form Size", "Width", 925),
        later("Form Size", "Left", OptionType::Int),
        later("Form Size", "Top", OptionType::Int),
        b("Form Size", "Maximized", false),

        b("Backup", "Create", true),
        b("Backup", "Autosave", false),
        i("Backup", "Autosave Minutes", 5),

        b("Backups", "Clean Backups", false),
        later("Backups", "Directory", OptionType::Text),
        b("Backups", "Ignore Drive", true),

        b("Reminders", "Tasks Due Today", false),
        b("Reminders", "Tasks Due Today Startup", false),
        b("Reminders", "Tasks Overdue", false),
        b("Reminders", "Tasks Overdue Startup", false),
        b("Reminders", "Events Today", false),
        b("Reminders", "Events Today Startup", false),
        b("Reminders", "Diary Today", false),
        b("Reminders", "Diary Today Startup", false),

        b("Passwords", "Enabled", false),
        t("Passwords", "Password", ""),
        b("Passwords", "Single", false),
        i("Passwords", "Mode", 0),
        b("Passwords", "Diary", false),
        b("Passwords", "Planner", false),
        b("Passwords", "Task", false),
        b("Passwords", "Note", false),
        b("Passwords", "Finance", false),
        b("Passwords", "Settings", false),

        b("Tasks", "Delete Prompt", true),
        b("Tasks", "Change Date", true),
        b("Tasks", "Blank Icon", true),
        b("Tasks", "New Editor", true),
        b("Tasks", "Show Images", true),
        b("Tasks", "Show Images Status", true),
        b("Tasks", "Show Images Category", true),
        b("Tasks", "Double Click Comment", true),
        b("Tasks", "Middle Click Comment", true),
        b("Tasks", "Show Description", false),
        b("Tasks", "Context Check", true),
        b("Tasks", "Info Bar", true),
        b("Tasks", "Percent Complete", true),
        b("Tasks", "Load Date", true),
        i("Tasks", "Sort Column", 0),
        t("Tasks", "Sort Direction", "Ascending"), // only the exact "Descending" sorts down
        b("Tasks", "Hide Completed", false),

        b("Planner", "Weekends", false),
        b("Planner", "Show Tasks", true),
        b("Planner", "Show Desc", false),
        b("Planner", "Show Type in Tooltip", true),
        b("Planner", "Show Completed Tasks", true),
        b("Planner", "Edit Click", true),
        b("Planner", "Add Click", true),
        b("Planner", "Delete Warning", true),
        b("Planner", "Remember Month", false),
        b("Planner", "Highlight Weekday", true),
        b("Planner", "Monday", false),
        b("Planner", "Diary Indicators", true),
        later("Planner", "Month", OptionType::Int),
        later("Planner", "Year", OptionType::Int),

        b("Diary", "Remember Day", false),
        later("Diary", "Day", OptionType::Int),
        later("Diary", "Month", OptionType::Int),
        later("Diary", "Year", OptionType::Int),

        b("Notes", "Close on Delete", false),
        b("Notes", "Launch URL", true),
        b("Notes", "New Switcher", true),
        b("Notes", "Close Switcher", true),
        b("Notes", "Auto Save", false),
        b("Notes", "Format URL", true),
        b("Notes", "Before", true),
        b("Notes", "After", true),
        i("Notes", "Selected Date Format", 0),

        i("Money", "Number of Accounts", 0),
        t("Money", "Calculator Program", ""),
        t("Money", "Website", "https://duckduckgo.com/"),
        b("Money", "Show Calculator", true),
        b("Money", "Show Dropdown", false),
        b("Money", "Legend", true),
        b("Money", "Advanced Edit", false),
        b("Money", "Title", false),
        b("Money", "Points", false),
        b("Money", "Marks", true),
        i("Money", "Marks Frequency", 1),
        i("Money", "Divider Width", 422),
        d("Money", "Start Date"),
        i("Money", "Active Chart", 0),
        b("Money", "Set Range", false),
        i("Money", "Set Range Days", 7),
        b("Money", "Set Chart Range", false),
        i("Money", "Set Chart Range Days", 7),
        b("Money", "Hide Range Toolbar", false),
        b("Money", "Hide Changes", false),

        d("Countdown", "Date"),

        b("Printing", "Custom Titles", false),

        i("Comments", "Tasks Width", 762),
        i("Comments", "Tasks Height", 313),
        i("Comments", "Calendar Width", 762),
        i("Comments", "Calendar Height", 313),

        i("Details", "Current Page", 0),
        i("Details", "Complete", 0),

        i("Subtasks", "Sort Column", 2),
        i("Subtasks", "Sort Direction", 0), // 0 ascending, 1 descending
    };
}

QVariant normalised(OptionType type, const QVariant &value)
{
    switch (type) {
    case OptionType::Bool:
        return QVariant(value.toBool());
    case OptionType::Int:
        return QVariant(value.toInt());
    case OptionType::Float:
        return QVariant(value.toDouble());
    case OptionType::Text:
        return QVariant(value.toString());
    case OptionType::Date:
        return QVariant(value.toDate());
    }
    return {};
}

QLocale numberLocale()
{
    QLocale locale;
    // Never grouped: "1.500" written elsewhere must not read as 1500 here.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

Options::Options(QObject *parent)
    : QObject(parent)
{
    for (const OptionDef &def : registry())
        m_defaults.insert(id(def.section, def.key), def.defaultValue);
    const QDate today = Clock::today();
    m_defaults.insert(id(QStringLiteral("Planner"), QStringLiteral("Month")), today.month());
    m_defaults.insert(id(QStringLiteral("Planner"), QStringLiteral("Year")), today.year());
    m_defaults.insert(id(QStringLiteral("Diary"), QStringLiteral("Day")), today.day());
    m_defaults.insert(id(QStringLiteral("Diary"), QStringLiteral("Month")), today.month());
    m_defaults.insert(id(QStringLiteral("Diary"), QStringLiteral("Year")), today.year());
    m_defaults.insert(id(QStringLiteral("Countdown"), QStringLiteral("Date")), today);
}

const QList<OptionDef> &Options::registry()
{
    static const QList<OptionDef> list = buildRegistry();
    return list;
}

const OptionDef *Options::find(const QString &section, const QString &key)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> built;
        const QList<OptionDef> &list = registry();
        for (qsizetype n = 0; n < list.size(); ++n)
            built.insert(id(list[n].section, list[n].key), n);
        return built;
    }();
    const auto it = index.constFind(id(section, key));
    return it == index.constEnd() ? nullptr : &registry()[*it];
}

void Options::setDefault(const QString &section, const QString &key, const QVariant &value)
{
    const OptionDef *def = find(section, key);
    Q_ASSERT_X(def, "Options::setDefault", qPrintable(section + u'/' + key));
    if (!def)
        return;
    m_defaults.insert(id(section, key), normalised(def->type, value));
}

QVariant Options::defaultValue(const QString &section, const QString &key) const
{
    const OptionDef *def = find(section, key);
    Q_ASSERT_X(def, "Options::defaultValue", qPrintable(section + u'/' + key));
    if (!def)
        return {};
    return m_defaults.value(id(section, key));
}

void Options::readFrom(const IniFile &ini)
{
    for (const OptionDef &def : registry()) {
        const QString name = id(def.section, def.key);
        // A key that is missing or unreadable follows its default, even one set later.
        m_values.remove(name);
        if (!ini.contains(def.section, def.key))
            continue;
        const QVariant read = fromText(def.type, ini.value(def.section, def.key), QVariant());
        if (read.isValid())
            m_values.insert(name, read);
    }
}

void Options::writeTo(IniFile &ini) const
{
    for (const OptionDef &def : registry())
        ini.setValue(def.section, def.key, toText(def.type, value(def.section, def.key)));
}

QVariant Options::value(const QString &section, const QString &key) const
{
    const OptionDef *def = find(section, key);
    Q_ASSERT_X(def, "Options::value", qPrintable(section + u'/' + key));
    if (!def)
        return {};
    const QString name = id(section, key);
    const auto it = m_values.constFind(name);
    return it != m_values.constEnd() ? *it : m_defaults.value(name);
}

bool Options::boolValue(const QString &section, const QString &key) const
{
    return value(section, key).toBool();
}

int Options::intValue(const QString &section, const QString &key) const
{
    return value(section, key).toInt();
}

double Options::floatValue(const QString &section, const QString &key) const
{
    return value(section, key).toDouble();
}

QString Options::textValue(const QString &section, const QString &key) const
{
    return value(section, key).toString();
}

QDate Options::dateValue(const QString &section, const QString &key) const
{
    return value(section, key).toDate();
}

void Options::setValue(const QString &section, const QString &key, const QVariant &value)
{
    const OptionDef *def = find(section, key);
    Q_ASSERT_X(def, "Options::setValue", qPrintable(section + u'/' + key));
    if (!def)
        return;
    const QVariant next = normalised(def->type, value);
    if (this->value(section, key) == next)
        return;
    m_values.insert(id(section, key), next);
    emit changed(def->section, def->key);
}

QString Options::toText(OptionType type, const QVariant &value)
{
    switch (type) {
    case OptionType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case OptionType::Int:
        return QString::number(value.toInt());
    case OptionType::Float:
        return numberLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case OptionType::Text:
        return value.toString();
    case OptionType::Date:
        return DateText::format(value.toDate());
    }
    return {};
}

QVariant Options::fromText(OptionType type, const QString &text, const QVariant &fallback)
{
    bool ok = false;
    switch (type) {
    case OptionType::Bool: {
        const int number = text.trimmed().toInt(&ok);
        return ok ? QVariant(number != 0) : fallback;
    }
    case OptionType::Int: {
        const int number = text.trimmed().toInt(&ok);
        return ok ? QVariant(number) : fallback;
    }
    case OptionType::Float: {
        const double number = numberLocale().toDouble(text.trimmed(), &ok);
        return ok && std::isfinite(number) ? QVariant(number) : fallback;
    }
    case OptionType::Text:
        return QVariant(text);
    case OptionType::Date: {
        const QDate date = DateText::parse(text);
        return date.isValid() ? QVariant(date) : fallback;
    }
    }
    return fallback;
}

QString Options::id(const QString &section, const QString &key)
{
    return section.toCaseFolded() + u'\x1f' + key.toCaseFolded();
}
