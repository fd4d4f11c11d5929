/*
 * Hands out process-wide numbers, rising from 1, through one atomic counter.
 */
#include "core/Revision.h"

#include <atomic>

quint64 Revision::next()
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
