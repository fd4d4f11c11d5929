/*
 * Draws a report into a PDF held in memory, runs those bytes through the qpdf library to fill in
 * the document information, and can save the result to disk. write() calls make(), make() has
 * Report::render() paint onto a Qt PDF writer, and withProperties() rewrites the finished bytes.
 * An empty byte array stands for failure between these steps, so the target path is not touched
 * until a complete PDF exists.
 */
#include "reports/PdfFile.h"

#include "reports/Report.h"

#include "core/AtomicFile.h"
#include "core/SharedLibrary.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QScopeGuard>

#include <qpdf/qpdf-c.h>

namespace PdfFile {

namespace {

// The function-local static gives the process one library object, built on the first call.
SharedLibrary &libqpdf()
{
    static SharedLibrary library(MORVANE_QPDF_SONAME);
    return library;
}

// The header's declaration supplies the pointer's type and the same token, as a string, the
// symbol's name, so the two cannot drift apart.
#define QPDF(name) libqpdf().function<decltype(&::name)>(#name)

// Qt's writer sets only the title and the creator; the rest go into the
// document information dictionary afterwards.
QByteArray withProperties(const QByteArray &pdf, const QString &title, QString *error)
{
    // The list names every qpdf function used below; a new QPDF() call belongs here too.
    if (!libqpdf().load({"qpdf_init", "qpdf_cleanup", "qpdf_set_suppress_warnings", "qpdf_read_memory", "qpdf_get_trailer", "qpdf_oh_get_key",
                         "qpdf_oh_is_dictionary", "qpdf_oh_new_dictionary", "qpdf_make_indirect_object", "qpdf_oh_replace_key",
                         "qpdf_oh_new_unicode_string", "qpdf_init_write_memory", "qpdf_write", "qpdf_get_buffer", "qpdf_get_buffer_length",
                         "qpdf_get_error", "qpdf_get_error_full_text"},
                        error))
        return {};
    qpdf_data document = QPDF(qpdf_init)();
    // Runs on each return below, after the returned array has been built.
    const auto cleanup = qScopeGuard([&document] { QPDF(qpdf_cleanup)(&document); });
    // The code is a set of bits: warnings alone (1) let the work go on, while errors (2, or 3 with
    // warnings) stop it.
    const auto failed = [&](QPDF_ERROR_CODE code) {
        if (!(code & QPDF_ERRORS))
            return false;
        if (error)
            *error = QString::fromLocal8Bit(QPDF(qpdf_get_error_full_text)(document, QPDF(qpdf_get_error)(document)));
        return true;
    };
    QPDF(qpdf_set_suppress_warnings)(document, QPDF_TRUE);
    // qpdf reads from the caller's memory without copying it, so `pdf` has to outlive `document`.
    if (failed(QPDF(qpdf_read_memory)(document, "report", pdf.constData(), quint64(pdf.size()), nullptr)))
        return {};
    const qpdf_oh trailer = QPDF(qpdf_get_trailer)(document);
    qpdf_oh info = QPDF(qpdf_oh_get_key)(document, trailer, "/Info");
    // With no dictionary under "/Info", a new one is made and hung on the trailer; it is made
    // indirect because PDF wants a reference there. An existing one keeps the entries that are not
    // set below.
    if (!QPDF(qpdf_oh_is_dictionary)(document, info)) {
        info = QPDF(qpdf_make_indirect_object)(document, QPDF(qpdf_oh_new_dictionary)(document));
        QPDF(qpdf_oh_replace_key)(document, trailer, "/Info", info);
    }
    const auto set = [&](const char *key, const QString &value) {
        QPDF(qpdf_oh_replace_key)(document, info, key, QPDF(qpdf_oh_new_unicode_string)(document, value.toUtf8().constData()));
    };
    set("/Title", title);
    set("/Author", QStringLiteral("Morvane"));
    set("/Subject", QStringLiteral("Morvane Report"));
    set("/Creator", QStringLiteral("Morvane"));
    if (failed(QPDF(qpdf_init_write_memory)(document)) || failed(QPDF(qpdf_write)(document)))
        return {};
    // qpdf owns its output buffer and frees it in the cleanup, so the bytes are copied out here.
    return QByteArray(reinterpret_cast<const char *>(QPDF(qpdf_get_buffer)(document)), qsizetype(QPDF(qpdf_get_buffer_length)(document)));
}

} // namespace

QByteArray make(Report &report, const QDateTime &printedAt, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's life before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title());
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setResolution(600);
        // Must come before render(), which takes the page size from the device.
        writer.setPageLayout(report.pageLayout());
        if (!report.render(&writer, printedAt)) {
            if (error)
                *error = QStringLiteral("The report could not be drawn.");
            return {};
        }
    }
    return withProperties(buffer.data(), report.title(), error);
}

bool write(const QString &path, Report &report, const QDateTime &printedAt, QString *error)
{
    QString reason;
    // The reason is collected apart from *error so that the path can be put in front of it.
    const QByteArray pdf = make(report, printedAt, &reason);
    if (pdf.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\r") + reason;
        return false;
    }
    return AtomicFile::write(path, pdf, error);
}

} // namespace PdfFile
