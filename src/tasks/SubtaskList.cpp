/*
 * Holds the subtask table of one task and carries out the commands on it. The constructor attaches
 * m_table to the base class, and later changes go through model(), so that the views hear of them.
 * load and saveOrDelete move the table between memory and its file, while the sort settings go
 * through an IniFile that the caller passes in. Row 0 holds the titles, so a list with one subtask
 * has a rowCount of 2.
 */
#include "tasks/SubtaskList.h"

#include "tasks/SubtaskTable.h"
#include "tasks/TaskGridModel.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridFile.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "tasks/TaskOptions.h"

#include <QFile>

namespace {

// The task's own details file keeps its subtask order, apart from the settings.
const QString kSubtasks = QStringLiteral("Subtasks");
const QString kSortColumn = QStringLiteral("Sort Column");
const QString kSortDirection = QStringLiteral("Sort Direction");

// The ok flag tells a stored 0 from a missing or unreadable number: "0" gives 0, while "" or "abc"
// gives the fallback.
int readInt(const IniFile &ini, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int value = ini.value(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

SubtaskList::SubtaskList(Options &options, QObject *parent)
    : TaskGrid({&SubtaskTable::newTable, &SubtaskTable::completionColumn, &SubtaskTable::sortKind, &SubtaskTable::headerPicture}, options,
               QStringLiteral("Subtask"), 2, parent)
    , m_table(SubtaskTable::newTable())
{
    // m_table is constructed after the base class, so it can only be attached here and not in the
    // base's argument list.
    attach(m_table);
}

SubtaskList::~SubtaskList() = default;

bool SubtaskList::option(const OptionKey &key) const
{
    return m_options.boolValue(key);
}

bool SubtaskList::load(const QString &tablePath, QString *error)
{
    // Reading goes into a local table, so a failed load leaves the current list as it was. upgrade
    // runs before the conversion so that a row it adds gets its box too.
    GridTable loaded = SubtaskTable::newTable();
    if (!tablePath.isEmpty() && QFile::exists(tablePath)) {
        loaded = GridTable();
        if (!GridFile::load(loaded, tablePath, error))
            return false;
        SubtaskTable::upgrade(loaded);
        SubtaskTable::convertCompletionCells(loaded);
    }
    model()->replaceTable(loaded);
    return true;
}

bool SubtaskList::saveOrDelete(const QString &tablePath, QString *error) const
{
    // A task without a table path has nothing to store, which counts as success.
    if (tablePath.isEmpty())
        return true;
    if (SubtaskTable::hasContent(m_table))
        return GridFile::save(m_table, tablePath, error);
    // Removing the file keeps an emptied list from coming back at the next load. A file that is
    // already absent is no error.
    if (QFile::exists(tablePath) && !QFile::remove(tablePath)) {
        if (error)
            *error = QStringLiteral("Cannot delete file ") + tablePath;
        return false;
    }
    return true;
}

void SubtaskList::readSortSettings(const IniFile &detail)
{
    m_sortColumn = readInt(detail, kSubtasks, kSortColumn, 2);
    // 1 is ascending and any other number descending; a missing or unreadable entry counts as 1.
    // writeSortSettings stores 0 or 1 to match.
    m_descending = readInt(detail, kSubtasks, kSortDirection, 1) != 1;
    model()->allChanged();
}

void SubtaskList::writeSortSettings(IniFile &detail) const
{
    detail.setValue(kSubtasks, kSortColumn, QString::number(m_sortColumn));
    detail.setValue(kSubtasks, kSortDirection, m_descending ? QStringLiteral("0") : QStringLiteral("1"));
}

void SubtaskList::replaceTable(const GridTable &table)
{
    model()->replaceTable(table);
}

int SubtaskList::addSubtask()
{
    // rowCount includes the title row, so it is the index just past the last subtask: with three
    // subtasks it is 4. The sort may then move the new row, so it is found again by its key and
    // not by its index.
    const int row = m_table.rowCount();
    const quint64 subtask = model()->insertTableRow(row);
    model()->setChecked(SubtaskTable::completionColumn(m_table), row, false);
    resort();
    return model()->rowOfKey(subtask);
}

int SubtaskList::insertSubtask(int afterRow)
{
    // The lower bound keeps the title row on top and the upper one appends. With afterRow 2 the
    // new row is 3 and 2 is returned; with afterRow 0 both are 1.
    const int at = std::clamp(afterRow + 1, 1, m_table.rowCount());
    model()->insertTableRow(at);
    model()->setChecked(SubtaskTable::completionColumn(m_table), at, false);
    return std::max(1, at - 1);
}

bool SubtaskList::deleteSubtask(int row, DeleteFrom from)
{
    if (!validRow(row))
        return false;
    if (!confirmDelete(from))
        return false;
    // The only subtask left is emptied rather than removed, so the grid keeps a row to type in.
    // The clearing is done on a copy, and replaceTable then hands the result to the model.
    if (m_table.rowCount() <= 2) {
        GridTable cleared = m_table;
        SubtaskTable::clear(cleared);
        model()->replaceTable(cleared);
    } else {
        model()->removeTableRow(row);
    }
    resort();
    return true;
}

// The row is not checked here, so callers do that first. A table without a "Date" column is left
// alone.
void SubtaskList::setDate(int row, const QString &text)
{
    const int col = SubtaskTable::dateColumn(m_table);
    if (col >= 0)
        model()->setCellText(col, row, text);
}

void SubtaskList::markComplete(int row)
{
    if (!validRow(row))
        return;
    model()->setChecked(SubtaskTable::completionColumn(m_table), row, true);
    if (option(Opt::TasksChangeDate))
        setDate(row, DateText::format(Clock::today()));
    // The whole row is announced because its look depends on the completion state, not just the
    // cells written above.
    model()->rowChanged(row);
}

void SubtaskList::setCompleted(int row, bool done)
{
    if (!validRow(row))
        return;
    model()->setChecked(SubtaskTable::completionColumn(m_table), row, done);
    if (option(Opt::TasksChangeDate)) {
        // Both directions, as the boxes have always done.
        setDate(row, DateText::format(Clock::today()));
        model()->setCellText(SubtaskTable::PercentColumn, row, QStringLiteral("100"));
    }
    model()->rowChanged(row);
}

bool SubtaskList::editCell(int col, int row, const QString &text)
{
    // The completion cell holds a box and not text, so it is refused here and changes through
    // setCompleted.
    if (!validRow(row) || col < 0 || col >= m_table.colCount() || col == SubtaskTable::completionColumn(m_table))
        return false;
    if (col == SubtaskTable::PercentColumn && !SubtaskTable::isValidPercent(text))
        return false;
    model()->setCellText(col, row, text);
    model()->rowChanged(row);
    return true;
}

bool SubtaskList::clearAll()
{
    if (!Dialogs::confirm(QStringLiteral("Clear Subtasks"), QStringLiteral("Are you sure you wish to clear the current subtasks?")))
        return false;
    GridTable cleared = m_table;
    SubtaskTable::clear(cleared);
    model()->replaceTable(cleared);
    resort();
    return true;
}

void SubtaskList::moveRow(int from, int to)
{
    model()->moveTableRow(from, to);
}

Qt::Alignment SubtaskList::alignment(int col) const
{
    return col == SubtaskTable::PercentColumn ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment();
}
