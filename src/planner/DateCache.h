#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// Stored date texts read once and remembered, for the month layout that reads
// every date of three tables on each pass. Forgotten when the date format changes.
class DateCache final
{
public:
    QDate parse(const QString &text);
    // Call before a pass: drops everything read under another format.
    void validate();

private:
    QString m_pattern;
    QHash<QString, QDate> m_dates;
};
