#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

// The date and time patterns offered by the Insert Date window and the way
// they are written: d dd dddd, m mm mmm mmmm, yy yyyy, hh nn ss, am/pm, with
// "/" and ":" standing for the locale's date and time separators. The pattern
// "c" is the locale's short date followed by its long time.
class InsertDateFormat final
{
public:
    InsertDateFormat() = delete;

    // In list order; an empty pattern separates groups.
    static const QStringList &patterns();

    static QString format(const QString &pattern, const QDateTime &when, const QLocale &locale = QLocale());

    static QChar dateSeparator(const QLocale &locale);
    static QChar timeSeparator(const QLocale &locale);
};
