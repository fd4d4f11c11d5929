#pragma once

#include "DataFolders.h"
#include "GridTable.h"

#include <QStringList>

#include <functional>

// Every stored table of the program, owned for the life of the process, with
// the start-up load rules and the two save orders.
class Database final
{
public:
    explicit Database(DataFolders folders);

    const DataFolders &folders() const { return m_folders; }

    GridTable diaryPad;
    GridTable taskPad;
    GridTable plannerGrid;
    GridTable typeGrid;
    GridTable categoryGrid;
    GridTable prioritiesGrid;
    GridTable statusGrid;

    // Built-in forms, before any file is read.
    static GridTable newTaskTable();
    static GridTable newEventTable();
    static GridTable newDiaryTable();
    static GridTable newListTable();
    static GridTable defaultEventTypes();
    static GridTable defaultTaskCategories();
    static GridTable defaultTaskPriorities();
    static GridTable defaultTaskStatuses();

    // Loads every table whose file exists, in start-up order; a missing list file
    // gives its default rows. Stops at the first file that exists but cannot be
    // read, with *error set to the message to show.
    bool loadAll(QString *error);

    // Adds the columns a table read from an older or narrower file lacks, with
    // the titles and widths of its built-in form: writes past its last column
    // would otherwise be lost.
    static void widenTo(GridTable &table, const GridTable &form);

    // The files loadAll() had to mend, each with where its original now lies.
    struct Repair {
        QString path;
        QString copy;
        QStringList what;
    };
    const QList<Repair> &repairs() const { return m_repairs; }
    // "<path>.damaged-<yyyyMMdd>", numbered when that name is taken.
    static QString copyAsidePath(const QString &path);

    // Makes sure the task table has its four hidden columns at positions 0 to 3.
    static void upgradeTaskColumns(GridTable &tasks);
    // Rows whose "Date" is empty are placeholders; removed while more than two rows remain.
    static void removeUndatedEvents(GridTable &events);
    static void removeEmptyDiaryPages(GridTable &diary);

    // "Save Database Now" and the auto-save timer. The finance values are written
    // by the step the finance store registers.
    bool saveTables(QString *error) const;
    // The exit order; the open-notes list is written between tasks and events, the
    // registered steps last, just before the settings file.
    bool saveForExit(const std::function<bool(QString *)> &writeNotesList, QString *error) const;

    // Extra files a component saves with the tables, in the order registered.
    using SaveStep = std::function<bool(QString *)>;
    void addSaveStep(SaveStep step) { m_extraSteps.append(std::move(step)); }

    QString tablePath(const GridTable &table) const;

private:
    bool save(const GridTable &table, QString *error) const;
    bool runExtraSteps(QString *error) const;

    DataFolders m_folders;
    QList<SaveStep> m_extraSteps;
    QList<Repair> m_repairs;
};
