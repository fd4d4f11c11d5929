/*
 * Builds a rich-text editor widget on QTextEdit: RTF bytes are read into its document and written
 * back from it, and commands, pastes, tables and pictures edit that document through cursors. The
 * formatting and table commands go through runCommand(), which works on a copy of the caret, puts
 * the copy back and emits formatChanged(). One highlighter, made in the constructor, serves both
 * link detection and the spelling marks, which are drawn as extra selections. The mouse handlers
 * share a press position and a click flag, so a link is reported only for a plain left click. The
 * context menu is built once, and contextMenuEvent() renews its spelling items before opening it.
 */
#include "richtext/widgets/RichEditor.h"

#include "core/Dialogs.h"
#include "richtext/LinkDetector.h"
#include "richtext/LiveSpellChecker.h"
#include "richtext/widgets/PasteSpecialDialog.h"
#include "richtext/widgets/TtableForm.h"
#include "richtext/DocumentSpellTarget.h"
#include "richtext/RichTextHighlighter.h"
#include "richtext/PictureDrawer.h"
#include "richtext/RtfPicture.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/widgets/Spelling.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

const QStringList &rtfMimeTypes()
{
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

// Returns the bytes of the first RTF type the source offers, in list order, or an empty array when
// it offers none. A type that is present but empty ends the search as well, so callers test the
// result with isEmpty().
QByteArray rtfData(const QMimeData *source)
{
    for (const QString &type : rtfMimeTypes()) {
        if (source->hasFormat(type))
            return source->data(type);
    }
    return {};
}

} // namespace

RichEditor::RichEditor(QWidget *parent)
    : QTextEdit(parent)
{
    // Where Tahoma is missing the font box shows the face drawn in its place: that face is
    // the one a new note is written with.
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setFamilies({QFontInfo(font).family()});
    setFont(font);
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
    // The selection stays visible when the editor loses focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent()
    // could not show the hand cursor over a link.
    viewport()->setMouseTracking(true);

    PictureDrawer::install(document());
    m_highlighter = new RichTextHighlighter(document());
    m_highlighter->setLinkColor(p.color(QPalette::Link));
    // The underlines cover only the visible text, so they are rebuilt when the marks change and
    // when scrolling brings other text into view. resizeEvent() handles the remaining case.
    connect(m_highlighter, &RichTextHighlighter::marksChanged, this, &RichEditor::underlineMisspelt);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RichEditor::underlineMisspelt);
    Spelling::attach(this);
}

RichEditor::~RichEditor() = default;

