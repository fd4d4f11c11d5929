/*
 * Takes the export commands from the choice of a file to the file on disk. Each command asks for
 * the path first and returns false on an empty one, before anything is drawn or converted. PDF and
 * CSV files are written by their own modules, while documents and pictures are turned into bytes
 * here and go through writeOrTell(). Failures are shown before returning, so a caller that gets
 * false has nothing more to report.
 */
#include "reports/ReportCommands.h"

#include "reports/CsvWriter.h"
#include "reports/PdfFile.h"
#include "reports/Report.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace ReportCommands {

namespace {

// Looks only at what follows the last dot, in any case: "notes.old.TXT" matches "txt".
bool hasSuffix(const QString &path, const char *suffix)
{
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

bool writeOrTell(const QString &path, const QByteArray &bytes)
{
    QString error;
    if (AtomicFile::write(path, bytes, &error))
        return true;
    Dialogs::error(error);
    return false;
}

} // namespace

QString pdfFilter()
{
    return QStringLiteral("PDF Files (*.pdf);;All Files (*)");
}

QString csvFilter()
{
    return QStringLiteral("CSV Files (*.csv);;All Files (*)");
}

QString documentFilter()
{
    return QStringLiteral("Rich Text Files (*.rtf);;Text Files (*.txt);;All Files (*)");
}

QString pictureFilter()
{
    return QStringLiteral("Bitmap Files (*.bmp);;PNG Files (*.png);;All Files (*)");
}

QString askSavePath(const QString &title, const QString &filter, const QString &suffix, const QString &folder)
{
    const QString path = Dialogs::instance().saveFile(title, folder, filter);
    if (path.isEmpty())
        return {};
    // "report" becomes "report.pdf", but "report.v2" already has a suffix and stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + suffix : path;
}

QString reportTitle(const Options &options, const QString &defaultTitle)
{
    if (!options.boolValue(Opt::PrintingCustomTitles))
        return defaultTitle;
    const std::optional<QString> answer = Dialogs::instance().inputText(
        QStringLiteral("Report Title"), QStringLiteral("Please enter the title for the report:"), defaultTitle);
    // Tests whether there is an answer, not whether it holds text: an emptied box gives an empty
    // title.
    return answer ? *answer : defaultTitle;
}

bool createPdf(Report &report, const QString &dialogTitle, const Options &options, const QString &folder)
{
    const QString path = askSavePath(dialogTitle, pdfFilter(), QStringLiteral(".pdf"), folder);
    if (path.isEmpty())
        return false;
    // Has to precede the writing, since the title goes into both the page header and the PDF's
    // properties. The question starts from the frame's default, not from a title set earlier.
    report.setTitle(reportTitle(options, report.frame().defaultTitle));
    QString error;
    // The time is taken once, so all pages show the same printed-at line.
    if (PdfFile::write(path, report, Clock::now(), &error))
        return true;
    Dialogs::error(error);
    return false;
}

bool exportCsv(const QString &dialogTitle, const GridTable &table, const std::function<bool(int row)> &shown, const QString &folder)
{
    const QString path = askSavePath(dialogTitle, csvFilter(), QStringLiteral(".csv"), folder);
    if (path.isEmpty())
        return false;
    QString error;
    if (CsvWriter::writeFile(path, table, shown, &error))
        return true;
    Dialogs::error(error);
    return false;
}

// The name alone picks the format: apart from "txt", any suffix gets RTF, even "note.doc".
bool exportDocument(const QString &dialogTitle, const QTextDocument &document, const QString &folder)
{
    const QString path = askSavePath(dialogTitle, documentFilter(), QStringLiteral(".rtf"), folder);
    if (path.isEmpty())
        return false;
    // RTF markup in a ".txt" file is not what a text editor should show.
    const QByteArray bytes = hasSuffix(path, "txt") ? DocumentText::plainText(document).toUtf8() : RtfWriter::write(&document);
    return writeOrTell(path, bytes);
}

// `render` is called only once a path is chosen, so cancelling costs no drawing.
bool exportPicture(const QString &dialogTitle, const std::function<QImage()> &render, const QString &folder)
{
    const QString path = askSavePath(dialogTitle, pictureFilter(), QStringLiteral(".bmp"), folder);
    if (path.isEmpty())
        return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory first means a picture that fails to encode, such as a null image, never
    // reaches the disk. A suffix other than "png" gets BMP data.
    if (!render().save(&buffer, hasSuffix(path, "png") ? "PNG" : "BMP")) {
        Dialogs::error(QStringLiteral("Cannot Create ") + path);
        return false;
    }
    return writeOrTell(path, buffer.data());
}

} // namespace ReportCommands
