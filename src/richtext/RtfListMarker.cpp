#include "richtext/RtfListMarker.h"

namespace {

QString roman(int number, bool upper)
{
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
