#include "core/Options.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/IniFile.h"
#include "core/ProductSite.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace {

OptionDef b(const OptionKey &key, bool value)
{
    return {key, OptionType::Bool, QVariant(value)};
}

OptionDef i(const OptionKey &key, int value)
{
    return {key, OptionType::Int, QVariant(value)};
}

OptionDef t(const OptionKey &key, const char *value)
{
    return {key, OptionType::Text, QVariant(QString::fromLatin1(value))};
}

OptionDef d(const OptionKey &key)
{
    return {key, OptionType::Date, QVariant(QDate())};
}

// A default known only at run time: a null value of the type until it is set.
OptionDef later(const OptionKey &key, OptionType type)
{
    const QMetaType meta = type == OptionType::Int ? QMetaType::fromType<int>() : QMetaType::fromType<QString>();
    return {key, type, QVariant(meta)};
}

// Every key of settings.ini. Defaults that depend on the machine or the day are
// null values here (dates invalid):
//  - the day: Planner Month/Year, Diary Day/Month/Year and Countdown Date come
//    from Clock::today() when an Options object is made;
//  - the machine: Form Size Left/Top (centred on the screen), Backups Directory
//    (the data folder + "backups") and Money Start Date (the first date of the
//    finance table) are set by start-up with setDefault() before readFrom().
// "Calculator Program" empty means: the first calculator found on PATH.
// "Number of Accounts" and the numbered Money entries ("Account N", "Comment N",
// "Website N") are read and written by the finance code alone: were the count here
// too, the exit would write it twice and the later write would undo the accounts.
QList<OptionDef> buildRegistry()
{
    return {
        b(Opt::ModulesTasks, true),
        b(Opt::ModulesPlanner, true),
        b(Opt::ModulesMoney, true),
        b(Opt::ModulesDiary, true),
        b(Opt::ModulesNotes, true),
        b(Opt::ModulesCalendar, true),
        b(Opt::ModulesCountdown, false),
        b(Opt::ModulesTools, true),

        b(Opt::GeneralHover, false),
        i(Opt::GeneralCurrentTheme, 1), // the newer-system theme: always so here
        b(Opt::GeneralWhiteControls, false),
        b(Opt::GeneralAlwaysOnTop, false),
        b(Opt::GeneralSystemTray, false),
        b(Opt::GeneralSystemTrayClose, false),
        b(Opt::GeneralSystemTrayStart, false),
        b(Opt::GeneralSystemTrayMin, false),
        b(Opt::GeneralWindowResize, true),
        b(Opt::GeneralRememberPos, true),
        b(Opt::GeneralRememberSize, true),
        b(Opt::GeneralRememberTab, true),
        i(Opt::GeneralLastTab, 0),
        t(Opt::GeneralStartupTabString, "Tasks"),
        b(Opt::GeneralSpelling, true),
        b(Opt::GeneralFileAssociations, true),
        t(Opt::GeneralSpellingLanguage, ""),

        i(Opt::FormSizeHeight, 677),
        i(Opt::FormSizeWidth, 925),
        later(Opt::FormSizeLeft, OptionType::Int),
        later(Opt::FormSizeTop, OptionType::Int),
        b(Opt::FormSizeMaximized, false),

        b(Opt::BackupCreate, true),
        b(Opt::BackupAutosave, false),
        i(Opt::BackupAutosaveMinutes, 5),

        b(Opt::BackupsCleanBackups, false),
        later(Opt::BackupsDirectory, OptionType::Text),
        b(Opt::BackupsIgnoreDrive, true),

        b(Opt::RemindersTasksDueToday, false),
        b(Opt::RemindersTasksDueTodayStartup, false),
        b(Opt::RemindersTasksOverdue, false),
        b(Opt::RemindersTasksOverdueStartup, false),
        b(Opt::RemindersEventsToday, false),
        b(Opt::RemindersEventsTodayStartup, false),
        b(Opt::RemindersDiaryToday, false),
        b(Opt::RemindersDiaryTodayStartup, false),

        b(Opt::PasswordsEnabled, false),
        t(Opt::PasswordsPassword, ""),
        b(Opt::PasswordsSingle, false),
        i(Opt::PasswordsMode, 0),
        b(Opt::PasswordsDiary, false),
        b(Opt::PasswordsPlanner, false),
        b(Opt::PasswordsTask, false),
        b(Opt::PasswordsNote, false),
        b(Opt::PasswordsFinance, false),
        b(Opt::PasswordsSettings, false),

        b(Opt::TasksDeletePrompt, true),
        b(Opt::TasksChangeDate, true),
        b(Opt::TasksBlankIcon, true),
        b(Opt::TasksNewEditor, true),
        b(Opt::TasksShowImages, true),
        b(Opt::TasksShowImagesStatus, true),
        b(Opt::TasksShowImagesCategory, true),
        b(Opt::TasksDoubleClickComment, true),
        b(Opt::TasksMiddleClickComment, true),
        b(Opt::TasksShowDescription, false),
        b(Opt::TasksContextCheck, true),
        b(Opt::TasksInfoBar, true),
        b(Opt::TasksPercentComplete, true),
        b(Opt::TasksLoadDate, true),
        i(Opt::TasksSortColumn, 0),
        t(Opt::TasksSortDirection, "Ascending"), // only the exact "Descending" sorts down
        b(Opt::TasksHideCompleted, false),

        b(Opt::PlannerWeekends, false),
        b(Opt::PlannerShowTasks, true),
        b(Opt::PlannerShowDesc, false),
        b(Opt::PlannerShowTypeInTooltip, true),
        b(Opt::PlannerShowCompletedTasks, true),
        b(Opt::PlannerEditClick, true),
        b(Opt::PlannerAddClick, true),
        b(Opt::PlannerDeleteWarning, true),
        b(Opt::PlannerRememberMonth, false),
        b(Opt::PlannerHighlightWeekday, true),
        b(Opt::PlannerMonday, false),
        b(Opt::PlannerDiaryIndicators, true),
        later(Opt::PlannerMonth, OptionType::Int),
        later(Opt::PlannerYear, OptionType::Int),

        b(Opt::DiaryRememberDay, false),
        later(Opt::DiaryDay, OptionType::Int),
        later(Opt::DiaryMonth, OptionType::Int),
        later(Opt::DiaryYear, OptionType::Int),

        b(Opt::NotesCloseOnDelete, false),
        b(Opt::NotesLaunchURL, true),
        b(Opt::NotesNewSwitcher, true),
        b(Opt::NotesCloseSwitcher, true),
        b(Opt::NotesAutoSave, false),
        b(Opt::NotesFormatURL, true),
        b(Opt::NotesBefore, true),
        b(Opt::NotesAfter, true),
        i(Opt::NotesSelectedDateFormat, 0),

        t(Opt::MoneyCalculatorProgram, ""),
        t(Opt::MoneyWebsite, "https://duckduckgo.com/"),
        b(Opt::MoneyShowCalculator, true),
        b(Opt::MoneyShowDropdown, false),
        b(Opt::MoneyLegend, true),
        b(Opt::MoneyAdvancedEdit, false),
        b(Opt::MoneyTitle, false),
        b(Opt::MoneyPoints, false),
        b(Opt::MoneyMarks, true),
        i(Opt::MoneyMarksFrequency, 1),
        i(Opt::MoneyDividerWidth, 422),
        d(Opt::MoneyStartDate),
        i(Opt::MoneyActiveChart, 0),
        b(Opt::MoneySetRange, false),
        i(Opt::MoneySetRangeDays, 7),
        b(Opt::MoneySetChartRange, false),
        i(Opt::MoneySetChartRangeDays, 7),
        b(Opt::MoneyHideRangeToolbar, false),
        b(Opt::MoneyHideChanges, false),

        d(Opt::CountdownDate),

        b(Opt::PrintingCustomTitles, false),

        i(Opt::CommentsTasksWidth, 762),
        i(Opt::CommentsTasksHeight, 313),
        i(Opt::CommentsCalendarWidth, 762),
        i(Opt::CommentsCalendarHeight, 313),

        i(Opt::DetailsCurrentPage, 0),
        i(Opt::DetailsComplete, 0),

        i(Opt::SubtasksSortColumn, 2),
        i(Opt::SubtasksSortDirection, 0), // 0 ascending, 1 descending

        t(Opt::UpdatesSite, ProductSite::UpdateSite),
        t(Opt::UpdatesReferer, ProductSite::Home),
        t(Opt::UpdatesDefaultUrl, ProductSite::Download),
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
    const QList<OptionDef> &list = registry();
    m_values.resize(list.size());
    m_defaults.reserve(list.size());
    for (const OptionDef &def : list)
        m_defaults.append(def.defaultValue);
    const QDate today = Clock::today();
    m_defaults[indexOf(Opt::PlannerMonth)] = today.month();
    m_defaults[indexOf(Opt::PlannerYear)] = today.year();
    m_defaults[indexOf(Opt::DiaryDay)] = today.day();
    m_defaults[indexOf(Opt::DiaryMonth)] = today.month();
    m_defaults[indexOf(Opt::DiaryYear)] = today.year();
    m_defaults[indexOf(Opt::CountdownDate)] = today;
}

const QList<OptionDef> &Options::registry()
{
    static const QList<OptionDef> list = buildRegistry();
    return list;
}

qsizetype Options::indexOf(const OptionKey &key)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> built;
        const QList<OptionDef> &list = registry();
        for (qsizetype n = 0; n < list.size(); ++n)
            built.insert(list[n].key.sectionText() + u'\x1f' + list[n].key.nameText(), n);
        return built;
    }();
    return index.value(key.sectionText() + u'\x1f' + key.nameText(), -1);
}