void RichEditor::loadRtf(const QByteArray &bytes)
{
    RtfReader::read(bytes, document());
    // These two calls must follow the read: that way nothing the read did to the document can be
    // undone or counts as a change by the user.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

QByteArray RichEditor::rtf() const
{
    return RtfWriter::write(document());
}

// Shared path of the commands. textCursor() returns a copy, so a position or selection changed by
// the command reaches the widget only through setTextCursor(). formatChanged() is emitted even
// when the command reports that it did nothing. The template is defined here and not in the
// header, so only code in this source file can use it.
template<typename Command>
void RichEditor::runCommand(Command command)
{
    QTextCursor cursor = textCursor();
    command(cursor);
    setTextCursor(cursor);
    emit formatChanged();
}

RichTextCommands::State RichEditor::formatState() const
{
    return RichTextCommands::state(textCursor());
}

void RichEditor::toggleStyle(RichTextCommands::Style style)
{
    runCommand([style](QTextCursor &c) { RichTextCommands::toggleStyle(c, style); });
}

void RichEditor::applyFontName(const QString &name)
{
    runCommand([&name](QTextCursor &c) { RichTextCommands::setFontName(c, name); });
}

// The lambda may capture by reference because runCommand() calls it before returning, so the
// result is already set when it is handed back. The other commands that return bool work the same
// way.
bool RichEditor::applySizeText(const QString &text)
{
    bool applied = false;
    runCommand([&](QTextCursor &c) { applied = RichTextCommands::setSizeFromText(c, text); });
    return applied;
}

void RichEditor::applyPointSize(int points)
{
    runCommand([points](QTextCursor &c) { RichTextCommands::setPointSize(c, points); });
}

bool RichEditor::increaseSize()
{
    bool applied = false;
    runCommand([&](QTextCursor &c) { applied = RichTextCommands::increaseSize(c); });
    return applied;
}

bool RichEditor::decreaseSize()
{
    bool applied = false;
    runCommand([&](QTextCursor &c) { applied = RichTextCommands::decreaseSize(c); });
    return applied;
}

void RichEditor::applyColor(const QColor &color)
{
    const QColor automatic = automaticColor();
    runCommand([&](QTextCursor &c) { RichTextCommands::setColor(c, color, automatic); });
}

// Read from the palette on each call instead of being stored, so it follows a palette change made
// after construction.
QColor RichEditor::automaticColor() const
{
    return palette().color(QPalette::WindowText);
}

void RichEditor::applyAlignment(RichTextCommands::Alignment alignment)
{
    runCommand([alignment](QTextCursor &c) { RichTextCommands::setAlignment(c, alignment); });
}

void RichEditor::applyNumbering(RichTextCommands::Numbering numbering)
{
    runCommand([numbering](QTextCursor &c) { RichTextCommands::setNumbering(c, numbering); });
}

void RichEditor::toggleBullets()
{
    runCommand([](QTextCursor &c) { RichTextCommands::toggleBullets(c); });
}

void RichEditor::toggleNumbers()
{
    runCommand([](QTextCursor &c) { RichTextCommands::toggleNumbers(c); });
}

void RichEditor::toggleArabicNumbers()
{
    runCommand([](QTextCursor &c) { RichTextCommands::toggleArabicNumbers(c); });
}

// The sign gives the direction: Tab passes 1 to go a level deeper, Shift+Tab passes -1 to come
// back up. The toolbar uses the same two values.
bool RichEditor::changeListLevel(int delta)
{
    bool changed = false;
    runCommand([&](QTextCursor &c) { changed = RichTextCommands::changeListLevel(c, delta); });
    return changed;
}

bool RichEditor::insertTable(int rows, int columns)
{
    bool done = false;
    // The command hands back a table pointer. Only whether it is null matters here, and null is
    // reported as false.
    runCommand([&](QTextCursor &c) { done = RichTextCommands::insertTable(c, rows, columns) != nullptr; });
    return done;
}

void RichEditor::askInsertTable()
{
    // Checked before the window opens, so the user is not asked for a size that would then go
    // unused.
    if (isReadOnly() || inTable())
        return;
    TtableForm form(window());
    if (form.exec() == QDialog::Accepted)
        insertTable(form.rows(), form.columns());
    setFocus(); // typing goes on where the table went in
}

bool RichEditor::insertTableRow()
{
    bool done = false;
    runCommand([&](QTextCursor &c) { done = RichTextCommands::insertTableRow(c); });
    return done;
}

bool RichEditor::insertTableColumn()
{
    bool done = false;
    runCommand([&](QTextCursor &c) { done = RichTextCommands::insertTableColumn(c); });
    return done;
}

bool RichEditor::deleteTableRow()
{
    bool done = false;
    runCommand([&](QTextCursor &c) { done = RichTextCommands::deleteTableRow(c); });
    return done;
}

bool RichEditor::deleteTableColumn()
{
    bool done = false;
    runCommand([&](QTextCursor &c) { done = RichTextCommands::deleteTableColumn(c); });
    return done;
}

bool RichEditor::inTable() const
{
    return textCursor().currentTable() != nullptr;
}

bool RichEditor::insertPicture(const QByteArray &bytes)
{
    // A read-only editor gives false without a message; the error box is kept for an insertion
    // that was tried and failed.
    if (isReadOnly())
        return false;
    QString error;
    bool done = false;
    runCommand([&](QTextCursor &c) { done = RtfPicture::insert(c, bytes, &error); });
    // Shown after runCommand() has finished, so the message does not open in the middle of the
    // edit.
    if (!done)
        Dialogs::error(error);
    return done;
}

void RichEditor::askInsertPicture()
{
    if (isReadOnly())
        return;
    const QString path = Dialogs::instance().openFile(tr("Insert Object"), m_pictureFolder, RtfPicture::fileFilter());
    if (path.isEmpty())
        return;
    // Stored before the file is opened, so the next dialog starts in this folder even if this file
    // turns out to be unusable. It lasts as long as the editor does.
    m_pictureFolder = QFileInfo(path).path();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("Cannot open file ") + path);
        return;
    }
    // Tested before readAll(), so an oversized file is not loaded into memory first. A file of
    // exactly the limit passes.
    if (file.size() > RtfPicture::MaximumBytes) {
        Dialogs::error(QStringLiteral("The picture %1 is larger than 64 MB.").arg(path));
        return;
    }
    insertPicture(file.readAll());
    setFocus(); // typing goes on after the picture
}

