/*
 * Builds the password dialog and wires its two buttons to accept() and reject(). The caller runs
 * exec() and then reads typed(), which works after closing because the text box lives as long as
 * the form.
 */
#include "ui/widgets/TpasswordForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TpasswordForm::TpasswordForm(QWidget *parent)
    : QDialog(parent)
    , m_box(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TpasswordForm"));
    setWindowTitle(QStringLiteral("Password Protection"));
    auto *header = new QLabel(QStringLiteral("Password Protection"), this);
    QFont bold = header->font();
    bold.setBold(true);
    // Scaled from the label's own font: 10 point becomes 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    header->setFont(bold);
    auto *text = new QLabel(QStringLiteral("The feature you have requested is password protected. Please enter your password below to access it."), this);
    text->setWordWrap(true);
    m_box->setObjectName(QStringLiteral("edit_Password"));
    m_box->setEchoMode(QLineEdit::Password);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *proceed = buttons->addButton(QStringLiteral("Continue"), QDialogButtonBox::AcceptRole);
    proceed->setObjectName(QStringLiteral("button_Continue"));
    // As the default button, Continue also answers to Return in the text box.
    proceed->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("button_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(text);
    layout->addWidget(m_box);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    m_box->setFocus();
}

// Gives the box's text whatever exec() returned. Cancel does not clear it, so a caller that has to
// tell the two apart needs the result of exec().
QString TpasswordForm::typed() const
{
    return m_box->text();
}
