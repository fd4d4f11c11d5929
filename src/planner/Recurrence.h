#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

class GridTable;

// The repeat rule of one event row and the days its occurrences fall on.
class Recurrence final
{
public:
    enum class Kind { None, Days, Weekly, Fortnightly, Monthly, Quarterly, Yearly, Other };

    static Kind kindOf(const QString &repeats);

    // Reads row `row` of the event table. isValid() is false when the row has no
    // start date, or when it repeats but its interval or end date does not read:
    // such a row shows nothing beyond its start date.
    // `parse` reads a stored date text; by default DateText::parse.
    static Recurrence fromRow(const GridTable &events, int row, const std::function<QDate(const QString &)> &parse = {});
    Recurrence(const QDate &start, Kind kind, int interval, const QDate &end = {}, int position = 0);

    // The day of the month that is the `position`-th `weekday` (1 = Monday) of the
    // month of `month`: 1 to 5, or -1 for the last. Invalid when that month has none.
    static QDate nthWeekday(const QDate &month, int weekday, int position);
    // The position of `day` in its month: 1 to 4, or -1 when it is the month's last
    // such weekday and `preferLast` is set or it is the fifth.
    static int positionOf(const QDate &day, bool preferLast);
    // "second Monday", "last Friday".
    static QString positionName(int position, int weekday);

    QDate start() const { return m_start; }
    Kind kind() const { return m_kind; }
    int interval() const { return m_interval; }
    QDate end() const { return m_end; }
    // 0, or for a month-stepping rule the weekday position its occurrences keep.
    int position() const { return m_position; }
    // Days each occurrence lasts beyond its first: 0 for a one-day event.
    int span() const { return m_span; }
    // An occurrence dropped or replaced by a row of its own.
    bool skips(const QDate &day) const { return m_skipped.contains(day.toJulianDay()); }
    const QList<qint64> &skippedDays() const { return m_skipped; }
    void setSpan(int days) { m_span = std::max(0, days); }
    void setSkipped(const QList<QDate> &days);
    bool repeats() const { return m_valid && m_kind != Kind::None; }

    // The occurrences after the start date that fall within [from, to], in date
    // order, skipped ones left out. Each is computed from the start date: occurrence
    // k of a monthly rule is the start plus k months, on the month's last day when
    // it is shorter; with a position, the same weekday at that position, and no
    // occurrence in a month without a fifth one.
    QList<QDate> occurrencesIn(const QDate &from, const QDate &to) const;

private:
    Recurrence() = default;
    int dayStep() const;   // for the rules that step by days
    int monthStep() const; // for the rules that step by months; 0 otherwise

    QDate m_start;
    QDate m_end; // invalid: no end
    Kind m_kind = Kind::None;
    int m_interval = 1;
    int m_position = 0;
    int m_span = 0;
    QList<qint64> m_skipped; // Julian days
    bool m_valid = false;
};
