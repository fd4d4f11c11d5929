#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QTabWidget;

// The Settings component: a column of group buttons, each group showing its own tabs.
class SettingsPage final : public QWidget
{
    Q_OBJECT
public:
    enum Group { About, General, Planner, Tasks, Diary, Notes, Finance };

    explicit SettingsPage(QWidget *parent = nullptr);

    void showGroup(Group group);
    Group currentGroup() const { return m_current; }
    QAbstractButton *groupButton(Group group) const { return m_buttons.at(group); }
    // The page of one tab, for the components to fill; nullptr when the group has no such tab.
    QWidget *tab(Group group, const QString &title) const;
    QTabWidget *tabs() const { return m_tabs; }

signals:
    void tabShown(SettingsPage::Group group, const QString &title);

private:
    struct TabEntry {
        Group group;
        QString title;
        QWidget *page;
    };
    void addTab(Group group, const QString &title, const QString &objectName);

    QTabWidget *m_tabs;
    QList<QAbstractButton *> m_buttons;
    QList<TabEntry> m_entries;
    Group m_current = About;
};
