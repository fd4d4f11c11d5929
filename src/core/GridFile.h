#pragma once

#include <QByteArray>
#include <QString>

class GridTable;

// The line-oriented grid file: header "C,R", one "cw I,W" line per column, then
// one "I,J,text" line per non-empty cell with CR/LF encoded as TAB/BS.
namespace GridFile {

QByteArray serialize(const GridTable &table);

enum class ParseResult { Ok, Corrupt };
// Loads into the table without clearing it first. Never throws, never loops on bad input.
// Bytes are UTF-8 when the whole file is valid UTF-8 (a BOM is skipped), else Windows-1252.
// Corrupt (and the table untouched) when the header asks for more than 10,000 columns or
// 1,000,000 rows; lines without the commas of a width or cell line are skipped.
ParseResult parse(const QByteArray &bytes, GridTable &table);

// Both return false and set *error to the user-facing text on failure:
// "Cannot Create <path>" / "Cannot open file <path>" / "File contains no data or corrupt file <path>".
bool save(const GridTable &table, const QString &path, QString *error);
bool load(GridTable &table, const QString &path, QString *error);

// Leading blanks, optional sign, then the decimal digits; 0 when there are none.
int readNumber(QStringView text);

} // namespace GridFile
