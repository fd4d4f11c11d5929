#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws a document's pictures from their stored bytes, decoding each once: Qt's
// own drawing decodes a picture kept as bytes at every paint, which made typing
// beside a large picture take the picture's decoding time per key.
class PictureDrawer final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Draws doc's pictures from now on; the drawer lives as long as doc.
    static void install(QTextDocument *doc);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    explicit PictureDrawer(QObject *parent) : QObject(parent) {}
    QImage image(QTextDocument *doc, const QString &name);

    QCache<QString, QImage> m_decoded{256 * 1024}; // KB
};
