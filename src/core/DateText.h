#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Every stored date goes through here: the locale's short date with the year
// widened to four digits, so 2027 is never read back as 1927.
namespace DateText {

QString shortPattern(); // e.g. "M/d/yyyy" for en_US, "dd/MM/yyyy" for en_GB
QString format(const QDate &date);
// The years a stored date may have. A date outside them is a damaged value, read
// as "no date": a single year 224 in a file must not make a view span 1,800 years.
inline constexpr int MinYear = 1753;
inline constexpr int MaxYear = 9999;
inline bool inRange(const QDate &date)
{
    return date.isValid() && date.year() >= MinYear && date.year() <= MaxYear;
}

// Accepts the four-digit short form, the locale's two-digit form and ISO yyyy-MM-dd.
// Anything else, or a date outside MinYear..MaxYear, gives an invalid QDate ("no date").
QDate parse(const QString &text);

// Short date, a blank, the long time; the time is left out at exactly midnight.
QString formatDateTime(const QDateTime &dateTime);
QDateTime parseDateTime(const QString &text);

} // namespace DateText
