/*
 * Formats detected links as paragraphs are highlighted, and caches each paragraph's misspelt
 * ranges in the block's user data. The cache is filled by two routes, on demand by marks() and
 * ahead of time by idle slices; both go through checkBlock, which skips a paragraph whose
 * generation and text hash still match. An edit arrives through highlightBlock and restarts the
 * idle pass once per change, while a change of words or checker bumps the generation and restarts
 * it from the top.
 */
#include "richtext/RichTextHighlighter.h"

#include "richtext/LinkDetector.h"
#include "richtext/LiveSpellChecker.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr qint64 SliceMs = 8;

// A paragraph's misspelt words as last worked out, for the text they were found in.
class SpellMarks final : public QTextBlockUserData
{
public:
    quint64 generation = 0;
    size_t textHash = 0;
    QList<LiveSpellChecker::Range> ranges;
};

// The cast is unchecked, so nothing else may store user data on this document's blocks. Null until
// a block's first check.
SpellMarks *marksOf(const QTextBlock &block)
{
    return static_cast<SpellMarks *>(block.userData());
}

} // namespace

RichTextHighlighter::RichTextHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &RichTextHighlighter::idleSlice);
}

void RichTextHighlighter::setLinkDetection(bool on)
{
    if (m_links == on)
        return;
    m_links = on;
    redraw();
}

void RichTextHighlighter::setLinkColor(const QColor &color)
{
    if (m_linkColor == color)
        return;
    m_linkColor = color;
    if (m_links)
        redraw();
}

void RichTextHighlighter::setSpellChecker(LiveSpellChecker *checker)
{
    if (m_spelling == checker)
        return;
    disconnect(m_spellingConnection);
    m_spelling = checker;
    if (checker) {
        m_spellingConnection = connect(checker, &LiveSpellChecker::wordsChanged, this, &RichTextHighlighter::spellingChanged);
        spellingChanged();
    } else {
        m_idle.stop();
        emit marksChanged();
    }
}

void RichTextHighlighter::redraw()
{
    // Drawing changes no text: owners must not take it for an edit.
    const QSignalBlocker quiet(document());
    rehighlight();
}

void RichTextHighlighter::spellingChanged()
{
    ++m_generation;
    checkAhead(0);
    emit marksChanged();
}

QList<RichTextHighlighter::Mark> RichTextHighlighter::marks(int from, int to)
{
    QList<Mark> found;
    if (!m_spelling || !document())
        return found;
    const QTextBlock end = document()->findBlock(to).next();
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block != end; block = block.next()) {
        checkBlock(block);
        // checkBlock has just made sure the entry exists. Ranges count from the paragraph's start:
        // one at 4 in a block at position 120 gives 124.
        for (const LiveSpellChecker::Range &range : std::as_const(marksOf(block)->ranges))
            found.append({block.position() + range.start, range.length});
    }
    return found;
}

void RichTextHighlighter::checkBlock(const QTextBlock &block)
{
    SpellMarks *marks = marksOf(block);
    const QString text = block.text();
    const size_t hash = qHash(text);
    if (marks && marks->generation == m_generation && marks->textHash == hash)
        return;
    if (!marks) {
        marks = new SpellMarks;
        QTextBlock owner = block;
        // The block takes ownership, so nothing here deletes the marks. setUserData is not const,
        // hence the copied handle.
        owner.setUserData(marks);
    }
    marks->generation = m_generation;
    marks->textHash = hash;
    marks->ranges = m_spelling->misspelled(text);
}

void RichTextHighlighter::checkAhead(int from)
{
    // A request never moves a running pass forward: with the pass waiting at 500, an edit at 200
    // takes it back to 200 and one at 800 leaves it at 500.
    m_idlePosition = m_idle.isActive() ? qMin(m_idlePosition, from) : from;
    m_idle.start();
}

void RichTextHighlighter::idleSlice()
{
    if (!m_spelling || !document()) {
        m_idle.stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    QTextBlock block = document()->findBlock(m_idlePosition);
    while (block.isValid()) {
        checkBlock(block);
        block = block.next();
        // Tested after the check, so each slice finishes at least one paragraph and can overrun by
        // it.
        if (slice.elapsed() >= SliceMs)
            break;
    }
    if (block.isValid())
        m_idlePosition = block.position();
    else
        m_idle.stop();
}

void RichTextHighlighter::highlightBlock(const QString &text)
{
    if (m_links) {
        QTextCharFormat link;
        link.setFontUnderline(true);
        link.setForeground(m_linkColor);
        for (const LinkDetector::Link &found : LinkDetector::find(text))
            setFormat(found.start, found.length, link);
    }
    if (!m_spelling || m_changeQueued)
        return;
    // Told once the document's change is over, however many paragraphs it touched.
    m_changeQueued = true;
    // Taken now, because the current block is only defined while highlighting runs.
    const int from = currentBlock().position();
    QTimer::singleShot(0, this, [this, from] {
        m_changeQueued = false;
        if (!m_spelling)
            return;
        checkAhead(from);
        emit marksChanged();
    });
}
