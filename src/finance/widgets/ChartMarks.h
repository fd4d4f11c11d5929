#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QPointer>

class QChart;
class QLineSeries;

// The value marks of a chart: each marked point's amount in the currency form,
// on a box of its series' colour. One item draws the marks of every series, so
// that a mark that would cover another or leave the plot is left out.
class ChartMarks final : public QGraphicsItem
{
public:
    explicit ChartMarks(QChart *chart);

    // A mark on every n-th point of each series; none when every is 0. The first
    // series given has the first claim on room, then the points newest first.
    void setSeries(const QList<QLineSeries *> &series, int every);
    // How many marks the visible series call for, before any is left out for room.
    int markCount() const;

    struct Placed {
        QRectF box; // in the chart's coordinates, within its plot area
        QString text;
        QColor colour;
    };
    // The marks drawn now, each where it is drawn.
    QList<Placed> placed() const;
    // Sized in pixels of the chart, so that a printer draws it to the scale of the axis labels.
    QFont font() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QChart *m_chart;
    QList<QPointer<QLineSeries>> m_series;
    int m_every = 0;
};
