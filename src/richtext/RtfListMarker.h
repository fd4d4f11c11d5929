#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextListFormat>

class QTextCursor;

// The marker RTF shows before a list item (\pntext), e.g. "iv." or "(b)".
// Reader and writer share it: the reader tells which list a paragraph
// continues by the marker the writer put before it.
class RtfListMarker final
{
public:
    RtfListMarker() = delete;

    // Roman numbers past 3999 and numbers below 1 are written in digits.
    static QString text(QTextListFormat::Style style, int number, const QString &prefix, const QString &suffix);

    // The editor draws an item's marker in the paragraph's own character format:
    // given the face, size and colour of the item's first character, the marker
    // stands on the line at the text's size, not at the document's default.
    static void fitToText(QTextCursor &cursor);
};
