#pragma once

#include "core/OptionKeys.h"

// Options of every rich-text editor, stored in the "[Notes]" section for older files' sake.
namespace Opt {

namespace Section {
inline constexpr std::string_view Notes{"Notes"};
} // namespace Section

inline constexpr OptionKey NotesBefore = flag(Section::Notes, "Before", true);
inline constexpr OptionKey NotesAfter = flag(Section::Notes, "After", true);
inline constexpr OptionKey NotesSelectedDateFormat = number(Section::Notes, "Selected Date Format", 0);

// Registered by its owner at install, in this order.
inline constexpr OptionKey richTextKeys[] = {
    NotesBefore,
    NotesAfter,
    NotesSelectedDateFormat,
};

} // namespace Opt
