// The grid table and the grid file: the table's operations, the file
// format byte for byte with its edge cases as one data table, the number rule, the
// text codec and the load/save errors.
#include "support/TestMain.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLocale>
#include <QTest>

#include <functional>
#include <initializer_list>

// Data-table columns hold their values by metatype, so the project types passed to addColumn and
// QFETCH below are declared here, at global scope as the macro requires.
Q_DECLARE_METATYPE(GridTable)
Q_DECLARE_METATYPE(GridFile::ParseResult)
using TableEdit = std::function<void(GridTable &)>;
// With this declared, a data row can carry a lambda as a value;
// shouldTakeANewRevisionAtEveryChangeOnly fetches it and runs it on its fixture table.
Q_DECLARE_METATYPE(TableEdit)

namespace {

// One cell of a fixture, column before row, the same order setCell and the cell lines of the file
// use. The text pointer is borrowed and must end in a zero unit, which the u"" literals provide.
struct CellText {
    int col;
    int row;
    const char16_t *text;
};

// Builds a fixture through setCell, which ignores positions outside the table. A cell listed
// beyond cols or rows would therefore be dropped silently, so keep the counts large enough for the
// list.
GridTable makeTable(int cols, int rows, bool multiLine, std::initializer_list<CellText> cells = {})
{
    GridTable table(cols, rows, multiLine);
    for (const CellText &c : cells)
        table.setCell(c.col, c.row, QString::fromUtf16(c.text));
    return table;
}

// Renders a table for failure messages: size, multi-line flag and every width, then just the cells
// that hold a text or a box. A 2x1 table with a ticked box at (1,0) gives "2x1 widths 64 64" and
// the line (1,0) "" [x].
QString describe(const GridTable &table)
{
    QString text = QStringLiteral("%1x%2%3 widths").arg(table.colCount()).arg(table.rowCount()).arg(table.multiLine() ? QStringLiteral(" multi-line") : QString());
    for (int col = 0; col < table.colCount(); ++col)
        text += QLatin1Char(' ') + QString::number(table.colWidth(col));
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int col = 0; col < table.colCount(); ++col) {
            if (!table.cell(col, row).isEmpty() || table.hasCheckBox(col, row)) {
                QString cell = table.cell(col, row);
                // Line breaks and tabs are spelled out because the format tests differ in exactly
                // these characters, which would look alike or break up the message if printed raw.
                cell.replace(u'\r', QStringLiteral("<CR>")).replace(u'\n', QStringLiteral("<LF>")).replace(u'\t', QStringLiteral("<TAB>"));
                text += QStringLiteral("\n  (%1,%2) \"%3\"").arg(col).arg(row).arg(cell);
                if (table.hasCheckBox(col, row))
                    text += table.isChecked(col, row) ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
            }
        }
    }
    return text;
}

// Compares whole tables and prints both on a mismatch. Each argument stands in the expansion
// twice, so it must be an expression that can be evaluated again without side effects. Like
// QVERIFY2 it returns from the calling function on failure, so it belongs directly in a test body.
#define COMPARE_TABLES(actual, expected) \
    QVERIFY2((actual) == (expected), qPrintable(QStringLiteral("\nactual:   ") + describe(actual) + QStringLiteral("\nexpected: ") + describe(expected)))

// A text written by the encoding comes back unchanged unless the asymmetric decoding
// rule changes it: a text with a line feed must hold no TAB (it comes back as CR) and
// no BS; one without must hold no CR (it comes back as TAB) and no BS.
bool survivesRoundTrip(const GridTable &table)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int col = 0; col < table.colCount(); ++col) {
            const QString text = table.cell(col, row);
            // The character looked for depends on the text itself. "a\tb\r\nc" has a line feed and
            // a TAB, so it is refused; "x\r\ny" also has a CR, but beside a line feed that does no
            // harm and it passes.
            if (text.contains(u'\b') || text.contains(text.contains(u'\n') ? u'\t' : u'\r'))
                return false;
        }
    }
    return true;
}

// Takes its argument by value, so the replacement works on a copy and the caller's CR LF bytes
// stay usable for further rows.
QByteArray lfOnly(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

} // namespace

// QTest runs the private slots as tests through the meta-object, which is why the class needs
// Q_OBJECT and the moc include at the end of the file. A slot ending in _data is no test of its
// own: it fills the rows for the slot with the same name without the suffix, which then runs once
// per row. Renaming one of a pair means renaming both.
class TestGridFile final : public QObject
{
    Q_OBJECT

private slots:
    // Grid table
    void shouldStartWithEmptyCellsAndDefaultWidths();
    void shouldKeepAtLeastOneColumnAndRow();
    void shouldIgnoreOutOfRangeAccess();
    void shouldGrowWithEmptyCellsAndShrinkFromTheEnd();
    void shouldInsertAndDeleteColumnsWithTheirWidths();
    void shouldInsertAppendAndDeleteRows();
    void shouldMoveRowsWithTheirCellsAndBoxes();
    void shouldMoveColumnsWithTheirWidthsAndBoxes();
    void shouldFindTheLastColumnWithTheExactTitle();
    void shouldCompareTablesByContent();
    void shouldTellTheUsedPartOfARow();
    void shouldTreatNeverWrittenRowsAsEmpty();
    void shouldTakeANewRevisionAtEveryChangeOnly_data();
    void shouldTakeANewRevisionAtEveryChangeOnly();

    // Grid file
    void shouldReadAndWriteTheFormat_data();
    void shouldReadAndWriteTheFormat();
    void shouldHandleTheLargestTableCheaply();
    void shouldBoundATableByWhatItsFileHolds();
    void shouldReportWhatItRepaired_data();
    void shouldReportWhatItRepaired();
    void shouldReadNumbersByTheRule_data();
    void shouldReadNumbersByTheRule();
    void shouldDecodeUtf8ElseWindows1252_data();
    void shouldDecodeUtf8ElseWindows1252();
    void shouldSaveAndLoadThroughFiles();
    void shouldWriteALargeTableInPiecesAsOneWhole();
    void shouldReportLoadErrors();
    void shouldReportSaveErrors();
};

// ---------------------------------------------------------------- grid table

void TestGridFile::shouldStartWithEmptyCellsAndDefaultWidths()
{
    const GridTable table(3, 2, true);
    QCOMPARE(table.colCount(), 3);
    QCOMPARE(table.rowCount(), 2);
    QVERIFY(table.multiLine());
    QCOMPARE(table.fixedCols(), 0);
    for (int col = 0; col < 3; ++col) {
        // 64 is the default width; it reappears as "cw n,64" in the expected files of the format
        // test, so changing the default changes those bytes too.
        QCOMPARE(table.colWidth(col), 64);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(table.cell(col, row), QString());
            QVERIFY(!table.hasCheckBox(col, row));
        }
    }
}

