#pragma once

#include "ui/widgets/ElidedTipDelegate.h"

class TaskList;

// Draws the comment/subtask marker at the right end of Task cells and gives each
// column its editor: the list drop-down (with icons when "New Editor" is on, an
// editable combo box otherwise), the date picker with a check box, plain text.
class TaskItemDelegate final : public ElidedTipDelegate
{
    Q_OBJECT
public:
    explicit TaskItemDelegate(TaskList &list, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TaskList &m_list;
};
