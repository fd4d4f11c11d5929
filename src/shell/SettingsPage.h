#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QTabWidget;
class QVBoxLayout;

// The Settings component: a column of group buttons, each group showing its own
// tabs. "About" and "General" are the window's; each component adds its group.
class SettingsPage final : public QWidget
{
    Q_OBJECT
public:
    enum Group { About, General };

    explicit SettingsPage(QWidget *parent = nullptr);

    // Adds a group button under the others; returns the group's number.
    int addGroup(const QString &caption, const QString &objectName);
    QWidget *addTab(int group, const QString &title, const QString &objectName);
    // The number of the group with that caption, or -1.
    int group(const QString &caption) const;
    // The group a tab page belongs to, or -1.
    int groupOf(const QWidget *tab) const;

    void showGroup(int group);
    int currentGroup() const { return m_current; }
    QAbstractButton *groupButton(int group) const { return m_buttons.at(group); }
    // The page of one tab; nullptr when the group has no such tab.
    QWidget *tab(int group, const QString &title) const;
    QTabWidget *tabs() const { return m_tabs; }

signals:
    void tabShown(int group, const QString &title);

private:
    struct TabEntry {
        int group;
        QString title;
        QWidget *page;
    };

    QTabWidget *m_tabs;
    QVBoxLayout *m_column;
    QButtonGroup *m_buttonGroup;
    QList<QAbstractButton *> m_buttons;
    QList<TabEntry> m_entries;
    int m_current = About;
};