void TestGridFile::shouldKeepAtLeastOneColumnAndRow()
{
    // Counts below 1 are raised to 1 by the constructor and by both setters, so a table has a cell
    // (0,0) from the start.
    GridTable table(0, -3);
    QCOMPARE(table.colCount(), 1);
    QCOMPARE(table.rowCount(), 1);
    table.setCell(0, 0, QStringLiteral("only"));
    // Setting a count that is raised back to 1 keeps the cell's text. This differs from deleting
    // the only row or column, checked below, which clears it while the count stays 1.
    table.setColCount(0);
    table.setRowCount(-1);
    QCOMPARE(table.colCount(), 1);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.cell(0, 0), QStringLiteral("only"));
    // Deleting the only row or column empties it
    table.deleteRow(0);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.cell(0, 0), QString());
    table.setCell(0, 0, QStringLiteral("again"));
    // A width other than the default is set first, so that the final check can tell that deleting
    // the only column also resets its width to 64.
    table.setColWidth(0, 9);
    table.deleteColumn(0);
    QCOMPARE(table.colCount(), 1);
    QCOMPARE(table.cell(0, 0), QString());
    QCOMPARE(table.colWidth(0), 64);
}

void TestGridFile::shouldIgnoreOutOfRangeAccess()
{
    GridTable table(2, 2);
    table.setCell(2, 0, QStringLiteral("x"));
    table.setCell(0, 2, QStringLiteral("x"));
    table.setCell(-1, 0, QStringLiteral("x"));
    table.setCheckBox(5, 5, true);
    table.setColWidth(2, 10);
    // Comparing with a fresh table shows that the five writes above neither stored anything nor
    // made the table grow.
    QCOMPARE(table, GridTable(2, 2));
    QCOMPARE(table.cell(-1, 0), QString());
    QCOMPARE(table.cell(0, 7), QString());
    // Outside the table a width reads as 0, not as the default 64, so 0 alone does not tell a
    // hidden column from one that does not exist.
    QCOMPARE(table.colWidth(2), 0);
    QVERIFY(!table.isChecked(5, 5));
    // Inserting accepts positions from 0 up to the count, where the count itself appends. With two
    // columns, 3 is therefore the first invalid place. Deleting and moving need an existing index,
    // so 2 is already out of range for them.
    table.insertColumn(3);
    table.insertRow(-1);
    table.deleteRow(2);
    table.moveRow(0, 2);
    table.moveColumn(-1, 0);
    QCOMPARE(table, GridTable(2, 2));
}

void TestGridFile::shouldGrowWithEmptyCellsAndShrinkFromTheEnd()
{
    GridTable table = makeTable(3, 3, false, {{0, 0, u"a"}, {2, 0, u"c"}, {1, 2, u"z"}});
    table.setColWidth(2, 99);
    // This drops column 2 with its "c" and its width of 99, and the next line drops row 2 with its
    // "z". Neither may come back when the table grows again below.
    table.setColCount(2);
    table.setRowCount(2);
    QCOMPARE(table.cell(2, 0), QString());
    // Growing again gives empty cells and default widths, not the dropped ones
    table.setColCount(3);
    table.setRowCount(3);
    QCOMPARE(table.cell(0, 0), QStringLiteral("a"));
    QCOMPARE(table.cell(2, 0), QString());
    QCOMPARE(table.cell(1, 2), QString());
    QCOMPARE(table.colWidth(2), 64);
    COMPARE_TABLES(table, makeTable(3, 3, false, {{0, 0, u"a"}}));
}

void TestGridFile::shouldInsertAndDeleteColumnsWithTheirWidths()
{
    // Given the titles A B C with widths 10 20 30
    GridTable table = makeTable(3, 2, false, {{0, 0, u"A"}, {1, 0, u"B"}, {2, 0, u"C"}, {2, 1, u"c1"}});
    // Distinct widths of 10, 20 and 30 make it visible whether a width travels with its own
    // column.
    for (int col = 0; col < 3; ++col)
        table.setColWidth(col, (col + 1) * 10);
    // When a column is inserted at 1 and one appended at the end
    table.insertColumn(1);
    // After the first insertion there are four columns, so index 4 is the end and appends. The
    // titles are now A, empty, B, C, empty; deleting A below leaves B at 1 and C at 2.
    table.insertColumn(4);
    // Then the new ones are empty and 64 wide, the others moved right
    QCOMPARE(table.colCount(), 5);
    QCOMPARE(table.cell(1, 0), QString());
    QCOMPARE(table.cell(3, 0), QStringLiteral("C"));
    QCOMPARE(table.cell(3, 1), QStringLiteral("c1"));
    QCOMPARE(table.colWidth(1), 64);
    QCOMPARE(table.colWidth(3), 30);
    QCOMPARE(table.colWidth(4), 64);
    // When column "A" is deleted
    table.deleteColumn(0);
    QCOMPARE(table.colCount(), 4);
    QCOMPARE(table.cell(1, 0), QStringLiteral("B"));
    QCOMPARE(table.colWidth(1), 20);
    QCOMPARE(table.findColumn(QStringLiteral("C")), 2);
}

void TestGridFile::shouldInsertAppendAndDeleteRows()
{
    GridTable table = makeTable(2, 3, false, {{0, 0, u"T"}, {0, 1, u"r1"}, {0, 2, u"r2"}});
    // The box sits on the row of "r2" in a column without text, so the checks below show that
    // boxes shift with their row by themselves and not as part of a text.
    table.setCheckBox(1, 2, true);
    // Column 0 goes from T, r1, r2 to T, empty, r1, r2, and the append adds an empty row 4. The
    // box therefore moves from row 2 to row 3, and back to row 2 once r1 is deleted.
    table.insertRow(1);
    table.appendRow();
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.cell(0, 1), QString());
    QCOMPARE(table.cell(0, 2), QStringLiteral("r1"));
    QVERIFY(table.isChecked(1, 3));
    QCOMPARE(table.cell(0, 4), QString());
    table.deleteRow(2);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.cell(0, 2), QStringLiteral("r2"));
    QVERIFY(table.isChecked(1, 2));
}

void TestGridFile::shouldMoveRowsWithTheirCellsAndBoxes()
{
    GridTable table = makeTable(2, 4, false, {{0, 1, u"one"}, {0, 2, u"two"}, {0, 3, u"three"}});
    table.setCheckBox(1, 1, true);
    // The second argument is the index the row has after the move, not the gap it is put before.
    // That makes moveRow(3, 1) the exact inverse, which the comparison below relies on.
    table.moveRow(1, 3); // one goes last, the others move up
    QCOMPARE(table.cell(0, 1), QStringLiteral("two"));
    QCOMPARE(table.cell(0, 2), QStringLiteral("three"));
    QCOMPARE(table.cell(0, 3), QStringLiteral("one"));
    QVERIFY(table.isChecked(1, 3));
    QVERIFY(!table.hasCheckBox(1, 1));
    table.moveRow(3, 1);
    // The expected table is built anew instead of being copied before the moves, so it shares no
    // state with the table under test.
    COMPARE_TABLES(table, [] {
        GridTable t = makeTable(2, 4, false, {{0, 1, u"one"}, {0, 2, u"two"}, {0, 3, u"three"}});
        t.setCheckBox(1, 1, true);
        return t;
    }());
}

