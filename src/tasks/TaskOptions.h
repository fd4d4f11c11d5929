/*
 * Defines the option keys of the task pages as compile-time constants, each made of a section, an
 * entry name and a default, and gathers them in one array for registration. The helper that builds
 * a key settles its kind: flag() for on and off, number() for integers, text() for strings. Code
 * reading an option has to use the matching getter, as TaskList does with boolValue(), intValue()
 * and textValue(). Every key defined here is also listed in taskKeys, so a new one belongs in both
 * places.
 */
#pragma once

#include "core/OptionKeys.h"

// The Tasks component's options, with the comment, details and subtask windows'.
namespace Opt {

namespace Section {
// Only these two sections are added here; the others used below come with the included header.
inline constexpr std::string_view Details{"Details"};
inline constexpr std::string_view Subtasks{"Subtasks"};
} // namespace Section

inline constexpr OptionKey PasswordsTask = flag(Section::Passwords, "Task", false);
inline constexpr OptionKey TasksDeletePrompt = flag(Section::Tasks, "Delete Prompt", true);
// When on, completing, cancelling or reopening a task sets its Date to today.
inline constexpr OptionKey TasksChangeDate = flag(Section::Tasks, "Change Date", true);
// When off, a cell whose list entry has icon 0 shows no icon.
inline constexpr OptionKey TasksBlankIcon = flag(Section::Tasks, "Blank Icon", true);
inline constexpr OptionKey TasksNewEditor = flag(Section::Tasks, "New Editor", true);
// Covers the one list column that the next two keys do not name, Priority.
inline constexpr OptionKey TasksShowImages = flag(Section::Tasks, "Show Images", true);
// Switching this off also drops the icons kept for tasks just completed.
inline constexpr OptionKey TasksShowImagesStatus = flag(Section::Tasks, "Show Images Status", true);
inline constexpr OptionKey TasksShowImagesCategory = flag(Section::Tasks, "Show Images Category", true);
inline constexpr OptionKey TasksDoubleClickComment = flag(Section::Tasks, "Double Click Comment", true);
inline constexpr OptionKey TasksMiddleClickComment = flag(Section::Tasks, "Middle Click Comment", true);
inline constexpr OptionKey TasksShowDescription = flag(Section::Tasks, "Show Description", false);
inline constexpr OptionKey TasksInfoBar = flag(Section::Tasks, "Info Bar", true);
inline constexpr OptionKey TasksPercentComplete = flag(Section::Tasks, "Percent Complete", true);
inline constexpr OptionKey TasksLoadDate = flag(Section::Tasks, "Load Date", true);
// A column number, not a title, so TaskList::moveColumn() rewrites it when a move shifts the
// sorted column.
inline constexpr OptionKey TasksSortColumn = number(Section::Tasks, "Sort Column", 0);
inline constexpr OptionKey TasksSortDirection = text(Section::Tasks, "Sort Direction", "Ascending"); // only the exact "Descending" sorts down
inline constexpr OptionKey CommentsTasksWidth = number(Section::Comments, "Tasks Width", 762);
inline constexpr OptionKey CommentsTasksHeight = number(Section::Comments, "Tasks Height", 313);
inline constexpr OptionKey DetailsCurrentPage = number(Section::Details, "Current Page", 0);
inline constexpr OptionKey DetailsComplete = number(Section::Details, "Complete", 0);
inline constexpr OptionKey SubtasksSortColumn = number(Section::Subtasks, "Sort Column", 2);
// A number, unlike the text in TasksSortDirection, so the two cannot be read by the same code.
inline constexpr OptionKey SubtasksSortDirection = number(Section::Subtasks, "Sort Direction", 0); // 0 ascending, 1 descending

inline constexpr OptionKey RemindersTasksDueToday = flag(Section::Reminders, "Tasks Due Today", false);
inline constexpr OptionKey RemindersTasksDueTodayStartup = flag(Section::Reminders, "Tasks Due Today Startup", false);
inline constexpr OptionKey RemindersTasksOverdue = flag(Section::Reminders, "Tasks Overdue", false);
inline constexpr OptionKey RemindersTasksOverdueStartup = flag(Section::Reminders, "Tasks Overdue Startup", false);

// Registered by its owner at install, in this order.
inline constexpr OptionKey taskKeys[] = {
    RemindersTasksDueToday,
    RemindersTasksDueTodayStartup,
    RemindersTasksOverdue,
    RemindersTasksOverdueStartup,
    PasswordsTask,
    TasksDeletePrompt,
    TasksChangeDate,
    TasksBlankIcon,
    TasksNewEditor,
    TasksShowImages,
    TasksShowImagesStatus,
    TasksShowImagesCategory,
    TasksDoubleClickComment,
    TasksMiddleClickComment,
    TasksShowDescription,
    TasksInfoBar,
    TasksPercentComplete,
    TasksLoadDate,
    TasksSortColumn,
    TasksSortDirection,
    CommentsTasksWidth,
    CommentsTasksHeight,
    DetailsCurrentPage,
    DetailsComplete,
    SubtasksSortColumn,
    SubtasksSortDirection,
};

} // namespace Opt
