#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as plain-ASCII RTF 1.x that other word processors read:
// lists in the \pn form with \pntext markers, links as HYPERLINK fields and
// pictures as embedded PNG or JPEG. Units as in RtfReader. The output depends
// only on the document, so reading it back and writing again gives the same bytes.
class RtfWriter final
{
public:
    RtfWriter() = delete;

    static QByteArray write(const QTextDocument *doc);
};