void TestGridFile::shouldMoveColumnsWithTheirWidthsAndBoxes()
{
    GridTable table = makeTable(4, 3, false, {{0, 0, u"A"}, {1, 0, u"B"}, {2, 0, u"C"}, {3, 0, u"D"}, {0, 2, u"a2"}});
    table.setColWidth(0, 11);
    table.setColWidth(3, 44);
    // An unticked box is used on purpose: it must arrive as a box that is not checked, which is a
    // different state from having no box. Hence the separate hasCheckBox and isChecked checks
    // below.
    table.setCheckBox(0, 1, false);
    // The order becomes B, C, D, A. Column D goes from 3 to 2 and takes its width of 44 along,
    // while A carries its width of 11, its box and "a2" to column 3.
    table.moveColumn(0, 3); // A goes last
    QCOMPARE(table.cell(3, 0), QStringLiteral("A"));
    QCOMPARE(table.cell(0, 0), QStringLiteral("B"));
    QCOMPARE(table.cell(2, 0), QStringLiteral("D"));
    QCOMPARE(table.cell(3, 2), QStringLiteral("a2"));
    QCOMPARE(table.colWidth(3), 11);
    QCOMPARE(table.colWidth(2), 44);
    QVERIFY(table.hasCheckBox(3, 1));
    QVERIFY(!table.isChecked(3, 1));
    QVERIFY(!table.hasCheckBox(0, 1));
    table.moveColumn(3, 0);
    QCOMPARE(table.cell(0, 0), QStringLiteral("A"));
    QCOMPARE(table.colWidth(0), 11);
    QCOMPARE(table.colWidth(3), 44);
    QVERIFY(table.hasCheckBox(0, 1));
}

void TestGridFile::shouldFindTheLastColumnWithTheExactTitle()
{
    // "Date" stands at columns 1 and 3 to test duplicates, "subject" differs from "Subject" in
    // case alone, "Missing" is in row 1 below the titles, and column 4 has no title at all.
    const GridTable table = makeTable(5, 2, false, {{0, 0, u"Subject"}, {1, 0, u"Date"}, {2, 0, u"subject"}, {3, 0, u"Date"}, {1, 1, u"Missing"}});
    QCOMPARE(table.findColumn(QStringLiteral("Subject")), 0);
    QCOMPARE(table.findColumn(QStringLiteral("Date")), 3);     // the last match wins
    QCOMPARE(table.findColumn(QStringLiteral("SUBJECT")), -1); // case-sensitive
    QCOMPARE(table.findColumn(QStringLiteral("Missing")), -1); // row 0 only
    QCOMPARE(table.findColumn(QStringLiteral("Dat")), -1);     // exact
    QCOMPARE(table.findColumn(QString()), 4);                  // the untitled last column
}

void TestGridFile::shouldCompareTablesByContent()
{
    GridTable a(3, 2);
    GridTable b(3, 2);
    a.setCell(2, 1, QStringLiteral("x"));
    a.setCell(2, 1, QString()); // written and cleared: still equal to a never-written cell
    QCOMPARE(a, b);
    // A box without a tick still counts as content, so it makes the tables differ until it is
    // removed.
    b.setCheckBox(1, 1, false);
    QVERIFY(!(a == b));
    b.removeCheckBox(1, 1);
    QCOMPARE(a, b);
    b.setColWidth(0, 1);
    QVERIFY(!(a == b));
    // The multi-line flag is part of equality even when both tables are empty. Fixtures must
    // therefore be built with the same flag as the table they are compared with.
    QVERIFY(!(GridTable(3, 2, true) == GridTable(3, 2, false)));
}

void TestGridFile::shouldTellTheUsedPartOfARow()
{
    GridTable table(5, 3);
    QCOMPARE(table.usedColCount(1), 0);
    table.setCell(2, 1, QStringLiteral("x"));
    table.setCheckBox(3, 2, false);
    // The result is checked as a range because it is a bound for scanning, not an exact count: it
    // must cover the last used column (index 2, so at least 3) and may not pass the column count
    // of 5.
    QVERIFY(table.usedColCount(1) >= 3 && table.usedColCount(1) <= 5);
    // A box counts as use even if it is unticked and its cell has no text; at column 3 it needs a
    // result of at least 4.
    QVERIFY(table.usedColCount(2) >= 4 && table.usedColCount(2) <= 5);
    // Cutting columns must cut the bound as well, or a caller scanning up to it would leave the
    // table.
    table.setColCount(2);
    QVERIFY(table.usedColCount(1) <= 2);
    QCOMPARE(table.usedColCount(3), 0);
    QCOMPARE(table.usedColCount(-1), 0);
}

// A save skips a table whose revision is the one written last: an edit that keeps
// it is lost at exit, one that needlessly takes a new one writes the file again.
void TestGridFile::shouldTakeANewRevisionAtEveryChangeOnly_data()
{
    QTest::addColumn<TableEdit>("edit");
    QTest::addColumn<bool>("changes");
    // The rows below are chosen against the fixture built in the test: 3x3, "a" at (0,1), a ticked
    // box at (1,1), column 0 of width 50. Changing that fixture can turn a change into a no-op or
    // the reverse.
    const auto row = [](const char *name, TableEdit edit, bool changes) { QTest::newRow(name) << edit << changes; };
    row("new text", [](GridTable &t) { t.setCell(0, 1, QStringLiteral("b")); }, true);
    row("text emptied", [](GridTable &t) { t.setCell(0, 1, QString()); }, true);
    row("moved-in text", [](GridTable &t) { t.setCell(2, 2, QString(QStringLiteral("c"))); }, true);
    row("more columns", [](GridTable &t) { t.setColCount(4); }, true);
    row("fewer rows", [](GridTable &t) { t.setRowCount(2); }, true);
    row("column inserted", [](GridTable &t) { t.insertColumn(3); }, true);
    row("column deleted", [](GridTable &t) { t.deleteColumn(2); }, true);
    // Nothing was written below row 1, so this insertion shifts no stored cell. The row count
    // still grows, and that alone must give a new revision.
    row("row inserted past the written ones", [](GridTable &t) { t.insertRow(3); }, true);
    row("row appended", [](GridTable &t) { t.appendRow(); }, true);
    row("row deleted", [](GridTable &t) { t.deleteRow(2); }, true);
    row("rows moved", [](GridTable &t) { t.moveRow(1, 2); }, true);
    row("columns moved", [](GridTable &t) { t.moveColumn(2, 0); }, true);
    row("rows removed", [](GridTable &t) { t.removeRowsIf([](int r) { return r == 1; }); }, true);
    row("width", [](GridTable &t) { t.setColWidth(2, 0); }, true);
    // The fixture's box is already ticked, so passing false is what changes it; passing true is
    // the no-op case further down.
    row("box ticked", [](GridTable &t) { t.setCheckBox(1, 1, false); }, true);
    row("box added", [](GridTable &t) { t.setCheckBox(2, 1, false); }, true);
    row("box removed", [](GridTable &t) { t.removeCheckBox(1, 1); }, true);
    row("same text", [](GridTable &t) { t.setCell(0, 1, QStringLiteral("a")); }, false);
    // Cell (2,2) was never written. Storing an empty text there may allocate something, but the
    // content stays equal, so the revision has to stay too.
    row("empty over empty", [](GridTable &t) { t.setCell(2, 2, QString()); }, false);
    // Three edits share this row; a single one of them taking a new revision would make it fail.
    row("out of range", [](GridTable &t) { t.setCell(5, 1, QStringLiteral("x")); t.deleteRow(7); t.moveColumn(0, 9); }, false);
    row("same counts", [](GridTable &t) { t.setColCount(3); t.setRowCount(3); }, false);
    row("same width", [](GridTable &t) { t.setColWidth(0, 50); }, false);
    // Two no-ops in one: ticking a box that is ticked already, and removing a box from a cell that
    // has none.
    row("same box", [](GridTable &t) { t.setCheckBox(1, 1, true); t.removeCheckBox(2, 2); }, false);
    row("row onto itself", [](GridTable &t) { t.moveRow(2, 2); }, false);
    row("nothing removed", [](GridTable &t) { t.removeRowsIf([](int) { return false; }); }, false);
    // A copy carries the revision of its source, so assigning it back leaves the number as it was.
    // This lets a copied table still count as the one written last.
    row("copy of itself", [](GridTable &t) { t = GridTable(t); }, false);
}

