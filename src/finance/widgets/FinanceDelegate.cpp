#include "finance/widgets/FinanceDelegate.h"

#include "finance/widgets/CalcEdit.h"

QWidget *FinanceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new CalcEdit(parent);
    editor->setCalculatorEnabled(m_calculator);
    editor->setFrame(false);
    return editor;
}

void FinanceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = static_cast<CalcEdit *>(editor);
    edit->setValue(index.data(Qt::EditRole).toDouble());
    edit->selectAll();
}

void FinanceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = static_cast<CalcEdit *>(editor)->text().trimmed();
    model->setData(index, text.isEmpty() ? QStringLiteral("0") : text, Qt::EditRole);
}
