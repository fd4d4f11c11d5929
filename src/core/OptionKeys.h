/*
 * Gives each option a compile-time description: its section, its name, its type through the helper
 * that builds it, and usually a default. Code passes these constants to Options, which finds the
 * value by the key's id. The array at the end feeds the Options constructor, and its order is the
 * order in which writeTo() goes through the program's options. A constant missing from the array
 * would still register itself, but only on first use, so a new option belongs in both places.
 */
#pragma once

#include "core/OptionKey.h"
#include "core/ProductSite.h"

// The program's own options of "settings/settings.ini": window, saving, backups,
// password, printing and updates, the components' switches, and the few options
// read by more than one part (spelling, the month's tasks).
// A component declares its own in its folder and registers them at install.
namespace Opt {

namespace Section {
// These strings are what the settings file is searched by, so a changed spelling no longer finds
// values already saved and the option falls back to its default. Renaming the constant itself has
// no such effect.
inline constexpr std::string_view Modules{"Modules"};
inline constexpr std::string_view General{"General"};
inline constexpr std::string_view FormSize{"Form Size"};
// Backup and Backups are two different sections: creating and autosaving are kept under the first,
// the cleaning, folder and drive options under the second. A key moved to the other one no longer
// finds its stored value.
inline constexpr std::string_view Backup{"Backup"};
inline constexpr std::string_view Backups{"Backups"};
inline constexpr std::string_view Reminders{"Reminders"};
inline constexpr std::string_view Passwords{"Passwords"};
inline constexpr std::string_view Printing{"Printing"};
inline constexpr std::string_view Updates{"Updates"};
inline constexpr std::string_view Tasks{"Tasks"};
inline constexpr std::string_view Comments{"Comments"};
} // namespace Section

// A component's switch has its default until the file or setValue() says otherwise. In the file it
// stands as 1 or 0, and a text that is not a whole number gives the default again.
inline constexpr OptionKey ModulesTasks = flag(Section::Modules, "Tasks", true);
inline constexpr OptionKey ModulesPlanner = flag(Section::Modules, "Planner", true);
inline constexpr OptionKey ModulesMoney = flag(Section::Modules, "Money", true);
inline constexpr OptionKey ModulesDiary = flag(Section::Modules, "Diary", true);
inline constexpr OptionKey ModulesNotes = flag(Section::Modules, "Notes", true);
inline constexpr OptionKey ModulesCalendar = flag(Section::Modules, "Calendar", true);
inline constexpr OptionKey ModulesCountdown = flag(Section::Modules, "Countdown", false);
inline constexpr OptionKey ModulesTools = flag(Section::Modules, "Tools", true);
inline constexpr OptionKey GeneralHover = flag(Section::General, "Hover", false);
inline constexpr OptionKey GeneralCurrentTheme = number(Section::General, "Current Theme", 1); // the newer-system theme: always so here
inline constexpr OptionKey GeneralWhiteControls = flag(Section::General, "White Controls", false);
inline constexpr OptionKey GeneralAlwaysOnTop = flag(Section::General, "Always on Top", false);
inline constexpr OptionKey GeneralSystemTray = flag(Section::General, "System Tray", false);
inline constexpr OptionKey GeneralSystemTrayClose = flag(Section::General, "System Tray Close", false);
inline constexpr OptionKey GeneralSystemTrayStart = flag(Section::General, "System Tray Start", false);
inline constexpr OptionKey GeneralSystemTrayMin = flag(Section::General, "System Tray Min", false);
inline constexpr OptionKey GeneralWindowResize = flag(Section::General, "Window Resize", true);
inline constexpr OptionKey GeneralRememberPos = flag(Section::General, "Remember Pos", true);
inline constexpr OptionKey GeneralRememberSize = flag(Section::General, "Remember Size", true);
inline constexpr OptionKey GeneralRememberTab = flag(Section::General, "Remember Tab", true);
inline constexpr OptionKey GeneralLastTab = number(Section::General, "Last Tab", 0);
inline constexpr OptionKey GeneralStartupTabString = text(Section::General, "Startup Tab String", "Tasks");
inline constexpr OptionKey GeneralSpelling = flag(Section::General, "Spelling", true);
inline constexpr OptionKey GeneralFileAssociations = flag(Section::General, "File Associations", true);
// The dictionary's language ("en_GB"); empty: the one matching the locale, else en_US.
inline constexpr OptionKey GeneralSpellingLanguage = text(Section::General, "Spelling Language", "");
inline constexpr OptionKey FormSizeHeight = number(Section::FormSize, "Height", 677);
inline constexpr OptionKey FormSizeWidth = number(Section::FormSize, "Width", 925);
// Left and Top name only a type and no default here, unlike Height and Width;
// Options::setDefault() can supply one while the program runs.
inline constexpr OptionKey FormSizeLeft = machine(Section::FormSize, "Left", OptionType::Int);
inline constexpr OptionKey FormSizeTop = machine(Section::FormSize, "Top", OptionType::Int);
inline constexpr OptionKey FormSizeMaximized = flag(Section::FormSize, "Maximized", false);
inline constexpr OptionKey BackupCreate = flag(Section::Backup, "Create", true);
inline constexpr OptionKey BackupAutosave = flag(Section::Backup, "Autosave", false);
// Default 5, allowed 1 to 50. Options clamps both what it reads and what is set: a stored 0 gives
// 1, and 120 gives 50.
inline constexpr OptionKey BackupAutosaveMinutes = number(Section::Backup, "Autosave Minutes", 5, 1, 50);
inline constexpr OptionKey BackupsCleanBackups = flag(Section::Backups, "Clean Backups", false);
inline constexpr OptionKey BackupsDirectory = machine(Section::Backups, "Directory", OptionType::Text);
inline constexpr OptionKey BackupsIgnoreDrive = flag(Section::Backups, "Ignore Drive", true);
inline constexpr OptionKey PasswordsEnabled = flag(Section::Passwords, "Enabled", false);
// PasswordGuard puts the result of PasswordVerifier::make() here, not the typed text. Empty means
// that no password is set, and beforeExit() then turns Enabled off.
inline constexpr OptionKey PasswordsPassword = text(Section::Passwords, "Password", "");
// When on, one right answer opens the protected components that follow; when off, mayShow() asks
// before each of them.
inline constexpr OptionKey PasswordsSingle = flag(Section::Passwords, "Single", false);
// 0 makes PasswordGuard ask at start for the whole program, 1 makes it ask before selected
// components; both need Enabled.
inline constexpr OptionKey PasswordsMode = number(Section::Passwords, "Mode", 0);
// The box for the settings page, passed to mayShow() as its protectKey; it counts only with Mode
// 1.
inline constexpr OptionKey PasswordsSettings = flag(Section::Passwords, "Settings", false);
inline constexpr OptionKey TasksContextCheck = flag(Section::Tasks, "Context Check", true);
inline constexpr OptionKey TasksHideCompleted = flag(Section::Tasks, "Hide Completed", false);
inline constexpr OptionKey PrintingCustomTitles = flag(Section::Printing, "Custom Titles", false);
// The update check's web site (scheme and host), the Referer it sends and the page
// "Download Updates" opens when the update file names none.
inline constexpr OptionKey UpdatesSite = text(Section::Updates, "Site", ProductSite::UpdateSite);
// Home ends in a slash and the Site default does not, because ProductSite::UpdatePath begins with
// one; the two are not interchangeable.
inline constexpr OptionKey UpdatesReferer = text(Section::Updates, "Referer", ProductSite::Home);
inline constexpr OptionKey UpdatesDefaultUrl = text(Section::Updates, "Default Url", ProductSite::Download);

// Registered by every Options object when it is made, in this order.
inline constexpr OptionKey programKeys[] = {
    ModulesTasks,
    ModulesPlanner,
    ModulesMoney,
    ModulesDiary,
    ModulesNotes,
    ModulesCalendar,
    ModulesCountdown,
    ModulesTools,
    GeneralHover,
    GeneralCurrentTheme,
    GeneralWhiteControls,
    GeneralAlwaysOnTop,
    GeneralSystemTray,
    GeneralSystemTrayClose,
    GeneralSystemTrayStart,
    GeneralSystemTrayMin,
    GeneralWindowResize,
    GeneralRememberPos,
    GeneralRememberSize,
    GeneralRememberTab,
    GeneralLastTab,
    GeneralStartupTabString,
    GeneralSpelling,
    GeneralFileAssociations,
    GeneralSpellingLanguage,
    FormSizeHeight,
    FormSizeWidth,
    FormSizeLeft,
    FormSizeTop,
    FormSizeMaximized,
    BackupCreate,
    BackupAutosave,
    BackupAutosaveMinutes,
    BackupsCleanBackups,
    BackupsDirectory,
    BackupsIgnoreDrive,
    PasswordsEnabled,
    PasswordsPassword,
    PasswordsSingle,
    PasswordsMode,
    PasswordsSettings,
    TasksContextCheck,
    TasksHideCompleted,
    PrintingCustomTitles,
    UpdatesSite,
    UpdatesReferer,
    UpdatesDefaultUrl,
};

} // namespace Opt