qsizetype Options::registered(const OptionKey &key)
{
    const qsizetype n = indexOf(key);
    // Only the constants of OptionKeys.h reach here, and each of them is registered.
    Q_ASSERT_X(n >= 0, "Options", qPrintable(key.sectionText() + u'/' + key.nameText()));
    return n;
}

const OptionDef *Options::find(const OptionKey &key)
{
    const qsizetype n = indexOf(key);
    return n < 0 ? nullptr : &registry()[n];
}

void Options::setDefault(const OptionKey &key, const QVariant &value)
{
    const qsizetype n = registered(key);
    if (n >= 0)
        m_defaults[n] = normalised(registry()[n].type, value);
}

QVariant Options::defaultValue(const OptionKey &key) const
{
    const qsizetype n = registered(key);
    return n < 0 ? QVariant() : m_defaults[n];
}

void Options::readFrom(const IniFile &ini)
{
    const QList<OptionDef> &list = registry();
    for (qsizetype n = 0; n < list.size(); ++n) {
        const OptionDef &def = list[n];
        const QString section = def.key.sectionText();
        const QString name = def.key.nameText();
        // A key that is missing or unreadable follows its default, even one set later.
        m_values[n] = QVariant();
        if (ini.contains(section, name))
            m_values[n] = fromText(def.type, ini.value(section, name), QVariant());
    }
}

void Options::writeTo(IniFile &ini) const
{
    for (const OptionDef &def : registry())
        ini.setValue(def.key.sectionText(), def.key.nameText(), toText(def.type, value(def.key)));
}

QVariant Options::value(const OptionKey &key) const
{
    const qsizetype n = registered(key);
    if (n < 0)
        return {};
    return m_values[n].isValid() ? m_values[n] : m_defaults[n];
}

bool Options::boolValue(const OptionKey &key) const
{
    return value(key).toBool();
}

int Options::intValue(const OptionKey &key) const
{
    return value(key).toInt();
}

double Options::floatValue(const OptionKey &key) const
{
    return value(key).toDouble();
}

QString Options::textValue(const OptionKey &key) const
{
    return value(key).toString();
}

QDate Options::dateValue(const OptionKey &key) const
{
    return value(key).toDate();
}

void Options::setValue(const OptionKey &key, const QVariant &value)
{
    const qsizetype n = registered(key);
    if (n < 0)
        return;
    const OptionDef &def = registry()[n];
    const QVariant next = normalised(def.type, value);
    if (this->value(key) == next)
        return;
    m_values[n] = next;
    emit changed(def.key);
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
