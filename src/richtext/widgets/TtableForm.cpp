/*
 * Asks for the size of a new table with two spin boxes that start at 2 rows and 3 columns. It
 * inserts nothing itself: Insert and Cancel only close the dialog with a result, and the caller
 * then reads rows() and columns().
 */
#include "richtext/widgets/TtableForm.h"

#include "richtext/RichTextCommands.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

TtableForm::TtableForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TtableForm"));
    setWindowTitle(tr("Insert Table"));
    auto *layout = new QFormLayout(this);
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("Field_Rows"));
    // The range is set before the value because a spin box clamps to its current range; the
    // minimum of 1 rules out an empty table.
    m_rows->setRange(1, RichTextCommands::MaximumTableRows);
    m_rows->setValue(2);
    layout->addRow(tr("&Rows:"), m_rows);
    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("Field_Columns"));
    m_columns->setRange(1, RichTextCommands::MaximumTableColumns);
    m_columns->setValue(3);
    layout->addRow(tr("&Columns:"), m_columns);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Insert"));
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int TtableForm::rows() const
{
    return m_rows->value();
}

int TtableForm::columns() const
{
    return m_columns->value();
}