void TestGridFile::shouldTakeANewRevisionAtEveryChangeOnly()
{
    QFETCH(TableEdit, edit);
    QFETCH(bool, changes);
    GridTable table(3, 3);
    table.setCell(0, 1, QStringLiteral("a"));
    table.setCheckBox(1, 1, true);
    table.setColWidth(0, 50);
    const quint64 before = table.revision();
    edit(table);
    // The inequality is compared with the flag, so one line checks both directions: a change must
    // alter the number and a no-op must keep it.
    QCOMPARE(table.revision() != before, changes);
    // A table built the same way apart is another document.
    QVERIFY(GridTable(3, 3).revision() != GridTable(3, 3).revision());
}

void TestGridFile::shouldTreatNeverWrittenRowsAsEmpty()
{
    // Given a table of 10 rows where only row 2 was ever written
    GridTable table(2, 10);
    table.setCell(0, 2, QStringLiteral("x"));
    QCOMPARE(table.cell(1, 9), QString());
    // When rows are moved, inserted and deleted around it and beyond the written part
    table.moveRow(5, 1); // an empty row moves up, x moves down to 3
    QCOMPARE(table.cell(0, 3), QStringLiteral("x"));
    // A move takes the row out and puts it back at its new index, shifting the rows between. Going
    // from 3 to 8 places x among rows that were never written, so storage must be extended as far
    // as row 8.
    table.moveRow(3, 8);
    QCOMPARE(table.cell(0, 8), QStringLiteral("x"));
    table.moveRow(9, 8); // the last row moves above x
    QCOMPARE(table.cell(0, 9), QStringLiteral("x"));
    // The table has 11 rows now and x is at 10. Deleting row 0 moves it to 9 and deleting row 5 to
    // 8, leaving 9 rows as in the expected table.
    table.insertRow(9);
    QCOMPARE(table.cell(0, 10), QStringLiteral("x"));
    table.deleteRow(0);
    table.deleteRow(5);
    // Then x is where the edits put it and every other cell is empty
    GridTable expected(2, 9);
    expected.setCell(0, 8, QStringLiteral("x"));
    COMPARE_TABLES(table, expected);
    // And shrinking past it drops it for good
    table.setRowCount(8);
    table.setRowCount(9);
    COMPARE_TABLES(table, GridTable(2, 9));
}

// ---------------------------------------------------------------- grid file

