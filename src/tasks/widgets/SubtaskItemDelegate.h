#pragma once

#include "ui/widgets/ElidedTipDelegate.h"

// The editors of the subtask grid: the date picker with a check box for
// "Date", a spin box from 0 to 100 for the percentage, plain text otherwise.
class SubtaskItemDelegate final : public ElidedTipDelegate
{
    Q_OBJECT
public:
    using ElidedTipDelegate::ElidedTipDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
