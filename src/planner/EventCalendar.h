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
    QList<QStringList> rows; // the cells of event rows, "Date" to "End Date"
    int repeating = 0;
    int firstOnly = 0; // repeat rules that could not be kept
};

// False with a message naming the line when the file does not read; nothing is read then.
bool read(const QByteArray &bytes, const GridTable &types, Import *import, QString *error);
// What an import will add, for the question before it.
QString summary(const Import &import);
// The rows go after the table's events, an empty placeholder row filled first.
void append(GridTable &events, const Import &import);

// Every dated event as a whole-day VEVENT.
QByteArray write(const GridTable &events);

} // namespace EventCalendar