void TestGridFile::shouldReadAndWriteTheFormat_data()
{
    // written: when true, serialize(saved) must give exactly `file`.
    // Then parse(file) into `start` must give `result` and leave `loaded`.
    QTest::addColumn<bool>("written");
    QTest::addColumn<GridTable>("saved");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<GridTable>("start");
    QTest::addColumn<GridFile::ParseResult>("result");
    QTest::addColumn<GridTable>("loaded");
    using R = GridFile::ParseResult;
    // A filler for rows that test reading alone. With written set to false the test never
    // serializes it.
    const GridTable none;

    {
        // Shows the whole layout: columns and rows, one "cw" line for every column even at the
        // default width, then "column,row,text" lines. Column 1 has no title and gets no line, so
        // a reader must not expect a line per cell.
        const GridTable t = makeTable(3, 1, false, {{0, 0, u"Subject"}, {2, 0, u"Date"}});
        QTest::newRow("title row only: header, width lines, one line per non-empty title")
            << true << t << QByteArray("3,1\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n0,0,Subject\r\n2,0,Date\r\n") << GridTable() << R::Ok << t;
    }
    {
        // The first two commas separate the numbers, and whatever follows is text. "2,3,a,b" is
        // therefore cell (2,3) with "a,b", and commas need no quoting.
        const GridTable t = makeTable(3, 4, false, {{2, 3, u"a,b"}});
        QTest::newRow("comma in a cell runs to the end of the line")
            << true << t << QByteArray("3,4\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n2,3,a,b\r\n") << GridTable() << R::Ok << t;
    }
    {
        // A raw line break would end the cell's line, so CR is written as TAB and LF as BS. The
        // multi-line flag is not stored in the file: it comes from the table parsed into, hence
        // the start value GridTable(1, 1, true).
        const GridTable t = makeTable(1, 2, true, {{0, 1, u"x\r\ny"}});
        QTest::newRow("two-line cell in a multi-line table: TAB BS on one line, back as CR LF")
            << true << t << QByteArray("1,2\r\ncw 0,64\r\n0,1,x\t\by\r\n") << GridTable(1, 1, true) << R::Ok << t;
    }
    {
        // The bytes equal those of the row before; the different result comes from the start
        // table's flag alone, which makes reading keep "x" and drop everything from the line break
        // on.
        const GridTable t = makeTable(1, 2, false, {{0, 1, u"x\r\ny"}});
        QTest::newRow("two-line cell in a single-line table: only the first line comes back")
            << true << t << QByteArray("1,2\r\ncw 0,64\r\n0,1,x\t\by\r\n") << GridTable(1, 1, false) << R::Ok
            << makeTable(1, 2, false, {{0, 1, u"x"}});
    }
    {
        // Without a BS in the text, a TAB is taken as a real TAB. This is the other half of the
        // rule the line-break rows test.
        const GridTable t = makeTable(1, 2, false, {{0, 1, u"a\tb"}});
        QTest::newRow("TAB without line break round-trips in a single-line table")
            << true << t << QByteArray("1,2\r\ncw 0,64\r\n0,1,a\tb\r\n") << GridTable() << R::Ok << t;
    }
    {
        const GridTable t = makeTable(1, 2, true, {{0, 1, u"a\tb"}});
        QTest::newRow("TAB without line break round-trips in a multi-line table")
            << true << t << QByteArray("1,2\r\ncw 0,64\r\n0,1,a\tb\r\n") << GridTable(1, 1, true) << R::Ok << t;
    }
    // Here the TAB of the text and the TAB standing for CR look alike in the file. As the text
    // also holds a BS, both are read as CR, so "a\tb\r\nc" turns into "a\rb\r\nc".
    QTest::newRow("TAB with a line break comes back as CR")
        << true << makeTable(1, 2, true, {{0, 1, u"a\tb\r\nc"}}) << QByteArray("1,2\r\ncw 0,64\r\n0,1,a\tb\t\bc\r\n")
        << GridTable(1, 1, true) << R::Ok << makeTable(1, 2, true, {{0, 1, u"a\rb\r\nc"}});
    // The header says 3x2, but "cw 3" needs 4 columns, "5,1" needs 6 and "1,2" needs 3 rows, so
    // the result is 6x3. The two lines with index -1 leave no trace.
    QTest::newRow("cell and width lines beyond the header grow the table; negative ones are skipped")
        << false << none << QByteArray("3,2\r\ncw 3,5\r\ncw -1,5\r\n5,1,z\r\n1,2,z\r\n-1,0,z\r\n") << GridTable() << R::Ok << [] {
               GridTable t = makeTable(6, 3, false, {{5, 1, u"z"}, {1, 2, u"z"}});
               t.setColWidth(3, 5);
               return t;
           }();
    {
        // Text in two cells and the multi-line flag are there so that a load which cleared or
        // resized the table would be noticed.
        const GridTable t = makeTable(2, 3, true, {{0, 0, u"kept"}, {1, 2, u"too"}});
        QTest::newRow("empty file loads and leaves the table as it was") << false << none << QByteArray() << t << R::Ok << t;
    }
    {
        // Three cases in one table: a ticked box gives Y, an unticked one N, and a cell with both
        // text and box writes its text. Parsing makes no boxes, so the loaded table holds plain
        // texts and lacks the tick state of (2,1).
        GridTable t(5, 3);
        t.setCheckBox(4, 2, true);
        t.setCheckBox(1, 1, false);
        t.setCheckBox(2, 1, true);
        t.setCell(2, 1, QStringLiteral("text wins"));
        QTest::newRow("box without text written as Y or N; texts come back, the owner makes boxes")
            << true << t << QByteArray("5,3\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\ncw 3,64\r\ncw 4,64\r\n1,1,N\r\n2,1,text wins\r\n4,2,Y\r\n")
            << GridTable() << R::Ok << makeTable(5, 3, false, {{1, 1, u"N"}, {2, 1, u"text wins"}, {4, 2, u"Y"}});
    }
    {
        GridTable t = makeTable(2, 6, false,
                                {{0, 0, u"Icon"}, {1, 0, u"Description"}, {0, 1, u"22"}, {1, 1, u"Critical"}, {0, 2, u"24"}, {1, 2, u"High"},
                                 {0, 3, u"26"}, {1, 3, u"Medium"}, {0, 4, u"28"}, {1, 4, u"Normal"}, {0, 5, u"30"}, {1, 5, u"Low"}});
        t.setColWidth(0, 50);
        t.setColWidth(1, 550);
        const QByteArray file = "2,6\r\ncw 0,50\r\ncw 1,550\r\n0,0,Icon\r\n1,0,Description\r\n0,1,22\r\n1,1,Critical\r\n"
                                "0,2,24\r\n1,2,High\r\n0,3,26\r\n1,3,Medium\r\n0,4,28\r\n1,4,Normal\r\n0,5,30\r\n1,5,Low\r\n";
        QTest::newRow("default priority list byte for byte") << true << t << file << GridTable(2, 2) << R::Ok << t;
        QTest::newRow("the same file with LF line ends") << false << none << lfOnly(file) << GridTable(2, 2) << R::Ok << t;
        // The file is const, so a copy is changed: one line end becomes a bare LF and chopped(2)
        // takes away the last CR LF. The final cell must still be read in full.
        QTest::newRow("mixed CR LF and LF line ends, no final line end")
            << false << none << QByteArray(file).replace("0,2,24\r\n", "0,2,24\n").chopped(2) << GridTable(2, 2) << R::Ok << t;
    }
    // Because this loaded text has a CR but no line feed, writing it again yields a TAB that stays
    // a TAB. The row thus takes the branch of the test that expects the second reading to differ.
    QTest::newRow("a stray CR without BS stays in a multi-line table")
        << false << none << QByteArray("1,2\r\n0,1,a\rb\r\n") << GridTable(1, 1, true) << R::Ok << makeTable(1, 2, true, {{0, 1, u"a\rb"}});
    QTest::newRow("a stray CR ends the text in a single-line table")
        << false << none << QByteArray("1,2\r\n0,1,a\rb\r\n") << GridTable() << R::Ok << makeTable(1, 2, false, {{0, 1, u"a"}});
    {
        const GridTable t = makeTable(2, 2, true, {{0, 0, u"Caf\u00e9 \u20ac5"}, {1, 1, u"\u201cquoted\u201d \u2013 \u00bd"}});
        // The literals are split before "5" because a hex escape takes in every hex digit that
        // follows it; "\xAC5" would be one oversized escape instead of the byte AC and the digit
        // 5.
        QTest::newRow("text written as UTF-8") << true << t
                                               << QByteArray("2,2\r\ncw 0,64\r\ncw 1,64\r\n0,0,Caf\xC3\xA9 \xE2\x82\xAC" "5\r\n"
                                                             "1,1,\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 \xC2\xBD\r\n")
                                               << GridTable(1, 1, true) << R::Ok << t;
        // E9 followed by a blank is not valid UTF-8, so the whole file is read as Windows-1252: 80
        // becomes the euro sign, and 93 and 94 the curly quotes. The result equals the UTF-8 table
        // above.
        QTest::newRow("Windows-1252 bytes of an older file")
            << false << none << QByteArray("2,2\r\n0,0,Caf\xE9 \x80" "5\r\n1,1,\x93quoted\x94 \x96 \xBD\r\n") << GridTable(1, 1, true) << R::Ok << t;
        QTest::newRow("UTF-8 byte-order mark skipped")
            << false << none << QByteArray("\xEF\xBB\xBF" "2,2\r\n0,0,Caf\xC3\xA9 \xE2\x82\xAC" "5\r\n1,1,\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 \xC2\xBD\r\n")
            << GridTable(1, 1, true) << R::Ok << t;
    }
    {
        // The start table is not empty, so the rejected headers below can be shown to change
        // neither its size nor its cells. Rejection has to be decided before the first write to
        // the table.
        const GridTable t = makeTable(3, 2, false, {{0, 0, u"A"}, {1, 1, u"b"}});
        QTest::newRow("hostile header: corrupt, table untouched")
            << false << none << QByteArray("2000000000,2000000000\r\n0,0,x\r\n") << t << R::Corrupt << t;
        // One past the bound, and the next row does the same for the row count, so an off-by-one
        // in either limit shows up. The second number is 1 to keep the cell total small and test
        // the single limit.
        QTest::newRow("more than 10,000 columns: corrupt") << false << none << QByteArray("10001,1\r\n") << t << R::Corrupt << t;
        QTest::newRow("more than 1,000,000 rows: corrupt") << false << none << QByteArray("1,1000001\r\n") << t << R::Corrupt << t;
        QTest::newRow("bytes that are no grid file: corrupt, table untouched")
            << false << none << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,\x01,\x02\r\n0,1,z\r\n") << t << R::Corrupt << t;
        // A number too long for an int has to be refused like any other count above the bound; it
        // must not wrap around to a small valid one.
        QTest::newRow("overflowing header number: corrupt")
            << false << none << QByteArray("99999999999999999999999,2\r\n") << t << R::Corrupt << t;
        // The empty line takes the place of the header, so the start table's 3x2 stays and reading
        // goes on with the cell line.
        QTest::newRow("empty first line keeps the dimensions") << false << none << QByteArray("\r\n0,1,z\r\n") << t << R::Ok
                                                               << makeTable(3, 2, false, {{0, 0, u"A"}, {1, 1, u"b"}, {0, 1, u"z"}});
        // Parsing merges into the table it is given. A caller that wants just the file's content
        // has to pass a fresh table, as the second reading in the test does.
        QTest::newRow("load does not clear: unmentioned cells keep their text")
            << false << none << QByteArray("3,3\r\n2,2,c\r\n") << t << R::Ok << makeTable(3, 3, false, {{0, 0, u"A"}, {1, 1, u"b"}, {2, 2, u"c"}});
    }
    QTest::newRow("header values below 1 count as 1") << false << none << QByteArray("0,-4\r\n0,0,a\r\n") << GridTable(4, 4) << R::Ok
                                                      << makeTable(1, 1, false, {{0, 0, u"a"}});
    // Column count 3 is read, and the row count without a number counts as 1. The five rows of the
    // start table are cut to one; they are not kept as with an empty first line.
    QTest::newRow("header without comma: the whole line is the column count")
        << false << none << QByteArray("3\r\n2,0,c\r\n") << GridTable(1, 5) << R::Ok << makeTable(3, 1, false, {{2, 0, u"c"}});
    // Every number goes by the same rule: " 2x" is 2 and " +3 rows" is 3, the width line gives
    // column 1 a width of 77, " 1 ,+2" is cell (1,2), and "01,0junk" is cell (1,0).
    QTest::newRow("numbers: blanks, sign and trailing junk")
        << false << none << QByteArray(" 2x, +3 rows\r\ncw  1abc,  77px\r\n 1 ,+2,v\r\n01,0junk,w\r\n") << GridTable() << R::Ok << [] {
               GridTable t = makeTable(2, 3, false, {{1, 2, u"v"}, {1, 0, u"w"}});
               t.setColWidth(1, 77);
               return t;
           }();
    // In "cw,9" nothing is left for the index, which reads as 0, so column 0 ends up 9 wide. "cwx"
    // has no comma and so no width; it changes nothing.
    QTest::newRow("width lines: index from the fourth character, width after the comma") << false << none
        << QByteArray("2,1\r\ncw 1,120\r\ncw 0,-5\r\ncw,9\r\ncwx\r\n") << GridTable() << R::Ok << [] {
               GridTable t(2, 1);
               t.setColWidth(0, 9);
               t.setColWidth(1, 120);
               return t;
           }();
    // "0" and "1,1" lack the comma before a text. Read as cells, lines like these would put an
    // empty text at (0,0) or (1,1); the title at (0,0) is there to show that it survives.
    QTest::newRow("damaged lines are skipped and never clear a cell")
        << false << none << QByteArray("2,2\r\n\r\n0\r\n1,1\r\ngarbage\r\n\n1,1,ok\r\n") << makeTable(2, 2, false, {{0, 0, u"Title"}})
        << R::Ok << makeTable(2, 2, false, {{0, 0, u"Title"}, {1, 1, u"ok"}});
    {
        // The blank line inside the text gives two TAB BS pairs in a row and must not be merged
        // into one. Width 0 is a legal value and must not fall back to 64.
        GridTable t = makeTable(2, 2, true, {{1, 1, u"line one\r\nline two, with \"quotes\"\r\n\r\nend"}});
        t.setColWidth(0, 0);
        QTest::newRow("hidden column (width 0) and a cell of several lines")
            << true << t << QByteArray("2,2\r\ncw 0,0\r\ncw 1,64\r\n1,1,line one\t\bline two, with \"quotes\"\t\b\t\bend\r\n")
            << GridTable(1, 1, true) << R::Ok << t;
    }
}

