#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class GridTable;

// A table as comma-separated values, UTF-8, every row ending in CR LF: the title
// row and every data row that is shown, every column (hidden ones too), check-box
// cells as "Y" or "N".
namespace CsvWriter {

// One cell's text as a field.
QString field(const QString &text);

// `shown` leaves out the data rows it is false for; the title row is always written.
QByteArray write(const GridTable &table, const std::function<bool(int row)> &shown = {});

// Written whole or not at all; on failure *error is "Cannot Create file " + path.
bool writeFile(const QString &path, const GridTable &table, const std::function<bool(int row)> &shown, QString *error);

} // namespace CsvWriter
