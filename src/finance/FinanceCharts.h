#pragma once

#include "finance/MoneyFormat.h"

#include <QDate>
#include <QList>
#include <QString>

class FinanceSheet;
class IniFile;

// What the two finance charts plot, worked out from the finance table: one series
// per account and one for "Total", in column order.
class FinanceCharts final
{
public:
    enum class Chart { Values, Changes };

    struct Point {
        QDate date;
        double units; // currency units
        QString label;
    };
    struct Series {
        QString name;  // "SeriesBasic0", "SeriesChange0", ...
        QString title; // the account's name or "Total"
        QList<Point> points; // newest first
    };

    // The values chart shows the newest rangeDays days when limitRange is on.
    static QList<Series> values(const FinanceSheet &sheet, bool limitRange, int rangeDays);
    // Each day's change from the day shown before it; the oldest day has none.
    static QList<Series> changes(const FinanceSheet &sheet);
    // A value mark on every n-th point.
    static bool hasMark(int pointIndex, int every) { return every <= 1 || pointIndex % every == 0; }
    static QString markText(double units);

    // Remembered in "Chart Basic" / "Chart Change" of the finance file; missing means shown.
    static bool isShown(const IniFile &file, Chart chart, const QString &title);
    static void setShown(IniFile &file, Chart chart, const QString &title, bool shown);
};
