#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTimer>

#include <functional>

class LiveSpellChecker;

// Draws detected links and misspelt words over the text without touching the
// document, so neither reaches the saved RTF, the undo history or the
// changed mark. One highlighter per document: Qt lets only one draw.
//
// Spelling never holds up typing: each paragraph's marks are kept with it and
// worked out again only when its text changes; after a load or a change of
// words the paragraphs on screen are checked at once and the rest in small
// slices while the program is idle.
class RichTextHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit RichTextHighlighter(QTextDocument *document);

    void setLinkDetection(bool on);
    bool linkDetection() const { return m_links; }
    void setLinkColor(const QColor &color);

    void setSpellChecker(LiveSpellChecker *checker);
    LiveSpellChecker *spellChecker() const { return m_spelling; }
    // The document positions on screen (first, last); without it the start counts as on screen.
    void setVisibleRange(std::function<QPair<int, int>()> visible) { m_visible = std::move(visible); }
    // Checks what is on screen now and leaves the rest for idle time.
    void checkVisible();
    // True while some paragraph still waits for its check.
    bool spellingPending() const { return m_idle.isActive(); }

protected:
    void highlightBlock(const QString &text) override;

private:
    void redraw();
    void spellingChanged();
    void idleSlice();
    bool checkBlock(const QTextBlock &block); // true when it had to be worked out

    bool m_links = true;
    QColor m_linkColor = QColor(0, 0, 255);
    QPointer<LiveSpellChecker> m_spelling;
    QMetaObject::Connection m_spellingConnection;
    quint64 m_generation = 1; // bumped when the words change: every mark is stale
    std::function<QPair<int, int>()> m_visible;
    QTimer m_idle;
    int m_idlePosition = 0;
    // Work done inline during one turn of the event loop, so a large paste or load
    // leaves the rest for the idle slices.
    QElapsedTimer m_turn;
    bool m_turnOpen = false;
};
