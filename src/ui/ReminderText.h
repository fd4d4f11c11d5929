#pragma once

#include "core/DateText.h"
#include "core/GridTable.h"

#include <QString>

// The sentences of the reminder shown at start, as each component counts for it.
namespace ReminderText {

// pattern: %1 "is"/"are", %2 the count, %3 the noun in its number.
QString count(int n, const char *noun, const char *pattern);

// Rows 1 to the last whose cell in `col` holds a date for which `counts` holds;
// a text that is no date counts nowhere.
template <typename Rule>
int countDates(const GridTable &table, int col, Rule counts)
{
    if (col < 0)
        return 0;
    int n = 0;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QString &text = table.cellRef(col, row);
        if (text.isEmpty())
            continue;
        const QDate date = DateText::parse(text);
        if (date.isValid() && counts(date))
            ++n;
    }
    return n;
}

} // namespace ReminderText
