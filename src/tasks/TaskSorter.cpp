/*
 * Works out the order in which a table's rows should stand and returns it as a list of row
 * numbers, without moving anything. Each cell of the sort column is first turned into a key, a
 * number or a text depending on the column's kind, so that comparing does not parse dates or look
 * up ranks again.
 */
#include "tasks/TaskSorter.h"

#include "tasks/TaskTable.h"

#include "core/GridTable.h"
#include "core/SortRule.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

struct Key {
    // Stays true for a blank cell; sortsBefore() is given this along with the value.
    bool empty = true;
    qint64 number = 0;
    QString text;
};

} // namespace

QList<int> TaskSorter::order(const GridTable &tasks, int col, bool descending, const GridTable &priorities)
{
    return order(tasks, col, descending, TaskTable::sortKind(tasks, col), &priorities);
}

QList<int> TaskSorter::order(const GridTable &table, int col, bool descending, Kind kind, const GridTable *ranking)
{
    const int count = std::max(table.rowCount() - 1, 0);
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), 1);
    // An unknown column or fewer than two tasks gives the rows in their present order: 1, 2, 3 and
    // so on.
    if (col < 0 || col >= table.colCount() || count < 2)
        return rows;

    m_dates.validate();

    QHash<QString, int> places; // name -> row of its last exact match
    if (kind == Kind::Rank && ranking) {
        for (int row = 1; row < ranking->rowCount(); ++row)
            places.insert(ranking->cell(1, row), row);
    }

    // One more than the tasks, so a key is found by its row number; entry 0 is not used.
    QList<Key> keys(count + 1);
    for (int row = 1; row <= count; ++row) {
        Key &key = keys[row];
        // A box is never empty: unticked counts as 0 and ticked as 1.
        if (kind == Kind::Box) {
            key.empty = false;
            key.number = table.isChecked(col, row) ? 1 : 0;
            continue;
        }
        const QString &cell = table.cellRef(col, row);
        if (cell.isEmpty())
            continue;
        switch (kind) {
        case Kind::Day: {
            const QDate date = m_dates.parse(cell);
            key.number = date.isValid() ? date.toJulianDay() : 0;
            key.empty = !date.isValid(); // a text that is no date counts as no date
            break;
        }
        case Kind::Rank:
            // Texts the list does not have come after every listed one.
            key.number = places.value(cell, std::numeric_limits<int>::max());
            key.empty = false;
            break;
        default:
            key.text = cell; // folded below, only when a sort is needed
            key.empty = false;
            break;
        }
    }

    const bool byText = kind == Kind::Text;
    const auto before = [&](int a, int b) {
        return sortsBefore(keys.at(a), keys.at(b), descending, [byText](const Key &x, const Key &y) {
            return byText ? x.text < y.text : x.number < y.number;
        });
    };
    // Moving from row to row finds the table in order almost every time.
    if (byText) {
        // Compares without regard to case and without making folded copies, so a table already in
        // order costs no new strings.
        const auto unfolded = [&](int a, int b) {
            return sortsBefore(keys.at(a), keys.at(b), descending, [](const Key &x, const Key &y) {
                return x.text.compare(y.text, Qt::CaseInsensitive) < 0;
            });
        };
        if (std::is_sorted(rows.begin(), rows.end(), unfolded))
            return rows;
        // From here the plain comparison in before() is enough, because case has been folded out
        // of the keys once.
        for (int row = 1; row <= count; ++row)
            keys[row].text = keys.at(row).text.toCaseFolded();
        // Stable, so tasks with equal keys keep the order they had among themselves.
        std::stable_sort(rows.begin(), rows.end(), before);
        return rows;
    }
    if (!std::is_sorted(rows.begin(), rows.end(), before))
        std::stable_sort(rows.begin(), rows.end(), before);
    return rows;
}
