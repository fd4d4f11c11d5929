#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// A window opened by the first click of a double click (or under the pointer)
// receives the second press: it would move the keyboard focus to whatever lies
// under the pointer. This gives the focus back to where it was and swallows the
// double click, when the window saw only that press of it.
class DoubleClickTail final : public QObject
{
    Q_OBJECT
public:
    explicit DoubleClickTail(QWidget *window);
    ~DoubleClickTail() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inWindow(QObject *object) const;

    QWidget *m_window;
    QPointer<QWidget> m_keyboardFocus; // the last focus the mouse did not give
    ulong m_lastPress = 0;
    int m_presses = 0;
};
