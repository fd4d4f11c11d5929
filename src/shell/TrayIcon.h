#pragma once

#include <QList>
#include <QObject>

class Desktop;
class QAction;
class QIcon;
class QMenu;
class QWidget;

// The tray icon's menu and the icon itself, shown through the desktop.
class TrayIcon final : public QObject
{
    Q_OBJECT
public:
    // `components`: the captions of the components in page order; `menuParent` owns the menu.
    TrayIcon(Desktop &desktop, const QStringList &components, QWidget *menuParent);

    QMenu *menu() const { return m_menu; }
    static QIcon programIcon();
    // Shows or hides the icon ("Enable System Tray Icon").
    void setEnabled(bool on);
    bool isShown() const;
    // A component's "View ..." entry follows the component being switched on.
    void setComponentVisible(int page, bool visible);

signals:
    // The "View ..." entries: the page numbers of the window, Settings after the components.
    void pageRequested(int page);
    void showRequested();
    void hideRequested();
    void exitRequested();

private:
    Desktop &m_desktop;
    QMenu *m_menu;
    QList<QAction *> m_viewItems;
};
