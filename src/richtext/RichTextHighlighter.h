#pragma once

#include <QColor>
#include <QPointer>
#include <QSyntaxHighlighter>

class LiveSpellChecker;

// Draws detected links and misspelt words over the text without touching the
// document, so neither reaches the saved RTF, the undo history or the
// changed mark. One highlighter per document: Qt lets only one draw.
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

protected:
    void highlightBlock(const QString &text) override;

private:
    void redraw();

    bool m_links = true;
    QColor m_linkColor = QColor(0, 0, 255);
    QPointer<LiveSpellChecker> m_spelling;
    QMetaObject::Connection m_spellingConnection;
};
