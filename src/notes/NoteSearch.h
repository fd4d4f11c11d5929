#pragma once

#include <QString>
#include <QTextCursor>

// The find bar's search over one note: its options and whether the next
// search goes on from the current match.
class NoteSearch final
{
public:
    void setText(const QString &text);
    void setMatchCase(bool on);
    void setWholeWords(bool on);
    QString text() const { return m_text; }
    bool continuing() const { return m_continuing; }
    void stop() { m_continuing = false; }

    // The match after (before) the selection when continuing, else from the
    // start (end) of the text; a null cursor when there is none.
    QTextCursor findNext(const QTextCursor &selection);
    QTextCursor findPrevious(const QTextCursor &selection);

private:
    QTextCursor find(const QTextCursor &selection, bool backward);

    QString m_text;
    bool m_matchCase = false;
    bool m_wholeWords = false;
    bool m_continuing = false;
};
