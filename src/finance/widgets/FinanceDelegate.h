#pragma once

#include <QStyledItemDelegate>

// Edits an account cell of the finance table in a calculator number box.
class FinanceDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setCalculatorEnabled(bool on) { m_calculator = on; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The amount's red or green as it can be read on the cell's background, whatever the theme or desktop.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool m_calculator = true;
};
