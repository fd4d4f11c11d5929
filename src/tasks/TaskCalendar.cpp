/*
 * Converts between the task tables and iCalendar to-dos. read parses the bytes, follows the parent
 * links to tell tasks from subtasks, and fills an Import with cell texts, which summary describes
 * in words. write goes the other way: it walks the task table and loads each task's subtasks from
 * their own file in the given folder. Category, status and priority names are matched against the
 * caller's Lists on import, and the position in the priority list gives the number on export.
 */
#include "tasks/TaskCalendar.h"

#include "tasks/SubtaskTable.h"
#include "tasks/TaskTable.h"

#include "core/DateText.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/IcsCalendar.h"
#include "richtext/RtfPlainText.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include <cmath>

namespace TaskCalendar {

namespace {

using Item = IcsCalendar::Item;
using Status = Item::Status;

// Import looks these names up in the user's status list without regard to case, while export
// compares the cell text with them exactly.
const QString kNotStarted = QStringLiteral("Not Started");
const QString kStarted = QStringLiteral("Started");
const QString kCompleted = QStringLiteral("Completed");
const QString kCancelled = QStringLiteral("Cancelled");

// The names are in column 1 below the title row. Empty entries are kept, because the priority
// arithmetic depends on each entry's position.
QStringList names(const GridTable &list)
{
    QStringList out;
    for (int row = 1; row < list.rowCount(); ++row)
        out.append(list.cell(1, row));
    return out;
}

// The list's own spelling of a name, or nothing when the list lacks it.
QString listName(const GridTable &list, const QString &name)
{
    for (const QString &entry : names(list)) {
        if (!entry.isEmpty() && entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString statusName(const Item &item)
{
    switch (item.status) {
    case Status::Completed:
        return kCompleted;
    case Status::Cancelled:
        return kCancelled;
    case Status::InProcess:
        return kStarted;
    case Status::NeedsAction:
        return kNotStarted;
    default:
        // Without a usable status the percentage decides: 40 means started, while 0, 100 or a
        // negative value gives no name.
        return item.percent > 0 && item.percent < 100 ? kStarted : QString();
    }
}

// 1 (highest) to 9 spread over the list, its first entry the highest.
QString priorityName(const GridTable &priorities, int priority)
{
    const QStringList list = names(priorities);
    if (priority <= 0 || list.isEmpty())
        return {};
    // The eight steps from 1 to 9 are scaled to the list's last index. With three entries, 1 gives
    // index 0, 5 gives 4 * 2 / 8 = 1 and 9 gives 2. A priority above 9 can land past the end,
    // where value() returns an empty text.
    const int index = list.size() == 1 ? 0 : int(std::lround((priority - 1) * (list.size() - 1) / 8.0));
    return list.value(index);
}

int priorityValue(const GridTable &priorities, const QString &name)
{
    const QStringList list = names(priorities);
    const int index = int(list.indexOf(name));
    if (name.isEmpty() || index < 0)
        return 0;
    // The reverse of priorityName: three entries export as 1, 5 and 9. A single entry gets the
    // middle value 5, which also avoids dividing by zero. More than nine entries have to share
    // numbers, so such a list does not come back exactly.
    return list.size() == 1 ? 5 : 1 + int(std::lround(index * 8.0 / (list.size() - 1)));
}

QString dateText(const IcsCalendar::Time &time)
{
    // Only the date is kept; a time of day in the calendar is dropped.
    return time.isNull() ? QString() : DateText::format(time.date);
}

IcsCalendar::Time timeOf(const QString &text)
{
    return {DateText::parse(text), QTime()};
}

// The first category the list knows; the others are kept in the comment.
QString categoryOf(const Item &item, const GridTable &categories, QStringList *unknown)
{
    // The loop runs on after the first match so that unknown names further along are still
    // collected.
    QString found;
    for (const QString &name : item.categories) {
        const QString known = listName(categories, name);
        if (known.isEmpty())
            unknown->append(name);
        else if (found.isEmpty())
            found = known;
    }
    return found;
}

bool isComplete(const Item &item)
{
    // One sign is enough, since a to-do may carry a completion date or 100 percent without a
    // matching status. Cancelled counts as complete too.
    return item.status == Status::Completed || item.status == Status::Cancelled || item.percent == 100 || !item.completed.isNull();
}

Task taskOf(const Item &item, const Lists &lists)
{
    Task task;
    QStringList unknown;
    QString comment = item.description;
    task.cells[TaskTable::Category] = categoryOf(item, lists.categories, &unknown);
    // With the description "Call" and the unknown names Home and Garden, the comment becomes
    // "Call", an empty line and "Categories: Home, Garden". toCell runs below, after this is
    // added, so that it converts the whole text.
    if (!unknown.isEmpty())
        comment += (comment.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("Categories: ") + unknown.join(QStringLiteral(", "));
    task.cells[TaskTable::Task] = item.summary;
    // A status missing from the user's list leaves the cell empty.
    task.cells[TaskTable::Status] = listName(lists.statuses, statusName(item));
    task.cells[TaskTable::Priority] = priorityName(lists.priorities, item.priority);
    task.cells[TaskTable::Date] = dateText(item.due);
    task.cells[TaskTable::StartDate] = dateText(item.start);
    task.cells[TaskTable::EndDate] = dateText(item.completed);
    task.cells[TaskTable::Comments] = RtfPlainText::toCell(comment);
    task.complete = isComplete(item);
    return task;
}

Subtask subtaskOf(const Item &item, const Lists &lists)
{
    QStringList unknown;
    Subtask subtask;
    subtask.text = item.summary;
    subtask.category = categoryOf(item, lists.categories, &unknown);
    // A subtask has no comment to hold unknown names, so the first of them becomes its category
    // when no known one was found.
    if (subtask.category.isEmpty() && !unknown.isEmpty())
        subtask.category = unknown.first();
    subtask.date = dateText(item.due);
    // A negative percentage means none and gives an empty cell, while a real 0 is kept as "0".
    subtask.percent = item.percent >= 0 ? QString::number(item.percent) : QString();
    subtask.complete = isComplete(item);
    return subtask;
}

// The task a to-do belongs under: the top of its chain of parents in the file, or none.
QString topOf(const QString &uid, const QHash<QString, QString> &parentOf)
{
    QString top;
    QSet<QString> seen;
    // With C under B and B under A, both C and B give A, and A itself gives nothing. The set of
    // visited uids ends the walk when parents refer to each other in a circle.
    for (QString at = parentOf.value(uid); !at.isEmpty() && !seen.contains(at); at = parentOf.value(at)) {
        seen.insert(at);
        top = at;
    }
    return top;
}

QString uidFor(const GridTable &tasks, int row)
{
    const QString id = TaskTable::text(tasks, TaskTable::Id, row);
    // The ID gives the same uid at every export, whatever else changes in the row.
    if (!id.isEmpty())
        return QStringLiteral("task-%1@morvane").arg(id);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int col = 0; col < tasks.colCount(); ++col) {
        hash.addData(tasks.cell(col, row).toUtf8());
        // The separator keeps the cells apart: without it "ab", "c" and "a", "bc" would give the
        // same hash. As every cell goes in, editing the row changes this kind of uid.
        hash.addData(QByteArrayView("\x1f", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(20)) + QStringLiteral("@morvane");
}

QList<Item> subtaskItems(const QString &subtaskFolder, const QString &id, const QString &parentUid)
{
    QList<Item> items;
    const QString path = SubtaskTable::tableFile(subtaskFolder, id);
    // A task without a subtask file simply has no subtasks. A file that fails to load gives the
    // same empty list, so the task itself is still exported.
    if (path.isEmpty() || !QFile::exists(path))
        return items;
    GridTable table;
    QString error;
    if (!GridFile::load(table, path, &error))
        return items;
    SubtaskTable::upgrade(table);
    SubtaskTable::convertCompletionCells(table);
    const int textCol = TaskTable::columnByTitle(table, SubtaskTable::Subtask);
    const int categoryCol = TaskTable::columnByTitle(table, SubtaskTable::Category);
    const int dateCol = SubtaskTable::dateColumn(table);
    const int doneCol = SubtaskTable::completionColumn(table);
    for (int row = 1; row < table.rowCount(); ++row) {
        Item item;
        item.summary = table.cell(textCol, row);
        const QString category = table.cell(categoryCol, row);
        // Skips rows without text or category, such as the empty row of a new list, even if they
        // have a date. Numbering by items.size() below leaves no gap for them.
        if (item.summary.isEmpty() && category.isEmpty())
            continue;
        item.uid = parentUid;
        // The number goes in front of the "@", which both forms made by uidFor contain: the second
        // subtask of "task-7@" and its suffix starts with "task-7-2@".
        item.uid.insert(parentUid.indexOf(QLatin1Char('@')), QStringLiteral("-%1").arg(items.size() + 1));
        item.relatedTo = parentUid;
        if (!category.isEmpty())
            item.categories = {category};
        item.due = timeOf(table.cell(dateCol, row));
        const QString percent = table.cell(SubtaskTable::PercentColumn, row);
        // An empty text is valid but means no percentage, so it must not reach toInt, which would
        // turn it into 0.
        if (SubtaskTable::isValidPercent(percent) && !percent.isEmpty())
            item.percent = percent.toInt();
        if (doneCol >= 0 && table.isChecked(doneCol, row))
            item.status = Status::Completed;
        items.append(item);
    }
    return items;
}

} // namespace

bool read(const QByteArray &bytes, const Lists &lists, Import *import, QString *error)
{
    IcsCalendar::Calendar calendar;
    if (!IcsCalendar::read(bytes, &calendar, error))
        return false;
    QHash<QString, QString> parentOf;
    QSet<QString> uids;
    // All uids are gathered first because a child may come before its parent in the file.
    for (const Item &item : std::as_const(calendar.todos))
        uids.insert(item.uid);
    for (const Item &item : std::as_const(calendar.todos)) {
        // A link to itself or to a to-do outside the file is ignored, so such an item becomes a
        // task of its own.
        if (!item.relatedTo.isEmpty() && uids.contains(item.relatedTo) && item.relatedTo != item.uid)
            parentOf.insert(item.uid, item.relatedTo);
    }
    // Filled locally and moved to *import at the end, so a failed parse leaves the caller's data
    // unchanged.
    Import read;
    QHash<QString, int> taskOfUid;
    for (const Item &item : std::as_const(calendar.todos)) {
        // Tested before the parent check, so repeating subtasks are reported as well.
        if (!item.rules.isEmpty() || !item.rDates.isEmpty())
            read.repeating.append(item.summary);
        if (!topOf(item.uid, parentOf).isEmpty())
            continue;
        // The index stays valid because tasks are only appended. When a uid occurs twice among the
        // tasks, the later one receives the subtasks.
        taskOfUid.insert(item.uid, int(read.tasks.size()));
        read.tasks.append(taskOf(item, lists));
    }
    // A second pass, since the tasks must all be registered before subtasks look for theirs.
    // Deeper levels are flattened: with C under B under A, both become subtasks of A, in file
    // order.
    for (const Item &item : std::as_const(calendar.todos)) {
        const QString top = topOf(item.uid, parentOf);
        if (top.isEmpty() || !taskOfUid.contains(top))
            continue;
        read.tasks[taskOfUid.value(top)].subtasks.append(subtaskOf(item, lists));
        ++read.subtasks;
    }
    *import = std::move(read);
    return true;
}

QString summary(const Import &import)
{
    // Three tasks and one subtask read "3 tasks with 1 subtask"; the second part is left out when
    // there are no subtasks.
    QString text = QStringLiteral("%1 %2").arg(import.tasks.size()).arg(QLatin1String(import.tasks.size() == 1 ? "task" : "tasks"));
    if (import.subtasks > 0)
        text += QStringLiteral(" with %1 %2").arg(import.subtasks).arg(QLatin1String(import.subtasks == 1 ? "subtask" : "subtasks"));
    if (!import.repeating.isEmpty()) {
        QStringList names;
        for (const QString &name : import.repeating)
            names.append(QStringLiteral("\"%1\"").arg(name));
        // The last two texts go in with one arg call, so a "%1" inside a task's name is not taken
        // for a place marker.
        text += QStringLiteral("\n\r\n\rNot kept as the file has them:\n\r%1 %2: repeat rule not kept, first date only: %3.")
                    .arg(import.repeating.size())
                    .arg(QLatin1String(import.repeating.size() == 1 ? "task" : "tasks"), names.join(QStringLiteral(", ")));
    }
    return text;
}

QByteArray write(const GridTable &tasks, const Lists &lists, const QString &subtaskFolder)
{
    QList<Item> items;
    for (int row = 1; row < tasks.rowCount(); ++row) {
        Item item;
        item.summary = TaskTable::text(tasks, TaskTable::Task, row);
        // A task without text is left out together with its subtasks.
        if (item.summary.isEmpty())
            continue;
        item.uid = uidFor(tasks, row);
        item.description = RtfPlainText::fromCell(TaskTable::text(tasks, TaskTable::Comments, row));
        const QString category = TaskTable::text(tasks, TaskTable::Category, row);
        if (!category.isEmpty())
            item.categories = {category};
        item.priority = priorityValue(lists.priorities, TaskTable::text(tasks, TaskTable::Priority, row));
        item.due = timeOf(TaskTable::text(tasks, TaskTable::Date, row));
        item.start = timeOf(TaskTable::text(tasks, TaskTable::StartDate, row));
        item.completed = timeOf(TaskTable::text(tasks, TaskTable::EndDate, row));
        const QString status = TaskTable::text(tasks, TaskTable::Status, row);
        // Completion is tested before the status text, so a complete task marked "Started" is
        // exported as completed with 100 percent. Only "Cancelled" keeps its own status. An open
        // task whose status has another name gets none.
        if (TaskTable::isComplete(tasks, row)) {
            item.status = status == kCancelled ? Status::Cancelled : Status::Completed;
            item.percent = 100;
        } else if (status == kStarted) {
            item.status = Status::InProcess;
        } else if (status == kNotStarted) {
            item.status = Status::NeedsAction;
        }
        items.append(item);
        // The subtasks follow their task directly and refer to its uid, the link by which read
        // puts them back under it.
        items.append(subtaskItems(subtaskFolder, TaskTable::text(tasks, TaskTable::Id, row), item.uid));
    }
    return IcsCalendar::write({}, items);
}

} // namespace TaskCalendar
