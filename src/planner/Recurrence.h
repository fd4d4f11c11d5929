#pragma once

#include <QDate>
#include <QList>
#include <QString>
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
    Recurrence(const QDate &start, Kind kind, int interval, const QDate &end = {});

    QDate start() const { return m_start; }
    Kind kind() const { return m_kind; }
    int interval() const { return m_interval; }
    QDate end() const { return m_end; }
    bool repeats() const { return m_valid && m_kind != Kind::None; }

    // The occurrences after the start date that fall within [from, to], in date
    // order. Each is computed from the start date: occurrence k of a monthly rule
    // is the start plus k months, on the month's last day when it is shorter.
    QList<QDate> occurrencesIn(const QDate &from, const QDate &to) const;

private:
    Recurrence() = default;
    int dayStep() const;   // for the rules that step by days
    int monthStep() const; // for the rules that step by months; 0 otherwise

    QDate m_start;
    QDate m_end; // invalid: no end
    Kind m_kind = Kind::None;
    int m_interval = 1;
    bool m_valid = false;
};