void TestGridFile::shouldReadAndWriteTheFormat()
{
    QFETCH(bool, written);
    QFETCH(GridTable, saved);
    QFETCH(QByteArray, file);
    QFETCH(GridTable, start);
    QFETCH(GridFile::ParseResult, result);
    QFETCH(GridTable, loaded);

    if (written)
        QCOMPARE(GridFile::serialize(saved), file);
    // Parsing works in place, so the start table is copied and the copy becomes the result.
    GridTable table = start;
    QCOMPARE(GridFile::parse(file, table), result);
    COMPARE_TABLES(table, loaded);
    // And what was loaded is written and read back unchanged, except texts the rule cannot carry
    GridTable again(1, 1, loaded.multiLine());
    QCOMPARE(GridFile::parse(GridFile::serialize(table), again), GridFile::ParseResult::Ok);
    // Tested in both directions: a table the predicate accepts must come back equal, and one it
    // refuses must really differ. This keeps the predicate from being loosened until it hides a
    // loss.
    if (survivesRoundTrip(table))
        COMPARE_TABLES(again, table);
    else
        QVERIFY(!(again == table));
}

void TestGridFile::shouldReportWhatItRepaired_data()
{
    // A 10-column table of 4 rows as the program writes it, then damaged.
    QByteArray good = "10,4\r\n";
    for (int c = 0; c < 10; ++c)
        good += "cw " + QByteArray::number(c) + ",30\r\n";
    for (int r = 0; r < 4; ++r) {
        // Each text names its own place, row first: the line for column 5 of row 2 is "5,2,r2c5".
        // A cell that landed in the wrong place is thus recognised from its text.
        for (int c = 0; c < 10; ++c)
            good += QByteArray::number(c) + ',' + QByteArray::number(r) + ",r" + QByteArray::number(r) + 'c' + QByteArray::number(c) + "\r\n";
    }
    // Everything after the first line, so that the rows below can put a header of their own, or
    // none, in front of sound width and cell lines.
    const QByteArray body = good.sliced(good.indexOf('\n') + 1);

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("counts"); // rows added, columns added, lines skipped, blank rows dropped
    QTest::addColumn<bool>("missingHeader");
    QTest::addColumn<bool>("cut");

    QTest::newRow("sound file: nothing to report") << good << 10 << 4 << QList<int>{0, 0, 0, 0} << false << false;
    // Cells reach row 3 while the header promises rows 0 and 1, so two rows are added and
    // reported.
    QTest::newRow("header counts too few rows: the rows beyond are kept")
        << "10,2\r\n" + body << 10 << 4 << QList<int>{2, 0, 0, 0} << false << false;
    QTest::newRow("header counts too few columns: the columns beyond are kept")
        << "6,4\r\n" + body << 10 << 4 << QList<int>{0, 4, 0, 0} << false << false;
    // The first line is now "cw 0,30". The size of 10x4 comes from the content, and nothing is
    // counted as added because there is no promised size to compare with.
    QTest::newRow("header missing: size from the cells") << body << 10 << 4 << QList<int>{0, 0, 0, 0} << true << false;
    // first() keeps five characters of the line found, so the file ends with "5,2,r". That leaves
    // three rows with content, and 397 of the 400 promised are dropped as blank. The cut cell
    // keeps its "r".
    QTest::newRow("file cut in a cell line: counted blank rows after it are left out")
        << "10,400\r\n" + body.first(body.indexOf("5,2,r2c5") + 5) << 10 << 3 << QList<int>{0, 0, 0, 397} << false << true;
    // Read by the number rule, "x" and "y" would both be 0 and the line would overwrite cell
    // (0,0). It is skipped instead, and with the blank line and "garbage" the count is 3.
    QTest::newRow("damaged lines are counted, not read as cell 0,0")
        << good + "x,y,overwrite\r\n\r\ngarbage\r\n" << 10 << 4 << QList<int>{0, 0, 3, 0} << false << false;
    QTest::newRow("a digit too many in the row count: the blank rows it promises are left out")
        << "10,40\r\n" + body << 10 << 4 << QList<int>{0, 0, 0, 36} << false << false;
    // Header and content differ by two rows here and by 36 above. The small gap is taken as
    // wanted: the table keeps 6 rows and reports nothing.
    QTest::newRow("a blank row or two at the end is no damage")
        << "10,6\r\n" + body << 10 << 6 << QList<int>{0, 0, 0, 0} << false << false;
    // Row index 1000000 would need 1,000,001 rows, one above the limit. The line is counted as
    // skipped and must not appear as added rows.
    QTest::newRow("a cell beyond every bound is skipped")
        << good + "2,1000000,far\r\n" << 10 << 4 << QList<int>{0, 0, 1, 0} << false << false;
}