void RichEditor::insertDateText(const QString &text, bool lineBefore, bool lineAfter)
{
    QTextCursor cursor = textCursor();
    // The edit block joins the breaks and the text into one undo step. A selection is replaced by
    // whichever insertion comes first. With the caret between "ab" and "cd" and both flags set,
    // the result is three paragraphs, "ab", the text and "cd", with the caret in front of "cd".
    cursor.beginEditBlock();
    if (lineBefore)
        cursor.insertBlock();
    cursor.insertText(text);
    if (lineAfter)
        cursor.insertBlock();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichEditor::insertSymbol(char32_t code, const QString &fontName)
{
    // 0x10FFFF is the last Unicode code point. The range test comes first, so isPrint() sees only
    // values in that range; it then turns away control characters, surrogates and unassigned
    // codes.
    if (code > 0x10FFFF || !QChar::isPrint(code))
        return;
    QTextCursor cursor = textCursor();
    const int position = cursor.selectionStart();
    QTextCharFormat format;
    if (cursor.hasSelection()) {
        QTextCursor probe(document());
        // charFormat() describes the character before a cursor, so the probe stands one past the
        // start. For a selection from 5 to 9 it stands at 6 and reads the character at 5, the
        // first one selected.
        probe.setPosition(position + 1);
        format = probe.charFormat();
    } else {
        format = cursor.charFormat();
    }
    if (!fontName.isEmpty())
        format.setFontFamilies(QStringList{fontName});
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    // Both the anchor flag and its address are cleared, or a symbol placed in a link would become
    // part of that link.
    format.setAnchor(false);
    format.clearProperty(QTextFormat::AnchorHref);
    cursor.insertText(QString::fromUcs4(&code, 1), format);
    // The text before the old selection start has not changed, so that position is still right.
    // Going back to it also avoids counting how many UTF-16 units the symbol took, which can be
    // one or two.
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void RichEditor::setLinkDetection(bool on)
{
    m_highlighter->setLinkDetection(on);
}

bool RichEditor::linkDetection() const
{
    return m_highlighter->linkDetection();
}

// Gives the document position of the character drawn under a viewport point, or -1 when the point
// is on no character, such as the blank space after a line. The scroll bar values turn viewport
// coordinates into the document coordinates that the layout works in.
int RichEditor::characterAt(const QPoint &viewportPos) const
{
    const QPointF docPos = QPointF(viewportPos) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const int hit = layout->hitTest(docPos, Qt::ExactHit);
    if (hit < 0)
        return -1;
    // hitTest gives the nearest cursor position: find the character whose box holds the point.
    for (int candidate : {hit, hit - 1}) {
        // A click on the right half of the character at 7 can give a hit of 8. The box of 8 does
        // not hold the point, so the second round tries 7 and finds it. A click on the left half
        // gives 7 at once.
        const QTextBlock block = document()->findBlock(candidate);
        if (!block.isValid() || candidate < 0)
            continue;
        const int local = candidate - block.position();
        // block.length() counts the paragraph separator, which has no box to hit. For "abc" the
        // length is 4, so offsets 0 to 2 are tested and 3 is skipped.
        if (local >= block.length() - 1)
            continue;
        const QTextLine line = block.layout()->lineForTextPosition(local);
        if (!line.isValid())
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const qreal x1 = origin.x() + line.cursorToX(local);
        const qreal x2 = origin.x() + line.cursorToX(local + 1);
        const qreal top = origin.y() + line.y();
        // In right-to-left text the second edge lies left of the first, hence qMin and qMax. The
        // right and bottom edges are excluded, so a point on the border of two neighbours belongs
        // to only one of them.
        if (docPos.x() >= qMin(x1, x2) && docPos.x() < qMax(x1, x2) && docPos.y() >= top
            && docPos.y() < top + line.height())
            return candidate;
    }
    return -1;
}

QUrl RichEditor::linkAt(const QPoint &viewportPos) const
{
    const int position = characterAt(viewportPos);
    if (position < 0)
        return {};
    QTextCursor probe(document());
    // One past the character, because charFormat() reads the character before the cursor.
    probe.setPosition(position + 1);
    const QTextCharFormat format = probe.charFormat();
    // An explicit anchor wins over detection, even where its visible text looks like a different
    // address, and it works with detection switched off.
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        return QUrl(format.anchorHref(), QUrl::TolerantMode);
    if (!linkDetection())
        return {};
    const QTextBlock block = document()->findBlock(position);
    const int local = position - block.position();
    // Detection runs on this one paragraph only, with offsets counted from its start. A link at 4
    // with length 10 covers offsets 4 to 13; offset 14 is already outside.
    for (const LinkDetector::Link &link : LinkDetector::find(block.text())) {
        if (local >= link.start && local < link.start + link.length)
            return link.url;
    }
    return {};
}

// Lists the formats in a fixed order, whatever order the source gives them in. RTF counts only
// when its bytes are not empty, while the other formats count by being offered.
QList<RichEditor::PasteFormat> RichEditor::pasteFormats() const
{
    QList<PasteFormat> formats;
    const QMimeData *source = QApplication::clipboard()->mimeData();
    if (!source)
        return formats;
    if (!rtfData(source).isEmpty())
        formats.append(PasteFormat::Rtf);
    if (source->hasHtml())
        formats.append(PasteFormat::Html);
    if (source->hasText())
        formats.append(PasteFormat::PlainText);
    if (source->hasImage())
        formats.append(PasteFormat::Picture);
    return formats;
}

// Copies just the chosen format into a temporary object. insertFromMimeData() prefers RTF when it
// is there, so handing it the whole clipboard could override the user's choice. The clipboard is
// read again here, after the dialog has closed; if its RTF has gone by then,
// canInsertFromMimeData() refuses the empty data.
void RichEditor::pasteAs(PasteFormat format)
{
    const QMimeData *source = QApplication::clipboard()->mimeData();
    if (!source)
        return;
    QMimeData only;
    switch (format) {
    case PasteFormat::Rtf: only.setData(QStringLiteral("text/rtf"), rtfData(source)); break;
    case PasteFormat::Html: only.setHtml(source->html()); break;
    case PasteFormat::PlainText: only.setText(source->text()); break;
    case PasteFormat::Picture: only.setImageData(source->imageData()); break;
    }
    if (canInsertFromMimeData(&only)) {
        insertFromMimeData(&only);
        ensureCursorVisible();
    }
}

void RichEditor::pasteSpecial()
{
    const QList<PasteFormat> formats = pasteFormats();
    if (formats.isEmpty())
        return;
    PasteSpecialDialog dialog(formats, this);
    if (dialog.exec() == QDialog::Accepted)
        pasteAs(dialog.chosenFormat());
}

// Created on the first call and then kept, with the editor as its parent. Callers may have added
// items of their own, so later calls must return the same menu and not build a new one.
QMenu *RichEditor::contextMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_undo = m_menu->addAction(tr("&Undo"), this, &QTextEdit::undo);
    m_redo = m_menu->addAction(tr("&Redo"), this, &QTextEdit::redo);
    m_copy = m_menu->addAction(tr("&Copy"), this, &QTextEdit::copy);
    m_cut = m_menu->addAction(tr("C&ut"), this, &QTextEdit::cut);
    m_paste = m_menu->addAction(tr("&Paste"), this, &QTextEdit::paste);
    m_pasteSpecial = m_menu->addAction(tr("Paste Special..."), this, &RichEditor::pasteSpecial);
    // The copy from textCursor() is enough here: it edits the shared document, and Qt adjusts the
    // widget's own cursor to the change.
    m_delete = m_menu->addAction(tr("&Delete"), this, [this] { textCursor().removeSelectedText(); });
    m_menu->addAction(tr("&Select All"), this, &QTextEdit::selectAll);
    connect(m_menu, &QMenu::aboutToShow, this, &RichEditor::updateContextMenu);
    return m_menu;
}

void RichEditor::updateContextMenu()
{
    // Makes sure the actions exist. This method is public and can run before the menu was ever
    // opened, when the action pointers are still null.
    contextMenu();
    const bool selection = textCursor().hasSelection();
    m_undo->setEnabled(document()->isUndoAvailable());
    m_redo->setEnabled(document()->isRedoAvailable());
    m_copy->setEnabled(selection);
    m_cut->setEnabled(selection && !isReadOnly());
    m_delete->setEnabled(selection && !isReadOnly());
    // There is no read-only test here because canPaste() includes one. It also asks
    // canInsertFromMimeData(), so RTF and images on the clipboard enable both paste items.
    const bool paste = canPaste();
    m_paste->setEnabled(paste);
    m_pasteSpecial->setEnabled(paste);
}

void RichEditor::setLiveSpellChecker(LiveSpellChecker *checker)
{
    m_highlighter->setSpellChecker(checker);
}

LiveSpellChecker *RichEditor::liveSpellChecker() const
{
    return m_highlighter->spellChecker();
}

void RichEditor::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // A new size rewraps the text and changes what is visible, so the underlines chosen for the
    // old area no longer fit.
    if (m_highlighter->spellChecker())
        underlineMisspelt();
}

