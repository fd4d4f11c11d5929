/*
 * Keeps one list of named entries with an icon number as a table whose row 0 is not an entry, and
 * answers lookups by name for the cells that use the list. Lookups run from the last row upwards,
 * so the lowest of several equal names wins. Additions go through the model instead of straight
 * into the table, and the list tab's commands work on that same model.
 */
#include "tasks/TaskCustomList.h"

#include "core/Database.h"
#include "core/GridTable.h"
#include "ui/GridTableModel.h"
#include "ui/IconSet.h"
#include "tasks/TaskTable.h"
#include "core/IconListTable.h"

namespace {

struct ListTexts {
    const char *deleteTitle;
    const char *deleteText;
    const char *resetTitle;
    const char *resetText;
};

// Indexed by Kind, so the order must stay Priorities, Statuses, Categories.
constexpr ListTexts kTexts[] = {
    {"Delete Priority Level", "Are you sure you wish to delete the selected priority level?", "Reset Priority Levels",
     "Are you sure you wish to reset the priority levels to the default values?"},
    {"Delete Status Descriptions", "Are you sure you wish to delete the selected status description?", "Reset Status Descriptions",
     "Are you sure you wish to reset the status descriptions to the default values?"},
    {"Delete Task Category", "Are you sure you wish to delete the selected task category?", "Reset Task Categories",
     "Are you sure you wish to reset the task categories to the default values?"},
};

} // namespace

// The commands are built from *m_model, so m_model has to stay declared before m_commands in the
// class. The reset callback captures the kind by value and ignores the table it is given.
TaskCustomList::TaskCustomList(Kind kind, GridTable &table, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_table(table)
    , m_model(new GridTableModel(table, this))
    , m_commands(*m_model, {0, QLatin1String(kTexts[kind].deleteTitle), QLatin1String(kTexts[kind].deleteText),
                            QLatin1String(kTexts[kind].resetTitle), QLatin1String(kTexts[kind].resetText),
                            [kind](const GridTable &) { return resetRows(kind); }})
{
}

int TaskCustomList::entryCount() const
{
    return m_table.rowCount() - 1;
}

QString TaskCustomList::name(int row) const
{
    return m_table.cell(1, row);
}

QString TaskCustomList::iconText(int row) const
{
    return m_table.cell(0, row);
}

QStringList TaskCustomList::names() const
{
    QStringList out;
    for (int row = 1; row < m_table.rowCount(); ++row)
        out.append(name(row));
    return out;
}

int TaskCustomList::findEntry(const QString &text) const
{
    for (int row = m_table.rowCount() - 1; row >= 1; --row) {
        if (name(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// An entry with an empty icon field is passed over, so a higher row of the same name can supply
// the icon. The first field with text decides, though: with "High" as "5" in row 2 and "x" in row
// 4, the result is -1, not 5.
int TaskCustomList::iconFor(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    for (int row = m_table.rowCount() - 1; row >= 1; --row) {
        if (name(row).compare(text, Qt::CaseInsensitive) != 0 || iconText(row).isEmpty())
            continue;
        bool ok = false;
        const int n = iconText(row).trimmed().toInt(&ok);
        return ok && n >= 0 && n < IconSet::Count ? n : -1;
    }
    return -1;
}

int TaskCustomList::position(const QString &text) const
{
    for (int row = m_table.rowCount() - 1; row >= 1; --row) {
        if (name(row) == text)
            return row;
    }
    return -1;
}

QString TaskCustomList::normalise(const QString &text)
{
    const int row = findEntry(text);
    if (row >= 0)
        return name(row);
    appendEntry(text);
    return text;
}

int TaskCustomList::appendEntry(const QString &entryName)
{
    // The row count before the insertion is the index of the new last row: rows 0 to 3 give 4.
    const int row = m_table.rowCount();
    m_model->insertTableRow(row);
    m_model->setCellText(0, row, QStringLiteral("0"));
    m_model->setCellText(1, row, entryName);
    return row;
}

GridTable TaskCustomList::resetRows(Kind kind)
{
    switch (kind) {
    case Priorities:
        return TaskTable::defaultPriorities();
    case Statuses:
        return TaskTable::defaultStatuses();
    // Categories have no built-in defaults, so they leave the switch for the single entry built
    // below.
    case Categories:
        break;
    }
    GridTable one = IconListTable::empty();
    one.setCell(0, 1, QStringLiteral("0"));
    return one;
}
