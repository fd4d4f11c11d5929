/*
 * Acts as the document's handler for image objects: the layout asks intrinsicSize() for the space
 * and drawObject() for the painting. Both get the picture from image(), which decodes stored bytes
 * and keeps the result in a cache limited by memory.
 */
#include "richtext/PictureDrawer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

void PictureDrawer::install(QTextDocument *doc)
{
    // The document is the drawer's parent and deletes it.
    doc->documentLayout()->registerHandler(QTextFormat::ImageObject, new PictureDrawer(doc));
}

QImage PictureDrawer::image(QTextDocument *doc, const QString &name)
{
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.userType() != QMetaType::QByteArray)
        return {};
    const QByteArray bytes = resource.toByteArray();
    // The name and the size of the bytes tell a picture apart: names are the bytes' hash.
    const QString key = name + QLatin1Char('#') + QString::number(bytes.size());
    if (const QImage *cached = m_decoded.object(key))
        return *cached;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage decoded = reader.read();
    // A failed decode is not cached, so it is tried again at the next request.
    if (decoded.isNull())
        return {};
    // The cost is in KB and at least 1: 4000 by 3000 pixels at 4 bytes cost 46875. The cache owns
    // the copy and may drop it at once if it exceeds the limit, so the local image is returned.
    m_decoded.insert(key, new QImage(decoded), std::max<qsizetype>(1, decoded.sizeInBytes() / 1024));
    return decoded;
}

QSizeF PictureDrawer::intrinsicSize(QTextDocument *doc, int, const QTextFormat &format)
{
    const QTextImageFormat f = format.toImageFormat();
    QSizeF size(f.width(), f.height());
    // A side of 0 is unset. With both sides given the picture need not be decoded here.
    if (size.width() <= 0 || size.height() <= 0) {
        const QSizeF natural = image(doc, f.name()).size();
        if (natural.isEmpty())
            return QSizeF(16, 16);
        if (size.width() > 0)
            size.setHeight(natural.height() * size.width() / natural.width());
        else if (size.height() > 0)
            size.setWidth(natural.width() * size.height() / natural.height());
        else
            size = natural;
    }
    // As Qt's own drawing: sizes are pixels at 96 dpi, the device may have more.
    if (QPaintDevice *device = doc->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / 96.0;
    return size;
}

void PictureDrawer::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int, const QTextFormat &format)
{
    const QImage picture = image(doc, format.toImageFormat().name());
    if (picture.isNull()) {
        painter->save();
        painter->setPen(Qt::gray);
        // Placeholder for an undecodable picture. The outline reaches one pixel past the
        // rectangle's size, hence the -1.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, picture);
    painter->restore();
}
