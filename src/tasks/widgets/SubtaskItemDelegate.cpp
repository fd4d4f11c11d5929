#include "tasks/widgets/SubtaskItemDelegate.h"

#include "tasks/widgets/PercentEditor.h"
#include "tasks/SubtaskTable.h"

#include "ui/widgets/CheckDateEdit.h"
#include "ui/widgets/OneLineEdit.h"

QWidget *SubtaskItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.column() == SubtaskTable::PercentColumn) {
        auto *spin = new PercentEditor(parent);
        spin->setObjectName(QStringLiteral("PercentEditor"));
        spin->setFrame(false);
        return spin;
    }
    if (index.model()->headerData(index.column(), Qt::Horizontal).toString() == SubtaskTable::Date) {
        auto *picker = new CheckDateEdit(parent);
        picker->setObjectName(QStringLiteral("DateEditor"));
        connect(picker, &CheckDateEdit::picked, this, [this, picker] { emit const_cast<SubtaskItemDelegate *>(this)->commitData(picker); });
        return picker;
    }
    auto *edit = new OneLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void SubtaskItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *spin = qobject_cast<PercentEditor *>(editor))
        spin->setCellText(text);
    else if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        picker->setText(text);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void SubtaskItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<PercentEditor *>(editor)) {
        model->setData(index, spin->cellText()); // a value above 100 is refused there
    } else if (auto *picker = qobject_cast<CheckDateEdit *>(editor)) {
        model->setData(index, picker->text());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void SubtaskItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        picker->setGeometry(picker->cellGeometry(option.rect));
    else
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
