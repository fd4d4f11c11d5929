#pragma once

// Every file's place in the store's three orders, lower first, in one table so a
// new file is placed by reading this and nothing else. The places are those older
// versions used: a save cut short then leaves the same files new and old as it did.
//  - Load: the tables first, then the files of their own form (the finance file
//    reads its account names from the settings, already read by then).
//  - Save now: the task tables lead, the finance file last; the notes list is not
//    written by a save now (open notes are saved by their own command).
//  - Exit: the diary first, the notes list after the tasks, the finance file last.
namespace StoreOrder {

struct Places {
    int load;
    int saveNow; // negative: not written by "Save Database Now" and the auto-save
    int exit;
};

inline constexpr Places DiaryFile{10, 80, 10};
inline constexpr Places TaskFile{20, 10, 20};
inline constexpr Places NotesList{-1, -1, 25};
inline constexpr Places EventFile{30, 50, 30};
inline constexpr Places EventTypesFile{40, 60, 40};
inline constexpr Places TaskCategoriesFile{50, 20, 50};
inline constexpr Places TaskPrioritiesFile{60, 30, 60};
inline constexpr Places TaskStatusesFile{70, 40, 70};
inline constexpr Places FinanceFile{100, 100, 100};

} // namespace StoreOrder
