/*
 * Gives the subtask grid's percentage column a PercentEditor; for other columns ownEditor()
 * returns null, meaning it has no editor of its own to offer.
 */
#include "tasks/widgets/SubtaskItemDelegate.h"

#include "tasks/SubtaskList.h"
#include "tasks/SubtaskTable.h"
#include "tasks/widgets/PercentEditor.h"

SubtaskItemDelegate::SubtaskItemDelegate(SubtaskList &list, QObject *parent)
    : TaskGridDelegate(list, parent)
{
}

QWidget *SubtaskItemDelegate::ownEditor(QWidget *parent, const QModelIndex &index) const
{
    if (index.column() != SubtaskTable::PercentColumn)
        return nullptr;
    auto *spin = new PercentEditor(parent);
    spin->setObjectName(QStringLiteral("PercentEditor"));
    spin->setFrame(false);
    return spin;
}
