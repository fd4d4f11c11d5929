/*
 * Supplies the cell editors of the subtask grid and moves values between them and the model.
 * createEditor picks the widget by column, and the two data methods later recognise it by its
 * class, so any other editor falls through to the Qt default. Edited values leave as text through
 * the model's setData, which decides whether to accept them.
 */
#include "SubtaskItemDelegate.h"

#include "SubtaskTable.h"

#include "ui/CheckDateEdit.h"

#include <QSpinBox>

QWidget *SubtaskItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == SubtaskTable::PercentColumn) {
        auto *spin = new QSpinBox(parent);
        spin->setObjectName(QStringLiteral("PercentEditor"));
        spin->setRange(0, 100);
        spin->setSingleStep(1);
        spin->setFrame(false);
        return spin;
    }
    if (index.model()->headerData(index.column(), Qt::Horizontal).toString() == SubtaskTable::Date) {
        auto *picker = new CheckDateEdit(parent);
        picker->setObjectName(QStringLiteral("DateEditor"));
        // Emitting commitData makes the view write a picked date to the model at once. The cast is
        // needed because createEditor is const and the signal is not.
        connect(picker, &CheckDateEdit::picked, this, [this, picker] { emit const_cast<SubtaskItemDelegate *>(this)->commitData(picker); });
        return picker;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void SubtaskItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(text.toInt());
    else if (auto *picker = qobject_cast<CheckDateEdit *>(editor))
        picker->setText(text);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void SubtaskItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Takes in text still being typed, so that value() below matches what the box shows.
        spin->interpretText();
        model->setData(index, QString::number(spin->value()));
    } else if (auto *picker = qobject_cast<CheckDateEdit *>(editor)) {
        model->setData(index, picker->text());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
