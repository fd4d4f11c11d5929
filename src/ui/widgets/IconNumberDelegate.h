#pragma once

#include <QStyledItemDelegate>

// The "Icon" column of an icon list: the picture of the cell's number at the
// left and the number right-aligned; edited with a picker of the even icons.
class IconNumberDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The icon number a cell text stands for, or -1 when it is not one.
    static int iconNumber(const QString &text);
};
