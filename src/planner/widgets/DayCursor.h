#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The day the keyboard has chosen in the month view: the arrow keys move it a
// day or a week within the month, and a frame marks its cell while the view
// has the keyboard focus.
class DayCursor final : public QObject
{
    Q_OBJECT
public:
    // `cellOf(day)`: the cell widget showing that day, null for none;
    // `firstDay()`: where the cursor starts (today in today's month, else the 1st).
    DayCursor(QWidget *view, std::function<QWidget *(int day)> cellOf, std::function<int()> firstDay);

    // The chosen day, or 0 while the keyboard has chosen none.
    int day() const { return m_day; }
    // The month was laid out again: the day stays where the new month has it.
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(int day);
    void placeMark();

    QWidget *m_view;
    QWidget *m_mark;
    std::function<QWidget *(int day)> m_cellOf;
    std::function<int()> m_firstDay;
    int m_day = 0;
};
