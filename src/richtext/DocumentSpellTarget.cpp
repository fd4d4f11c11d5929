/*
 * Presents a document's paragraphs to a spelling checker as numbered items, an item being a block
 * number and an offset counting from the start of that block. Replacing and showing a word both go
 * through cursor(), which turns item and offset into a document selection.
 */
#include "richtext/DocumentSpellTarget.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

DocumentSpellTarget::DocumentSpellTarget(QTextDocument *document, std::function<void(const QTextCursor &)> select)
    : m_document(document)
    , m_select(std::move(select))
{
}

int DocumentSpellTarget::count() const
{
    return m_document->blockCount();
}

QString DocumentSpellTarget::text(int item) const
{
    return m_document->findBlockByNumber(item).text();
}

QTextCursor DocumentSpellTarget::cursor(int item, int start, int length) const
{
    // A block at position 10 with start 4 and length 3 gives a selection from 14 to 17.
    const QTextBlock block = m_document->findBlockByNumber(item);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    return cursor;
}

void DocumentSpellTarget::replace(int item, int start, int length, const QString &with)
{
    QTextCursor c = cursor(item, start, length);
    // The word's own format, not the one before it.
    QTextCursor first = cursor(item, start, qMin(1, length));
    // A cursor reports the format of the character before its position, so selecting one character
    // reads that character's format.
    const QTextCharFormat format = first.charFormat();
    c.beginEditBlock();
    c.insertText(with, format);
    c.endEditBlock();
}

void DocumentSpellTarget::show(int item, int start, int length)
{
    if (m_select)
        m_select(cursor(item, start, length));
}
