#pragma once

#include "ui/IconList.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
class GridTable;

// The event table is addressed by column position, the category table by its
// two columns; these are the rules every planner reader and writer shares.
namespace EventTable {

enum Column { ColDate = 0, ColTitle, ColDetails, ColType, ColRepeats, ColInterval, ColEndDate };
// The columns past "End Date", untitled and hidden: what older versions never read, so a
// file written here loses only these meanings there. Dates in them are ISO (yyyy-MM-dd).
enum ExtraColumn {
    ColLastDay = ColEndDate + 1, // the last day of an event over several days (of its first occurrence)
    ColPosition,                 // a month-stepping repeat on the start's weekday: 1 to 5, or -1 for the last
    ColSkipped,                  // occurrences the rule no longer shows, blank-separated
    ColUid,                      // the event's own id, once another row or a calendar file refers to it
    ColSeries,                   // in a row that replaces one occurrence: the id of its repeating event
    ColOccurrence,               // ... and the day of the occurrence it replaces
};

inline const QString CalendarEntry = QStringLiteral("Calendar Entry");
inline const QString PublicHoliday = QStringLiteral("Public Holiday");
inline const QString TaskKind = QStringLiteral("Task");

constexpr int CalendarEntryIcon = 4;
constexpr int PublicHolidayIcon = 6;
constexpr int TaskIcon = 2;
constexpr int NewCategoryIcon = 4;

struct Category {
    QString name;
    int icon;
};

// The built-in two, then every category row with a description, in table order.
QList<Category> categoryChoices(const GridTable &types);
// The icon of a user category: the last row with that exact description and an
// icon cell; 4 when none matches or the cell is not a number.
int categoryIcon(const GridTable &types, const QString &name);

// The settings tab's category list: new rows get the default icon, Reset puts
// back the built-in categories at the grid's present widths.
IconList::Spec categoryListSpec();

// Appends an empty event row and returns its number.
int appendEvent(GridTable &events);
// Writes a public holiday into the last row when that row has no date (the placeholder
// of an empty table), else into a new row at the end. Returns its row.
int addHoliday(GridTable &events, const QDate &date, const QString &name);
// A new event's row: the last row when it is wholly empty (a fresh table's blank row), else a new one.
int rowForNewEvent(GridTable &events);
// The delete commands: the only event is cleared, any other row removed.
void deleteEvent(GridTable &events, int row);
// A new event left without a subject: its row goes whatever remains.
void removeEvent(GridTable &events, int row);

// The order of the event rows by one column, for a click on its title: stable,
// empty cells first in either direction; date columns compare as days, the
// interval as a number, the rest as text ignoring case. order[i] is the row
// that belongs at row i + 1.
QList<int> sortedOrder(const GridTable &events, int col, bool descending);
// The built-in forms, before any file is read.
GridTable newTable();
GridTable defaultTypes();
// One occurrence of a repeating event, dropped or replaced by an event row of its own.
// The occurrence on `day` stops showing; `replacement`, when given, is marked as standing
// for it. Returns the replacement row (or -1).
void skipOccurrence(GridTable &events, int row, const QDate &day);
int replaceOccurrence(GridTable &events, int row, const QDate &day);
// The repeating event in `row` moved by `days`: its skipped days and the days its
// replacing rows stand for move along, so they still name its occurrences.
void shiftOccurrences(GridTable &events, int row, qint64 days);
// The rows that replace occurrences of the event in `row`, in table order.
QList<int> replacementsOf(const GridTable &events, int row);
// Deletes an event with the rows that replace its occurrences (the only event row cleared).
void deleteWithReplacements(GridTable &events, int row);
QString isoDate(const QDate &date);

// Rows whose date is empty are placeholders, removed; with no dated event the first stays.
void removeUndatedEvents(GridTable &events);

// The event table and the event categories in the store; registered on the first call.
struct Tables {
    GridTable &events;
    GridTable &types;
};
Tables tables(Database &db);

// The start-up reminder's sentence: events stored with today's date (their
// repeats are not counted).
QString remindToday(const GridTable &events, const QDate &today);

} // namespace EventTable