void RichEditor::underlineMisspelt()
{
    // Only what is on screen: extra selections are drawn without laying the text out again.
    QList<ExtraSelection> underlines;
    if (m_highlighter->spellChecker()) {
        const QRect area = viewport()->rect();
        // The two corners of the viewport give the range of document positions to ask marks for.
        const int first = cursorForPosition(area.topLeft()).position();
        const int last = cursorForPosition(area.bottomRight()).position();
        QTextCharFormat wave;
        wave.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        wave.setUnderlineColor(Qt::red);
        for (const RichTextHighlighter::Mark &mark : m_highlighter->marks(first, last)) {
            ExtraSelection underline{QTextCursor(document()), wave};
            // The first call sets both ends and the second moves only one of them. A mark at 20
            // with length 5 selects 20 to 25.
            underline.cursor.setPosition(mark.position);
            underline.cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
            underlines.append(underline);
        }
    }
    // Skips the call when there is nothing to draw and nothing to remove, as on each scroll step
    // with no misspelt words. When the checker is switched off, the empty list still goes through
    // and wipes the old underlines. The call replaces the whole list of extra selections,
    // including any set for another purpose.
    if (!underlines.isEmpty() || !extraSelections().isEmpty())
        setExtraSelections(underlines);
}

void RichEditor::prepareSpellingItems(const QPoint &viewportPos)
{
    QMenu *menu = contextMenu();
    // The items of the previous word go first, before the early returns below, so they cannot
    // linger when the new point has no misspelt word.
    for (QAction *action : std::as_const(m_spellingItems)) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_spellingItems.clear();
    LiveSpellChecker *checker = liveSpellChecker();
    if (!checker || isReadOnly())
        return;
    const QTextCursor at = cursorForPosition(viewportPos);
    const QTextBlock block = at.block();
    const int offset = at.position() - block.position();
    const QString text = block.text();
    for (const LiveSpellChecker::Range &range : checker->misspelled(text)) {
        // Both ends are included, because a caret position may lie just before or just after the
        // word. A word at 4 with length 3 matches offsets 4 to 7.
        if (offset < range.start || offset > range.start + range.length)
            continue;
        const QString word = text.mid(range.start, range.length);
        // The action now at the top is the fixed point: each new item is inserted in front of it,
        // so the items appear above the regular ones in the order they are added.
        QAction *first = menu->actions().value(0);
        auto add = [&](const QString &caption) {
            auto *action = new QAction(caption, menu);
            menu->insertAction(first, action);
            m_spellingItems.append(action);
            return action;
        };
        const QStringList suggestions = checker->suggestions(word).mid(0, 5);
        for (const QString &suggestion : suggestions) {
            QAction *action = add(suggestion);
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            // The captures are by value because these locals are gone when the item is chosen. The
            // place is kept as a paragraph number and an offset, and is turned back into document
            // text only at that moment.
            connect(action, &QAction::triggered, this, [this, paragraph = block.blockNumber(), start = int(range.start), length = int(range.length), suggestion] {
                DocumentSpellTarget(document()).replace(paragraph, start, length, suggestion);
            });
        }
        if (suggestions.isEmpty())
            add(tr("(No Suggestions)"))->setEnabled(false);
        // The menu items can outlive the checker. The QPointer becomes null when the checker is
        // deleted, and the handlers then do nothing.
        QPointer<LiveSpellChecker> guarded(checker);
        connect(add(tr("Add to Dictionary")), &QAction::triggered, this, [guarded, word] {
            QString error;
            if (guarded && !guarded->addWord(word, &error))
                Dialogs::error(error);
        });
        connect(add(tr("Ignore All")), &QAction::triggered, this, [guarded, word] {
            if (guarded)
                guarded->ignoreAll(word);
        });
        auto *separator = new QAction(menu);
        separator->setSeparator(true);
        menu->insertAction(first, separator);
        m_spellingItems.append(separator);
        // Stops at the first match, so the menu carries the items of one word only.
        return;
    }
}

