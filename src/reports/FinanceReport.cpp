/*
 * Prints the finances as two chart pages followed by as many table pages as the rows need.
 * paginate() must run before a table page is painted: it chooses the font size, column widths, row
 * height and rows per page that paintTable() relies on. The body size given to both steps should
 * be the same, since paintTable() ignores its own and trusts the stored layout.
 */
#include "reports/FinanceReport.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

const qreal kPad = 4;
const qreal kSmallestPoints = 5;

} // namespace

FinanceReport::FinanceReport(const Summary &summary, Chart values, Chart changes, Table table)
    : Report({QStringLiteral("Morvane Finance"), QStringLiteral("Print Preview - Money"),
              QStringLiteral("Days Shown: %1, Total Days: %2").arg(summary.daysShown).arg(summary.totalDays), QStringLiteral("Finance"),
              QPageLayout::Portrait})
    , m_summary(summary)
    , m_charts{std::move(values), std::move(changes)}
    , m_table(std::move(table))
{
}

int FinanceReport::paginate(const QSizeF &body)
{
    // The font shrinks until every column fits the width of the page.
    const int columns = int(m_table.titles.size());
    // Tries 9 points, then 8.5 and so on down to 5, measuring all the columns afresh each time. At
    // 5 points the loop ends even if the columns are still too wide.
    for (m_points = 9;; m_points -= 0.5) {
        const QFontMetricsF plain(font(m_points), measureDevice());
        const QFontMetricsF bold(font(m_points, true), measureDevice());
        m_widths.fill(0, columns);
        for (int col = 0; col < columns; ++col) {
            m_widths[col] = bold.horizontalAdvance(m_table.titles[col]);
            // The titles set the number of columns. value() yields an empty string for a row that
            // is too short, and the first column is measured in bold because it is painted so.
            for (const QStringList &row : std::as_const(m_table.rows))
                m_widths[col] = qMax(m_widths[col], (col == 0 ? bold : plain).horizontalAdvance(row.value(col)));
            // Painting takes kPad off each side of a cell, so the widest text keeps 4 units to
            // spare.
            m_widths[col] += 2 * kPad + 4;
        }
        qreal total = 0;
        for (qreal w : std::as_const(m_widths))
            total += w;
        if (total <= body.width() || m_points <= kSmallestPoints) {
            if (total < body.width() && columns > 0) {
                // Spread what is left over the amount columns.
                const qreal extra = qMin<qreal>((body.width() - total) / columns, 60);
                // The first column gets the same share as the others. With a body 500 wide and
                // five columns totalling 400, each grows by 20; the cap of 60 keeps a table of few
                // columns from being pulled apart.
                for (qreal &w : m_widths)
                    w += extra;
            }
            m_rowHeight = bold.height() + 2 * kPad;
            break;
        }
    }
    // One row is set aside for the titles: a body 700 high with rows of 20 holds 35, so 34 data
    // rows. At least one is kept, as the next line divides by this.
    m_rowsPerPage = qMax(1, int(body.height() / m_rowHeight) - 1);
    // Rounds up: 70 rows at 34 a page give 103 / 34, so 3 pages. An empty table still gets one
    // page, showing just its titles.
    m_tablePages = qMax<int>(1, int((m_table.rows.size() + m_rowsPerPage - 1) / m_rowsPerPage));
    return 2 + m_tablePages;
}

void FinanceReport::paintPage(QPainter &painter, int page, const QSizeF &body)
{
    // Pages count from 0, so 0 and 1 index the charts and page 2 is the table's page 0.
    if (page < 2)
        paintChart(painter, m_charts[page], body);
    else
        paintTable(painter, page - 2, body);
}

void FinanceReport::paintChart(QPainter &painter, const Chart &chart, const QSizeF &body) const
{
    painter.setPen(Qt::black);
    const QFont heading = font(14, true);
    const QFont label = font(10, true);
    const QFont text = font(10);
    const qreal line = QFontMetricsF(text, measureDevice()).height() + 4;
    qreal y = 0;
    painter.setFont(heading);
    painter.drawText(QRectF(0, y, body.width(), 28), Qt::AlignLeft | Qt::AlignVCenter, chart.heading);
    y += 32;
    painter.setFont(text);
    painter.drawText(QRectF(0, y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Graphical View of Finances as of ") + m_summary.asOf);
    y += line;
    const QList<QPair<QString, QString>> dates = {{QStringLiteral("Start Date:"), m_summary.startDate},
                                                  {QStringLiteral("End Date:"), m_summary.endDate}};
    for (const auto &[name, value] : dates) {
        painter.setFont(label);
        painter.drawText(QRectF(0, y, 90, line), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.setFont(text);
        painter.drawText(QRectF(90, y, body.width() - 90, line), Qt::AlignLeft | Qt::AlignVCenter, value);
        y += line;
    }
    y += 12;
    // The chart takes the height left under the text, but at most 0.8 of its width: 500 wide with
    // 600 left gives 400.
    const QRectF area(0, y, body.width(), qMin(body.height() - y, body.width() * 0.8));
    if (chart.paint) {
        // The callback may change pen, font or transform; saving keeps that from reaching whatever
        // is painted next.
        painter.save();
        chart.paint(painter, area);
        painter.restore();
    }
}

void FinanceReport::paintTable(QPainter &painter, int page, const QSizeF &) const
{
    QFont headingFont = font(m_points, true);
    headingFont.setUnderline(true);
    const QFont bold = font(m_points, true);
    const QFont plain = font(m_points);
    painter.setPen(Qt::black);
    qreal x = 0;
    painter.setFont(headingFont);
    for (int col = 0; col < m_widths.size(); ++col) {
        painter.drawText(QRectF(x + kPad, 0, m_widths[col] - 2 * kPad, m_rowHeight),
                         (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, m_table.titles[col]);
        x += m_widths[col];
    }
    // With 70 rows at 34 a page, page 1 paints rows 34 to 67 and page 2 only 68 and 69.
    const int first = page * m_rowsPerPage;
    const int last = qMin<int>(int(m_table.rows.size()), first + m_rowsPerPage);
    const QPen rule(QColor(0xD0, 0xD0, 0xD0), 0.5);
    qreal y = m_rowHeight;
    for (int r = first; r < last; ++r) {
        x = 0;
        for (int col = 0; col < m_widths.size(); ++col) {
            painter.setFont(col == 0 ? bold : plain);
            painter.drawText(QRectF(x + kPad, y, m_widths[col] - 2 * kPad, m_rowHeight),
                             (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, m_table.rows[r].value(col));
            x += m_widths[col];
        }
        y += m_rowHeight;
        painter.save();
        painter.setPen(rule);
        // After the inner loop x is the sum of the column widths, so the rule is exactly as wide
        // as the table.
        painter.drawLine(QPointF(0, y), QPointF(x, y));
        painter.restore();
    }
}
