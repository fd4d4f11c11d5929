#pragma once

#include <QStyledItemDelegate>

// A cell too narrow for its text elides it; its tooltip then shows the whole
// text, unless the model gives a tooltip of its own.
class ElidedTipDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;
};
