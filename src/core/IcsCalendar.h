#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// iCalendar files (.ics) read and written through libical, as plain values: the
// events and to-dos of a file, with times already in the local zone. What the
// components make of them is theirs.
namespace IcsCalendar {

struct Time {
    QDate date;
    QTime time; // invalid for a whole day
    bool isNull() const { return !date.isValid(); }
};

// One repeat rule as the file states it. Anything beyond the parts kept here
// (BYHOUR, BYWEEKNO...) sets `otherParts`.
struct Rule {
    enum class Freq { Daily, Weekly, Monthly, Yearly, Other };
    Freq freq = Freq::Other;
    int interval = 1;
    int count = 0; // 0: not given
    QDate until;
    QList<int> byDay; // 1 = Monday .. 7 = Sunday
    QList<int> byDayPosition; // beside each day: 0, or its place in the month or year (2: second, -1: last)
    QList<int> byMonthDay;
    QList<int> byMonth;
    QList<int> bySetPos;
    bool otherParts = false;
};

struct Item {
    int line = 0; // where its BEGIN stands in the file, from 1
    QString uid;
    QString summary;
    QString description;
    QStringList categories;
    Time start;
    Time end;          // DTEND of an event; null when not given
    Time recurrenceId; // the occurrence of a repeating event this item replaces
    QString location;
    int alarms = 0;
    Time due;       // to-dos
    Time completed; // to-dos
    QString relatedTo;
    enum class Status { None, NeedsAction, InProcess, Completed, Cancelled, Other };
    Status status = Status::None;
    int priority = 0; // 0: undefined, 1 highest .. 9 lowest
    int percent = -1; // -1: not given
    QList<Rule> rules;
    QList<QDate> exDates; // occurrences the rules state that do not happen
    QList<QDate> rDates;  // occurrences beyond the rules'
    bool periodDates = false; // an RDATE given as a period: a length the dates do not hold
};

struct Calendar {
    QList<Item> events;
    QList<Item> todos;
};

// False with a message naming the line when the bytes are no iCalendar file or
// a line the import needs does not read; `calendar` is then left untouched.
bool read(const QByteArray &bytes, Calendar *calendar, QString *error);

// A VCALENDAR of whole-day events and to-dos, CR LF lines folded by libical.
QByteArray write(const QList<Item> &events, const QList<Item> &todos);

} // namespace IcsCalendar
