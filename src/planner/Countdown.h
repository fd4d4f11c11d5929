#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The texts of the countdown button and its menu for a target day and the
// current time. n, the whole days between the two, drives them all.
class Countdown final
{
public:
    Countdown(const QDate &target, const QDateTime &now);

    QString daysText() const;
    QString hoursText() const;
    QString weeksText() const;
    // Empty when the line is hidden: under a month, or a day already passed.
    QString monthsText() const;
    QString toolTip() const;
    bool isToday() const; // the caption reads "0 Days"

    // A stored or picked day before now moves up to today.
    static QDate clamped(const QDate &target, const QDateTime &now);

private:
    qint64 wholeDays() const;
    double daysUntil() const; // the target (at midnight) minus now, in days

    QDate m_target;
    QDateTime m_now;
};
