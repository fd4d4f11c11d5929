#pragma once

#include <QColor>
#include <QDate>
#include <QString>

class GridTable;
struct DayEntry;
struct MonthTask;

// How a day-list entry is drawn: the colour and slant of its text and its icon.
struct EntryStyle {
    QColor color;        // invalid: the list's normal text colour
    bool italic = false;
    int icon = -1;       // number in the shared icon set; -1 for none

    static const QColor Red;
    static const QColor Silver;
    static const QColor Blue;
    static const QColor Black;

    // `today` is the current date; past entries fade, today's turn red.
    // `task` is the entry's task row, when it is a task.
    static EntryStyle of(const DayEntry &entry, const GridTable &events, const MonthTask *task,
                         const GridTable &types, const QDate &today);

    // The hint over an entry's text; empty for an empty row.
    static QString toolTip(const DayEntry &entry, bool showKind);
};
