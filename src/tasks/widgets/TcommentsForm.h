#pragma once

#include <QDialog>

#include <functional>

class CheckDateEdit;
class DataFolders;
class OptionBinder;
class QAction;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QWidget;
class RichEditor;
class RichTextToolBar;
class SubtaskView;
class TaskDetails;
class TaskList;

// The task details window: one task's subject, dates, percentage, comment and
// subtasks, edited on a copy that reaches the task table only on saving.
// Built and driven without exec(): construct, loadTask(), set fields, call a slot.
class TcommentsForm final : public QDialog
{
    Q_OBJECT
public:
    TcommentsForm(TaskList &list, int row, const QString &subtaskFolder, const QString &templatesFolder, QWidget *parent = nullptr,
                  std::function<int()> draw = {});
    ~TcommentsForm() override;

    // Reads the task into the window. A subtask file it cannot read is reported,
    // and the subtask page stays disabled.
    void loadTask();

    TaskDetails &details() const { return *m_details; }
    RichEditor *commentEdit() const { return m_comment; }
    SubtaskView *subtaskView() const { return m_subtaskView; }
    int currentPage() const;

    // Opens the window on a task of the table and runs it; the Tasks page and the Planner use it.
    static void showTask(TaskList &list, int row, const DataFolders &folders, QWidget *parent);
    // The options of the Tasks settings tab "Details".
    static void buildSettingsTab(QWidget *tab, OptionBinder &binder);

public slots:
    void saveTask();
    void cancel();
    void clearPage();
    void showPage(int page);
    // The comment on the Comments page, the subtask cells on the Subtasks page.
    void checkSpelling();
    void addSubtask();
    void deleteSubtask();
    void markSubtaskComplete();
    void createCommentTemplate();
    void loadCommentTemplate();
    void createSubtaskTemplate();
    void loadSubtaskTemplate();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildCommentToolbar();
    void buildSubtaskToolbar();
    QWidget *buildInfoBar();
    void applyLook();
    void refreshSubtaskMark();
    // Writes back (or not) and closes; false leaves the window open.
    bool finish(bool save);

    TaskList &m_list;
    QString m_templates;
    TaskDetails *m_details;
    bool m_finished = false;

    RichTextToolBar *m_toolbar = nullptr;
    QToolBar *m_toolbar2 = nullptr;
    QTabWidget *m_pages = nullptr;
    RichEditor *m_comment = nullptr;
    SubtaskView *m_subtaskView = nullptr;
    QWidget *m_infoBar = nullptr;
    QLineEdit *m_subject = nullptr;
    CheckDateEdit *m_due = nullptr;
    CheckDateEdit *m_start = nullptr;
    CheckDateEdit *m_end = nullptr;
    QSpinBox *m_percent = nullptr;
    QList<QWidget *> m_percentWidgets; // icon, label, box and "%"
    QAction *m_markSubtask = nullptr;
};
