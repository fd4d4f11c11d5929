/*
 * Edits a table cell in a CalcEdit and keeps the cell's text legible. The view calls createEditor,
 * then setEditorData to load the number, and later setModelData to hand the typed text to the
 * model.
 */
#include "finance/widgets/FinanceDelegate.h"

#include "finance/widgets/CalcEdit.h"
#include "ui/ThemeColours.h"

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
    // A box left empty or holding only spaces goes to the model as 0.
    model->setData(index, text.isEmpty() ? QStringLiteral("0") : text, Qt::EditRole);
}

void FinanceDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor wanted = option->palette.color(QPalette::Text);
    // A brush set on the cell wins; otherwise alternate and plain rows differ in base colour, and
    // the contrast must be judged against the one painted.
    const QColor background = option->backgroundBrush.style() != Qt::NoBrush ? option->backgroundBrush.color()
        : option->features.testFlag(QStyleOptionViewItem::Alternate)        ? option->palette.color(QPalette::AlternateBase)
                                                                             : option->palette.color(QPalette::Base);
    option->palette.setColor(QPalette::Text, ThemeColours::readableAccent(background, wanted));
}
