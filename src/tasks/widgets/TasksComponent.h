#pragma once

#include "ui/widgets/Component.h"

class IconListEditor;
class OptionBinder;
class QWidget;
class TaskCustomList;
class TaskList;
class TasksPage;

// The Tasks component: the page, the options on the Tasks settings tabs, the
// three custom lists and the details window, over the task tables.
class TasksComponent final : public Component
{
    Q_OBJECT
public:
    using Component::Component;

    const Info &info() const override;
    QList<Reminder> reminders() const override;
    void install(ComponentHost &host, QWidget *page) override;

    void startup() override;
    void pageShown() override;
    // An edit still open in a cell reaches the table.
    void finishEditing() override;
    void resetColumnWidths() override;
    bool handleKey(Key key) override;
    QList<QAction *> toolsEntries() const override { return {m_importAction, m_exportAction}; }

    // The task details window for a row of the task table.
    void showDetails(int row);

    TaskList *taskList() const { return m_list; }
    TasksPage *page() const { return m_page; }
    TaskCustomList *customList(int kind) const { return m_lists[kind]; }

protected:
    void buildPage() override;

private:
    void buildOptions(OptionBinder &binder, QWidget *tab);
    void addPrintEntries();
    void buildLists(QWidget *tab);
    void buildCalendarCommands(QWidget *generalTab);
    void importTasks();
    void exportTasks();

    ComponentHost *m_host = nullptr;
    QWidget *m_frame = nullptr;
    TaskCustomList *m_lists[3] = {};
    TaskList *m_list = nullptr;
    TasksPage *m_page = nullptr;
    QList<IconListEditor *> m_editors;
    QAction *m_importAction = nullptr;
    QAction *m_exportAction = nullptr;
};
