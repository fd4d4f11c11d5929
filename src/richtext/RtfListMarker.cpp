/*
 * Builds the text of a list marker from a style and a number, and copies the leading text format
 * of a paragraph onto its block so that the marker is drawn to match.
 */
#include "richtext/RtfListMarker.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

QString roman(int number, bool upper)
{
    // The subtractive pairs are entries of their own, so taking the largest value that fits is
    // enough: 1994 gives m, cm, xc, iv.
    static const struct { int value; const char *digits; } table[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    };
    QString text;
    for (const auto &entry : table) {
        while (number >= entry.value) {
            text += QLatin1String(entry.digits);
            number -= entry.value;
        }
    }
    return upper ? text.toUpper() : text;
}

QString alpha(int number, bool upper)
{
    QString text;
    while (number > 0) {
        // The letters have no zero, hence the step down before each division: 28 becomes 27, gives
        // b and leaves 1, which becomes 0 and gives a, so "ab".
        --number;
        text.prepend(QChar(char16_t((upper ? 'A' : 'a') + number % 26)));
        number /= 26;
    }
    return text;
}

} // namespace

QString RtfListMarker::text(QTextListFormat::Style style, int number, const QString &prefix, const QString &suffix)
{
    QString value;
    const bool inRange = number >= 1 && number <= 3999;
    switch (style) {
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        value = inRange ? roman(number, style == QTextListFormat::ListUpperRoman) : QString::number(number);
        break;
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
        value = number >= 1 ? alpha(number, style == QTextListFormat::ListUpperAlpha) : QString::number(number);
        break;
    default:
        value = QString::number(number);
        break;
    }
    return prefix + value + suffix;
}

void RtfListMarker::fitToText(QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    QTextCharFormat first;
    // Pictures are passed over, as their format describes no text.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid() && !it.fragment().charFormat().isImageFormat()) {
            first = it.fragment().charFormat();
            break;
        }
    }
    if (first.isEmpty())
        return; // an empty item takes the format typed next, which the block already holds
    // Only face, size, weight and colour are carried over, each only if set; underline, background
    // or a link on the first word stays off the marker.
    QTextCharFormat marker;
    if (first.hasProperty(QTextFormat::FontFamilies))
        marker.setFontFamilies(first.fontFamilies().toStringList());
    if (first.hasProperty(QTextFormat::FontPointSize))
        marker.setFontPointSize(first.fontPointSize());
    if (first.hasProperty(QTextFormat::FontWeight))
        marker.setFontWeight(first.fontWeight());
    if (first.hasProperty(QTextFormat::ForegroundBrush))
        marker.setForeground(first.foreground());
    cursor.setBlockCharFormat(marker);
}
