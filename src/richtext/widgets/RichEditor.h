#pragma once

#include "richtext/RichTextCommands.h"

#include <QTextEdit>
#include <QUrl>

class LiveSpellChecker;
class QMenu;
class QAction;
class RichTextHighlighter;

// The rich-text editor of notes, the diary page and the task and event
// comments. It keeps RTF, offers the formatting commands (toolbars call them
// and follow formatChanged()), detects internet links and reports clicks on
// them with linkActivated(); it never opens anything itself.
class RichEditor final : public QTextEdit
{
    Q_OBJECT
public:
    enum class PasteFormat { Rtf, Html, PlainText, Picture };

    explicit RichEditor(QWidget *parent = nullptr);
    ~RichEditor() override;

    // Content. Loading replaces the text, forgets the undo history and leaves
    // the document unmodified; bytes that are not RTF load as plain text.
    void loadRtf(const QByteArray &bytes);
    QByteArray rtf() const;

    // Formatting commands on the selection; each emits formatChanged().
    RichTextCommands::State formatState() const;
    void toggleStyle(RichTextCommands::Style style);
    void applyFontName(const QString &name);
    bool applySizeText(const QString &text);
    void applyPointSize(int points);
    bool increaseSize();
    bool decreaseSize();
    void applyColor(const QColor &color);
    QColor automaticColor() const;
    void applyAlignment(RichTextCommands::Alignment alignment);
    void applyNumbering(RichTextCommands::Numbering numbering);
    void toggleBullets();
    void toggleNumbers();       // page set
    void toggleArabicNumbers(); // dialog set
    bool changeListLevel(int delta); // Tab and Shift+Tab in a list item

    // Tables at the caret (Tab and Shift+Tab move between cells).
    bool insertTable(int rows, int columns);
    void askInsertTable(); // rows and columns from the Insert Table window
    bool insertTableRow();
    bool insertTableColumn();
    bool deleteTableRow();
    bool deleteTableColumn();
    bool inTable() const;

    // A picture at the caret: from bytes, or from a file the user picks. False, after
    // telling the user why, when the file is no picture.
    bool insertPicture(const QByteArray &bytes);
    void askInsertPicture();

    // Insertion at the caret.
    void insertDateText(const QString &text, bool lineBefore, bool lineAfter);
    // The character replaces the selection in the given font, the selection's
    // colour and size, regular style; the caret stays in front of it.
    void insertSymbol(char32_t code, const QString &fontName);

    // Links.
    void setLinkDetection(bool on);
    bool linkDetection() const;
    // The link under a point of the viewport: an explicit anchor, or a detected
    // address while detection is on. Invalid when there is none.
    QUrl linkAt(const QPoint &viewportPos) const;

    // Clipboard.
    QList<PasteFormat> pasteFormats() const; // what the clipboard offers
    void pasteAs(PasteFormat format);
    void pasteSpecial(); // asks which format with a dialog

    // The context menu (page set). Owners add their own items and name it.
    QMenu *contextMenu();
    void setContextMenuEnabled(bool on) { m_menuEnabled = on; }
    void updateContextMenu(); // runs before the menu shows
    void setRightClickMovesCaret(bool on) { m_rightClickMovesCaret = on; }

    // Underlines misspelt words; the window's checker is attached at construction
    // and follows "Enable Contextual Spell Checking".
    void setLiveSpellChecker(LiveSpellChecker *checker);
    LiveSpellChecker *liveSpellChecker() const;
    // The context menu's spelling items for the word at a viewport point: suggestions,
    // "Add to Dictionary" and "Ignore All"; none when the word is spelt right.
    void prepareSpellingItems(const QPoint &viewportPos);

signals:
    void formatChanged();
    void linkActivated(const QUrl &url);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The misspelt words on screen get the red wave.
    void underlineMisspelt();
    template<typename Command>
    void runCommand(Command command);
    int characterAt(const QPoint &viewportPos) const;
    void insertDocument(const QTextDocument &source);

    void resizeEvent(QResizeEvent *event) override;

    RichTextHighlighter *m_highlighter = nullptr;
    QList<QAction *> m_spellingItems;
    QMenu *m_menu = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_pasteSpecial = nullptr;
    QAction *m_delete = nullptr;
    bool m_menuEnabled = true;
    bool m_rightClickMovesCaret = false;
    QPoint m_pressPos;
    bool m_clickCandidate = false;
    QString m_pictureFolder;
};
