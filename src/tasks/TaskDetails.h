#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class QTextDocument;
class SubtaskList;
class TaskList;

// What the task details window does to one task of the table, apart from its
// widgets: it reads a copy of the task when it opens and writes the copy back
// only when it is closed with saving.
class TaskDetails final : public QObject
{
    Q_OBJECT
public:
    enum Page { CommentsPage = 0, SubtasksPage = 1 };

    struct DateField {
        QDate date;   // today when the task has no such date
        bool checked = false;
    };

    // `draw` is passed to the new-ID draw (tests script it).
    TaskDetails(TaskList &list, int row, const QString &subtaskFolder, QObject *parent = nullptr,
                std::function<int()> draw = {});
    ~TaskDetails() override;

    // Reads the task, its subtask list and its ".ini". A subtask file that exists
    // but cannot be read leaves subtasksReadable() false: the rest of the task
    // can still be edited, and saving never writes or deletes that file.
    void open();
    bool subtasksReadable() const { return m_subtaskError.isEmpty(); }
    const QString &subtaskError() const { return m_subtaskError; }

    // The task's row now (the table may have been re-sorted since the window opened); 0 when it is gone.
    int row() const;
    const QString &id() const { return m_id; }
    bool idIsNew() const { return m_idIsNew; }
    SubtaskList &subtasks() const { return *m_subtasks; }
    // The "Comments" cell as the editor loads it (RTF, or plain text).
    QByteArray commentBytes() const;

    // The fields the window shows and edits.
    QString subject;
    DateField due;
    DateField start;
    DateField end;
    int percent = 0;
    int page = CommentsPage;

    // Every close writes the task's ".ini" (page, percentage, subtask sort);
    // a cancelled window whose ID was drawn just now leaves no file behind.
    // Saving then writes the subtask file and the task's cells. False with
    // *error set when the subtask file could not be written: nothing of the
    // task has changed and the window can stay open.
    bool close(bool save, const QTextDocument *comment, QString *error);

private:
    void writeDetailFile() const;
    void writeTask(const QTextDocument *comment);

    TaskList &m_list;
    quint64 m_task; // the task's row key
    QString m_folder;
    std::function<int()> m_draw;
    QString m_id;
    bool m_idIsNew = false;
    SubtaskList *m_subtasks;
    QString m_subtaskError;
};
