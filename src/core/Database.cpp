/*
 * Registers tables and extra file steps, loads them in one order and saves them in two others.
 * Each table becomes a save step that compares its revision with the one last read or written and
 * hands out a copy only when they differ. A direct save runs the steps one after another; a
 * background save takes the copies at once, then alternates between batches for the writer thread
 * and steps run in the window's thread. Tables and steps must be registered before the load or
 * save that is to include them.
 */
#include "core/Database.h"

#include "core/GridFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// What a background save holds between its writes: the steps in order, with
// each table's copy taken when the save began.
struct Database::BackgroundSave {
    // Just one of the two is set: run for a step done in the window's thread, write for a prepared
    // copy.
    struct Item {
        FileStep run;
        std::optional<SnapshotWrite> write;
    };
    QList<Item> items;
    qsizetype next = 0;
    QList<SaveFinished> finished;
};

Database::Database(DataFolders folders)
    : m_folders(std::move(folders))
{
}

// Defined here because deleting m_running needs the complete BackgroundSave, which the header only
// declares.
Database::~Database() = default;

GridTable &Database::addTable(const Table &table)
{
    // For a file already registered the first spec stays in force; the new one's hooks and places
    // are ignored.
    for (Entry &entry : m_tables) {
        if (entry.spec.file == table.file)
            return entry.data;
    }
    // Growing the deque at its end does not move its entries, so the returned reference and the
    // pointer kept by the save step stay valid.
    Entry &entry = m_tables.emplace_back(Entry{table, table.builtIn ? table.builtIn() : GridTable()});
    const int saveOrder = table.saveOrder;
    const int exitOrder = table.exitOrder;
    Entry *stored = &entry;
    const QString path = m_folders.dataPath(table.file);
    addSnapshotSaveStep(saveOrder, exitOrder, [stored, path]() -> std::optional<SnapshotWrite> {
        // Taken together with the copy and recorded once it is written. If revision 7 is copied
        // and an edit makes it 8 during the write, onDisk becomes 7 and the next save still sees a
        // difference.
        const quint64 revision = stored->data.revision();
        if (revision == stored->onDisk)
            return std::nullopt;
        // The copy shares the cells with the table; an edit made while it is written
        // copies what it changes, and leaves the table changed for the next save.
        return SnapshotWrite{path, [snapshot = stored->data, path](QString *error) { return GridFile::save(snapshot, path, error); },
                             [stored, revision] { stored->onDisk = revision; }};
    });
    return entry.data;
}

QString Database::tablePath(const GridTable &table) const
{
    // Tables are told apart by address, so this needs the reference addTable returned; a copy of
    // the table is not found.
    for (const Entry &entry : m_tables) {
        if (&entry.data == &table)
            return m_folders.dataPath(entry.spec.file);
    }
    Q_ASSERT_X(false, "Database::tablePath", "table not registered");
    return {};
}

bool Database::loadAll(QString *error)
{
    QList<Entry *> order;
    for (Entry &entry : m_tables)
        order.append(&entry);
    std::stable_sort(order.begin(), order.end(), [](const Entry *a, const Entry *b) { return a->spec.loadOrder < b->spec.loadOrder; });

    // A file that cannot be read stops the start, but every other table is still
    // read: the session shows what it has, read-only, instead of looking empty.
    QStringList failures;
    for (Entry *entry : order) {
        const QString path = m_folders.dataPath(entry->spec.file);
        if (QFile::exists(path)) {
            bool repaired = false;
            QString failure;
            // Reading into a copy keeps a failed load from leaving a half-read table in the store.
            GridTable read = entry->data;
            if (!GridFile::load(read, path, &failure, &repaired)) {
                failures << failure;
                continue;
            }
            entry->data = std::move(read);
            // Runs before the revision is recorded below, so the change of form does not count as
            // an edit.
            if (entry->spec.memoryForm)
                entry->spec.memoryForm(entry->data);
            // A mended table stays changed, so the next save writes it over the file
            // (the guard has put the original aside).
            if (!repaired)
                entry->onDisk = entry->data.revision();
        } else if (entry->spec.missing) {
            entry->data = entry->spec.missing();
        }
    }
    // Waits until each table has been read, so a fix can rely on other tables too. It also runs
    // for tables whose file was missing or unreadable.
    for (Entry *entry : order) {
        if (entry->spec.afterLoad)
            entry->spec.afterLoad(entry->data);
    }
    // Files of other forms come after every table, in their own order.
    QList<const LoadStep *> steps;
    for (const LoadStep &step : m_loadSteps)
        steps.append(&step);
    std::stable_sort(steps.begin(), steps.end(), [](const LoadStep *a, const LoadStep *b) { return a->order < b->order; });
    for (const LoadStep *step : steps) {
        QString failure;
        if (!step->run(&failure))
            failures << failure;
    }
    if (failures.isEmpty())
        return true;
    if (error)
        *error = failures.join(QStringLiteral("\n\r\n\r"));
    return false;
}

void Database::addLoadStep(int loadOrder, FileStep step)
{
    m_loadSteps.append({loadOrder, std::move(step)});
}

void Database::widenTo(GridTable &table, const GridTable &form)
{
    // Starts at the first column the table lacks: with 5 columns against a form of 8, it adds 5, 6
    // and 7. Row 0 holds the titles. A table as wide as the form or wider is left alone.
    for (int col = table.colCount(); col < form.colCount(); ++col) {
        table.setColCount(col + 1);
        table.setCell(col, 0, form.cell(col, 0));
        table.setColWidth(col, form.colWidth(col));
    }
}

