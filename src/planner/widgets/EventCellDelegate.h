#pragma once

#include "ui/widgets/ElidedTipDelegate.h"

#include <functional>

// The event table's cells: elided with a tooltip, and marked where the search
// footer highlights its matches.
class EventCellDelegate final : public ElidedTipDelegate
{
    Q_OBJECT
public:
    using ElidedTipDelegate::ElidedTipDelegate;

    std::function<bool(const QModelIndex &)> highlighted;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
