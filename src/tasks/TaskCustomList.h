#pragma once

#include "ui/IconList.h"

#include <QObject>
#include <QStringList>

class GridTableModel;

// One of the three lists that feed the task table's Priority, Status and
// Category cells: column 0 the icon number, column 1 the name; rows 1 onward
// are the entries in the user's order.
class TaskCustomList final : public QObject
{
    Q_OBJECT
public:
    enum Kind { Priorities, Statuses, Categories };

    TaskCustomList(Kind kind, GridTable &table, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    GridTableModel *model() const { return m_model; }
    const GridTable &table() const { return m_table; }

    int entryCount() const;
    QString name(int row) const;
    QString iconText(int row) const;
    QStringList names() const;

    // The last entry whose name equals the text ignoring case; -1 when none.
    int findEntry(const QString &text) const;
    // The icon rule's lookup: the icon number of the last case-insensitive match
    // with a non-empty icon field; -1 for an empty text, no match, or a field that
    // is not a number of the icon set.
    int iconFor(const QString &text) const;
    // The sort position of a Priority text: the row of the last exact
    // (case-sensitive) match; -1 when none.
    int position(const QString &text) const;
    // A typed value as the list spells it; a value no entry has is appended with icon "0".
    QString normalise(const QString &text);

    // The list tab's commands. Rows are table rows; each returns the row to select.
    IconList &commands() { return m_commands; }
    int insertEntry() { return m_commands.insert(); }
    int deleteEntry(int row) { return m_commands.remove(row); } // asks first
    int moveUp(int row) { return m_commands.moveUp(row); }
    int moveDown(int row) { return m_commands.moveDown(row); }
    bool reset() { return m_commands.reset(); } // asks first
    bool canMoveUp(int row) const { return m_commands.canMoveUp(row); }
    bool canMoveDown(int row) const { return m_commands.canMoveDown(row); }

    // What Reset puts back: the priorities' and statuses' defaults, one empty category.
    static GridTable resetRows(Kind kind);

private:
    int appendEntry(const QString &name);

    Kind m_kind;
    GridTable &m_table;
    GridTableModel *m_model;
    IconList m_commands;
};
