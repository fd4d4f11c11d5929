#pragma once

#include "finance/FinanceCharts.h"

#include <QList>
#include <QWidget>

class ChartMarks;
class FinanceChartView;
class FinanceStore;
class QChart;
class QColor;
class QImage;
class QPainter;
class QCheckBox;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
class QVBoxLayout;

// One finance chart: the line series of every account and the total, a legend of
// check boxes that remembers which series are shown, and the mouse-mode toolbar.
class FinanceChart final : public QWidget
{
    Q_OBJECT
public:
    FinanceChart(FinanceCharts::Chart kind, FinanceStore &store, QWidget *parent = nullptr);

    struct Look {
        bool points = false;
        bool marks = true;
        int markEvery = 1;
    };
    // Every series is made anew, each filled in one call.
    void rebuild(const QList<FinanceCharts::Series> &series, const Look &look);

    void setLegendShown(bool shown);
    void setTitleShown(bool shown);

    QChart *chart() const { return m_chart; }
    FinanceChartView *view() const { return m_view; }
    QList<QLineSeries *> series() const { return m_series; }
    QLineSeries *series(const QString &title) const;
    QCheckBox *legendBox(const QString &title) const;
    ChartMarks *marks() const { return m_marks; }

    // The chart drawn into `target` on a white background, as vector graphics on a
    // printer; laid out at the target's proportions, then back as shown.
    void paint(QPainter &painter, const QRectF &target);
    // The chart as shown, on a white background, for "Export Finance Chart".
    QImage picture();

protected:
    void changeEvent(QEvent *event) override;

private:
    void legendToggled();
    // The chart's background and texts; the window colours follow the theme's chart colour.
    void setColours(const QColor &background, const QColor &text);
    void followPalette();

    FinanceCharts::Chart m_kind;
    FinanceStore &m_store;
    QChart *m_chart;
    FinanceChartView *m_view;
    QDateTimeAxis *m_axisX;
    QValueAxis *m_axisY;
    ChartMarks *m_marks;
    QWidget *m_legend;
    QVBoxLayout *m_legendLayout;
    QList<QLineSeries *> m_series;
    QList<QCheckBox *> m_boxes;
};
