/*
 * Drops a separator typed right after the digit that filled its section: in a dd/MM field "12"
 * already moves on to the month, and the "/" would move again. m_movedOn holds for one key press.
 */
#include "ui/widgets/TypedDateEdit.h"

#include <QKeyEvent>

TypedDateEdit::TypedDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
}

void TypedDateEdit::startTyping()
{
    m_movedOn = false;
    if (sectionCount() > 0)
        setSelectedSection(sectionAt(0));
}

void TypedDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    m_movedOn = false;
}

void TypedDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // A keypad digit carries KeypadModifier, so it does not count here.
    const bool oneChar = text.size() == 1 && event->modifiers() == Qt::NoModifier;
    if (oneChar && m_movedOn && !text[0].isLetterOrNumber() && text[0].isPrint() && !text[0].isSpace()) {
        m_movedOn = false;
        event->accept();
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = oneChar && text[0].isDigit() && currentSectionIndex() != before;
}
