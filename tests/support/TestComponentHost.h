/*
 * Lets a component be installed in a test without the main window. The host hands out the caller's
 * database and options, and creates tabs and tool buttons on first request, keeping them by name
 * so that later requests get the same widget. Requests to show a tab or component are only
 * recorded, for the test to inspect.
 */
#pragma once

#include "core/Database.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "ui/widgets/Component.h"
#include "ui/widgets/OptionBinder.h"

#include <QHash>
#include <QToolButton>
#include <QWidget>

// A component installed outside the main window: its settings tabs are plain
// widgets under `tabs`, any other group's tab is made on request.
class TestComponentHost final : public ComponentHost
{
public:
    TestComponentHost(Database &db, Options &options)
        : m_db(db)
        , m_options(options)
        , m_binder(options)
    {
    }

    void install(Component &component, QWidget *page)
    {
        // The declared tabs are made and named before install(), so a component asking for one by
        // caption and title gets that same widget.
        for (const auto &[title, objectName] : component.info().settingsTabs)
            makeTab(component.info().caption, title)->setObjectName(objectName);
        component.install(*this, page);
    }

    Database &database() override { return m_db; }
    Options &options() override { return m_options; }
    OptionBinder &binder() override { return m_binder; }
    IniFile &settingsFile() override { return m_settings; }
    QWidget *dialogParent() override { return &tabs; }
    QWidget *settingsTab(const QString &group, const QString &title) override { return makeTab(group, title); }
    void showSettingsTab(QWidget *tab) override { shownTab = tab; }
    void showComponent(const OptionKey &moduleKey) override { shownComponent = moduleKey; }
    QToolButton *toolButton(const QString &objectName) override
    {
        // operator[] adds a null entry for a new name, and the reference lets the new button be
        // stored in it.
        auto *&button = m_buttons[objectName];
        if (!button) {
            button = new QToolButton(&tabs);
            button->setObjectName(objectName);
        }
        return button;
    }

    QWidget tabs;
    QWidget *shownTab = nullptr;
    OptionKey shownComponent;

private:
    QWidget *makeTab(const QString &group, const QString &title)
    {
        // Group and title form the key, so equal titles in two groups stay separate tabs.
        QWidget *&tab = m_tabs[group + QLatin1Char('/') + title];
        if (!tab)
            tab = new QWidget(&tabs);
        return tab;
    }

    Database &m_db;
    Options &m_options;
    OptionBinder m_binder;
    IniFile m_settings;
    QHash<QString, QWidget *> m_tabs;
    QHash<QString, QToolButton *> m_buttons;
};
