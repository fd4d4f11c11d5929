#include "reports/PdfFile.h"

#include "reports/Report.h"

#include "core/AtomicFile.h"

#include <QBuffer>
#include <QPdfWriter>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace PdfFile {

namespace {

// Qt's writer sets only the title and the creator; the rest go into the
// document information dictionary afterwards.
QByteArray withProperties(const QByteArray &pdf, const QString &title)
{
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
    info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString("Morvane"));
    info.replaceKey("/Subject", QPDFObjectHandle::newUnicodeString("Morvane Report"));
    info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString("Morvane"));
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace

QByteArray make(Report &report, const QDateTime &printedAt, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title());
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setResolution(600);
        writer.setPageLayout(report.pageLayout());
        if (!report.render(&writer, printedAt)) {
            if (error)
                *error = QStringLiteral("The report could not be drawn.");
            return {};
        }
    }
    try {
        return withProperties(buffer.data(), report.title());
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return {};
    }
}

bool write(const QString &path, Report &report, const QDateTime &printedAt, QString *error)
{
    QString reason;
    const QByteArray pdf = make(report, printedAt, &reason);
    if (pdf.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot Create ") + path + QStringLiteral("\n\r") + reason;
        return false;
    }
    return AtomicFile::write(path, pdf, error);
}

} // namespace PdfFile
