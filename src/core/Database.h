#pragma once

#include "core/DataFolders.h"
#include "core/GridTable.h"

#include <QStringList>

#include <deque>
#include <functional>

// The store of every table the components register, owned for the life of the
// process: where each lives, its built-in form, the start-up load rules and the
// two save orders. The components own their schemas; this owns the sequence.
class Database final
{
public:
    explicit Database(DataFolders folders);

    const DataFolders &folders() const { return m_folders; }

    // A step in a load or save order; false (with *error set) stops the sequence there.
    using FileStep = std::function<bool(QString *)>;

    struct Table {
        QString file;                       // under the data folder, e.g. "settings/tasks.dat"
        std::function<GridTable()> builtIn; // the form before any file is read
        std::function<GridTable()> missing; // what a missing file gives; unset: the built-in form
        std::function<void(GridTable &)> afterLoad;
        // Places in the load order, "Save Database Now" and the exit order; lower first.
        int loadOrder = 0;
        int saveOrder = 0;
        int exitOrder = 0;
        // Run on a table just read, before the after-load fixes: a change of form only,
        // which writes back as the same file, so the table still counts as unchanged.
        std::function<void(GridTable &)> memoryForm;
    };
    // The table lives as long as the store; registering the same file twice returns the first.
    GridTable &addTable(const Table &table);

    // Loads every table whose file exists, in load order, then runs the after-load
    // fixes. Stops at the first file that exists but cannot be read, with *error set
    // to the message to show.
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

    // A file of another form read after the tables, lower places first; false stops the start like an unreadable table.
    void addLoadStep(int loadOrder, FileStep step);
    // Extra files saved with the tables. A negative place leaves the step out of that order.
    void addSaveStep(int saveOrder, int exitOrder, FileStep step);

    // "Save Database Now" and the auto-save timer. Both write only the tables changed
    // since they were last read or written; a table whose write failed stays changed.
    bool saveTables(QString *error);
    // The exit writes.
    bool saveForExit(QString *error);

    QString tablePath(const GridTable &table) const;

private:
    struct Entry {
        Table spec;
        GridTable data;
        quint64 onDisk = 0; // the revision the file holds; 0: unknown or none
    };
    struct Step {
        int saveOrder;
        int exitOrder;
        FileStep run;
    };
    bool runInOrder(int Step::*order, QString *error);

    DataFolders m_folders;
    std::deque<Entry> m_tables; // stable addresses: components keep references
    struct LoadStep {
        int order;
        FileStep run;
    };
    QList<Step> m_steps;
    QList<LoadStep> m_loadSteps;
    QList<Repair> m_repairs;
};
