/*
 * Shows the custom words as plain text and hands them back to the dictionary on OK. Cancel closes
 * the dialog without touching the dictionary, which is held by reference and must outlive the
 * form.
 */
#include "shell/TcustomDictionaryForm.h"

#include "core/Dialogs.h"
#include "richtext/SpellDictionary.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TcustomDictionaryForm::TcustomDictionaryForm(SpellDictionary &dictionary, QWidget *parent)
    : QDialog(parent)
    , m_dictionary(dictionary)
    , m_words(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("TcustomDictionaryForm"));
    setWindowTitle(QStringLiteral("Edit Custom Dictionary"));
    m_words->setObjectName(QStringLiteral("memo_Words"));
    m_words->setPlainText(dictionary.customWords().join(QLatin1Char('\n')));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TcustomDictionaryForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Words the spelling check accepts, one a line:")));
    layout->addWidget(m_words);
    layout->addWidget(buttons);
    resize(320, 380);
}

// Splits the text at each line break, so a blank line reaches setCustomWords() as an empty string.
// The dialog closes only when that call reports success.
void TcustomDictionaryForm::accept()
{
    QString error;
    // A failed write keeps the window and the words typed.
    if (!m_dictionary.setCustomWords(m_words->toPlainText().split(QLatin1Char('\n')), &error)) {
        Dialogs::error(error);
        return;
    }
    QDialog::accept();
}