void RichEditor::keyPressEvent(QKeyEvent *event)
{
    // Drops other bits such as the keypad modifier, which would make the exact comparison with
    // Ctrl fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // The shortcuts go by key, before the text: X11 sends Ctrl+I with a tab and Ctrl+J with a line feed.
    if (mods == Qt::ControlModifier) {
        using Style = RichTextCommands::Style;
        using Alignment = RichTextCommands::Alignment;
        switch (event->key()) {
        case Qt::Key_B: toggleStyle(Style::Bold); return;
        case Qt::Key_I: toggleStyle(Style::Italic); return;
        case Qt::Key_U: toggleStyle(Style::Underline); return;
        case Qt::Key_L: applyAlignment(Alignment::Left); return;
        case Qt::Key_E: applyAlignment(Alignment::Center); return;
        case Qt::Key_R: applyAlignment(Alignment::Right); return;
        case Qt::Key_J: applyAlignment(Alignment::Justify); return;
        case Qt::Key_Y:
            if (!isReadOnly())
                redo();
            return;
        default: break;
        }
    }
    if (!(mods & Qt::ControlModifier) && !isReadOnly()) {
        const QTextCursor cursor = textCursor();
        const bool listItem = cursor.block().textList() != nullptr;
        // As in word processors: Tab at an item's start (or over several paragraphs) moves it a
        // level deeper; elsewhere it is a tab character. Shift+Tab moves it up from anywhere.
        const bool atStart = cursor.hasSelection() ? cursor.document()->findBlock(cursor.selectionStart())
                                                         != cursor.document()->findBlock(cursor.selectionEnd())
                                                   : cursor.positionInBlock() == 0;
        // Tables come before lists, so Tab in a cell changes cells even at the start of a list
        // item. The key is used up even when moveToCell() returns false, so no tab character gets
        // typed.
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && cursor.currentTable()) {
            QTextCursor moved = cursor;
            if (RichTextCommands::moveToCell(moved, event->key() == Qt::Key_Tab))
                setTextCursor(moved);
            return;
        }
        // A selection inside one paragraph does not count as the start, even if it begins at the
        // first character; Tab then goes on to the base class.
        if (listItem && event->key() == Qt::Key_Tab && atStart) {
            changeListLevel(1);
            return;
        }
        if (listItem && event->key() == Qt::Key_Backtab) {
            changeListLevel(-1);
            return;
        }
    }
    if (mods & Qt::ControlModifier) {
        const int key = event->key();
        const QString text = event->text();
        const bool controlCharacter = !text.isEmpty()
            && (text.front() == u'\t' || text.front() == u'\n' || text.front() == u'\r');
        if (controlCharacter || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return
            || key == Qt::Key_Enter || (mods == Qt::ControlModifier && key == Qt::Key_M)) {
            // Inserts nothing; the owner may still use the key (Ctrl+Tab switches tabs).
            event->ignore();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichEditor::mousePressEvent(QMouseEvent *event)
{
    // An existing selection is left alone, so Copy and Cut in the menu still apply to it.
    if (event->button() == Qt::RightButton && m_rightClickMovesCaret && !textCursor().hasSelection())
        setTextCursor(cursorForPosition(event->position().toPoint()));
    m_clickCandidate = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier);
    m_pressPos = event->position().toPoint();
    QTextEdit::mousePressEvent(event);
}

void RichEditor::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Once the pointer has moved this far the press is no click any more, even if it comes back.
    // The distance test at release could not tell, as it compares only the two end points.
    if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_clickCandidate = false;
    // The shape follows links only while hovering; with a button down, as in a selection drag, it
    // is left as it was.
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(linkAt(pos).isValid() ? Qt::PointingHandCursor : Qt::IBeamCursor);
    QTextEdit::mouseMoveEvent(event);
}

void RichEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so the selection tested below is the one left by the finished
    // gesture. A Shift+click that extended a selection is therefore not taken as a click on a
    // link.
    QTextEdit::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const bool click = m_clickCandidate && event->button() == Qt::LeftButton
        && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    m_clickCandidate = false;
    if (!click || textCursor().hasSelection())
        return;
    const QUrl url = linkAt(pos);
    if (url.isValid())
        emit linkActivated(url);
}

void RichEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menuEnabled) {
        // Accepting the event keeps Qt from offering it to the parent widget, which might open a
        // menu of its own.
        event->accept();
        return;
    }
    // Must come before popup(): the aboutToShow handler refreshes only the enabled states and adds
    // no spelling items.
    prepareSpellingItems(event->pos());
    contextMenu()->popup(event->globalPos());
    event->accept();
}

// Widens Qt's own test to RTF and images. Besides pasteAs(), Qt's paste and drop handling ask this
// before insertFromMimeData() is called.
bool RichEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return !rtfData(source).isEmpty() || source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void RichEditor::insertDocument(const QTextDocument &source)
{
    // A fragment carries no resources: bring the pictures along by name.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        // Stepping from block to block also reaches paragraphs in table cells, so pictures there
        // are carried over too.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant data = source.resource(QTextDocument::ImageResource, name);
            if (data.isValid())
                document()->addResource(QTextDocument::ImageResource, name, data);
        }
    }
    QTextCursor cursor = textCursor();
    cursor.insertFragment(QTextDocumentFragment(&source));
    setTextCursor(cursor);
}

