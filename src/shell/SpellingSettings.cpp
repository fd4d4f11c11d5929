/*
 * Builds the three spelling controls and keeps their enabled state in step with the shared
 * checker. The tick box is tied to its option by the binder, while the two buttons open modal
 * forms that work on the checker's current dictionary. The checker's availabilityChanged signal
 * runs refresh(), so the click handlers leave the controls alone.
 */
#include "shell/SpellingSettings.h"

#include "core/Dialogs.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "richtext/widgets/Spelling.h"
#include "shell/TcustomDictionaryForm.h"
#include "shell/TspellOptionsForm.h"
#include "ui/widgets/OptionBinder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SpellingSettings::SpellingSettings(Options &options, OptionBinder &binder, Spelling &spelling, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_spelling(spelling)
    , m_enable(new QCheckBox(QStringLiteral("Enable Spell Checking")))
    , m_languages(new QPushButton(QStringLiteral("Spell Checking Options")))
    , m_custom(new QPushButton(QStringLiteral("Edit Custom Dictionary")))
{
    m_enable->setObjectName(QStringLiteral("option_Spelling"));
    m_languages->setObjectName(QStringLiteral("button_SpellingOptions"));
    m_custom->setObjectName(QStringLiteral("button_CustomDictionary"));
    binder.bindCheck(m_enable, Opt::GeneralSpelling);
    auto *row = new QHBoxLayout;
    row->addWidget(m_languages);
    row->addWidget(m_custom);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_enable);
    layout->addLayout(row);
    connect(m_languages, &QPushButton::clicked, this, &SpellingSettings::spellingOptionsClick);
    connect(m_custom, &QPushButton::clicked, this, &SpellingSettings::editCustomDictionaryClick);
    connect(&m_spelling, &Spelling::availabilityChanged, this, &SpellingSettings::refresh);
    // Sets the state once by hand, since the signal reports only later changes.
    refresh();
}

void SpellingSettings::refresh()
{
    const bool found = m_spelling.dictionaryFound();
    // With a dictionary found but checking switched off, the box can be ticked while both buttons
    // stay grey.
    m_enable->setEnabled(found);
    m_enable->setToolTip(found ? QString() : QStringLiteral("No spelling dictionary was found."));
    m_languages->setEnabled(m_spelling.isEnabled());
    m_custom->setEnabled(m_spelling.isEnabled());
}

void SpellingSettings::spellingOptionsClick()
{
    TspellOptionsForm form(m_spelling.found(), m_spelling.dictionary().language(), window());
    if (form.exec() != QDialog::Accepted)
        return;
    // The checker switches first and the option is stored only on success, so a language that
    // could not be read does not become the stored choice.
    if (!m_spelling.setLanguage(form.language())) {
        Dialogs::error(QStringLiteral("The dictionary for %1 could not be read.").arg(form.language()));
        return;
    }
    m_options.setValue(Opt::GeneralSpellingLanguage, form.language());
}

void SpellingSettings::editCustomDictionaryClick()
{
    TcustomDictionaryForm form(m_spelling.dictionary(), window());
    form.exec();
}
