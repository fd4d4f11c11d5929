/*
 * Paints a month on a single page: a band of seven weekday headings above 35 day cells. The
 * captions, day numbers and entries arrive as finished texts, so no date is worked out here.
 * paintPage() divides the body it is given, and the grid therefore fills it at whatever size the
 * device has.
 */
#include "reports/PlannerReport.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

const qreal kHeadingHeight = 22;
const qreal kPad = 3;

} // namespace

PlannerReport::PlannerReport(const QString &monthCaption, const QStringList &weekdays, const std::array<Cell, CellCount> &cells)
    : Report({QStringLiteral("Morvane Planner"), QStringLiteral("Print Preview - Planner"), monthCaption, QStringLiteral("Planner"),
              QPageLayout::Landscape})
    , m_weekdays(weekdays)
    , m_cells(cells)
{
}

int PlannerReport::paginate(const QSizeF &)
{
    return 1;
}

void PlannerReport::paintPage(QPainter &painter, int, const QSizeF &body)
{
    const qreal cellWidth = body.width() / 7;
    // On A4 landscape a cell comes out about 150 wide and 125 high.
    const qreal cellHeight = (body.height() - kHeadingHeight) / 5;
    const QPen grid(Qt::darkGray, 0.75);

    painter.setPen(Qt::black);
    painter.setFont(font(10, true));
    for (int column = 0; column < 7; ++column) {
        const QRectF rect(column * cellWidth, 0, cellWidth, kHeadingHeight);
        painter.fillRect(rect, QColor(0xEE, 0xEE, 0xEE));
        // value() gives an empty text, not a failed access, when fewer than seven weekdays were
        // passed.
        painter.drawText(rect, Qt::AlignCenter, m_weekdays.value(column));
    }

    const QFont numberFont = font(10, true);
    const QFont entryFont = font(8);
    const QFontMetricsF entry(entryFont, measureDevice());
    const qreal numberHeight = QFontMetricsF(numberFont, measureDevice()).height();
    for (int i = 0; i < CellCount; ++i) {
        // Cells run row by row: index 16 is column 2 of row 2, both counted from 0.
        const QRectF rect((i % 7) * cellWidth, kHeadingHeight + (i / 7) * cellHeight, cellWidth, cellHeight);
        painter.setPen(grid);
        painter.drawRect(rect);
        const Cell &cell = m_cells[i];
        painter.setPen(Qt::black);
        painter.setFont(numberFont);
        const QRectF inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
        painter.drawText(inner, Qt::AlignRight | Qt::AlignTop, cell.header);
        painter.setFont(entryFont);
        qreal y = inner.top() + numberHeight;
        // Only whole lines count, and a cell too low for one gets 0, which draws no entries.
        const int room = qMax(0, int((inner.bottom() - y) / entry.height()));
        const int count = int(cell.entries.size());
        for (int line = 0; line < count && line < room; ++line) {
            // The last line that fits tells how many more there are.
            QString text = cell.entries[line];
            if (line == room - 1 && count > room)
                text = QStringLiteral("(%1 more)").arg(count - line);
            painter.drawText(QRectF(inner.left(), y, inner.width(), entry.height()), Qt::AlignLeft | Qt::AlignTop,
                             entry.elidedText(text, Qt::ElideRight, inner.width()));
            y += entry.height();
        }
    }
}