// Tries RTF first, then a picture that comes alone, and leaves the rest to Qt.
void RichEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    if (acceptRichText()) {
        const QByteArray rtfBytes = rtfData(source);
        if (!rtfBytes.isEmpty()) {
            QTextDocument pasted;
            // A new document would start with the application's font; this makes it start with the
            // editor's.
            pasted.setDefaultFont(document()->defaultFont());
            RtfReader::read(rtfBytes, &pasted);
            insertDocument(pasted);
            return;
        }
    }
    // A source that offers text or HTML beside the picture is pasted as text by the base class,
    // not as an image.
    if (!source->hasText() && !source->hasHtml() && source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return;
        // The name comes from a hash of the PNG bytes, so pasting the same picture twice gives the
        // same name and one shared resource, while different pictures do not replace each other.
        const QString name = QStringLiteral("rtfimage:")
            + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
        document()->addResource(QTextDocument::ImageResource, QUrl(name), png);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(image.width());
        format.setHeight(image.height());
        QTextCursor cursor = textCursor();
        cursor.insertImage(format);
        setTextCursor(cursor);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData *RichEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    // Qt's own clipboard data lists a fixed set of formats, so build plain data with RTF added.
    auto *data = new QMimeData;
    const QTextDocumentFragment fragment = cursor.selection();
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    // RtfWriter takes a whole document, so the selection is first placed in a temporary one.
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(cursor.selection());
    // Pictures live in this document's resources; the copy needs them to write them.
    for (QTextBlock block = selection.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            selection.addResource(QTextDocument::ImageResource, name, document()->resource(QTextDocument::ImageResource, name));
        }
    }
    // This is the first type rtfData() looks for, so text copied here and pasted into such an
    // editor takes the RTF path.
    data->setData(QStringLiteral("text/rtf"), RtfWriter::write(&selection));
    return data;
}
