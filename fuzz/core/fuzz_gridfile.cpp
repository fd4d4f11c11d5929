// Grid file reader: any bytes parse without crashing, looping or unbounded memory,
// a rejected header leaves the table untouched, and what was read is written and
// read back unchanged wherever the format's decoding rule allows (see survives()).
#include "core/GridFile.h"
#include "core/GridTable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// The encoding turns CR into TAB and LF into BS; the decoding turns them back only in a
// text that holds a BS, and then turns every TAB into CR. So a text comes back unchanged
// exactly when: with a LF, it holds no TAB and no BS; without, it holds no CR and no BS.
bool survives(const GridTable &table)
{
    for (int row = 0; row < table.usedRowCount(); ++row) {
        for (int col = 0; col < table.usedColCount(row); ++col) {
            const QString text = table.cell(col, row);
            if (text.contains(u'\b') || text.contains(text.contains(u'\n') ? u'\t' : u'\r'))
                return false;
        }
    }
    return true;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_gridfile: %s\n", what);
        std::abort();
    }
}

void run(const QByteArray &bytes, bool multiLine)
{
    const GridTable fresh(1, 1, multiLine);
    GridTable table = fresh;
    if (GridFile::parse(bytes, table) == GridFile::ParseResult::Corrupt) {
        check(table == fresh, "a rejected file changed the table");
        return;
    }
    check(table.colCount() >= 1 && table.rowCount() >= 1, "dimensions below 1");
    if (!multiLine) {
        for (int row = 0; row < table.usedRowCount(); ++row)
            for (int col = 0; col < table.usedColCount(row); ++col)
                check(!table.cell(col, row).contains(u'\r'), "CR kept in a single-line table");
    }

    // read(write(read(x))) == read(x) where the rule allows it
    const QByteArray written = GridFile::serialize(table);
    GridTable again = fresh;
    check(GridFile::parse(written, again) == GridFile::ParseResult::Ok, "written table rejected");
    check(again.colCount() == table.colCount() && again.rowCount() == table.rowCount(), "dimensions changed");
    for (int col = 0; col < table.colCount(); ++col)
        check(again.colWidth(col) == table.colWidth(col), "width changed");
    if (survives(table))
        check(again == table, "round trip changed a table");

    // One pass through the file always reaches a text the format carries unchanged
    check(survives(again), "a written and read text cannot be written again");
    GridTable third = fresh;
    check(GridFile::parse(GridFile::serialize(again), third) == GridFile::ParseResult::Ok, "second write rejected");
    check(third == again, "second round trip changed a table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    run(bytes, false);
    run(bytes, true);
    return 0;
}
