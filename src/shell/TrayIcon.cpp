/*
 * Builds the tray menu once, then turns its choices into signals; showing, hiding or exiting the
 * window is left to whoever connects to them. Desktop does the actual work on the icon: setEnabled
 * hands it the picture, the tooltip text and the menu, and its trayClicked leads to the same
 * signal as the "Show" item. Constructing the object shows no icon yet.
 */
#include "shell/TrayIcon.h"

#include "shell/Desktop.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

TrayIcon::TrayIcon(Desktop &desktop, const QStringList &components, QWidget *menuParent)
    : QObject(menuParent)
    , m_desktop(desktop)
    , m_menu(new QMenu(menuParent))
{
    m_menu->setObjectName(QStringLiteral("popupmenu_Tray"));
    QStringList captions;
    for (const QString &caption : components)
        captions.append(QStringLiteral("View &") + caption + QStringLiteral("..."));
    captions.append(QStringLiteral("View &Settings..."));
    // The position in the menu is the page number sent out: with five components, 0 to 4 are
    // theirs and 5 is Settings, matching TmainForm::Page.
    for (int page = 0; page < captions.size(); ++page) {
        QAction *item = m_menu->addAction(captions[page]);
        item->setObjectName(QStringLiteral("item_View") + (page < components.size() ? components[page] : QStringLiteral("Settings")));
        // The number is captured by value, since the loop variable is gone when the item is
        // chosen.
        connect(item, &QAction::triggered, this, [this, page] { emit pageRequested(page); });
        m_viewItems.append(item);
    }
    m_menu->addSeparator();
    QAction *show = m_menu->addAction(QStringLiteral("&Show Morvane..."));
    show->setObjectName(QStringLiteral("item_ShowMorvane"));
    m_menu->setDefaultAction(show);
    connect(show, &QAction::triggered, this, &TrayIcon::showRequested);
    QAction *hide = m_menu->addAction(QStringLiteral("&Hide Morvane"));
    hide->setObjectName(QStringLiteral("item_HideMorvane"));
    connect(hide, &QAction::triggered, this, &TrayIcon::hideRequested);
    QAction *exit = m_menu->addAction(QStringLiteral("&Exit Morvane..."));
    exit->setObjectName(QStringLiteral("item_ExitMorvane"));
    connect(exit, &QAction::triggered, this, &TrayIcon::exitRequested);

    connect(&m_desktop, &Desktop::trayClicked, this, &TrayIcon::showRequested);
}

QIcon TrayIcon::programIcon()
{
    // A page of a calendar: the program has no icon file of its own yet.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0x4A, 0x7A), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 24), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x6E, 0xC0));
    p.drawRect(QRectF(4, 6, 24, 7));
    p.setBrush(QColor(0x2E, 0x4A, 0x7A));
    for (int row = 0; row < 2; ++row) {
        // The last square spans x 23.5 to 27 and y 21.5 to 25, inside the page outline.
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7 + col * 5.5, 16 + row * 5.5, 3.5, 3.5));
    }
    return QIcon(pixmap);
}

void TrayIcon::setEnabled(bool on)
{
    if (!on) {
        m_desktop.hideTrayIcon();
        return;
    }
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = programIcon();
    m_desktop.showTrayIcon(icon, QStringLiteral("Morvane"), m_menu);
}

bool TrayIcon::isShown() const
{
    return m_desktop.trayIconShown();
}

void TrayIcon::setComponentVisible(int page, bool visible)
{
    // Items are hidden, not removed, so later page numbers keep their place; a number out of range
    // is ignored.
    if (page >= 0 && page < m_viewItems.size())
        m_viewItems[page]->setVisible(visible);
}