void TestGridFile::shouldReportWhatItRepaired()
{
    QFETCH(QByteArray, file);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QList<int>, counts);
    QFETCH(bool, missingHeader);
    QFETCH(bool, cut);

    // Starts with a size that matches none of the rows, so that a size left over from before the
    // parse would show.
    GridTable table(6, 2, true);
    GridFile::Repairs repairs;
    QCOMPARE(GridFile::parse(file, table, &repairs), GridFile::ParseResult::Ok);
    QCOMPARE(table.colCount(), cols);
    QCOMPARE(table.rowCount(), rows);
    // No cell the file holds is lost, and no damaged line overwrote one.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The fixture stores four rows; rows a header counts beyond them are blank.
            const QString expected = r < 4 ? QStringLiteral("r%1c%2").arg(r).arg(c) : QString();
            const QString cell = table.cell(c, r);
            // In the cut file the broken cell holds the start of its text and the cells after it
            // are empty. Both are prefixes of the expected text, so a prefix is accepted there,
            // whereas the other rows demand equality.
            QVERIFY2(cell == expected || (cut && expected.startsWith(cell)), qPrintable(expected + QLatin1Char('/') + cell));
        }
    }
    QCOMPARE((QList<int>{repairs.rowsAdded, repairs.colsAdded, repairs.linesSkipped, repairs.blankRowsDropped}), counts);
    QCOMPARE(repairs.missingHeader, missingHeader);
    QCOMPARE(repairs.cutLastLine, cut);
    // A report that has something to tell must have text for it, and an empty report must have
    // none. A new counter in Repairs therefore needs its place in both any() and describe().
    QCOMPARE(repairs.any(), !repairs.describe().isEmpty());
}

void TestGridFile::shouldHandleTheLargestTableCheaply()
{
    // Given the largest table a file may describe (20 columns of 1,000,000 rows: the cell
    // budget) and one cell in its far corner
    GridTable table;
    // 20 times 1,000,000 is exactly the 20,000,000 cells allowed. The cell in the last row also
    // keeps the rows before it from being dropped as blank.
    QCOMPARE(GridFile::parse("20,1000000\r\n19,999999,corner\r\n", table), GridFile::ParseResult::Ok);
    QCOMPARE(table.colCount(), 20);
    QCOMPARE(table.rowCount(), 1000000);
    QCOMPARE(table.cell(19, 999999), QStringLiteral("corner"));
    // When it is written, only the width lines and the one cell line are produced, and it reads back
    const QByteArray bytes = GridFile::serialize(table);
    // One header line, 20 width lines and one cell line make 22. A line for every row or empty
    // cell would run into the millions.
    QCOMPARE(bytes.count('\n'), 1 + 20 + 1);
    QVERIFY(bytes.endsWith("\r\n19,999999,corner\r\n"));
    GridTable again;
    QCOMPARE(GridFile::parse(bytes, again), GridFile::ParseResult::Ok);
    QCOMPARE(again, table);
}

// A first line asking for ten billion cells, and a cell far outside what the file
// holds, are damage: the size comes from the cells, and nothing grows without bound.
void TestGridFile::shouldBoundATableByWhatItsFileHolds()
{
    GridTable table(3, 2);
    GridFile::Repairs repairs;
    // Each count is within its own limit, but their product is not, so the header is set aside and
    // the call still succeeds. "A" and "B" reach column 2 and row 1, giving 3x2; the last two
    // lines lie too far out and are counted instead of stretching the table.
    QCOMPARE(GridFile::parse("10000,1000000\r\n0,0,A\r\n2,1,B\r\n9999,999999,corner\r\n1,5000000,far\r\n", table, &repairs),
             GridFile::ParseResult::Ok);
    QCOMPARE(table.colCount(), 3);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.cell(2, 1), QStringLiteral("B"));
    QVERIFY(repairs.oversizedHeader);
    QCOMPARE(repairs.farCells, 2);
    const QString told = repairs.describe().join(u' ');
    // The number is formatted with the default locale, as the message is expected to be, so the
    // check does not depend on one particular group separator.
    QVERIFY2(told.contains(QLocale().toString(20'000'000) + QStringLiteral(" cells a table may hold")), qPrintable(told));

    // Within a sound header, a cell beyond it by a little still grows the table.
    GridTable grown;
    // "4,40" lies a little outside 3x2 and is kept, while column 300 is too far and is counted.
    // The same Repairs object is passed again, and farCells is 1 and not 3, so parse must start
    // its counts anew.
    QCOMPARE(GridFile::parse("3,2\r\n0,0,A\r\n4,40,near\r\n300,1,far\r\n", grown, &repairs), GridFile::ParseResult::Ok);
    QCOMPARE(grown.cell(4, 40), QStringLiteral("near"));
    QCOMPARE(repairs.farCells, 1);
}

void TestGridFile::shouldReadNumbersByTheRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QStringLiteral("42") << 42;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("leading blanks") << QStringLiteral("   7") << 7;
    QTest::newRow("minus") << QStringLiteral("-12") << -12;
    QTest::newRow("plus") << QStringLiteral("+12") << 12;
    QTest::newRow("leading digits only") << QStringLiteral("12abc3") << 12;
    QTest::newRow("no digits") << QStringLiteral("abc") << 0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0;
    // Blanks are skipped before the sign but not after it, so reading stops at once and the value
    // is 0.
    QTest::newRow("blank after sign") << QStringLiteral("- 5") << 0;
    QTest::newRow("trailing blank") << QStringLiteral("5 ") << 5;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
    // Values outside the int range stop at its nearest end instead of wrapping. A huge index then
    // stays huge and is caught by the limits, where a wrapped one could point at a real cell.
    QTest::newRow("too large clamps") << QStringLiteral("2147483648") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int; the minus sign would be
    // applied to a wider type.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("far too large clamps") << QStringLiteral("99999999999999999999999999") << 2147483647;
    QTest::newRow("far too small clamps") << QStringLiteral("-99999999999999999999999999") << int(-2147483647 - 1);
    // These characters are decimal digits in Unicode and QChar::isDigit would accept them, so the
    // rule has to compare with '0' to '9'.
    QTest::newRow("non-ASCII digits are not digits") << QStringLiteral("\u0661\u0662") << 0;
}

void TestGridFile::shouldReadNumbersByTheRule()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(GridFile::readNumber(text), value);
}

