#pragma once

// The order of every sortable table column: empty cells first in either
// direction, the rest by their own order, reversed when descending.
template <typename Key, typename Less>
bool sortsBefore(const Key &a, const Key &b, bool descending, Less less)
{
    if (a.empty || b.empty)
        return a.empty && !b.empty;
    return descending ? less(b, a) : less(a, b);
}
