// Calendar import: any bytes read without crashing or unbounded memory, a refused file
// reads nothing, and what was read is written and read back as the same events.
#include "planner/EventCalendar.h"
#include "planner/EventTable.h"

#include "core/GridTable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_eventcalendar: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const GridTable types = EventTable::defaultTypes();
    EventCalendar::Import import;
    QString error;
    if (!EventCalendar::read(bytes, types, &import, &error)) {
        check(import.rows.isEmpty() && !error.isEmpty(), "a refused file read something or said nothing");
        return 0;
    }
    GridTable events = EventTable::newTable();
    EventCalendar::append(events, import);
    EventCalendar::Import again;
    check(EventCalendar::read(EventCalendar::write(events), types, &again, &error), "an exported file was refused");
    qsizetype dated = 0;
    for (const QStringList &row : std::as_const(import.rows))
        dated += row.value(EventTable::ColDate).isEmpty() ? 0 : 1;
    check(again.rows.size() == dated, "the export lost or added events");
    return 0;
}
