/*
 * Finds text in a document, forward or backward, through one shared find(). Its result sets
 * m_continuing, which lets the next search go on from the selected match; a new text or option
 * clears it, so the search starts over.
 */
#include "notes/NoteSearch.h"

#include <QTextDocument>

void NoteSearch::setText(const QString &text)
{
    m_text = text;
    m_continuing = false;
}

void NoteSearch::setMatchCase(bool on)
{
    m_matchCase = on;
    m_continuing = false;
}

void NoteSearch::setWholeWords(bool on)
{
    m_wholeWords = on;
    m_continuing = false;
}

QTextCursor NoteSearch::findNext(const QTextCursor &selection)
{
    return find(selection, false);
}

QTextCursor NoteSearch::findPrevious(const QTextCursor &selection)
{
    return find(selection, true);
}

QTextCursor NoteSearch::find(const QTextCursor &selection, bool backward)
{
    const QTextDocument *doc = selection.document();
    if (!doc || m_text.isEmpty()) {
        m_continuing = false;
        return {};
    }
    const bool fromSelection = selection.hasSelection() && m_continuing;
    int start = 0;
    // Starting at the match's near edge in the search direction keeps the same match from being
    // found again.
    if (backward)
        start = fromSelection ? selection.selectionStart() : doc->characterCount() - 1;
    else
        start = fromSelection ? selection.selectionEnd() : 0;

    QTextDocument::FindFlags flags;
    flags.setFlag(QTextDocument::FindCaseSensitively, m_matchCase);
    flags.setFlag(QTextDocument::FindWholeWords, m_wholeWords);
    flags.setFlag(QTextDocument::FindBackward, backward);
    const QTextCursor match = doc->find(m_text, start, flags);
    // A miss clears the flag, so the next search wraps round to the other end.
    m_continuing = !match.isNull();
    return match;
}
