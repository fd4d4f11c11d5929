/*
 * Declares the diary's settings: whether it asks for a password, which day it reopens at, and when
 * it reminds of an unwritten page. The list at the end is what the component registers with the
 * options when it is installed, so a new key has to be added there as well.
 */
#pragma once

#include "core/Clock.h"
#include "core/OptionKeys.h"

// The Diary component's options.
namespace Opt {

namespace Section {
inline constexpr std::string_view Diary{"Diary"};
} // namespace Section

inline constexpr OptionKey PasswordsDiary = flag(Section::Passwords, "Diary", false);
inline constexpr OptionKey DiaryRememberDay = flag(Section::Diary, "Remember Day", false);
// Day, month and year are three separate numbers that only together make a date. The defaults are
// functions, so today is not fixed when the constant is built.
inline constexpr OptionKey DiaryDay = computed(Section::Diary, "Day", OptionType::Int, [] { return QVariant(Clock::today().day()); });
inline constexpr OptionKey DiaryMonth = computed(Section::Diary, "Month", OptionType::Int, [] { return QVariant(Clock::today().month()); });
inline constexpr OptionKey DiaryYear = computed(Section::Diary, "Year", OptionType::Int, [] { return QVariant(Clock::today().year()); });

inline constexpr OptionKey RemindersDiaryToday = flag(Section::Reminders, "Diary Today", false);
inline constexpr OptionKey RemindersDiaryTodayStartup = flag(Section::Reminders, "Diary Today Startup", false);

// Registered by its owner at install, in this order.
inline constexpr OptionKey diaryKeys[] = {
    RemindersDiaryToday,
    RemindersDiaryTodayStartup,
    PasswordsDiary,
    DiaryRememberDay,
    DiaryDay,
    DiaryMonth,
    DiaryYear,
};

} // namespace Opt
