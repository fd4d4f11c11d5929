#pragma once

#include <QStringList>

class QAbstractItemView;

// Built-in column widths were sized for two-digit years and a small fixed
// font; on the desktop's font they cut dates and list names. These widen a
// built-in width to what the cells need, and leave a user's width alone.
namespace ColumnFit {

// The column width a cell of `view` needs to show every one of `texts` whole,
// in the view's font plain, bold and bold italic (the row styles), with the
// style's margins, the grid line and, when `withIcon`, a 16 pixel icon.
int needed(const QAbstractItemView &view, const QStringList &texts, bool withIcon = false);
// The same for the widest date the locale's short format can give.
int neededForDates(const QAbstractItemView &view);

// A stored width equal to the built-in one counts as never set by the user and
// grows to `needed`; any other width is the user's and is kept, 0 (hidden) too.
int shown(int stored, int builtIn, int needed);

} // namespace ColumnFit
