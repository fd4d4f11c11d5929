#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

// Keyboard routes to the navigation bar's buttons, which never take the focus
// (typing in a page must not press them): each button answers an Alt letter,
// and F10 opens one menu holding them all, the drop-down menus as submenus.
class KeyboardRoutes final : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardRoutes(QWidget *window);

    // `shown`: the bar's action for the button; a hidden button has no route.
    // A button with a menu opens it on `key`; another is clicked. `caption` names it
    // in the F10 menu, underlining the key's letter.
    void add(QToolButton *button, QAction *shown, const QString &caption, const QKeySequence &key);
    // In the F10 menu only: the button has a shortcut of its own, `key`.
    void addToMenu(QToolButton *button, QAction *shown, const QString &caption, const QKeySequence &key);

    // The F10 menu, built afresh from the buttons shown.
    QMenu *menu() const { return m_menu; }

private:
    struct Route {
        QPointer<QToolButton> button;
        QPointer<QAction> shown;
        QString caption;
    };

    void open(const Route &route);
    void fillMenu();

    QWidget *m_window;
    QMenu *m_menu;
    QList<Route> m_routes;
};
