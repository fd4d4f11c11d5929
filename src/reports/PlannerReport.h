#pragma once

#include "reports/Report.h"

#include <QStringList>
#include <array>

// The month as the Planner page shows it, on one landscape page: the weekday
// headings over five rows of seven day cells, each with its number and entries.
class PlannerReport final : public Report
{
public:
    static constexpr int CellCount = 35;
    struct Cell {
        QString header;      // the day number, empty for a cell outside the month
        QStringList entries; // the texts of the day's list
    };

    PlannerReport(const QString &monthCaption, const QStringList &weekdays, const std::array<Cell, CellCount> &cells);

protected:
    int paginate(const QSizeF &body) override;
    void paintPage(QPainter &painter, int page, const QSizeF &body) override;

private:
    QStringList m_weekdays;
    std::array<Cell, CellCount> m_cells;
};
