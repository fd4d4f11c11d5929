#include "SubtaskList.h"

#include "SubtaskTable.h"
#include "SubtaskTableModel.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridFile.h"
#include "core/IniFile.h"
#include "core/Options.h"

#include <QFile>
#include <QLocale>

namespace {

const QString kSubtasks = QStringLiteral("Subtasks");
const QString kSortColumn = QStringLiteral("Sort Column");
const QString kSortDirection = QStringLiteral("Sort Direction");

int readInt(const IniFile &ini, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int value = ini.value(section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

SubtaskList::SubtaskList(Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_table(SubtaskTable::newTable())
    , m_model(new SubtaskTableModel(m_table, *this, this))
{
}

SubtaskList::~SubtaskList() = default;

bool SubtaskList::option(const char *key) const
{
    return m_options.boolValue(QStringLiteral("Tasks"), QLatin1String(key));
}

bool SubtaskList::load(const QString &tablePath, QString *error)
{
    GridTable loaded = SubtaskTable::newTable();
    if (!tablePath.isEmpty() && QFile::exists(tablePath)) {
        loaded = GridTable();
        if (!GridFile::load(loaded, tablePath, error))
            return false;
        SubtaskTable::upgrade(loaded);
        SubtaskTable::convertCompletionCells(loaded);
    }
    m_model->replaceTable(loaded);
    return true;
}

bool SubtaskList::saveOrDelete(const QString &tablePath, QString *error) const
{
    if (tablePath.isEmpty())
        return true;
    if (SubtaskTable::hasContent(m_table))
        return GridFile::save(m_table, tablePath, error);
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
    m_descending = readInt(detail, kSubtasks, kSortDirection, 1) != 1;
    m_model->allChanged();
}

void SubtaskList::writeSortSettings(IniFile &detail) const
{
    detail.setValue(kSubtasks, kSortColumn, QString::number(m_sortColumn));
    detail.setValue(kSubtasks, kSortDirection, m_descending ? QStringLiteral("0") : QStringLiteral("1"));
}

void SubtaskList::replaceTable(const GridTable &table)
{
    m_model->replaceTable(table);
}

void SubtaskList::addSubtask()
{
    const int row = m_table.rowCount();
    m_model->insertTableRow(row);
    m_model->setChecked(SubtaskTable::completionColumn(m_table), row, false);
    resort();
}

int SubtaskList::insertSubtask(int afterRow)
{
    const int at = std::clamp(afterRow + 1, 1, m_table.rowCount());
    m_model->insertTableRow(at);
    m_model->setChecked(SubtaskTable::completionColumn(m_table), at, false);
    return std::max(1, at - 1);
}

bool SubtaskList::deleteSubtask(int row, DeleteFrom from)
{
    if (!validRow(row))
        return false;
    if (option("Delete Prompt")) {
        const QString instruction = from == DeleteFrom::Key ? QStringLiteral("Delete Selected Subtask") : QStringLiteral("Delete Subtask");
        const Dialogs::Result answer = Dialogs::instance().message(QStringLiteral("Delete Subtask"), instruction,
                                                       QStringLiteral("Are you sure you wish to delete the selected subtask?"),
                                                       Dialogs::Question, Dialogs::YesNo);
        if (answer != Dialogs::ResultYes)
            return false;
    }
    if (m_table.rowCount() <= 2) {
        GridTable cleared = m_table;
        SubtaskTable::clear(cleared);
        m_model->replaceTable(cleared);
    } else {
        m_model->removeTableRow(row);
    }
    resort();
    return true;
}

void SubtaskList::setDate(int row, const QString &text)
{
    const int col = SubtaskTable::dateColumn(m_table);
    if (col >= 0)
        m_model->setCellText(col, row, text);
}

void SubtaskList::markComplete(int row)
{
    if (!validRow(row))
        return;
    m_model->setChecked(SubtaskTable::completionColumn(m_table), row, true);
    if (option("Change Date"))
        setDate(row, DateText::format(Clock::today()));
    m_model->rowChanged(row);
}

void SubtaskList::setCompleted(int row, bool done)
{
    if (!validRow(row))
        return;
    m_model->setChecked(SubtaskTable::completionColumn(m_table), row, done);
    if (option("Change Date")) {
        // Both directions, as the boxes have always done.
        setDate(row, DateText::format(Clock::today()));
        m_model->setCellText(SubtaskTable::PercentColumn, row, QStringLiteral("100"));
    }
    m_model->rowChanged(row);
}

bool SubtaskList::editCell(int col, int row, const QString &text)
{
    if (!validRow(row) || col < 0 || col >= m_table.colCount() || col == SubtaskTable::completionColumn(m_table))
        return false;
    if (col == SubtaskTable::PercentColumn && !SubtaskTable::isValidPercent(text))
        return false;
    m_model->setCellText(col, row, text);
    m_model->rowChanged(row);
    return true;
}

bool SubtaskList::clearAll()
{
    if (!Dialogs::confirm(QStringLiteral("Clear Subtasks"), QStringLiteral("Are you sure you wish to clear the current subtasks?")))
        return false;
    GridTable cleared = m_table;
    SubtaskTable::clear(cleared);
    m_model->replaceTable(cleared);
    resort();
    return true;
}

void SubtaskList::resort()
{
    m_model->reorderRows(SubtaskTable::order(m_table, m_sortColumn, m_descending));
}

void SubtaskList::sortByHeader(int col)
{
    if (col < 0 || col >= m_table.colCount())
        return;
    if (col == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = col;
        m_descending = false;
    }
    resort();
    m_model->allChanged(); // the bold column moved
}

bool SubtaskList::markEnabled(int row) const
{
    return validRow(row) && !m_table.isChecked(SubtaskTable::completionColumn(m_table), row);
}

SubtaskList::RowState SubtaskList::rowState(int row) const
{
    if (m_table.isChecked(SubtaskTable::completionColumn(m_table), row))
        return RowState::Done;
    const QDate due = DateText::parse(m_table.cell(SubtaskTable::dateColumn(m_table), row));
    return due.isValid() && due <= Clock::today() ? RowState::Due : RowState::Normal;
}

QString SubtaskList::hint(int col, int row) const
{
    if (col != SubtaskTable::dateColumn(m_table))
        return {};
    const QDate date = DateText::parse(m_table.cell(col, row));
    return date.isValid() ? QLocale().toString(date, QStringLiteral("dddd, d MMMM yyyy")) : QString();
}
