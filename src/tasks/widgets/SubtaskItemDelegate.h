#pragma once

#include "tasks/widgets/TaskGridDelegate.h"

class SubtaskList;

// The subtask grid's own editor: a spin box from 0 to 100 for the percentage.
class SubtaskItemDelegate final : public TaskGridDelegate
{
    Q_OBJECT
public:
    explicit SubtaskItemDelegate(SubtaskList &list, QObject *parent = nullptr);

protected:
    QWidget *ownEditor(QWidget *parent, const QModelIndex &index) const override;
};
