/*
 * Makes, fills, reads back and places the cell editors of a task grid. The first three steps offer
 * the cell to an overridable hook, then look for the date picker and leave the rest to plain text
 * editing. The hooks have to agree: an editor that ownEditor makes but showInOwnEditor or
 * takeFromOwnEditor does not recognise falls through to the shared handling.
 */
#include "tasks/widgets/TaskGridDelegate.h"

#include "tasks/TaskGrid.h"

#include "ui/widgets/CheckDateEdit.h"
#include "ui/widgets/OneLineEdit.h"

TaskGridDelegate::TaskGridDelegate(TaskGrid &grid, QObject *parent)
    : ElidedTipDelegate(parent)
    , m_grid(grid)
{
}

QWidget *TaskGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.column() == m_grid.completionColumn())
        return nullptr;
    if (QWidget *own = ownEditor(parent, index))
        return own;
    if (m_grid.isDateColumn(index.column())) {
        auto *picker = new CheckDateEdit(parent);
        picker->setObjectName(QStringLiteral("DateEditor"));
        // A picked date goes to the model at once, without waiting for the editor to close. The
        // cast is needed because createEditor is const and commitData is a non-const signal.
        connect(picker, &CheckDateEdit::picked, this, [this, picker] { emit const_cast<TaskGridDelegate *>(this)->commitData(picker); });
        return picker;
    }
    auto *edit = new OneLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void TaskGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (showInOwnEditor(editor, index, text))
        return;
    if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        picker->setText(text);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TaskGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (takeFromOwnEditor(editor, model, index))
        return;
    if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        model->setData(index, picker->text());
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void TaskGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The picker derives its own rectangle from the cell's; other editors get Qt's usual
    // placement.
    if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        picker->setGeometry(picker->cellGeometry(option.rect));
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
