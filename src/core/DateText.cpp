#include "core/DateText.h"

#include <QLocale>

namespace {

// Rewrites every year field outside quoted literals to the given width.
QString withYearWidth(const QString &pattern, int width)
{
    QString out;
    out.reserve(pattern.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (!quoted && c == u'y') {
            while (i < pattern.size() && pattern[i] == u'y')
                ++i;
            out += QString(width, u'y');
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Drops the time-zone fields: a stored stamp must read the same in every zone.
QString timePattern()
{
    const QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

int readDigits(QStringView text, qsizetype &pos, int minDigits, int maxDigits, bool &ok)
{
    int value = 0;
    int count = 0;
    while (count < maxDigits && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    ok = count >= minDigits;
    return value;
}

// Two-digit years read as 1950..2049: dates typed or stored that way lie near today.
int widenTwoDigitYear(int year)
{
    return year < 50 ? 2000 + year : 1900 + year;
}

// Reads a numeric pattern (d, dd, M, MM, yy, yyyy and literals) strictly: the
// whole text must match. Returns false in *handled when the pattern has other
// fields (month names and the like), so the caller can let the locale try.
QDate parseNumeric(QStringView text, const QString &pattern, bool *handled)
{
    *handled = true;
    int day = -1;
    int month = -1;
    int year = -1;
    qsizetype pos = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // '' inside or outside quotes is a literal quote
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                if (pos >= text.size() || text[pos] != u'\'')
                    return {};
                ++pos;
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && c.isLetter()) {
            qsizetype run = 0;
            while (i < pattern.size() && pattern[i] == c) {
                ++run;
                ++i;
            }
            bool ok = false;
            if (c == u'd' && run <= 2)
                day = readDigits(text, pos, 1, 2, ok);
            else if (c == u'M' && run <= 2)
                month = readDigits(text, pos, 1, 2, ok);
            else if (c == u'y' && run == 2)
                year = widenTwoDigitYear(readDigits(text, pos, 2, 2, ok));
            else if (c == u'y' && run == 4)
                year = readDigits(text, pos, 4, 4, ok);
            else {
                *handled = false;
                return {};
            }
            if (!ok)
                return {};
            continue;
        }
        if (pos >= text.size() || text[pos] != c)
            return {};
        ++pos;
        ++i;
    }
    if (pos != text.size() || day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}

QDate parseWith(QStringView text, const QString &pattern)
{
    bool handled = false;
    const QDate date = parseNumeric(text, pattern, &handled);
    if (handled)
        return date;
    return QLocale().toDate(text.toString(), pattern);
}

} // namespace

namespace DateText {

QString shortPattern()
{
    const QString pattern = QLocale().dateFormat(QLocale::ShortFormat);
    return withYearWidth(pattern, 4);
}

QString format(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QLocale().toString(date, shortPattern());
}

QDate parse(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString pattern = shortPattern();
    QDate date = parseWith(trimmed, pattern);
    if (!date.isValid()) {
        const QString twoDigit = withYearWidth(pattern, 2);
        bool handled = false;
        date = parseNumeric(trimmed, twoDigit, &handled);
        if (!handled) {
            // The locale reads two-digit years as 19xx; move them into the same window.
            date = QLocale().toDate(trimmed.toString(), twoDigit);
            if (date.isValid() && date.year() < 1950)
                date = date.addYears(100);
        }
    }
    if (!date.isValid()) {
        bool handled = false;
        date = parseNumeric(trimmed, QStringLiteral("yyyy-MM-dd"), &handled);
    }
    return inRange(date) ? date : QDate();
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QString date = format(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + u' ' + QLocale().toString(dateTime.time(), timePattern());
}

QDateTime parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // No stamp is this long; the bound keeps the split search below linear in practice.
    if (trimmed.isEmpty() || trimmed.size() > 256)
        return {};
    const QDate alone = parse(trimmed);
    if (alone.isValid())
        return QDateTime(alone, QTime(0, 0));

    const QString pattern = timePattern();
    // The date itself may contain blanks, so try each blank as the split.
    for (qsizetype split = trimmed.indexOf(u' '); split > 0; split = trimmed.indexOf(u' ', split + 1)) {
        const QDate date = parse(trimmed.left(split));
        if (!date.isValid())
            continue;
        const QString rest = trimmed.mid(split + 1).trimmed();
        QTime time = QLocale().toTime(rest, pattern);
        if (!time.isValid())
            time = QTime::fromString(rest, Qt::ISODate);
        if (time.isValid())
            return QDateTime(date, time);
    }
    return {};
}

} // namespace DateText
