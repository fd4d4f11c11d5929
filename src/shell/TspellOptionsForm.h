#pragma once

#include "richtext/SpellDictionary.h"

#include <QDialog>

class QComboBox;

// "Spell Checking Options": which of the dictionaries found checks the spelling.
class TspellOptionsForm final : public QDialog
{
    Q_OBJECT
public:
    TspellOptionsForm(const QList<SpellDictionary::Found> &found, const QString &current, QWidget *parent = nullptr);
    QString language() const;

private:
    QComboBox *m_languages;
};
