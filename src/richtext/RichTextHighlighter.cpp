#include "richtext/RichTextHighlighter.h"

#include "richtext/LinkDetector.h"
#include "richtext/LiveSpellChecker.h"

#include <QSignalBlocker>
#include <QTextDocument>

RichTextHighlighter::RichTextHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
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
    if (checker)
        m_spellingConnection = connect(checker, &LiveSpellChecker::wordsChanged, this, &RichTextHighlighter::redraw);
    redraw();
}

void RichTextHighlighter::redraw()
{
    // Drawing changes no text: owners must not take it for an edit.
    const QSignalBlocker quiet(document());
    rehighlight();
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
    if (m_spelling) {
        const auto ranges = m_spelling->misspelled(text);
        for (const LiveSpellChecker::Range &range : ranges) {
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
}
