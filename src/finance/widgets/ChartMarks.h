#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPointer>

class QChart;
class QLineSeries;

// The value marks of a chart: each marked point's amount in the currency form,
// on a box of its series' colour. One item draws the marks of every series.
class ChartMarks final : public QGraphicsItem
{
public:
    explicit ChartMarks(QChart *chart);

    // A mark on every n-th point of each series; none when every is 0.
    void setSeries(const QList<QLineSeries *> &series, int every);
    // How many marks the visible series show now.
    int markCount() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QChart *m_chart;
    QList<QPointer<QLineSeries>> m_series;
    int m_every = 0;
};
