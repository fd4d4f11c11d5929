#include "finance/widgets/ChartMarks.h"

#include "finance/FinanceCharts.h"

#include <QChart>
#include <QFontMetrics>
#include <QLineSeries>
#include <QPainter>

ChartMarks::ChartMarks(QChart *chart)
    : QGraphicsItem(chart)
    , m_chart(chart)
{
    setZValue(100);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { prepareGeometryChange(); });
}

void ChartMarks::setSeries(const QList<QLineSeries *> &series, int every)
{
    m_series.clear();
    for (QLineSeries *s : series)
        m_series.append(s);
    m_every = every;
    for (QLineSeries *s : series)
        QObject::connect(s, &QLineSeries::visibleChanged, m_chart, [this] { update(); });
    update();
}

int ChartMarks::markCount() const
{
    if (m_every <= 0)
        return 0;
    int count = 0;
    for (const QPointer<QLineSeries> &s : m_series) {
        if (!s || !s->isVisible())
            continue;
        for (int i = 0; i < s->count(); ++i)
            count += FinanceCharts::hasMark(i, m_every) ? 1 : 0;
    }
    return count;
}

QRectF ChartMarks::boundingRect() const
{
    return m_chart->plotArea().adjusted(-60, -30, 60, 30);
}

void ChartMarks::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_every <= 0)
        return;
    const QRectF area = m_chart->plotArea();
    QFont font = painter->font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    for (const QPointer<QLineSeries> &s : m_series) {
        if (!s || !s->isVisible())
            continue;
        const QColor colour = s->color();
        const QColor ink = colour.lightness() > 140 ? Qt::black : Qt::white;
        const QList<QPointF> points = s->points();
        for (int i = 0; i < points.size(); ++i) {
            if (!FinanceCharts::hasMark(i, m_every))
                continue;
            const QPointF at = m_chart->mapToPosition(points[i], s);
            if (!area.contains(at))
                continue;
            const QString text = FinanceCharts::markText(points[i].y());
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
            box.moveCenter(at - QPointF(0, box.height()));
            painter->setPen(colour.darker(130));
            painter->setBrush(colour);
            painter->drawRect(box);
            painter->setPen(ink);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }
}
