#include "tasks/TaskDetails.h"

#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/TableSnapshotCommand.h"
#include "tasks/TaskGridModel.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridTable.h"
#include "core/FileGuard.h"
#include "core/IniFile.h"
#include "richtext/RtfWriter.h"

#include <QTextDocument>
#include <QUndoStack>

namespace {

const QString kDetails = QStringLiteral("Details");
const QString kCurrentPage = QStringLiteral("Current Page");
const QString kComplete = QStringLiteral("Complete");

TaskDetails::DateField dateField(const QString &text)
{
    const QDate date = DateText::parse(text);
    return date.isValid() ? TaskDetails::DateField{date, true} : TaskDetails::DateField{Clock::today(), false};
}

QString dateText(const TaskDetails::DateField &field)
{
    return field.checked && field.date.isValid() ? DateText::format(field.date) : QString();
}

int readInt(const IniFile &ini, const QString &key, int fallback)
{
    bool ok = false;
    const int value = ini.value(kDetails, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

TaskDetails::TaskDetails(TaskList &list, int row, const QString &subtaskFolder, QObject *parent, std::function<int()> draw)
    : QObject(parent)
    , m_list(list)
    , m_task(list.model()->rowKey(row))
    , m_folder(subtaskFolder)
    , m_draw(std::move(draw))
    , m_subtasks(new SubtaskList(list.options(), this))
{
}

TaskDetails::~TaskDetails() = default;

int TaskDetails::row() const
{
    return m_list.model()->rowOfKey(m_task);
}

QByteArray TaskDetails::commentBytes() const
{
    return TaskTable::text(m_list.table(), TaskTable::Comments, row()).toUtf8();
}

void TaskDetails::open()
{
    const GridTable &tasks = m_list.table();
    const int m_row = row();
    due = dateField(TaskTable::text(tasks, TaskTable::Date, m_row));
    start = dateField(TaskTable::text(tasks, TaskTable::StartDate, m_row));
    end = dateField(TaskTable::text(tasks, TaskTable::EndDate, m_row));
    subject = TaskTable::text(tasks, TaskTable::Task, m_row);

    // An ID names the task's files, so only a plain number is taken as one;
    // anything else gets a new ID, as an empty one does.
    m_id = TaskTable::text(tasks, TaskTable::Id, m_row);
    m_idIsNew = SubtaskTable::tableFile(m_folder, m_id).isEmpty();
    if (m_idIsNew)
        m_id = TaskTable::newTaskId(tasks, m_draw);

    m_subtaskError.clear();
    if (!m_subtasks->load(SubtaskTable::tableFile(m_folder, m_id), &m_subtaskError) && m_subtaskError.isEmpty())
        m_subtaskError = QStringLiteral("Cannot open file ") + SubtaskTable::tableFile(m_folder, m_id);
    IniFile detail;
    detail.load(SubtaskTable::detailFile(m_folder, m_id)); // an unreadable file gives the defaults
    FileGuard::tellRepairs(); // of this file and the subtasks', read when the window opens
    m_subtasks->readSortSettings(detail);
    page = readInt(detail, kCurrentPage, 0) == SubtasksPage ? SubtasksPage : CommentsPage;
    percent = TaskTable::isComplete(tasks, m_row) ? 100 : std::clamp(readInt(detail, kComplete, 0), 0, 100);
}

void TaskDetails::writeDetailFile() const
{
    const QString path = SubtaskTable::detailFile(m_folder, m_id);
    IniFile detail;
    detail.load(path);
    detail.setValue(kDetails, kCurrentPage, QString::number(page));
    detail.setValue(kDetails, kComplete, QString::number(percent));
    m_subtasks->writeSortSettings(detail);
    // Like the settings file, this window state is written on a best-effort basis.
    detail.save(path);
}

bool TaskDetails::close(bool save, const QTextDocument *comment, QString *error)
{
    if (!save) {
        if (!m_idIsNew)
            writeDetailFile();
        return true;
    }
    writeDetailFile();
    // A subtask file that could not be read is left exactly as it is.
    if (subtasksReadable() && !m_subtasks->saveOrDelete(SubtaskTable::tableFile(m_folder, m_id), error))
        return false;
    writeTask(comment);
    return true;
}

void TaskDetails::writeTask(const QTextDocument *comment)
{
    GridTable &tasks = m_list.table();
    TaskGridModel *model = m_list.model();
    if (row() == 0)
        return;
    TableSnapshotCommand::Snapshot before = TableSnapshotCommand::take(model);
    const bool wasComplete = TaskTable::isComplete(tasks, row());
    // Each write may re-sort the table: the task is found again by its key every time.
    const auto set = [&](const QString &title, const QString &text) {
        const int col = TaskTable::columnByTitle(tasks, title);
        if (col >= 0)
            model->setCellText(col, row(), text);
    };

    set(TaskTable::Comments, comment && !comment->isEmpty() ? QString::fromLatin1(RtfWriter::write(comment)) : QString());
    set(TaskTable::Date, dateText(due));
    set(TaskTable::StartDate, dateText(start));
    set(TaskTable::EndDate, dateText(end));
    set(TaskTable::Task, subject);
    set(TaskTable::Id, m_id);
    const bool done = percent == 100;
    model->setChecked(TaskTable::completionColumn(tasks), row(), done);
    if (done) {
        set(TaskTable::Status, QStringLiteral("Completed"));
        m_list.forceStatusIcon(row());
    }
    model->rowChanged(row()); // the colours and the comment/subtask marker

    // Recorded, so that undoing an older edit cannot take these changes away unseen.
    if (!(before.table == tasks))
        m_list.undoStack()->push(new TableSnapshotCommand(model, std::move(before), TableSnapshotCommand::take(model), QStringLiteral("Task Details")));
    if (done != wasComplete && m_list.hideCompleted())
        m_list.hideRefresh();
}
