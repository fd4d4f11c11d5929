/*
 * Declares the options of the Planner, the countdown and the event editor as compile-time keys,
 * each naming its section, its stored name and its default. The plannerKeys array at the end
 * gathers them for registration, so a new key has to be added there too. The settings page and the
 * component spell some of these names out as plain strings, and a renamed key must be changed
 * there as well.
 */
#pragma once

#include "core/Clock.h"
#include "core/OptionKeys.h"

// The Planner component's options, with the countdown and the event editor's.
namespace Opt {

namespace Section {
inline constexpr std::string_view Planner{"Planner"};
inline constexpr std::string_view Countdown{"Countdown"};
} // namespace Section

inline constexpr OptionKey PasswordsPlanner = flag(Section::Passwords, "Planner", false);
inline constexpr OptionKey PlannerWeekends = flag(Section::Planner, "Weekends", false);
// Governs incomplete tasks only; completed ones have their own flag, PlannerShowCompletedTasks.
inline constexpr OptionKey PlannerShowTasks = flag(Section::Planner, "Show Tasks", true);
inline constexpr OptionKey PlannerShowDesc = flag(Section::Planner, "Show Desc", false);
inline constexpr OptionKey PlannerShowTypeInTooltip = flag(Section::Planner, "Show Type in Tooltip", true);
inline constexpr OptionKey PlannerShowCompletedTasks = flag(Section::Planner, "Show Completed Tasks", true);
inline constexpr OptionKey PlannerEditClick = flag(Section::Planner, "Edit Click", true);
inline constexpr OptionKey PlannerAddClick = flag(Section::Planner, "Add Click", true);
inline constexpr OptionKey PlannerDeleteWarning = flag(Section::Planner, "Delete Warning", true);
// Decides only whether the stored month is read at start-up.
inline constexpr OptionKey PlannerRememberMonth = flag(Section::Planner, "Remember Month", false);
inline constexpr OptionKey PlannerHighlightWeekday = flag(Section::Planner, "Highlight Weekday", true);
// False starts the week on Sunday.
inline constexpr OptionKey PlannerMonday = flag(Section::Planner, "Monday", false);
inline constexpr OptionKey PlannerDiaryIndicators = flag(Section::Planner, "Diary Indicators", true);
// The default is worked out by a function because today's month cannot be a compile-time constant.
// Planner::startup() checks month and year together before using them.
inline constexpr OptionKey PlannerMonth = computed(Section::Planner, "Month", OptionType::Int, [] { return QVariant(Clock::today().month()); });
inline constexpr OptionKey PlannerYear = computed(Section::Planner, "Year", OptionType::Int, [] { return QVariant(Clock::today().year()); });
inline constexpr OptionKey CountdownDate = computed(Section::Countdown, "Date", OptionType::Date, [] { return QVariant(Clock::today()); });
inline constexpr OptionKey CommentsCalendarWidth = number(Section::Comments, "Calendar Width", 762);
inline constexpr OptionKey CommentsCalendarHeight = number(Section::Comments, "Calendar Height", 313);

inline constexpr OptionKey RemindersEventsToday = flag(Section::Reminders, "Events Today", false);
inline constexpr OptionKey RemindersEventsTodayStartup = flag(Section::Reminders, "Events Today Startup", false);

// Registered by its owner at install, in this order.
inline constexpr OptionKey plannerKeys[] = {
    RemindersEventsToday,
    RemindersEventsTodayStartup,
    PasswordsPlanner,
    PlannerWeekends,
    PlannerShowTasks,
    PlannerShowDesc,
    PlannerShowTypeInTooltip,
    PlannerShowCompletedTasks,
    PlannerEditClick,
    PlannerAddClick,
    PlannerDeleteWarning,
    PlannerRememberMonth,
    PlannerHighlightWeekday,
    PlannerMonday,
    PlannerDiaryIndicators,
    PlannerMonth,
    PlannerYear,
    CountdownDate,
    CommentsCalendarWidth,
    CommentsCalendarHeight,
};

} // namespace Opt
