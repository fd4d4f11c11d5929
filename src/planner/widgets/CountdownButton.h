#pragma once

#include <QObject>

class Options;
class QAction;
class QDateEdit;
class QMenu;
class QToolButton;

// Gives the navigation bar's countdown button its caption, colour, hint and
// menu, and keeps the countdown date picker of the settings in step.
class CountdownButton final : public QObject
{
    Q_OBJECT
public:
    CountdownButton(QToolButton *button, QDateEdit *picker, Options &options, QObject *parent = nullptr);

    // Start-up: a passed date moves up to today; then the button shows it.
    void startup();
    void update();
    void updateMenu();
    QMenu *menu() const { return m_menu; }

signals:
    void settingsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyEnabled();
    // A picked or typed day before today moves up to today once the choice is made.
    void settle();

    QToolButton *m_button;
    QDateEdit *m_picker;
    Options &m_options;
    QMenu *m_menu;
    QAction *m_hours;
    QAction *m_days;
    QAction *m_weeks;
    QAction *m_months;
};
