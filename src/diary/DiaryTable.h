#pragma once

class Database;
class GridTable;

// The diary table: one row per written day, its page as RTF.
namespace DiaryTable {

enum Column { ColDate = 0, ColCreated, ColModified, ColEntry };

// The built-in form, before any file is read.
GridTable newTable();
void removeEmptyPages(GridTable &diary);

// The diary table in the store; registered on the first call.
GridTable &table(Database &db);

} // namespace DiaryTable
