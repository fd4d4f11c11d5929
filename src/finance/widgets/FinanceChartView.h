#pragma once

#include <QChartView>

// The chart view with the toolbar's mouse modes: "Normal" does nothing on a drag,
// "Zoom" draws the view's own zoom rectangle, "Move" pans the plot.
class FinanceChartView final : public QChartView
{
    Q_OBJECT
public:
    enum class Mode { Normal, Move, Zoom };

    explicit FinanceChartView(QChart *chart, QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Mode m_mode = Mode::Normal;
    QPointF m_last;
    bool m_dragging = false;
};
