/*
 * Offers the given paste formats in a list and reports the one selected. List rows and m_formats
 * share one order, so a row number serves as an index into m_formats in both directions. The
 * caller may preselect a format with setChosenFormat() and reads chosenFormat() once the dialog is
 * accepted.
 */
#include "richtext/widgets/PasteSpecialDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PasteSpecialDialog::PasteSpecialDialog(const QList<RichEditor::PasteFormat> &formats, QWidget *parent)
    : QDialog(parent)
    , m_formats(formats)
{
    setObjectName(QStringLiteral("dialog_PasteSpecial"));
    setWindowTitle(tr("Paste Special"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("&As:"), this);
    layout->addWidget(label);
    m_list = new QListWidget(this);
    // The buddy makes the label's shortcut, Alt+A, move the focus to the list.
    label->setBuddy(m_list);
    for (RichEditor::PasteFormat format : formats)
        m_list->addItem(caption(format));
    m_list->setCurrentRow(0);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With no formats there is nothing to accept, so only Cancel is left.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!formats.isEmpty());
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString PasteSpecialDialog::caption(RichEditor::PasteFormat format)
{
    switch (format) {
    case RichEditor::PasteFormat::Rtf: return tr("Rich Text (RTF)");
    case RichEditor::PasteFormat::Html: return tr("Formatted Text (HTML)");
    case RichEditor::PasteFormat::PlainText: return tr("Unformatted Text");
    case RichEditor::PasteFormat::Picture: return tr("Picture");
    }
    return {};
}

void PasteSpecialDialog::setChosenFormat(RichEditor::PasteFormat format)
{
    const int row = int(m_formats.indexOf(format));
    // A format that was not offered leaves the present selection as it is.
    if (row >= 0)
        m_list->setCurrentRow(row);
}

RichEditor::PasteFormat PasteSpecialDialog::chosenFormat() const
{
    const int row = m_list->currentRow();
    // No row is current when the list is empty (currentRow() is -1), and plain text is the
    // fallback.
    return row >= 0 && row < m_formats.size() ? m_formats.at(row) : RichEditor::PasteFormat::PlainText;
}
