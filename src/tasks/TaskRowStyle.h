#pragma once

#include <QColor>
#include <QFont>
#include <QVariant>

// The look every task-like row shares: done is italic silver, delayed silver,
// due today or earlier red; the sort column is bold.
namespace TaskRowStyle {

inline QVariant foreground(bool done, bool delayed, bool due)
{
    if (done || delayed)
        return QColor(0xC0, 0xC0, 0xC0);
    if (due)
        return QColor(0xFF, 0x00, 0x00);
    return {};
}

inline QVariant font(bool done, bool sortColumn)
{
    if (!done && !sortColumn)
        return {};
    QFont font;
    font.setItalic(done);
    font.setBold(sortColumn);
    return font;
}

} // namespace TaskRowStyle
