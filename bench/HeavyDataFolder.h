#pragma once

#include "core/DateText.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "tasks/TaskTable.h"

#include <QDate>
#include <QDir>
#include <QString>

// Ten years of use in a data folder ("<root>/Quendry/Morvane/", as
// XDG_DATA_HOME=<root> finds it): 5,000 tasks with comments, 3,000 events and
// 3,650 diary pages of rich text, written as the program writes them.
namespace HeavyDataFolder {

inline QString richText(int seed, int paragraphs)
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 ");
    for (int p = 0; p < paragraphs; ++p)
        text += QStringLiteral("Entry %1, paragraph %2: the day went as planned, with a walk, {\\b some work} and a call.\\par ")
                    .arg(seed)
                    .arg(p);
    return text + u'}';
}

inline bool write(const QString &root)
{
    const QString data = root + QStringLiteral("/Quendry/Morvane/settings/");
    if (!QDir().mkpath(data))
        return false;
    const QDate first(2016, 1, 1);

    GridTable tasks = TaskTable::newTable();
    TaskTable::upgrade(tasks);
    constexpr int kTasks = 5000;
    tasks.setRowCount(kTasks + 1);
    const int comments = tasks.findColumn(TaskTable::Comments);
    const int id = tasks.findColumn(TaskTable::Id);
    const int task = tasks.findColumn(TaskTable::Task);
    const int status = tasks.findColumn(TaskTable::Status);
    const int date = tasks.findColumn(TaskTable::Date);
    const int done = TaskTable::completionColumn(tasks);
    for (int row = 1; row <= kTasks; ++row) {
        tasks.setCell(comments, row, richText(row, 3));
        tasks.setCell(id, row, QString::number(row));
        tasks.setCell(task, row, QStringLiteral("Task number %1").arg(row));
        tasks.setCell(status, row, row % 3 ? QStringLiteral("Started") : QStringLiteral("Pending"));
        tasks.setCell(date, row, DateText::format(first.addDays(row % 3650)));
        tasks.setCell(done, row, row % 4 ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    GridTable events = EventTable::newTable();
    constexpr int kEvents = 3000;
    events.setRowCount(kEvents + 1);
    for (int row = 1; row <= kEvents; ++row) {
        events.setCell(EventTable::ColDate, row, DateText::format(first.addDays(row)));
        events.setCell(EventTable::ColTitle, row, QStringLiteral("Event %1").arg(row));
        events.setCell(EventTable::ColDetails, row, richText(row, 1));
        events.setCell(EventTable::ColType, row, EventTable::CalendarEntry);
    }

    GridTable diary = DiaryTable::newTable();
    constexpr int kPages = 3650;
    diary.setRowCount(kPages + 1);
    for (int row = 1; row <= kPages; ++row) {
        const QString day = DateText::format(first.addDays(row - 1));
        diary.setCell(DiaryTable::ColDate, row, day);
        diary.setCell(DiaryTable::ColCreated, row, day + QStringLiteral(" 21:00"));
        diary.setCell(DiaryTable::ColModified, row, day + QStringLiteral(" 21:30"));
        diary.setCell(DiaryTable::ColEntry, row, richText(row, 6));
    }

    return GridFile::save(tasks, data + QStringLiteral("tasks.dat"), nullptr)
        && GridFile::save(events, data + QStringLiteral("planner.dat"), nullptr)
        && GridFile::save(diary, data + QStringLiteral("diary.dat"), nullptr);
}

} // namespace HeavyDataFolder
