#pragma once

#include <QString>

class Database;
class QDate;
class GridTable;

// The diary table: one row per written day, its page as RTF.
namespace DiaryTable {

enum Column { ColDate = 0, ColCreated, ColModified, ColEntry };

// The built-in form, before any file is read.
GridTable newTable();
void removeEmptyPages(GridTable &diary);

// The diary table in the store; registered on the first call.
GridTable &table(Database &db);

// The start-up reminder's sentence when today's page is not written.
QString remindUnwritten(const GridTable &diary, const QDate &today);

} // namespace DiaryTable
