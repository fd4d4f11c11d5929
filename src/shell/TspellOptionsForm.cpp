/*
 * Lets the user pick one of the spelling dictionaries found. Each combo entry shows a readable
 * name and carries the dictionary's own language code as its data, and language() hands that code
 * back.
 */
#include "shell/TspellOptionsForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>

TspellOptionsForm::TspellOptionsForm(const QList<SpellDictionary::Found> &found, const QString &current, QWidget *parent)
    : QDialog(parent)
    , m_languages(new QComboBox)
{
    setObjectName(QStringLiteral("TspellOptionsForm"));
    setWindowTitle(QStringLiteral("Spell Checking Options"));
    m_languages->setObjectName(QStringLiteral("combo_Language"));
    for (const SpellDictionary::Found &dictionary : found) {
        const QLocale locale(dictionary.language);
        // QLocale falls back to C for a code it does not know, and then the raw code is shown. A
        // known one such as "de_DE" reads "German (Germany)".
        const QString name = locale.language() == QLocale::C
            ? dictionary.language
            : QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()), QLocale::territoryToString(locale.territory()));
        m_languages->addItem(name, dictionary.language);
    }
    // findData() gives -1 when the current language has no dictionary, so the first entry is
    // chosen instead.
    m_languages->setCurrentIndex(qMax(0, m_languages->findData(current)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Dictionary:"), m_languages);
    layout->addRow(buttons);
}

QString TspellOptionsForm::language() const
{
    return m_languages->currentData().toString();
}
