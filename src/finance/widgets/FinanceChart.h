#pragma once

#include "finance/ChartLayout.h"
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
class QCategoryAxis;
class QGridLayout;
class QLineSeries;
class QValueAxis;

// One finance chart: the line series of every account and the total, a legend of
// check boxes under it that remembers which series are shown, and the mouse-mode
// toolbar. The total is drawn in the text colour, the accounts each in their own.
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

    // The chart with a legend of the series shown under it, drawn into `target` on a
    // white background, as vector graphics on a printer; laid out at the target's
    // proportions, then back as shown.
    void paint(QPainter &painter, const QRectF &target);
    // The chart as shown with that legend, on a white background, for "Export Finance Chart".
    QImage picture();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void legendToggled();
    // As many legend entries to a row as the width holds.
    void reflowLegend();
    // The date labels for the plot's width now.
    void applyDateTicks();
    // Lays the chart out `width` pixels wide into `target` with the legend under it.
    void render(QPainter &painter, const QRectF &target, qreal width);
    qreal printedLegendHeight(qreal width) const;
    void paintLegend(QPainter &painter, const QRectF &area) const;
    QColor colourOf(int index) const;
    // The chart's background and texts; the window colours follow the theme's chart colour.
    void setColours(const QColor &background, const QColor &text);
    void followPalette();

    FinanceCharts::Chart m_kind;
    FinanceStore &m_store;
    QChart *m_chart;
    FinanceChartView *m_view;
    QCategoryAxis *m_axisX;
    QValueAxis *m_axisY;
    ChartMarks *m_marks;
    QWidget *m_legend;
    QGridLayout *m_legendLayout;
    int m_legendColumns = 0;
    QList<QLineSeries *> m_series;
    QList<QCheckBox *> m_boxes;
    bool m_points = false;
    QColor m_text;
    QDate m_first;
    QDate m_last;
    ChartLayout::Step m_step;
    bool m_ticked = false;
    bool m_ticking = false;
};
