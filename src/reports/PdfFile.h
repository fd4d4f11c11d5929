#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Report;

// A report as a PDF file whose properties name it: Title the report's title,
// Author and Creator "Morvane", Subject "Morvane Report".
namespace PdfFile {

// Empty, with *error set, when the PDF could not be made.
QByteArray make(Report &report, const QDateTime &printedAt, QString *error = nullptr);
// Written whole or not at all; *error is "Cannot Create " + path (and the reason) on failure.
bool write(const QString &path, Report &report, const QDateTime &printedAt, QString *error = nullptr);

} // namespace PdfFile
