#pragma once

#include "core/OptionKeys.h"

// The Finance component's options. The numbered account entries ("Account N",
// "Comment N", "Website N") and their count are read and written by the account list alone.
namespace Opt {

namespace Section {
inline constexpr std::string_view Money{"Money"};
} // namespace Section

inline constexpr OptionKey PasswordsFinance = flag(Section::Passwords, "Finance", false);
// Not registered: its owner reads and writes it with the numbered entries.
inline constexpr OptionKey MoneyNumberOfAccounts{Section::Money, "Number of Accounts"};
inline constexpr OptionKey MoneyCalculatorProgram = text(Section::Money, "Calculator Program", "");
inline constexpr OptionKey MoneyWebsite = text(Section::Money, "Website", "https://duckduckgo.com/");
inline constexpr OptionKey MoneyShowCalculator = flag(Section::Money, "Show Calculator", true);
inline constexpr OptionKey MoneyShowDropdown = flag(Section::Money, "Show Dropdown", false);
inline constexpr OptionKey MoneyLegend = flag(Section::Money, "Legend", true);
inline constexpr OptionKey MoneyAdvancedEdit = flag(Section::Money, "Advanced Edit", false);
inline constexpr OptionKey MoneyTitle = flag(Section::Money, "Title", false);
inline constexpr OptionKey MoneyPoints = flag(Section::Money, "Points", false);
inline constexpr OptionKey MoneyMarks = flag(Section::Money, "Marks", true);
inline constexpr OptionKey MoneyMarksFrequency = number(Section::Money, "Marks Frequency", 1, 1, 50);
inline constexpr OptionKey MoneyDividerWidth = number(Section::Money, "Divider Width", 422);
inline constexpr OptionKey MoneyStartDate = date(Section::Money, "Start Date");
inline constexpr OptionKey MoneyActiveChart = number(Section::Money, "Active Chart", 0);
inline constexpr OptionKey MoneySetRange = flag(Section::Money, "Set Range", false);
inline constexpr OptionKey MoneySetRangeDays = number(Section::Money, "Set Range Days", 7, 2, 50);
inline constexpr OptionKey MoneySetChartRange = flag(Section::Money, "Set Chart Range", false);
inline constexpr OptionKey MoneySetChartRangeDays = number(Section::Money, "Set Chart Range Days", 7, 2, 50);
inline constexpr OptionKey MoneyHideRangeToolbar = flag(Section::Money, "Hide Range Toolbar", false);
inline constexpr OptionKey MoneyHideChanges = flag(Section::Money, "Hide Changes", false);

// Registered by its owner at install, in this order.
inline constexpr OptionKey financeKeys[] = {
    PasswordsFinance,
    MoneyCalculatorProgram,
    MoneyWebsite,
    MoneyShowCalculator,
    MoneyShowDropdown,
    MoneyLegend,
    MoneyAdvancedEdit,
    MoneyTitle,
    MoneyPoints,
    MoneyMarks,
    MoneyMarksFrequency,
    MoneyDividerWidth,
    MoneyStartDate,
    MoneyActiveChart,
    MoneySetRange,
    MoneySetRangeDays,
    MoneySetChartRange,
    MoneySetChartRangeDays,
    MoneyHideRangeToolbar,
    MoneyHideChanges,
};

} // namespace Opt
