/*
 * Lets the arrow keys choose a day in a view and frames that day's cell. The event filter on the
 * view turns key presses into moveTo calls, and focus, resize and layout events into placeMark
 * calls. m_cellOf decides which days exist, so the cursor needs no month length of its own.
 */
#include "planner/widgets/DayCursor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A frame in the highlight colour over the chosen cell; clicks pass through.
class CursorMark final : public QWidget
{
public:
    explicit CursorMark(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("planner_DayCursor"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The pen is 2 wide and centred on the line, so an inset of 1 keeps the whole stroke
        // inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

DayCursor::DayCursor(QWidget *view, std::function<QWidget *(int day)> cellOf, std::function<int()> firstDay)
    : QObject(view)
    , m_view(view)
    , m_mark(new CursorMark(view))
    , m_cellOf(std::move(cellOf))
    , m_firstDay(std::move(firstDay))
{
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
}

void DayCursor::relayout()
{
    if (m_day > 0 && !m_cellOf(m_day)) {
        int last = m_day;
        // Going from a 31-day month to one of 28 days moves day 31 back to 28.
        while (last > 1 && !m_cellOf(last))
            --last;
        m_day = last;
    }
    placeMark();
}

void DayCursor::moveTo(int day)
{
    if (day < 1 || !m_cellOf(day))
        return; // the cursor stays inside the month
    m_day = day;
    placeMark();
}

void DayCursor::placeMark()
{
    QWidget *cell = m_day > 0 ? m_cellOf(m_day) : nullptr;
    if (!cell || !m_view->hasFocus()) {
        m_mark->hide();
        return;
    }
    m_mark->setGeometry(QRect(cell->mapTo(m_view, QPoint(0, 0)), cell->size()));
    m_mark->raise();
    m_mark->show();
}

bool DayCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only the first focus picks a start day; later ones return to the day chosen before.
        if (m_day == 0)
            m_day = m_firstDay();
        placeMark();
        break;
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        placeMark();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrows with Ctrl, Alt or Meta are left to the view.
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            break;
        const int step = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Up ? -7 : key->key() == Qt::Key_Down ? 7 : 0;
        if (step == 0)
            break;
        moveTo((m_day > 0 ? m_day : m_firstDay()) + step);
        // Consumed even when moveTo refused the step, so an arrow at the month's edge does nothing
        // else.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
