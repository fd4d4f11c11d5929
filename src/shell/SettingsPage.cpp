#include "SettingsPage.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("page_Settings"));
    m_tabs->setObjectName(QStringLiteral("pagecontrol_Settings"));

    auto *column = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    const QList<QPair<const char *, const char *>> buttons = {
        {"SettingsAbout", "About"}, {"SettingsGeneral", "General"}, {"SettingsPlanner", "Planner"},
        {"SettingsTasks", "Tasks"}, {"SettingsDiary", "Diary"},     {"SettingsNotes", "Notes"},
        {"SettingsFinance", "Finance"},
    };
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(QLatin1String(buttons[i].second), this);
        button->setObjectName(QLatin1String(buttons[i].first));
        button->setCheckable(true);
        button->setMinimumWidth(110);
        group->addButton(button, i);
        column->addWidget(button);
        m_buttons.append(button);
        connect(button, &QPushButton::clicked, this, [this, i] { showGroup(Group(i)); });
    }
    column->addStretch();

    addTab(About, QStringLiteral("About"), QStringLiteral("TabSheet_About"));
    addTab(General, QStringLiteral("Maintainance"), QStringLiteral("TabSheet_Database"));
    addTab(General, QStringLiteral("Components"), QStringLiteral("TabSheet_Components"));
    addTab(General, QStringLiteral("General"), QStringLiteral("TabSheet_General"));
    addTab(General, QStringLiteral("Passwords"), QStringLiteral("TabSheet_Passwords"));
    addTab(General, QStringLiteral("Reminders"), QStringLiteral("TabSheet_Reminders"));
    addTab(Planner, QStringLiteral("General"), QStringLiteral("TabSheet_PlannerGeneral"));
    addTab(Planner, QStringLiteral("Custom Lists"), QStringLiteral("TabSheet_PlannerLists"));
    addTab(Tasks, QStringLiteral("General"), QStringLiteral("TabSheet_TasksGeneral"));
    addTab(Tasks, QStringLiteral("Details"), QStringLiteral("TabSheet_TasksDetails"));
    addTab(Tasks, QStringLiteral("Custom Lists"), QStringLiteral("TabSheet_TasksLists"));
    addTab(Diary, QStringLiteral("General"), QStringLiteral("TabSheet_DiaryGeneral"));
    addTab(Notes, QStringLiteral("General"), QStringLiteral("TabSheet_NotesGeneral"));
    addTab(Notes, QStringLiteral("File Management"), QStringLiteral("TabSheet_NotesFiles"));
    addTab(Finance, QStringLiteral("General"), QStringLiteral("TabSheet_FinanceGeneral"));
    addTab(Finance, QStringLiteral("Accounts"), QStringLiteral("TabSheet_FinanceAccounts"));
    addTab(Finance, QStringLiteral("Applications"), QStringLiteral("TabSheet_FinanceApplications"));

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < m_entries.size() && m_entries[index].group == m_current)
            emit tabShown(m_current, m_entries[index].title);
    });

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addWidget(m_tabs, 1);
    showGroup(About);
}

void SettingsPage::addTab(Group group, const QString &title, const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    m_tabs->addTab(page, title);
    m_entries.append({group, title, page});
}

QWidget *SettingsPage::tab(Group group, const QString &title) const
{
    for (const TabEntry &entry : m_entries) {
        if (entry.group == group && entry.title == title)
            return entry.page;
    }
    return nullptr;
}

void SettingsPage::showGroup(Group group)
{
    m_current = group;
    // Leave no tab of another group current while the visible set changes.
    m_tabs->setCurrentIndex(0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        QFont font = m_buttons[i]->font();
        font.setBold(i == group);
        m_buttons[i]->setFont(font);
        m_buttons[i]->setChecked(i == group);
    }
    int first = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const bool visible = m_entries[i].group == group;
        m_tabs->setTabVisible(i, visible);
        if (visible && first < 0)
            first = i;
    }
    m_tabs->setCurrentIndex(first);
    emit tabShown(group, m_entries[first].title);
}
