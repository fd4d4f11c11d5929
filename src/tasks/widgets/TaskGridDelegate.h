#pragma once

#include "ui/widgets/ElidedTipDelegate.h"

class TaskGrid;

// The cell editors the task table and the subtask grid share: none on the
// completion boxes, the date picker with a check box under "Date", plain text
// otherwise. A grid's own editors come before these.
class TaskGridDelegate : public ElidedTipDelegate
{
    Q_OBJECT
public:
    explicit TaskGridDelegate(TaskGrid &grid, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The grid's own editor for the cell, or null for a shared one.
    virtual QWidget *ownEditor(QWidget *, const QModelIndex &) const { return nullptr; }
    // False when the editor is none of the grid's own.
    virtual bool showInOwnEditor(QWidget *, const QModelIndex &, const QString &) const { return false; }
    virtual bool takeFromOwnEditor(QWidget *, QAbstractItemModel *, const QModelIndex &) const { return false; }

private:
    TaskGrid &m_grid;
};
