#pragma once

#include "core/OptionKey.h"

// Every option of "settings/settings.ini", one constant each: code names an option only
// through these, so a misspelt one fails to compile. Their types and defaults are in
// Options.cpp. Keys of the file outside this list are read by their owners: the
// finance accounts ("[Money]" "Account N", "Comment N", "Website N").
namespace Opt {

namespace Section {
inline constexpr std::string_view Modules{"Modules"};
inline constexpr std::string_view General{"General"};
inline constexpr std::string_view FormSize{"Form Size"};
inline constexpr std::string_view Backup{"Backup"};
inline constexpr std::string_view Backups{"Backups"};
inline constexpr std::string_view Reminders{"Reminders"};
inline constexpr std::string_view Passwords{"Passwords"};
inline constexpr std::string_view Tasks{"Tasks"};
inline constexpr std::string_view Planner{"Planner"};
inline constexpr std::string_view Diary{"Diary"};
inline constexpr std::string_view Notes{"Notes"};
inline constexpr std::string_view Money{"Money"};
inline constexpr std::string_view Countdown{"Countdown"};
inline constexpr std::string_view Printing{"Printing"};
inline constexpr std::string_view Comments{"Comments"};
inline constexpr std::string_view Details{"Details"};
inline constexpr std::string_view Subtasks{"Subtasks"};
inline constexpr std::string_view Updates{"Updates"};
} // namespace Section

inline constexpr OptionKey ModulesTasks{Section::Modules, "Tasks"};
inline constexpr OptionKey ModulesPlanner{Section::Modules, "Planner"};
inline constexpr OptionKey ModulesMoney{Section::Modules, "Money"};
inline constexpr OptionKey ModulesDiary{Section::Modules, "Diary"};
inline constexpr OptionKey ModulesNotes{Section::Modules, "Notes"};
inline constexpr OptionKey ModulesCalendar{Section::Modules, "Calendar"};
inline constexpr OptionKey ModulesCountdown{Section::Modules, "Countdown"};
inline constexpr OptionKey ModulesTools{Section::Modules, "Tools"};

inline constexpr OptionKey GeneralHover{Section::General, "Hover"};
inline constexpr OptionKey GeneralCurrentTheme{Section::General, "Current Theme"};
inline constexpr OptionKey GeneralWhiteControls{Section::General, "White Controls"};
inline constexpr OptionKey GeneralAlwaysOnTop{Section::General, "Always on Top"};
inline constexpr OptionKey GeneralSystemTray{Section::General, "System Tray"};
inline constexpr OptionKey GeneralSystemTrayClose{Section::General, "System Tray Close"};
inline constexpr OptionKey GeneralSystemTrayStart{Section::General, "System Tray Start"};
inline constexpr OptionKey GeneralSystemTrayMin{Section::General, "System Tray Min"};
inline constexpr OptionKey GeneralWindowResize{Section::General, "Window Resize"};
inline constexpr OptionKey GeneralRememberPos{Section::General, "Remember Pos"};
inline constexpr OptionKey GeneralRememberSize{Section::General, "Remember Size"};
inline constexpr OptionKey GeneralRememberTab{Section::General, "Remember Tab"};
inline constexpr OptionKey GeneralLastTab{Section::General, "Last Tab"};
inline constexpr OptionKey GeneralStartupTabString{Section::General, "Startup Tab String"};
inline constexpr OptionKey GeneralSpelling{Section::General, "Spelling"};
inline constexpr OptionKey GeneralFileAssociations{Section::General, "File Associations"};
// The dictionary's language ("en_GB"); empty: the one matching the locale, else en_US.
inline constexpr OptionKey GeneralSpellingLanguage{Section::General, "Spelling Language"};

inline constexpr OptionKey FormSizeHeight{Section::FormSize, "Height"};
inline constexpr OptionKey FormSizeWidth{Section::FormSize, "Width"};
inline constexpr OptionKey FormSizeLeft{Section::FormSize, "Left"};
inline constexpr OptionKey FormSizeTop{Section::FormSize, "Top"};
inline constexpr OptionKey FormSizeMaximized{Section::FormSize, "Maximized"};

inline constexpr OptionKey BackupCreate{Section::Backup, "Create"};
inline constexpr OptionKey BackupAutosave{Section::Backup, "Autosave"};
inline constexpr OptionKey BackupAutosaveMinutes{Section::Backup, "Autosave Minutes"};

inline constexpr OptionKey BackupsCleanBackups{Section::Backups, "Clean Backups"};
inline constexpr OptionKey BackupsDirectory{Section::Backups, "Directory"};
inline constexpr OptionKey BackupsIgnoreDrive{Section::Backups, "Ignore Drive"};

inline constexpr OptionKey RemindersTasksDueToday{Section::Reminders, "Tasks Due Today"};
inline constexpr OptionKey RemindersTasksDueTodayStartup{Section::Reminders, "Tasks Due Today Startup"};
inline constexpr OptionKey RemindersTasksOverdue{Section::Reminders, "Tasks Overdue"};
inline constexpr OptionKey RemindersTasksOverdueStartup{Section::Reminders, "Tasks Overdue Startup"};
inline constexpr OptionKey RemindersEventsToday{Section::Reminders, "Events Today"};
inline constexpr OptionKey RemindersEventsTodayStartup{Section::Reminders, "Events Today Startup"};
inline constexpr OptionKey RemindersDiaryToday{Section::Reminders, "Diary Today"};
inline constexpr OptionKey RemindersDiaryTodayStartup{Section::Reminders, "Diary Today Startup"};

inline constexpr OptionKey PasswordsEnabled{Section::Passwords, "Enabled"};
inline constexpr OptionKey PasswordsPassword{Section::Passwords, "Password"};
inline constexpr OptionKey PasswordsSingle{Section::Passwords, "Single"};
inline constexpr OptionKey PasswordsMode{Section::Passwords, "Mode"};
inline constexpr OptionKey PasswordsDiary{Section::Passwords, "Diary"};
inline constexpr OptionKey PasswordsPlanner{Section::Passwords, "Planner"};
inline constexpr OptionKey PasswordsTask{Section::Passwords, "Task"};
inline constexpr OptionKey PasswordsNote{Section::Passwords, "Note"};
inline constexpr OptionKey PasswordsFinance{Section::Passwords, "Finance"};
inline constexpr OptionKey PasswordsSettings{Section::Passwords, "Settings"};

inline constexpr OptionKey TasksDeletePrompt{Section::Tasks, "Delete Prompt"};
inline constexpr OptionKey TasksChangeDate{Section::Tasks, "Change Date"};
inline constexpr OptionKey TasksBlankIcon{Section::Tasks, "Blank Icon"};
inline constexpr OptionKey TasksNewEditor{Section::Tasks, "New Editor"};
inline constexpr OptionKey TasksShowImages{Section::Tasks, "Show Images"};
inline constexpr OptionKey TasksShowImagesStatus{Section::Tasks, "Show Images Status"};
inline constexpr OptionKey TasksShowImagesCategory{Section::Tasks, "Show Images Category"};
inline constexpr OptionKey TasksDoubleClickComment{Section::Tasks, "Double Click Comment"};
inline constexpr OptionKey TasksMiddleClickComment{Section::Tasks, "Middle Click Comment"};
inline constexpr OptionKey TasksShowDescription{Section::Tasks, "Show Description"};
inline constexpr OptionKey TasksContextCheck{Section::Tasks, "Context Check"};
inline constexpr OptionKey TasksInfoBar{Section::Tasks, "Info Bar"};
inline constexpr OptionKey TasksPercentComplete{Section::Tasks, "Percent Complete"};
inline constexpr OptionKey TasksLoadDate{Section::Tasks, "Load Date"};
inline constexpr OptionKey TasksSortColumn{Section::Tasks, "Sort Column"};
inline constexpr OptionKey TasksSortDirection{Section::Tasks, "Sort Direction"};
inline constexpr OptionKey TasksHideCompleted{Section::Tasks, "Hide Completed"};

inline constexpr OptionKey PlannerWeekends{Section::Planner, "Weekends"};
inline constexpr OptionKey PlannerShowTasks{Section::Planner, "Show Tasks"};
inline constexpr OptionKey PlannerShowDesc{Section::Planner, "Show Desc"};
inline constexpr OptionKey PlannerShowTypeInTooltip{Section::Planner, "Show Type in Tooltip"};
inline constexpr OptionKey PlannerShowCompletedTasks{Section::Planner, "Show Completed Tasks"};
inline constexpr OptionKey PlannerEditClick{Section::Planner, "Edit Click"};
inline constexpr OptionKey PlannerAddClick{Section::Planner, "Add Click"};
inline constexpr OptionKey PlannerDeleteWarning{Section::Planner, "Delete Warning"};
inline constexpr OptionKey PlannerRememberMonth{Section::Planner, "Remember Month"};
inline constexpr OptionKey PlannerHighlightWeekday{Section::Planner, "Highlight Weekday"};
inline constexpr OptionKey PlannerMonday{Section::Planner, "Monday"};
inline constexpr OptionKey PlannerDiaryIndicators{Section::Planner, "Diary Indicators"};
inline constexpr OptionKey PlannerMonth{Section::Planner, "Month"};
inline constexpr OptionKey PlannerYear{Section::Planner, "Year"};

inline constexpr OptionKey DiaryRememberDay{Section::Diary, "Remember Day"};
inline constexpr OptionKey DiaryDay{Section::Diary, "Day"};
inline constexpr OptionKey DiaryMonth{Section::Diary, "Month"};
inline constexpr OptionKey DiaryYear{Section::Diary, "Year"};

inline constexpr OptionKey NotesCloseOnDelete{Section::Notes, "Close on Delete"};
inline constexpr OptionKey NotesLaunchURL{Section::Notes, "Launch URL"};
inline constexpr OptionKey NotesNewSwitcher{Section::Notes, "New Switcher"};
inline constexpr OptionKey NotesCloseSwitcher{Section::Notes, "Close Switcher"};
inline constexpr OptionKey NotesAutoSave{Section::Notes, "Auto Save"};
inline constexpr OptionKey NotesFormatURL{Section::Notes, "Format URL"};
inline constexpr OptionKey NotesBefore{Section::Notes, "Before"};
inline constexpr OptionKey NotesAfter{Section::Notes, "After"};
inline constexpr OptionKey NotesSelectedDateFormat{Section::Notes, "Selected Date Format"};

inline constexpr OptionKey MoneyNumberOfAccounts{Section::Money, "Number of Accounts"};
inline constexpr OptionKey MoneyCalculatorProgram{Section::Money, "Calculator Program"};
inline constexpr OptionKey MoneyWebsite{Section::Money, "Website"};
inline constexpr OptionKey MoneyShowCalculator{Section::Money, "Show Calculator"};
inline constexpr OptionKey MoneyShowDropdown{Section::Money, "Show Dropdown"};
inline constexpr OptionKey MoneyLegend{Section::Money, "Legend"};
inline constexpr OptionKey MoneyAdvancedEdit{Section::Money, "Advanced Edit"};
inline constexpr OptionKey MoneyTitle{Section::Money, "Title"};
inline constexpr OptionKey MoneyPoints{Section::Money, "Points"};
inline constexpr OptionKey MoneyMarks{Section::Money, "Marks"};
inline constexpr OptionKey MoneyMarksFrequency{Section::Money, "Marks Frequency"};
inline constexpr OptionKey MoneyDividerWidth{Section::Money, "Divider Width"};
inline constexpr OptionKey MoneyStartDate{Section::Money, "Start Date"};
inline constexpr OptionKey MoneyActiveChart{Section::Money, "Active Chart"};
inline constexpr OptionKey MoneySetRange{Section::Money, "Set Range"};
inline constexpr OptionKey MoneySetRangeDays{Section::Money, "Set Range Days"};
inline constexpr OptionKey MoneySetChartRange{Section::Money, "Set Chart Range"};
inline constexpr OptionKey MoneySetChartRangeDays{Section::Money, "Set Chart Range Days"};
inline constexpr OptionKey MoneyHideRangeToolbar{Section::Money, "Hide Range Toolbar"};
inline constexpr OptionKey MoneyHideChanges{Section::Money, "Hide Changes"};

inline constexpr OptionKey CountdownDate{Section::Countdown, "Date"};

inline constexpr OptionKey PrintingCustomTitles{Section::Printing, "Custom Titles"};

inline constexpr OptionKey CommentsTasksWidth{Section::Comments, "Tasks Width"};
inline constexpr OptionKey CommentsTasksHeight{Section::Comments, "Tasks Height"};
inline constexpr OptionKey CommentsCalendarWidth{Section::Comments, "Calendar Width"};
inline constexpr OptionKey CommentsCalendarHeight{Section::Comments, "Calendar Height"};

inline constexpr OptionKey DetailsCurrentPage{Section::Details, "Current Page"};
inline constexpr OptionKey DetailsComplete{Section::Details, "Complete"};

inline constexpr OptionKey SubtasksSortColumn{Section::Subtasks, "Sort Column"};
inline constexpr OptionKey SubtasksSortDirection{Section::Subtasks, "Sort Direction"};

// The update check's web site (scheme and host), the Referer it sends and the page
// "Download Updates" opens when the update file names none.
inline constexpr OptionKey UpdatesSite{Section::Updates, "Site"};
inline constexpr OptionKey UpdatesReferer{Section::Updates, "Referer"};
inline constexpr OptionKey UpdatesDefaultUrl{Section::Updates, "Default Url"};

} // namespace Opt