void TestGridFile::shouldDecodeUtf8ElseWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
    QTest::newRow("UTF-8") << QByteArray("\xE2\x82\xAC \xC3\xA9 \xF0\x9F\x98\x80") << QStringLiteral("\u20ac \u00e9 \U0001F600");
    QTest::newRow("BOM stripped") << QByteArray("\xEF\xBB\xBFx") << QStringLiteral("x");
    // The second mark is kept as the character U+FEFF. This text is also the reason for the
    // exception in the check of the encoded bytes below.
    QTest::newRow("only one BOM stripped") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\ufeffx");
    QTest::newRow("Windows-1252 letters") << QByteArray("caf\xE9 \xFF") << QStringLiteral("caf\u00e9 \u00ff");
    // Covers the part where Windows-1252 differs from Latin-1. The five bytes without a character
    // there, 81, 8D, 8F, 90 and 9D, are left out and have their own row below.
    QTest::newRow("Windows-1252 0x80-0x9F") << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")
                                            << QStringLiteral("\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178");
    QTest::newRow("undefined Windows-1252 bytes keep their Latin-1 code point")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
    // E2 82 lacks its third byte, so the text is not valid UTF-8 and both bytes are read singly,
    // as U+00E2 and U+201A. No replacement character may appear.
    QTest::newRow("UTF-8 cut short at the end") << QByteArray("ab\xE2\x82") << QStringLiteral("ab\u00e2\u201a");
    // C0 AF would be a two-byte form of the slash, and ED A0 80 in the next row a lone surrogate.
    // UTF-8 forbids both, so a decoder that is too lenient fails here.
    QTest::newRow("overlong UTF-8 is not UTF-8") << QByteArray("\xC0\xAF") << QStringLiteral("\u00c0\u00af");
    QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ed\u00a0\u20ac");
    // The choice is made for the text as a whole: the valid pair C3 A9 is also read as two
    // characters because of the single E9 after it.
    QTest::newRow("one bad byte makes the whole text Windows-1252")
        << QByteArray("\xC3\xA9 \xE9") << QStringLiteral("\u00c3\u00a9 \u00e9");
    // The length is passed because the constructor would otherwise stop at the zero byte.
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void TestGridFile::shouldDecodeUtf8ElseWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextCodec::decode(bytes), text);
    // Writing is UTF-8 without BOM, and reads back
    const QByteArray encoded = TextCodec::encode(text);
    // Encoding must not add a byte-order mark. Encoded bytes may start with one just when the text
    // itself begins with U+FEFF.
    QVERIFY(!encoded.startsWith("\xEF\xBB\xBF") || text.startsWith(QChar(0xFEFF)));
    QCOMPARE(encoded, text.toUtf8());
}

void TestGridFile::shouldSaveAndLoadThroughFiles()
{
    // Given a task-like table with a check box, several lines and a hidden column
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tasks.dat"));
    GridTable saved = makeTable(4, 3, true, {{0, 0, u"Comments"}, {1, 0, u"Subject"}, {2, 0, u"Done"}, {0, 1, u"{\\rtf1 a\r\nb}"},
                                             {1, 1, u"T\u00e2che, \u00e9t\u00e9"}, {1, 2, u"second"}});
    saved.setCheckBox(2, 1, true);
    saved.setCheckBox(2, 2, false);
    saved.setColWidth(0, 0);
    // When it is saved and loaded into an empty table of the same definition
    QString error;
    QVERIFY2(GridFile::save(saved, path, &error), qPrintable(error));
    // Hidden files are listed too, so a temporary or backup file left beside the saved one would
    // be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tasks.dat")});
    // The flag has to be passed because the file does not hold it; with false, the two-line cell
    // would come back with its first line alone.
    GridTable loaded(1, 1, true);
    QVERIFY2(GridFile::load(loaded, path, &error), qPrintable(error));
    // Then it equals the saved one, with the boxes as Y and N texts
    GridTable expected = saved;
    // The boxes are removed before the letters are set, since a leftover box would make the tables
    // unequal even where the texts agree.
    expected.removeCheckBox(2, 1);
    expected.removeCheckBox(2, 2);
    expected.setCell(2, 1, QStringLiteral("Y"));
    expected.setCell(2, 2, QStringLiteral("N"));
    COMPARE_TABLES(loaded, expected);
}

void TestGridFile::shouldWriteALargeTableInPiecesAsOneWhole()
{
    // Given a table of several megabytes, one cell larger than any piece written at once
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("diary.dat"));
    GridTable table(3, 20001, true);
    for (int row = 1; row < table.rowCount(); ++row)
        table.setCell(1, row, QStringLiteral("Day %1, \u00e9t\u00e9\r\nwith a second line and some more text").arg(row));
    // 600 * 1024 ASCII characters make a single cell of 614,400 bytes, so a writer working in
    // pieces has to split or pass on an oversized line without losing bytes.
    table.setCell(2, 7, QString(600 * 1024, u'x'));
    // When it is saved
    QString error;
    QVERIFY2(GridFile::save(table, path, &error), qPrintable(error));
    // Then the file holds exactly the table's bytes
    QFile file(path);
    // Opened without the Text flag, so the CR LF line ends are compared as they are on disk.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), GridFile::serialize(table));
}

void TestGridFile::shouldReportLoadErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const GridTable before = makeTable(2, 2, false, {{0, 0, u"A"}});
    QString error;

    // A missing file
    GridTable table = before;
    const QString missing = dir.filePath(QStringLiteral("missing.dat"));
    // A failed load returns false, names the path in the message and leaves the table alone. The
    // cases below use the same table again and depend on that.
    QVERIFY(!GridFile::load(table, missing, &error));
    QCOMPARE(error, QStringLiteral("Cannot open file ") + missing);
    QCOMPARE(table, before);

    // A folder where a file should be
    const QString folder = dir.filePath(QStringLiteral("folder.dat"));
    QVERIFY(QDir().mkpath(folder));
    // Cleared so that the message checked next must come from this call and not from the one
    // before.
    error.clear();
    QVERIFY(!GridFile::load(table, folder, &error));
    QCOMPARE(error, QStringLiteral("Cannot open file ") + folder);
    QCOMPARE(table, before);

    // A hostile header
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.dat"));
    {
        // The inner scope closes the file, which flushes the bytes to disk before load opens it.
        QFile file(corrupt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2000000000,2000000000\r\n0,0,x\r\n");
    }
    QVERIFY(!GridFile::load(table, corrupt, &error));
    // The file could be opened but not parsed, so the message differs from the one for a file that
    // cannot be opened.
    QCOMPARE(error, QStringLiteral("File contains no data or corrupt file ") + corrupt);
    QCOMPARE(table, before);

    // An empty file is no error
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    {
        // Opening for writing is enough to create a file of zero bytes.
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    error.clear();
    // As in the format test, no content counts as success: true is returned, no message is set and
    // the table keeps what it had.
    QVERIFY(GridFile::load(table, empty, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(table, before);
}

void TestGridFile::shouldReportSaveErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The parent folder does not exist, and saving is expected to fail instead of creating it; the
    // last check confirms that nothing was left in the directory.
    const QString path = dir.filePath(QStringLiteral("no such folder/tasks.dat"));
    QString error;
    QVERIFY(!GridFile::save(GridTable(2, 2), path, &error));
    // The whole message is compared, including the line feed before the carriage return and the
    // system's reason at the end, so a change to any part of it fails here.
    QCOMPARE(error, QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\rNo such file or directory"));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

int main(int argc, char **argv)
{
    // Qt expects an application object before most of its services are used, so it is created
    // first; the core variant is enough because no window is opened.
    QCoreApplication app(argc, argv);
    // Runs before the test object exists, so that every test sees the same settings.
    pinTestEnvironment();
    TestGridFile test;
    // The result is the number of failed tests, so the process exits with 0 when all pass. The
    // arguments are handed on, which lets a single test be chosen by name on the command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridfile.moc"
