#pragma once

#include <QString>

#include <functional>

class GridTable;
class QImage;
class Options;
class QTextDocument;
class Report;

// What the print menu's commands share: the save dialog (through Dialogs), the
// custom title question, and writing PDF, CSV and document files. A failure is
// shown to the user and nothing is left half written.
namespace ReportCommands {

QString pdfFilter();
QString csvFilter();
QString documentFilter(); // rich text first, plain text second
QString pictureFilter();  // bitmap first, PNG second

// The save dialog, starting in `folder` with an empty name. Empty when cancelled;
// a name without an extension gets `suffix` (".pdf").
QString askSavePath(const QString &title, const QString &filter, const QString &suffix, const QString &folder);

// The report's default title, or with "Use Custom Titles" on the answer to the
// "Report Title" box (cancelling it keeps the default).
QString reportTitle(const Options &options, const QString &defaultTitle);

// "Create PDF of ...": the file first, then the title, then the file is written.
// False when cancelled or when the file could not be written (the user is told).
bool createPdf(Report &report, const QString &dialogTitle, const Options &options, const QString &folder);

// "Export ...": the table as CSV, leaving out the rows `shown` is false for.
bool exportCsv(const QString &dialogTitle, const GridTable &table, const std::function<bool(int row)> &shown, const QString &folder);

// "Export Current Note" / "Export Diary Entry": RTF, or plain text for a ".txt" name.
bool exportDocument(const QString &dialogTitle, const QTextDocument &document, const QString &folder);

// "Export Finance Chart": the picture `render` makes, as BMP, or PNG for a ".png" name.
bool exportPicture(const QString &dialogTitle, const std::function<QImage()> &render, const QString &folder);

} // namespace ReportCommands
