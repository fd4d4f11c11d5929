#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class GridTable;

// The line-oriented grid file: header "C,R", one "cw I,W" line per column, then
// one "I,J,text" line per non-empty cell with CR/LF encoded as TAB/BS.
namespace GridFile {

QByteArray serialize(const GridTable &table);

// What the reader had to mend in a damaged file. Cells beyond the size in the first
// line grow the table; only cells far beyond it (damaged lines) are skipped, and counted.
struct Repairs {
    int rowsAdded = 0;
    int colsAdded = 0;
    int linesSkipped = 0;    // lines that are neither a width nor a cell line, cells out of every bound
    int blankRowsDropped = 0; // counted rows after the last stored one, in a cut file
    int farCells = 0;         // cells far beyond the size given, or beyond the cells a table may hold
    bool missingHeader = false;
    bool oversizedHeader = false; // a size beyond the cells a table may hold: taken from the cells instead
    bool cutLastLine = false;

    bool any() const
    {
        return rowsAdded || colsAdded || linesSkipped || blankRowsDropped || farCells || missingHeader || oversizedHeader || cutLastLine;
    }
    // One sentence per repair, for the user.
    QStringList describe() const;
};

enum class ParseResult { Ok, Corrupt };
// Loads into the table without clearing it first. Never throws, never loops on bad input.
// Bytes are UTF-8 when the whole file is valid UTF-8 (a BOM is skipped), else Windows-1252.
// Corrupt (and the table untouched) when the header asks for more than 10,000 columns or
// 1,000,000 rows, or when the first line is neither a header nor a width or cell line
// (the bytes are no grid file). A missing header keeps the table's own size.
ParseResult parse(const QByteArray &bytes, GridTable &table, Repairs *repairs = nullptr);

// Both return false and set *error to the user-facing text on failure:
// "Cannot Create <path>" / "Cannot open file <path>" / "File contains no data or corrupt file <path>".
bool save(const GridTable &table, const QString &path, QString *error);
// Reads through the file guard (core/FileGuard): a mended file is copied aside and
// reported, and *repaired set.
bool load(GridTable &table, const QString &path, QString *error, bool *repaired = nullptr);

// Leading blanks, optional sign, then the decimal digits; 0 when there are none.
int readNumber(QStringView text);

} // namespace GridFile
