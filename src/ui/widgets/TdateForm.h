#pragma once

#include <QWidget>

class QCalendarWidget;

// The small month calendar the navigation bar's "Calendar" button pops up:
// week numbers, today shown when it appears, gone as soon as it loses the focus.
// Nothing is picked or returned.
class TdateForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TdateForm(QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }

    // Creates one, its right edge on the anchor's right edge and its top on the anchor's top, and shows it.
    static TdateForm *popUp(QWidget *anchor);

protected:
    bool event(QEvent *event) override;

private:
    void showToday();

    QCalendarWidget *m_calendar;
};
