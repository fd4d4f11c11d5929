/*
 * Adds a choice of mouse modes to a chart view. setMode() ends a drag under way and sets the
 * rubber band and the cursor. In Move mode a left press starts a drag, and each move then scrolls
 * the chart until the left button is released; other presses, moves and releases go on to
 * QChartView.
 */
#include "finance/widgets/FinanceChartView.h"

#include <QMouseEvent>

FinanceChartView::FinanceChartView(QChart *chart, QWidget *parent)
    : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
}

void FinanceChartView::setMode(Mode mode)
{
    m_mode = mode;
    m_dragging = false;
    setRubberBand(mode == Mode::Zoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
    setCursor(mode == Mode::Move ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void FinanceChartView::mousePressEvent(QMouseEvent *event)
{
    if (m_mode == Mode::Move && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_last = event->position();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void FinanceChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        const QPointF delta = event->position() - m_last;
        m_last = event->position();
        // The plot follows the mouse: 10 right and 5 down scrolls by (-10, 5), since chart values
        // grow upward.
        chart()->scroll(-delta.x(), delta.y());
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void FinanceChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}
