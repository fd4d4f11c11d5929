#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

class GridTable;

// Tasks to and from iCalendar files (VTODO): status, priority, category, dates and
// comment map onto the task lists; subtasks are to-dos related to their task.
namespace TaskCalendar {

// The three custom lists the names are matched against.
struct Lists {
    const GridTable &priorities;
    const GridTable &statuses;
    const GridTable &categories;
};

struct Subtask {
    QString text;
    QString category;
    QString date;
    QString percent;
    bool complete = false;
};

struct Task {
    QHash<QString, QString> cells; // by column title: "Task", "Status", "Date", ...
    bool complete = false;
    QList<Subtask> subtasks;
};

struct Import {
    QList<Task> tasks;
    int subtasks = 0;
    QStringList repeating; // titles of to-dos that repeat: a task has no repeat, its date is the first
};

// False with a message naming the line when the file does not read; nothing is read then.
bool read(const QByteArray &bytes, const Lists &lists, Import *import, QString *error);
// What an import will add, for the question before it; after a blank line, the
// repeating to-dos that come in as single tasks, by name.
QString summary(const Import &import);

// Every task with a text, and the subtasks in its subtask file.
QByteArray write(const GridTable &tasks, const Lists &lists, const QString &subtaskFolder);

} // namespace TaskCalendar
