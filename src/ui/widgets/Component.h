#pragma once

#include "core/OptionKey.h"

#include <QDate>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class Database;
class IniFile;
class OptionBinder;
class Options;
class QAction;
class QToolButton;
class QWidget;

// What the main window offers a component while it installs itself and later.
class ComponentHost
{
public:
    virtual ~ComponentHost() = default;

    virtual Database &database() = 0;
    virtual Options &options() = 0;
    virtual OptionBinder &binder() = 0;
    // "settings/settings.ini" as read at start; written back at exit.
    virtual IniFile &settingsFile() = 0;
    // The parent of the windows a component opens.
    virtual QWidget *dialogParent() = 0;

    // A tab of the settings page by its group's caption and its own: the
    // component's group or a shared one such as "General"; nullptr when there is none.
    virtual QWidget *settingsTab(const QString &group, const QString &title) = 0;
    virtual void showSettingsTab(QWidget *tab) = 0;
    // Brings a component's page forward, by its "[Modules]" key.
    virtual void showComponent(const OptionKey &moduleKey) = 0;
    // A button of the window's tool bar, such as the countdown's.
    virtual QToolButton *toolButton(const QString &objectName) = 0;
};

// One of the switchable parts of the main window. The window installs each in
// the order of the component list, then runs start-up once the tables and
// settings are read; it dispatches the shared keys to the component shown.
class Component : public QObject
{
    Q_OBJECT
public:
    struct Info {
        OptionKey moduleKey;  // the option that switches it on and off
        QString caption;      // navigation button, settings group and initial-component entry
        QString buttonName;   // object name of the navigation button
        QString pageName;     // object name of its page
        QString settingsName; // object name of its settings group button
        QKeySequence showKey; // the Alt key that shows it
        // Its settings tabs: caption and object name, in order.
        QList<QPair<QString, QString>> settingsTabs;
        // Its place in the settings' "Enabled Components" list and in the start-up order.
        int place = 0;
        // Its box among the components a password protects, and that box's place among them.
        OptionKey protectKey;
        int protectPlace = 0;
    };

    // A kind of reminder shown once at start, and its row on the settings tab "Reminders".
    struct Reminder {
        QString caption;   // its box
        QString name;      // object names "option_Remind<name>" and "option_Remind<name>Startup"
        OptionKey on;      // its box's option
        OptionKey atStart; // its "Program Start" box's option
        int place = 0;     // its row among every component's, and its turn in the message
        // Its sentence on the day; empty when nothing applies.
        std::function<QString(const QDate &today)> says;
    };

    // Window-wide keys whose meaning belongs to the component shown. Print and
    // Export (Ctrl+P, Ctrl+S) run the component's first print and export entries.
    enum class Key { PreviousPeriod, NextPeriod, CurrentPeriod, Find, Print, Export };

    using QObject::QObject;

    virtual const Info &info() const = 0;
    // Builds the settings tabs and registers the component's tables and save steps
    // with the store; `page` is the empty frame its page is built into later.
    virtual void install(ComponentHost &host, QWidget *page) = 0;
    // After the tables and the settings are read: options applied to the component's state.
    virtual void startup() {}
    // The page is built when it is first shown, so start-up pays only for the page
    // the user sees; built from the component's state as it is by then.
    void ensurePage()
    {
        if (!m_pageBuilt) {
            m_pageBuilt = true;
            buildPage();
        }
    }
    virtual void pageShown() {}
    virtual void pageHidden() {}
    // Before "Save Database Now" and the auto-save: text still being typed in a page
    // reaches the tables, and the typing goes on undisturbed.
    virtual void storeEdits() {}
    // Before the exit save: edits still open reach the tables and the options.
    virtual void finishEditing() {}
    // "Reset Data Grid Column Sizes": the component's tables take their built-in widths.
    virtual void resetColumnWidths() {}
    // Asked before the window closes; false keeps it open. `startupComplete` is
    // false after a failed start, when nothing will be saved.
    virtual bool closeQuery(bool startupComplete)
    {
        Q_UNUSED(startupComplete);
        return true;
    }
    // True when the key was used.
    virtual bool handleKey(Key key)
    {
        Q_UNUSED(key);
        return false;
    }
    // Runs the print menu entry set for the key (Ctrl+P, Ctrl+S); false when there is none.
    bool runKeyEntry(Key key);
    // Entries of the window's print menu while the component is shown.
    virtual QList<QAction *> printEntries() const { return m_printEntries; }
    // The reminders it has to say at start, from its own tables.
    virtual QList<Reminder> reminders() const { return {}; }
    // In their places: the order of the "Enabled Components" list and of start-up.
    static QList<Component *> byPlace(QList<Component *> components);
    // Every component's reminders in their places, each with its component's switch.
    static QList<std::pair<Reminder, OptionKey>> allReminders(const QList<Component *> &components);
    // Entries of the window's tools menu, shown only while the component is.
    virtual QList<QAction *> toolsEntries() const { return {}; }

protected:
    // Fills the frame given at install with the page's widgets.
    virtual void buildPage() = 0;
    // An entry of the print menu, in the menu's order.
    QAction *addPrintEntry(const QString &caption, const char *objectName, std::function<void()> run);
    // The entries Ctrl+P (Key::Print) and Ctrl+S (Key::Export) run.
    void setKeyEntry(Key key, QAction *entry) { m_keyEntries.insert(int(key), entry); }

private:
    bool m_pageBuilt = false;
    QList<QAction *> m_printEntries;
    QHash<int, QAction *> m_keyEntries;
};