void Database::addSaveStep(int saveOrder, int exitOrder, FileStep step)
{
    m_steps.append({saveOrder, exitOrder, std::move(step), {}});
}

void Database::addSnapshotSaveStep(int saveOrder, int exitOrder, SnapshotStep step)
{
    m_steps.append({saveOrder, exitOrder, {}, std::move(step)});
}

QList<Database::Step> Database::stepsInOrder(int Step::*order) const
{
    QList<Step> steps;
    for (const Step &step : m_steps) {
        if (step.*order >= 0)
            steps.append(step);
    }
    // Stable, so steps with the same place run in the order they were registered.
    std::stable_sort(steps.begin(), steps.end(), [order](const Step &a, const Step &b) { return a.*order < b.*order; });
    return steps;
}

bool Database::runInOrder(int Step::*order, QString *error)
{
    // A background write still under way could otherwise put its older copy over the file written
    // here. Waiting also brings the onDisk marks up to date, so tables it has just saved are not
    // written again.
    waitForSaves();
    for (const Step &step : stepsInOrder(order)) {
        if (step.run) {
            if (!step.run(error))
                return false;
        } else if (std::optional<SnapshotWrite> write = step.snapshot()) {
            // The steps after a failure are not run; tables written before it keep their marks, so
            // a later save skips them unless they change again.
            if (!write->write(error))
                return false;
            write->written();
        }
    }
    return true;
}

bool Database::saveTables(QString *error)
{
    return runInOrder(&Step::saveOrder, error);
}

bool Database::saveForExit(QString *error)
{
    return runInOrder(&Step::exitOrder, error);
}

void Database::saveTablesInBackground(SaveFinished finished)
{
    if (m_running) {
        // Requests made during a save merge: three of them lead to one further save that calls all
        // three callbacks. The flag is needed besides the list, since a request without a callback
        // adds nothing to it.
        m_saveQueued = true;
        if (finished)
            m_queued.append(std::move(finished));
        return;
    }
    startBackgroundSave(finished ? QList<SaveFinished>{std::move(finished)} : QList<SaveFinished>{});
}

void Database::startBackgroundSave(QList<SaveFinished> finished)
{
    auto save = std::make_unique<BackgroundSave>();
    save->finished = std::move(finished);
    // Every table is copied now, so the files written hold one moment's data.
    for (const Step &step : stepsInOrder(&Step::saveOrder)) {
        if (step.run)
            save->items.append({step.run, std::nullopt});
        else if (std::optional<SnapshotWrite> write = step.snapshot())
            save->items.append({{}, std::move(write)});
    }
    // Must be set before continuing, which works on m_running. If there is nothing to write and no
    // step to run, the save ends inside this call and its callbacks run before it returns.
    m_running = std::move(save);
    continueBackgroundSave();
}

void Database::continueBackgroundSave()
{
    BackgroundSave &save = *m_running;
    while (save.next < save.items.size()) {
        if (const FileStep &run = save.items[save.next].run) {
            ++save.next;
            QString error;
            if (!run(&error))
                return finishBackgroundSave(false, error);
            continue;
        }
        // The writes up to the next step of another kind go to the writer together.
        QList<SnapshotWrite> batch;
        // With the items write, write, step, write, the first batch holds two writes; the step
        // runs once they are done, and the last write forms a second batch.
        for (; save.next < save.items.size() && !save.items[save.next].run; ++save.next)
            batch.append(std::move(*save.items[save.next].write));
        // Copied out before the batch moves into the writer's work, because these marks touch the
        // tables and belong to the window's thread.
        QList<std::function<void()>> written;
        for (const SnapshotWrite &write : std::as_const(batch))
            written.append(write.written);
        struct Outcome {
            qsizetype succeeded = 0;
            QString error;
        };
        auto outcome = std::make_shared<Outcome>();
        auto work = [batch = std::move(batch), outcome, hook = m_beforeWrite] {
            for (const SnapshotWrite &write : batch) {
                if (hook)
                    hook(write.path);
                if (!write.write(&outcome->error))
                    return;
                ++outcome->succeeded;
            }
        };
        // If the second of three writes fails, succeeded is 1: only the first table is marked as
        // written, and the save ends with the error. Otherwise this callback takes up the loop
        // again at save.next, which is why the function returns after posting.
        m_writer.post(std::move(work), [this, written, outcome] {
            for (qsizetype i = 0; i < outcome->succeeded; ++i)
                written[i]();
            if (outcome->succeeded < written.size())
                finishBackgroundSave(false, outcome->error);
            else
                continueBackgroundSave();
        });
        return;
    }
    finishBackgroundSave(true, QString());
}

void Database::finishBackgroundSave(bool ok, const QString &error)
{
    // Moved out first, so that m_running is free for the queued save and a callback may ask for
    // another.
    const std::unique_ptr<BackgroundSave> done = std::move(m_running);
    // The save asked for meanwhile copies the tables as they are now.
    if (std::exchange(m_saveQueued, false))
        startBackgroundSave(std::exchange(m_queued, {}));
    for (const SaveFinished &finished : std::as_const(done->finished))
        finished(ok, error);
}

void Database::waitForSaves()
{
    // One wait may not be enough: the result of a batch can start the next batch or the queued
    // save.
    while (m_running)
        m_writer.waitForIdle();
}
