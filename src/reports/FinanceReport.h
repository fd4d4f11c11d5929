#pragma once

#include "reports/Report.h"

#include <QList>
#include <QStringList>

#include <functional>

// The finance details: the values chart on page 1, the changes chart on page 2,
// then the table of the days shown by account, "Total" and "Change".
class FinanceReport final : public Report
{
public:
    struct Chart {
        QString heading; // "Account Values Chart"
        // Draws the chart into the rectangle, as vector graphics on a printer.
        std::function<void(QPainter &painter, const QRectF &rect)> paint;
    };
    struct Table {
        QStringList titles;     // "Date", the accounts, "Total", "Change"
        QList<QStringList> rows; // the days, first column the date
    };
    struct Summary {
        int daysShown = 0;
        int totalDays = 0;
        QString asOf;      // today's date
        QString startDate; // of the chart's first day
        QString endDate;
    };

    FinanceReport(const Summary &summary, Chart values, Chart changes, Table table);

protected:
    int paginate(const QSizeF &body) override;
    void paintPage(QPainter &painter, int page, const QSizeF &body) override;

private:
    void paintChart(QPainter &painter, const Chart &chart, const QSizeF &body) const;
    void paintTable(QPainter &painter, int page, const QSizeF &body) const;

    Summary m_summary;
    Chart m_charts[2];
    Table m_table;
    // The table's layout.
    qreal m_points = 9;
    QList<qreal> m_widths;
    qreal m_rowHeight = 0;
    int m_rowsPerPage = 1;
    int m_tablePages = 1;
};
