#pragma once

#include <QObject>

class Database;
class IconListEditor;
class OptionBinder;
class Options;
class QWidget;
class TaskCustomList;
class TaskList;
class TasksPage;

// The Tasks component as the main window installs it: the page, the options on
// the Tasks settings tabs, and the three custom lists, over the window's tables.
class TasksComponent final : public QObject
{
    Q_OBJECT
public:
    TasksComponent(Database &db, Options &options, OptionBinder &binder, QWidget *page, QWidget *generalTab, QWidget *listsTab,
                   QObject *parent = nullptr);

    // After the tables and the settings are loaded.
    void startup();
    // Each time the Tasks page is shown.
    void pageShown();
    // Before the exit save: an edit still open in a cell reaches the table.
    void finishEditing();

    TaskList *taskList() const { return m_list; }
    TasksPage *page() const { return m_page; }
    TaskCustomList *customList(int kind) const { return m_lists[kind]; }

private:
    void buildOptions(OptionBinder &binder, QWidget *tab);
    void buildLists(QWidget *tab);

    TaskCustomList *m_lists[3];
    TaskList *m_list;
    TasksPage *m_page;
    QList<IconListEditor *> m_editors;
};
