#include "core/Database.h"

#include "core/GridFile.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

Database::Database(DataFolders folders)
    : m_folders(std::move(folders))
{
}

GridTable &Database::addTable(const Table &table)
{
    for (Entry &entry : m_tables) {
        if (entry.spec.file == table.file)
            return entry.data;
    }
    Entry &entry = m_tables.emplace_back(Entry{table, table.builtIn ? table.builtIn() : GridTable()});
    const int saveOrder = table.saveOrder;
    const int exitOrder = table.exitOrder;
    Entry *stored = &entry;
    const QString path = m_folders.dataPath(table.file);
    m_steps.append({saveOrder, exitOrder, [stored, path](QString *error) {
                        const quint64 revision = stored->data.revision();
                        if (revision == stored->onDisk)
                            return true;
                        if (!GridFile::save(stored->data, path, error))
                            return false;
                        stored->onDisk = revision;
                        return true;
                    }});
    return entry.data;
}

QString Database::tablePath(const GridTable &table) const
{
    for (const Entry &entry : m_tables) {
        if (&entry.data == &table)
            return m_folders.dataPath(entry.spec.file);
    }
    Q_ASSERT_X(false, "Database::tablePath", "table not registered");
    return {};
}

QString Database::copyAsidePath(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-") + Clock::today().toString(QStringLiteral("yyyyMMdd"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}

bool Database::loadAll(QString *error)
{
    m_repairs.clear();
    QList<Entry *> order;
    for (Entry &entry : m_tables)
        order.append(&entry);
    std::stable_sort(order.begin(), order.end(), [](const Entry *a, const Entry *b) { return a->spec.loadOrder < b->spec.loadOrder; });

    for (Entry *entry : order) {
        const QString path = m_folders.dataPath(entry->spec.file);
        if (QFile::exists(path)) {
            GridFile::Repairs repairs;
            QByteArray original;
            if (!GridFile::load(entry->data, path, error, &repairs, &original))
                return false;
            if (entry->spec.memoryForm)
                entry->spec.memoryForm(entry->data);
            if (!repairs.any()) {
                entry->onDisk = entry->data.revision();
            } else {
                // A mended table stays changed, so the next save writes it over the file: the
                // original goes aside first, and a copy that cannot be made stops the start
                // like an unreadable file.
                Repair repair{path, copyAsidePath(path), repairs.describe()};
                if (!AtomicFile::writeNew(repair.copy, original, error))
                    return false;
                m_repairs.append(repair);
            }
        } else if (entry->spec.missing) {
            entry->data = entry->spec.missing();
        }
    }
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
        if (!step->run(error))
            return false;
    }
    return true;
}

void Database::addLoadStep(int loadOrder, FileStep step)
{
    m_loadSteps.append({loadOrder, std::move(step)});
}

void Database::widenTo(GridTable &table, const GridTable &form)
{
    for (int col = table.colCount(); col < form.colCount(); ++col) {
        table.setColCount(col + 1);
        table.setCell(col, 0, form.cell(col, 0));
        table.setColWidth(col, form.colWidth(col));
    }
}

void Database::addSaveStep(int saveOrder, int exitOrder, FileStep step)
{
    m_steps.append({saveOrder, exitOrder, std::move(step)});
}

bool Database::runInOrder(int Step::*order, QString *error)
{
    QList<const Step *> steps;
    for (const Step &step : m_steps) {
        if (step.*order >= 0)
            steps.append(&step);
    }
    std::stable_sort(steps.begin(), steps.end(), [order](const Step *a, const Step *b) { return a->*order < b->*order; });
    for (const Step *step : steps) {
        if (!step->run(error))
            return false;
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
