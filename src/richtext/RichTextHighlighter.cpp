#include "richtext/RichTextHighlighter.h"

#include "richtext/LinkDetector.h"
#include "richtext/LiveSpellChecker.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr qint64 InlineBudgetMs = 8;
constexpr qint64 SliceMs = 8;

// A paragraph's misspelt words as last worked out, for the text they were found in.
class SpellMarks final : public QTextBlockUserData
{
public:
    quint64 generation = 0;
    size_t textHash = 0;
    QList<LiveSpellChecker::Range> ranges;
};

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
    const bool had = m_spelling;
    m_spelling = checker;
    if (checker)
        m_spellingConnection = connect(checker, &LiveSpellChecker::wordsChanged, this, &RichTextHighlighter::spellingChanged);
    if (checker) {
        spellingChanged();
    } else {
        m_idle.stop();
        if (had)
            redraw();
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
    checkVisible();
}

void RichTextHighlighter::checkVisible()
{
    if (!m_spelling || !document())
        return;
    int first = 0;
    int last = 0;
    if (m_visible)
        std::tie(first, last) = m_visible();
    {
        const QSignalBlocker quiet(document());
        const QTextBlock end = document()->findBlock(last).next();
        for (QTextBlock block = document()->findBlock(first); block.isValid() && block != end; block = block.next()) {
            if (checkBlock(block))
                rehighlightBlock(block);
        }
    }
    m_idlePosition = 0;
    m_idle.start();
}

bool RichTextHighlighter::checkBlock(const QTextBlock &block)
{
    SpellMarks *marks = marksOf(block);
    const QString text = block.text();
    const size_t hash = qHash(text);
    if (marks && marks->generation == m_generation && marks->textHash == hash)
        return false;
    if (!marks) {
        marks = new SpellMarks;
        QTextBlock owner = block;
        owner.setUserData(marks);
    }
    marks->generation = m_generation;
    marks->textHash = hash;
    marks->ranges = m_spelling->misspelled(text);
    return true;
}

void RichTextHighlighter::idleSlice()
{
    if (!m_spelling || !document()) {
        m_idle.stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    const QSignalBlocker quiet(document());
    QTextBlock block = document()->findBlock(m_idlePosition);
    while (block.isValid()) {
        if (checkBlock(block))
            rehighlightBlock(block);
        block = block.next();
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
    if (!m_spelling)
        return;
    const QTextBlock block = currentBlock();
    SpellMarks *marks = marksOf(block);
    const bool current = marks && marks->generation == m_generation && marks->textHash == qHash(text);
    if (!current) {
        if (!m_turnOpen) {
            m_turnOpen = true;
            m_turn.start();
            QTimer::singleShot(0, this, [this] { m_turnOpen = false; });
        }
        if (m_turn.elapsed() >= InlineBudgetMs) {
            // Too much at once (a load, a large paste): the idle slices come back to it.
            if (!m_idle.isActive()) {
                m_idlePosition = block.position();
                m_idle.start();
            } else {
                m_idlePosition = qMin(m_idlePosition, block.position());
            }
            return;
        }
        checkBlock(block);
        marks = marksOf(block);
    }
    for (const LiveSpellChecker::Range &range : std::as_const(marks->ranges)) {
        const int start = qBound(0, range.start, int(text.size()));
        const int end = qBound(start, range.start + range.length, int(text.size()));
        // Per character, so a misspelt word inside a link keeps the link's look.
        for (int i = start; i < end; ++i) {
            QTextCharFormat f = format(i);
            f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
            f.setUnderlineColor(Qt::red);
            setFormat(i, 1, f);
        }
    }
}
