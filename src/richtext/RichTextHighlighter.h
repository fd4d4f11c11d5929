#pragma once

#include <QColor>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTimer>


class LiveSpellChecker;

// Draws detected links over the text without touching the document, so they
// reach neither the saved RTF, the undo history nor the changed mark, and keeps
// the misspelt words of every paragraph for the editor to underline. One
// highlighter per document: Qt lets only one draw.
//
// Spelling never holds up typing or a large document: each paragraph's marks are
// kept with it and worked out again only when its text changes or the words do;
// the editor asks for the paragraphs on screen, idle slices check the rest ahead.
// Marks are not drawn as formats: a format change lays the whole document out
// again, once per paragraph.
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

    struct Mark {
        int position = 0; // in the document
        int length = 0;
    };
    // The misspelt words of the paragraphs from `from` to `to`, worked out now where
    // not known yet; none without a spell checker.
    QList<Mark> marks(int from, int to);
    // True while some paragraph still waits for its check ahead of time.
    bool spellingPending() const { return m_idle.isActive(); }

signals:
    // The marks to underline may differ: the text, the words or the checker changed.
    void marksChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    void redraw();
    void spellingChanged();
    void checkAhead(int from);
    void idleSlice();
    void checkBlock(const QTextBlock &block); // works the marks out again when stale

    bool m_links = true;
    QColor m_linkColor = QColor(0, 0, 255);
    QPointer<LiveSpellChecker> m_spelling;
    QMetaObject::Connection m_spellingConnection;
    quint64 m_generation = 1; // bumped when the words change: every mark is stale
    QTimer m_idle;
    int m_idlePosition = 0;
    bool m_changeQueued = false;
};
