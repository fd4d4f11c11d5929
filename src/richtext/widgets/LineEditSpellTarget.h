#pragma once

#include "richtext/SpellTarget.h"

class QLineEdit;

// A one-line box (the event's subject) for the spelling check.
class LineEditSpellTarget final : public SpellTarget
{
public:
    explicit LineEditSpellTarget(QLineEdit *edit)
        : m_edit(edit)
    {
    }

    int count() const override { return 1; }
    QString text(int item) const override;
    void replace(int item, int start, int length, const QString &with) override;
    void show(int item, int start, int length) override;

private:
    QLineEdit *m_edit;
};
