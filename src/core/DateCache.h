#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// Stored date texts read once and remembered: sorting and the month layout read
// the same texts on every pass. Forgotten when the date format changes.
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
