#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class GridTable;

// Events to and from iCalendar files: every repeat the Planner knows has an exact
// rule there; a rule the Planner cannot follow brings its first day only.
namespace EventCalendar {

struct Import {
    QList<QStringList> rows; // the cells of event rows, "Date" to the last of the extra columns
    int events = 0;          // events of the file that come in (an occurrence of one is part of it)
    int repeating = 0;
    int firstOnly = 0; // repeat rules that could not be kept
    // What does not come in as the file has it, by the events' titles.
    QStringList firstOnlyTitles;
    QStringList alarmTitles;
    QStringList locationTitles; // the location goes into the comment
    QStringList cancelledTitles; // skipped
    QStringList periodTitles;    // extra dates given as periods: their days come in, not their length
};

// False with a message naming the line when the file does not read; nothing is read then.
bool read(const QByteArray &bytes, const GridTable &types, Import *import, QString *error);
// What an import will add, for the question before it: a noun phrase, then, after a
// blank line, one line for each kind of thing that does not come in as the file has it.
QString summary(const Import &import);
// The rows go after the table's events, an empty placeholder row filled first.
void append(GridTable &events, const Import &import);

// Every dated event as a whole-day VEVENT; a row standing for one occurrence as its
// event's RECURRENCE-ID, deleted occurrences as EXDATE, extra days as RDATE.
QByteArray write(const GridTable &events);

} // namespace EventCalendar
