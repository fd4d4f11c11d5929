#pragma once

#include "tasks/widgets/TaskGridDelegate.h"

class TaskList;

// Draws the comment/subtask marker at the right end of Task cells and gives the
// list columns their drop-down (with icons when "New Editor" is on, an editable
// combo box otherwise); the other columns get the editors every task grid has.
class TaskItemDelegate final : public TaskGridDelegate
{
    Q_OBJECT
public:
    explicit TaskItemDelegate(TaskList &list, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QWidget *ownEditor(QWidget *parent, const QModelIndex &index) const override;
    bool showInOwnEditor(QWidget *editor, const QModelIndex &index, const QString &text) const override;
    bool takeFromOwnEditor(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    // The live checker's wavy line under each misspelt word of a Task cell.
    void underlineMisspelt(QPainter *painter, const QStyleOptionViewItem &opt, const QModelIndex &index) const;

    TaskList &m_list;
};
