/*
 * Converts between plain text and RTF through a temporary QTextDocument; an empty string stays
 * empty both ways, without a call to the reader or the writer.
 */
#include "richtext/RtfPlainText.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextDocument>

namespace RtfPlainText {

QString fromCell(const QString &cell)
{
    if (cell.isEmpty())
        return {};
    QTextDocument doc;
    RtfReader::read(cell.toUtf8(), &doc);
    return doc.toPlainText();
}

QString toCell(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextDocument doc;
    doc.setPlainText(text);
    return QString::fromLatin1(RtfWriter::write(&doc));
}

} // namespace RtfPlainText
