#pragma once

#include "core/DataFolders.h"
#include "core/GridTable.h"
#include "core/SaveWriter.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// The store of every table the components register, owned for the life of the
// process: where each lives, its built-in form, the start-up load rules and the
// two save orders. The components own their schemas; this owns the sequence.
class Database final
{
public:
    explicit Database(DataFolders folders);
    ~Database(); // waits for the writes in progress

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
    // fixes and the load steps. False when a file exists but cannot be read, with
    // *error set to the messages to show; every other file is still read. Files are
    // read through the file guard, which reports and copies aside what it mended.
    bool loadAll(QString *error);

    // Adds the columns a table read from an older or narrower file lacks, with
    // the titles and widths of its built-in form: writes past its last column
    // would otherwise be lost.
    static void widenTo(GridTable &table, const GridTable &form);

    // A file of another form read after the tables, lower places first; false stops the start like an unreadable table.
    void addLoadStep(int loadOrder, FileStep step);
    // Extra files saved with the tables. A negative place leaves the step out of that order.
    // A background save runs these in the window's thread, between its writes.
    void addSaveStep(int saveOrder, int exitOrder, FileStep step);

    // A write prepared in the window's thread from data of its own (a snapshot), so a
    // background save can do it in the writer thread. `written` runs back in the
    // window's thread once it succeeded.
    struct SnapshotWrite {
        QString path;
        std::function<bool(QString *)> write;
        std::function<void()> written;
    };
    // Called in the window's thread when the save reaches it; nothing when nothing changed.
    using SnapshotStep = std::function<std::optional<SnapshotWrite>()>;
    void addSnapshotSaveStep(int saveOrder, int exitOrder, SnapshotStep step);

    // "Save Database Now" and the auto-save timer write only the tables changed since
    // they were last read or written; a table whose write failed stays changed.
    // This one returns at once: the changed tables are copied now and written in the
    // writer thread, and `finished` runs in the window's thread when the save is over.
    // A save asked for while one runs follows it.
    using SaveFinished = std::function<void(bool ok, const QString &error)>;
    void saveTablesInBackground(SaveFinished finished);
    bool saveInProgress() const { return m_running != nullptr; }
    // Lets the saves in progress end, their results delivered.
    void waitForSaves();
    // The same order written before returning, after the saves in progress.
    bool saveTables(QString *error);
    // The exit writes, after the saves in progress.
    bool saveForExit(QString *error);

    // For tests: runs in the writer thread before each background write, with its path.
    void setBeforeBackgroundWrite(std::function<void(const QString &path)> hook) { m_beforeWrite = std::move(hook); }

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
        FileStep run;          // in the window's thread
        SnapshotStep snapshot; // or this, written wherever the save runs
    };
    QList<Step> stepsInOrder(int Step::*order) const;
    bool runInOrder(int Step::*order, QString *error);
    struct BackgroundSave;
    void startBackgroundSave(QList<SaveFinished> finished);
    void continueBackgroundSave();
    void finishBackgroundSave(bool ok, const QString &error);

    DataFolders m_folders;
    std::deque<Entry> m_tables; // stable addresses: components keep references
    struct LoadStep {
        int order;
        FileStep run;
    };
    QList<Step> m_steps;
    QList<LoadStep> m_loadSteps;
    std::unique_ptr<BackgroundSave> m_running;
    QList<SaveFinished> m_queued; // a save asked for while one runs: one more follows it
    bool m_saveQueued = false;
    std::function<void(const QString &)> m_beforeWrite;
    SaveWriter m_writer; // last: gone first, so no write outlives what it reports to
};
