/*
 * Lets the spelling check work on a QLineEdit as one piece of text, so the item number is ignored
 * throughout.
 */
#include "richtext/widgets/LineEditSpellTarget.h"

#include <QLineEdit>

QString LineEditSpellTarget::text(int) const
{
    return m_edit->text();
}

void LineEditSpellTarget::replace(int, int start, int length, const QString &with)
{
    // insert() replaces the selection, so the word must be selected first.
    m_edit->setSelection(start, length);
    m_edit->insert(with); // one undo step of the box
}

void LineEditSpellTarget::show(int, int start, int length)
{
    m_edit->setSelection(start, length);
}
