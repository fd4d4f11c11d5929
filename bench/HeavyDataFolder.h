/*
 * Fills a data folder with predictable bulk data for the benchmarks, so that every run works on
 * the same content. write() creates the settings folder, fills the task, event and diary tables in
 * memory, and only then puts files on disk: the notes and their list first, then the three grid
 * files. richText() supplies the body of each note, comment, event detail and diary page, and its
 * seed keeps them different from one another. Any failure makes the result false, and files
 * written before it stay where they are.
 */
#pragma once

#include "core/DateText.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "notes/NoteFiles.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "tasks/TaskTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

// Years of use in a data folder ("<root>/Quendry/Morvane/", as XDG_DATA_HOME=<root>
// finds it), written as the program writes them. Each year brings 500 tasks with
// comments, 300 events and 365 diary pages of rich text; the open notes are rich
// text files listed for reopening at start.
namespace HeavyDataFolder {

// The brace that opens the RTF group in the header is closed by the return. Zero paragraphs still
// give a complete, empty document. The text is pure ASCII, which is why writeNotes() can store it
// as Latin-1 without loss.
inline QString richText(int seed, int paragraphs)
{
    QString text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 ");
    for (int p = 0; p < paragraphs; ++p)
        text += QStringLiteral("Entry %1, paragraph %2: the day went as planned, with a walk, {\\b some work} and a call.\\par ")
                    .arg(seed)
                    .arg(p);
    return text + u'}';
}

inline bool writeNotes(const QString &dataDir, int count)
{
    const QString folder = dataDir + QStringLiteral("notes/");
    if (!QDir().mkpath(folder))
        return false;
    QStringList paths;
    for (int n = 1; n <= count; ++n) {
        const QString path = folder + QStringLiteral("Note %1.mrn").arg(n);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(richText(n, 30).toLatin1()) < 0)
            return false;
        paths.append(path);
    }
    // Only notes/ is created here, so settings/ must already exist or this open fails; write()
    // makes it beforehand.
    QFile list(dataDir + QStringLiteral("settings/noteslist.dat"));
    return list.open(QIODevice::WriteOnly) && list.write(NoteFiles::encodeList(paths)) >= 0;
}

inline bool write(const QString &root, int years = 10, int notes = 50)
{
    const QString data = root + QStringLiteral("/Quendry/Morvane/settings/");
    if (!QDir().mkpath(data))
        return false;
    const QDate first = QDate(2026, 1, 1).addYears(-years);

    GridTable tasks = TaskTable::newTable();
    TaskTable::upgrade(tasks);
    const int kTasks = 500 * years;
    // Row 0 holds the column titles, so the data runs from row 1 to kTasks and the table needs one
    // row more.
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
        // The remainder keeps dates inside the period. With 10 years there are 5,000 tasks over
        // 3,650 days: row 3650 falls back on the first day, and row 3651 on the day after it.
        tasks.setCell(date, row, DateText::format(first.addDays(row % (365 * years))));
        tasks.setCell(done, row, row % 4 ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    GridTable events = EventTable::newTable();
    const int kEvents = 300 * years;
    events.setRowCount(kEvents + 1);
    for (int row = 1; row <= kEvents; ++row) {
        // Multiplying before dividing spreads the events evenly in whole numbers: with 10 years,
        // row 1 lands on day 3650 / 3000 = 1 and row 3000 on day 3650. The product grows with the
        // square of the years and fits an int up to 140 of them.
        events.setCell(EventTable::ColDate, row, DateText::format(first.addDays(row * 365 * years / kEvents)));
        events.setCell(EventTable::ColTitle, row, QStringLiteral("Event %1").arg(row));
        events.setCell(EventTable::ColDetails, row, richText(row, 1));
        events.setCell(EventTable::ColType, row, EventTable::CalendarEntry);
    }

    GridTable diary = DiaryTable::newTable();
    const int kPages = 365 * years;
    diary.setRowCount(kPages + 1);
    for (int row = 1; row <= kPages; ++row) {
        const QString day = DateText::format(first.addDays(row - 1));
        diary.setCell(DiaryTable::ColDate, row, day);
        diary.setCell(DiaryTable::ColCreated, row, day + QStringLiteral(" 21:00"));
        diary.setCell(DiaryTable::ColModified, row, day + QStringLiteral(" 21:30"));
        diary.setCell(DiaryTable::ColEntry, row, richText(row, 32)); // about 3 KB a page: 12 MB of pages in ten years
    }

    return writeNotes(root + QStringLiteral("/Quendry/Morvane/"), notes)
        && GridFile::save(tasks, data + QStringLiteral("tasks.dat"), nullptr)
        && GridFile::save(events, data + QStringLiteral("planner.dat"), nullptr)
        && GridFile::save(diary, data + QStringLiteral("diary.dat"), nullptr);
}

} // namespace HeavyDataFolder
