#pragma once

#include "core/OptionKey.h"

#include <QList>
#include <QObject>

class Component;
class Desktop;
class OptionBinder;
class Options;
class QCheckBox;
class QGridLayout;
class QTabWidget;
class QWidget;

// The window's options towards the desktop: "Appearance Options" on the Components
// tab, "System Tray Options" on the General tab and the Reminders tab, with the
// rules that enable their controls.
class DesktopSettings final : public QObject
{
    Q_OBJECT
public:
    DesktopSettings(Options &options, OptionBinder &binder, const Desktop &desktop, QWidget *componentsTab, QWidget *generalTab,
                    QWidget *remindersTab, QTabWidget *tabs, QObject *parent = nullptr);

    // A row on the Reminders tab for each reminder the components describe, in their places.
    void addReminders(const QList<Component *> &components);
    // Run at start and after every change of the options they follow.
    void applyRules();

private:
    struct Reminder {
        OptionKey main;
        QCheckBox *mainBox;
        QCheckBox *startBox;
        OptionKey component;
    };

    Options &m_options;
    const Desktop &m_desktop;
    QWidget *m_remindersTab;
    QTabWidget *m_tabs;
    QList<QCheckBox *> m_trayDependent;
    QList<Reminder> m_reminders;
    OptionBinder &m_binder;
    QGridLayout *m_reminderRows = nullptr;
};
