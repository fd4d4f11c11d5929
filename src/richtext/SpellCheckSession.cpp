/*
 * Walks the target's pieces word by word, applying remembered change-all answers and stopping at a
 * word the dictionary rejects. next() records that word's place in m_item, m_start and m_length
 * and sets m_resume just past it. The answers work on this recorded place and then call next() to
 * go on, so they belong after a next() that returned true.
 */
#include "richtext/SpellCheckSession.h"

#include "richtext/SpellDictionary.h"
#include "richtext/SpellTarget.h"

SpellCheckSession::SpellCheckSession(SpellDictionary &dictionary, SpellTarget &target)
    : m_dictionary(dictionary)
    , m_target(target)
{
}

QString SpellCheckSession::context() const
{
    return m_done || m_item < 0 ? QString() : m_target.text(m_item);
}

QStringList SpellCheckSession::suggestions() const
{
    return m_done ? QStringList() : m_dictionary.suggestions(m_word);
}

bool SpellCheckSession::next()
{
    if (m_done)
        return false;
    if (m_item < 0) {
        m_item = 0;
        m_resume = 0;
    }
    while (m_item < m_target.count()) {
        const QString text = m_target.text(m_item);
        const QList<LiveSpellChecker::Range> words = SpellDictionary::words(text);
        int shift = 0; // how far earlier replacements in this piece moved the words after them
        for (const LiveSpellChecker::Range &range : words) {
            // Ranges come from the text as read before any replacement. If "alot" becomes "a lot"
            // in "alot of teh", shift is 1 and "teh" is found at 9 instead of 8.
            const int start = range.start + shift;
            if (start < m_resume)
                continue;
            const QString word = text.mid(range.start, range.length);
            const auto replacement = m_changeAll.constFind(word);
            if (replacement != m_changeAll.cend()) {
                m_target.replace(m_item, start, range.length, *replacement);
                shift += int(replacement->size()) - range.length;
                m_resume = start + int(replacement->size());
                continue;
            }
            if (!m_dictionary.isCorrect(word)) {
                m_start = start;
                m_length = range.length;
                m_word = word;
                m_resume = start + range.length;
                m_target.show(m_item, m_start, m_length);
                return true;
            }
        }
        ++m_item;
        m_resume = 0;
    }
    m_done = true;
    m_word.clear();
    return false;
}

void SpellCheckSession::change(const QString &with)
{
    if (m_done || m_item < 0)
        return;
    m_target.replace(m_item, m_start, m_length, with);
    // Resuming after the new text keeps the replacement itself from being checked. next() reads
    // the piece again, so its shift rightly starts at 0.
    m_resume = m_start + int(with.size());
    next();
}

void SpellCheckSession::changeAll(const QString &with)
{
    if (m_done || m_item < 0)
        return;
    m_changeAll.insert(m_word, with);
    change(with);
}

void SpellCheckSession::ignore()
{
    next();
}

void SpellCheckSession::ignoreAll()
{
    // Must come before next(), which would otherwise stop at the next occurrence of the same word.
    m_dictionary.ignoreAll(m_word);
    next();
}

bool SpellCheckSession::add(QString *error)
{
    if (!m_dictionary.addWord(m_word, error))
        return false;
    next();
    return true;
}
