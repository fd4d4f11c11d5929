#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

class QTextDocument;

// Reads RTF as word processors write it into a QTextDocument.
//
// Lengths in the document (margins, indents, image sizes) are pixels at 96 dpi,
// the unit QTextEdit draws in: one pixel is 15 twips. Lists are QTextLists whose
// own indent is 0; the paragraph's left margin carries the whole indent.
// Pictures (PNG, JPEG) become image resources holding the original bytes.
//
// The bytes are outside input: whatever they hold, reading ends, stays within
// bounded memory and never reaches the network or the file system. Bytes that
// are not RTF are read as plain text.
class RtfReader final
{
public:
    RtfReader() = delete;

    static bool isRtf(const QByteArray &bytes);
    // Replaces the content of doc. False when part of the file could not be shown as it
    // is: groups nested deeper than the reader keeps, or content a note cannot hold
    // (embedded objects, fields other than links, footnotes, headers and footers,
    // comments, drawing objects, pictures in other forms, tables inside tables);
    // `notKept`, when given, names each kind once. Everything else is read all the same.
    // `progress`, when given, is told the bytes read and the total about every megabyte.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    static bool read(const QByteArray &bytes, QTextDocument *doc, const Progress &progress = {},
                     QStringList *notKept = nullptr);
};
