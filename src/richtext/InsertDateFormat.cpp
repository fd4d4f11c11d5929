/*
 * Writes dates and times from patterns by reading a pattern left to right in runs of the same
 * letter, where the length of a run picks the form. Names and separators come from the locale, the
 * separators being taken from its short formats. The patterns offered for choice are kept here
 * too, and the pattern "c" bypasses the run reader.
 */
#include "richtext/InsertDateFormat.h"

namespace {

// Skips letters, spaces and text in single quotes, so "dd.MM.yyyy" gives "." and a format with
// nothing else gives the fallback.
QChar firstSeparator(const QString &format, QChar fallback)
{
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

// The locale's long time without its time zone, as a clock shows it.
QString longTime(const QTime &time, const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // In Qt's time formats "t" stands for the time zone. Removing it can leave a blank at the end,
    // which trimmed() takes off.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

const QStringList &InsertDateFormat::patterns()
{
    static const QStringList list{
        QStringLiteral("c"), QString(),
        QStringLiteral("d/mm/yyyy"), QStringLiteral("d/mm/yy"), QStringLiteral("d/m/yyyy"), QStringLiteral("d/m/yy"), QString(),
        QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/mm/yy"), QStringLiteral("dd/m/yyyy"), QStringLiteral("dd/m/yy"), QString(),
        QStringLiteral("dd/mmm/yy"), QStringLiteral("dd/mmmm/yyyy"), QString(),
        QStringLiteral("yyyy-mm-dd"), QStringLiteral("yy/mm/dd"), QStringLiteral("yyyy/mm/dd"), QString(),
        QStringLiteral("dddd, d mmmm yyyy"), QStringLiteral("d mmmm yyyy"), QString(),
        QStringLiteral("hh:nn:ss am/pm"), QStringLiteral("hh:nn:ss"), QStringLiteral("hh:nn am/pm"), QStringLiteral("hh:nn"),
    };
    return list;
}

QChar InsertDateFormat::dateSeparator(const QLocale &locale)
{
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
}

QChar InsertDateFormat::timeSeparator(const QLocale &locale)
{
    return firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
}

QString InsertDateFormat::format(const QString &pattern, const QDateTime &when, const QLocale &locale)
{
    // Example: "dd/mmm/yy" for 5 March 2024 gives "05.Mar.24" with English names and "." as the
    // date separator.
    const QDate date = when.date();
    const QTime time = when.time();
    if (pattern.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        return locale.toString(date, QLocale::ShortFormat) + u' ' + longTime(time, locale);

    const QLatin1String amPm("am/pm");
    // Looked up ahead of the loop because the marker usually follows the hours it affects.
    const bool twelveHour = pattern.contains(amPm, Qt::CaseInsensitive);
    QString out;
    for (int i = 0; i < pattern.size();) {
        // Tested before the runs are read, or the "m" of the marker would be written as a month.
        // Its first letter decides the case of the whole marker.
        if (QStringView(pattern).mid(i, amPm.size()).compare(amPm, Qt::CaseInsensitive) == 0) {
            const QString marker = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += pattern.at(i).isUpper() ? marker.toUpper() : marker;
            i += int(amPm.size());
            continue;
        }
        const QChar c = pattern.at(i).toLower();
        // Upper and lower case count as the same letter, so "Dd" is one run of two.
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        switch (c.unicode()) {
        case u'd':
            if (run >= 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (run == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += run == 2 ? twoDigits(date.day()) : QString::number(date.day());
            break;
        // "m" is the month; minutes are written with "n".
        case u'm':
            if (run >= 4)
                out += locale.monthName(date.month(), QLocale::LongFormat);
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += run == 2 ? twoDigits(date.month()) : QString::number(date.month());
            break;
        case u'y':
            // One or two letters give 2024 as "24", three or more as "2024".
            out += run <= 2 ? twoDigits(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h': {
            int hour = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both become 12, and 13 becomes 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += run >= 2 ? twoDigits(hour) : QString::number(hour);
            break;
        }
        case u'n':
            out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            break;
        case u's':
            out += run >= 2 ? twoDigits(time.second()) : QString::number(time.second());
            break;
        case u'/':
            out += QString(dateSeparator(locale)).repeated(run);
            break;
        case u':':
            out += QString(timeSeparator(locale)).repeated(run);
            break;
        default:
            // Anything else is copied from the pattern itself, since c has been lowered.
            out += pattern.mid(i, run);
            break;
        }
        // Moves past the whole run; the am/pm branch has already advanced by its own length.
        i += run;
    }
    return out;
}
