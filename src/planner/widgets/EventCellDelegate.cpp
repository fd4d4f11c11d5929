/*
 * Paints a cell's background pale yellow when the optional highlighted callback accepts its index.
 */
#include "planner/widgets/EventCellDelegate.h"

void EventCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    ElidedTipDelegate::initStyleOption(option, index);
    if (highlighted && highlighted(index))
        option->backgroundBrush = QColor(0xFF, 0xFF, 0x80);
}
