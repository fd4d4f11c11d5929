/*
 * Shows a popup month calendar that opens on today and closes itself when its window is
 * deactivated. popUp() creates, places and activates it; event() does the rest. The form deletes
 * itself on closing, so it must be created with new, and its pointer must not be used after that.
 */
#include "ui/widgets/TdateForm.h"

#include "core/Clock.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QVBoxLayout>

TdateForm::TdateForm(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("TdateForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setGridVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    setFocusProxy(m_calendar);
    showToday();
}

void TdateForm::showToday()
{
    const QDate today = Clock::today();
    m_calendar->setSelectedDate(today);
    // The page is set too, so today's month shows even if another one had been paged to.
    m_calendar->setCurrentPage(today.year(), today.month());
}

bool TdateForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        showToday();
        break;
    case QEvent::WindowDeactivate:
        close();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

TdateForm *TdateForm::popUp(QWidget *anchor)
{
    auto *form = new TdateForm(anchor);
    // The width is needed for placing: an anchor ending at x 580 puts a form 240 wide at x 340.
    form->adjustSize();
    const QPoint topRight = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    form->move(topRight.x() - form->width(), topRight.y());
    form->show();
    form->activateWindow();
    form->m_calendar->setFocus();
    return form;
}
