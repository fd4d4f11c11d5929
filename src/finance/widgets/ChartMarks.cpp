/*
 * Draws small boxes with amounts on top of the lines of a chart. setSeries() stores which lines to
 * mark and how often; paint() then asks placed() for the boxes at each repaint, so no positions
 * are kept between paints. placed() measures with the same font() that paint() draws with, which
 * keeps the boxes in step with their texts. The lines are held through QPointer, so a line the
 * chart has deleted reads as null and is skipped.
 */
#include "finance/widgets/ChartMarks.h"

#include "finance/ChartLayout.h"
#include "finance/FinanceCharts.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPainter>

ChartMarks::ChartMarks(QChart *chart)
    : QGraphicsItem(chart)
    , m_chart(chart)
{
    setZValue(100);
    // boundingRect() is the plot area, so the scene must be told whenever that area changes, or it
    // would go on using the old rectangle.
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

QFont ChartMarks::font() const
{
    const QList<QAbstractAxis *> axes = m_chart->axes();
    const QFont labels = axes.isEmpty() ? m_chart->font() : axes.first()->labelsFont();
    QFont font = labels;
    // One pixel under the axis labels but at least 7: labels of 12 give 11, labels of 7 stay at 7.
    font.setPixelSize(std::max(7, QFontInfo(labels).pixelSize() - 1));
    return font;
}

QList<ChartMarks::Placed> ChartMarks::placed() const
{
    QList<Placed> list;
    if (m_every <= 0)
        return list;
    const QFontMetricsF metrics(font());
    QList<ChartLayout::Mark> marks;
    QList<Placed> wanted;
    int longest = 0;
    for (const QPointer<QLineSeries> &s : m_series)
        longest = std::max<int>(longest, s ? int(s->count()) : 0);
    for (int i = 0; i < longest; ++i) {
        if (!FinanceCharts::hasMark(i, m_every))
            continue;
        for (int n = 0; n < m_series.size(); ++n) {
            QLineSeries *s = m_series[n];
            if (!s || !s->isVisible() || i >= s->count())
                continue;
            const QPointF point = s->at(i);
            const QString text = FinanceCharts::markText(point.y());
            // marks and wanted grow together, so one index names the same mark in both and in the
            // boxes that come back. A null box there means the mark is left out.
            marks.append({m_chart->mapToPosition(point, s), QSizeF(metrics.horizontalAdvance(text) + 6, metrics.height() + 2), n});
            wanted.append({{}, text, s->color()});
        }
    }
    const QList<QRectF> boxes = ChartLayout::placeMarks(marks, m_chart->plotArea());
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isNull())
            continue;
        wanted[i].box = boxes[i];
        list.append(wanted[i]);
    }
    return list;
}

QRectF ChartMarks::boundingRect() const
{
    return m_chart->plotArea();
}

void ChartMarks::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QList<Placed> marks = placed();
    if (marks.isEmpty())
        return;
    painter->save();
    painter->setFont(font());
    for (const Placed &mark : marks) {
        painter->setPen(mark.colour.darker(130));
        painter->setBrush(mark.colour);
        painter->drawRect(mark.box);
        // Dark ink on a light box by how bright the box looks, not by its HSL lightness.
        const int brightness = (299 * mark.colour.red() + 587 * mark.colour.green() + 114 * mark.colour.blue()) / 1000;
        // Pure yellow comes to 225 and gets black ink, pure blue comes to 29 and gets white.
        painter->setPen(brightness > 128 ? Qt::black : Qt::white);
        painter->drawText(mark.box, Qt::AlignCenter, mark.text);
    }
    painter->restore();
}
