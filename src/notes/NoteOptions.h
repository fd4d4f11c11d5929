/*
 * Defines the option keys of the Notes component and gathers them in noteKeys, the array used to
 * register them. The settings page refers to the same options by their text, so a renamed key must
 * be changed there too.
 */
#pragma once

#include "core/OptionKeys.h"
#include "richtext/RichTextOptions.h"

// The Notes component's options.
namespace Opt {

inline constexpr OptionKey PasswordsNote = flag(Section::Passwords, "Note", false);
inline constexpr OptionKey NotesCloseOnDelete = flag(Section::Notes, "Close on Delete", false);
inline constexpr OptionKey NotesLaunchURL = flag(Section::Notes, "Launch URL", true);
inline constexpr OptionKey NotesNewSwitcher = flag(Section::Notes, "New Switcher", true);
inline constexpr OptionKey NotesCloseSwitcher = flag(Section::Notes, "Close Switcher", true);
// The settings page shows this one as "Do Not Prompt To Save Notes When Quitting".
inline constexpr OptionKey NotesAutoSave = flag(Section::Notes, "Auto Save", false);
inline constexpr OptionKey NotesFormatURL = flag(Section::Notes, "Format URL", true);

// Registered by its owner at install, in this order.
inline constexpr OptionKey noteKeys[] = {
    PasswordsNote,
    NotesCloseOnDelete,
    NotesLaunchURL,
    NotesNewSwitcher,
    NotesCloseSwitcher,
    NotesAutoSave,
    NotesFormatURL,
};

} // namespace Opt
