#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QAbstractButton;
class QMenu;

// Plays the user in modal dialogs, message boxes, file dialogs and pop-up menus.
//
// Steps are queued before the code that opens the windows runs. A step waits
// until a window of its kind is the topmost one (the open pop-up, else the
// innermost modal window, else a plain window just shown), learnt from show
// and hide events, never from a polling timer. Its action then runs from the
// event loop of that window, so `exec()` has started and the action may
// close it or open the next one.
//
// Every wait has a deadline. When it passes, or when a modal window nobody
// expects stays open past it, the test fails at once, naming what it waited
// for and the windows then shown, and every modal window and pop-up is closed
// so no `exec()` can hang the test.
class DialogDriver final : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *)>;

    explicit DialogDriver(std::chrono::milliseconds deadline = std::chrono::seconds(30));
    ~DialogDriver() override;

    // The next step: when a window whose class inherits `className` (and, when
    // given, whose object name or window title is `nameOrTitle`) is on top, `act` runs on it.
    DialogDriver &on(const char *className, const QString &nameOrTitle, Action act);

    template <class T, class F>
    DialogDriver &on(F act)
    {
        return on<T>(QString(), std::move(act));
    }

    template <class T, class F>
    DialogDriver &on(const QString &nameOrTitle, F act)
    {
        return on(T::staticMetaObject.className(), nameOrTitle,
                  [act = std::move(act)](QWidget *window) mutable { act(static_cast<T *>(window)); });
    }

    // True when every step has run and no deadline passed; `report()` says why not.
    bool done() const { return m_steps.isEmpty() && m_failure.isEmpty(); }
    // For windows opened without exec() (open(), show(), a pop-up dropped down by a key):
    // runs the event loop until every step has run or a deadline passed. Returns done().
    bool wait();
    QString report() const;
    int stepsTaken() const { return m_taken; }

    // The modal windows and pop-ups still shown, by class and title: empty once a test has closed them all.
    static QStringList modalWindowsShown();

    // Actions as the user performs them.
    static void click(QAbstractButton *button);
    // Clicks the message box button of that standard kind (QMessageBox::StandardButton).
    static void pressButton(QWidget *messageBox, int standardButton);
    // The visible entries of a menu, as captions, separators left out.
    static QStringList entries(QMenu *menu);
    // Clicks the entry with that caption or object name; closes the menu and returns false when none is shown.
    static bool choose(QMenu *menu, const QString &captionOrName);
    // Waits until the window has the keyboard, as the window system hands it over
    // shortly after a window shows; true once it has. A modal window counts as
    // "active" for QWindow while its parent is, so keys sent where the focus is need this.
    static bool waitActive(QWidget *window, std::chrono::milliseconds timeout = std::chrono::seconds(5));

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Step {
        QByteArray className;
        QString nameOrTitle;
        Action act;
        QString describe() const;
    };

    void scheduleCheck();
    void check();
    void expire();
    void armDeadline();
    bool matches(const Step &step, QWidget *window) const;
    static QWidget *topWindow();
    static QString shownWindows();

    QQueue<Step> m_steps;
    QPointer<QWidget> m_lastShown;
    QPointer<QEventLoop> m_waiting;
    QTimer m_deadline;
    QString m_failure;
    int m_taken = 0;
    bool m_checkPending = false;
};

#define QVERIFY_DRIVEN(driver) QVERIFY2((driver).done(), qPrintable((driver).report()))
#define QVERIFY_DRIVEN_WAIT(driver) QVERIFY2((driver).wait(), qPrintable((driver).report()))
