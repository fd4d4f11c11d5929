/*
 * Keeps a list of routes to tool buttons and serves it in two ways: a shortcut per route that goes
 * through open(), and a menu that fillMenu() rebuilds from the list each time it is about to show.
 * Routes hold guarded pointers, so a button destroyed later drops out of both. Whether a button is
 * visible or enabled is looked up at the moment of use, not when the route is added.
 */
#include "shell/KeyboardRoutes.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

KeyboardRoutes::KeyboardRoutes(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("menu_Window"));
    connect(m_menu, &QMenu::aboutToShow, this, &KeyboardRoutes::fillMenu);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), window), &QShortcut::activated, this, [this] {
        // Under the navigation bar's left end, where the buttons are.
        m_menu->exec(m_window->mapToGlobal(QPoint(0, 0)));
    });
}

namespace {

// "Print" with Alt+R gives "P&rint".
QString withMnemonic(const QString &caption, const QKeySequence &key)
{
    // Alt+R gives the letter "R", found in "Print" at 1 whatever its case. An empty key, a key
    // with a longer name such as F10, or a letter not in the caption gives -1 and leaves the
    // caption as it is.
    const QString letter = key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
    const int at = letter.size() == 1 ? int(caption.indexOf(letter, 0, Qt::CaseInsensitive)) : -1;
    QString text = caption;
    return at >= 0 ? text.insert(at, QLatin1Char('&')) : text;
}

} // namespace

void KeyboardRoutes::addToMenu(QToolButton *button, QAction *shown, const QString &caption, const QKeySequence &key)
{
    m_routes.append({button, shown, withMnemonic(caption, key)});
}

void KeyboardRoutes::add(QToolButton *button, QAction *shown, const QString &caption, const QKeySequence &key)
{
    addToMenu(button, shown, caption, key);
    // A copy for the lambda: a reference into m_routes could dangle once a later append moves the
    // list.
    const Route route = m_routes.last();
    connect(new QShortcut(key, m_window), &QShortcut::activated, this, [this, route] { open(route); });
}

void KeyboardRoutes::open(const Route &route)
{
    // A null `shown` counts as visible, so a route may be added without an action.
    if (!route.button || (route.shown && !route.shown->isVisible()) || !route.button->isEnabled())
        return;
    if (route.button->menu())
        route.button->showMenu();
    else
        route.button->click();
}

void KeyboardRoutes::fillMenu()
{
    // Submenus stay the buttons' own menus: clear() would delete them.
    for (QAction *action : m_menu->actions()) {
        // actions() returned a copy of the list, so removing during the loop is fine.
        m_menu->removeAction(action);
        if (!action->menu())
            action->deleteLater();
    }
    for (const Route &route : std::as_const(m_routes)) {
        // Hidden buttons are left out, while disabled ones stay in the menu greyed.
        if (!route.button || (route.shown && !route.shown->isVisible()))
            continue;
        if (QMenu *sub = route.button->menu()) {
            sub->setTitle(route.caption);
            m_menu->addMenu(sub)->setEnabled(route.button->isEnabled());
            continue;
        }
        QAction *entry = m_menu->addAction(route.caption);
        entry->setEnabled(route.button->isEnabled());
        const QPointer<QToolButton> button = route.button;
        connect(entry, &QAction::triggered, this, [button] {
            if (button)
                button->click();
        });
    }
}
