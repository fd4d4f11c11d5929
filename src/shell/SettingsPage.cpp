/*
 * Shows a column of group buttons beside one tab widget that holds the tabs of all groups, with
 * those of the current group visible. showGroup() switches between groups and announces the tab it
 * lands on through tabShown(); a change of tab within the group is announced by the currentChanged
 * handler. m_entries runs parallel to the tab widget's indexes, so tabs must be added through
 * addTab() and not be moved or removed on their own.
 */
#include "shell/SettingsPage.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_column(new QVBoxLayout)
    , m_buttonGroup(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("page_Settings"));
    m_tabs->setObjectName(QStringLiteral("pagecontrol_Settings"));
    // Added first, so that addGroup() can insert each button above it.
    m_column->addStretch();

    // Groups are numbered from 0 in the order of these calls, which the constants About and
    // General used below must match.
    addGroup(QStringLiteral("About"), QStringLiteral("SettingsAbout"));
    addGroup(QStringLiteral("General"), QStringLiteral("SettingsGeneral"));
    addTab(About, QStringLiteral("About"), QStringLiteral("TabSheet_About"));
    addTab(General, QStringLiteral("Maintainance"), QStringLiteral("TabSheet_Database"));
    addTab(General, QStringLiteral("Components"), QStringLiteral("TabSheet_Components"));
    addTab(General, QStringLiteral("General"), QStringLiteral("TabSheet_General"));
    addTab(General, QStringLiteral("Passwords"), QStringLiteral("TabSheet_Passwords"));
    addTab(General, QStringLiteral("Reminders"), QStringLiteral("TabSheet_Reminders"));

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Index -1 means no current tab, and a page being added may not be in m_entries yet. The
        // group test drops changes that merely pass through another group's tab.
        if (index >= 0 && index < m_entries.size() && m_entries[index].group == m_current)
            emit tabShown(m_current, m_entries[index].title);
    });

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(m_column);
    layout->addWidget(m_tabs, 1);
    // Nobody can be connected to tabShown() yet, so listeners do not hear of this first tab.
    showGroup(About);
}

int SettingsPage::addGroup(const QString &caption, const QString &objectName)
{
    const int group = int(m_buttons.size());
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setMinimumWidth(110);
    m_buttonGroup->addButton(button, group);
    m_column->insertWidget(group, button); // above the closing stretch
    m_buttons.append(button);
    connect(button, &QPushButton::clicked, this, [this, group] { showGroup(group); });
    return group;
}

QWidget *SettingsPage::addTab(int group, const QString &title, const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    const int index = m_tabs->addTab(page, title);
    m_tabs->setTabVisible(index, group == m_current);
    m_entries.append({group, title, page});
    return page;
}

// Finds a group by the exact text on its button, so changing a caption changes the lookup too; -1
// if there is none.
int SettingsPage::group(const QString &caption) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->text() == caption)
            return i;
    }
    return -1;
}

int SettingsPage::groupOf(const QWidget *tab) const
{
    for (const TabEntry &entry : m_entries) {
        if (entry.page == tab)
            return entry.group;
    }
    return -1;
}

// Both parts are needed: "General" is the name of a group and also of a tab in it.
QWidget *SettingsPage::tab(int group, const QString &title) const
{
    for (const TabEntry &entry : m_entries) {
        if (entry.group == group && entry.title == title)
            return entry.page;
    }
    return nullptr;
}

void SettingsPage::showGroup(int group)
{
    // Set before the tabs are touched, because the currentChanged handler compares against it.
    m_current = group;
    // Leave no tab of another group current while the visible set changes.
    m_tabs->setCurrentIndex(0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        QFont font = m_buttons[i]->font();
        font.setBold(i == group);
        m_buttons[i]->setFont(font);
        // A click has already checked the button, but a call from code, as in the constructor, has
        // not.
        m_buttons[i]->setChecked(i == group);
    }
    // With the constructor's six tabs, group 1 hides tab 0, shows 1 to 5 and selects 1. A group
    // without tabs leaves -1, and nothing is announced.
    int first = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const bool visible = m_entries[i].group == group;
        m_tabs->setTabVisible(i, visible);
        if (visible && first < 0)
            first = i;
    }
    m_tabs->setCurrentIndex(first);
    // Sent directly because currentChanged stays silent when the chosen tab is current already;
    // listeners may therefore hear of the same tab twice.
    if (first >= 0)
        emit tabShown(group, m_entries[first].title);
}
