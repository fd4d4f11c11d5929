/*
 * Carries out editing commands on a text cursor: character formats, alignment, lists and tables.
 * state() reads the format at the start of the selection, and the toggles and size steps decide
 * from it what to apply to the whole selection. A list level is held in the paragraph's left
 * margin, while the list's own indent stays 0, so code that moves items must set both. Commands
 * made of several changes wrap them in an edit block, which makes them one undo step.
 */
#include "richtext/RichTextCommands.h"

#include "richtext/RtfListMarker.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

using Numbering = RichTextCommands::Numbering;

QTextCharFormat formatAtStart(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return cursor.charFormat();
    // charFormat() looks at the character before the position.
    QTextCursor probe(cursor.document());
    // One past the start, so that the first selected character is the one read.
    probe.setPosition(cursor.selectionStart() + 1);
    return probe.charFormat();
}

QTextBlock blockAtStart(const QTextCursor &cursor)
{
    return cursor.document()->findBlock(cursor.selectionStart());
}

QString fontName(const QTextCharFormat &format, const QTextDocument *doc)
{
    // The family list wins, then the older single-family property, then the document's default
    // font.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString legacy = format.stringProperty(QTextFormat::FontFamily);
    return legacy.isEmpty() ? doc->defaultFont().family() : legacy;
}

int pointSize(const QTextCharFormat &format, const QTextDocument *doc)
{
    qreal size = format.fontPointSize();
    // 0 means the format sets no point size.
    if (size <= 0)
        size = doc->defaultFont().pointSizeF();
    // Sizes are handled as whole points, so 10.5 reads as 11.
    return int(std::lround(size));
}

Numbering numberingOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return Numbering::None;
    switch (list->format().style()) {
    case QTextListFormat::ListDecimal: return Numbering::Arabic;
    case QTextListFormat::ListLowerAlpha: return Numbering::LowerLetters;
    case QTextListFormat::ListUpperAlpha: return Numbering::UpperLetters;
    case QTextListFormat::ListLowerRoman: return Numbering::LowerRoman;
    case QTextListFormat::ListUpperRoman: return Numbering::UpperRoman;
    // Disc, circle and square all count as bullets; the shape depends on the level.
    default: return Numbering::Bullet;
    }
}

QTextListFormat::Style listStyle(Numbering numbering)
{
    switch (numbering) {
    case Numbering::Arabic: return QTextListFormat::ListDecimal;
    case Numbering::LowerLetters: return QTextListFormat::ListLowerAlpha;
    case Numbering::UpperLetters: return QTextListFormat::ListUpperAlpha;
    case Numbering::LowerRoman: return QTextListFormat::ListLowerRoman;
    case Numbering::UpperRoman: return QTextListFormat::ListUpperRoman;
    // Bullets start as discs. setNumbering() deals with None before it gets here.
    default: return QTextListFormat::ListDisc;
    }
}

// Blocks touched by the selection, first to last.
QList<QTextBlock> selectedBlocks(const QTextCursor &cursor)
{
    QList<QTextBlock> blocks;
    const QTextDocument *doc = cursor.document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    // Without a selection this is the starting block, so the list has one entry. A selection that
    // ends at the very start of a paragraph includes that paragraph.
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    while (block.isValid()) {
        blocks.append(block);
        if (block == last)
            break;
        block = block.next();
    }
    return blocks;
}

// Makes the left margin the only indent of the paragraph. Qt adds the block indent to the margin,
// so a leftover value would shift the text away from the level that listLevelOf() reads. The merge
// leaves the other block properties alone.
void setBlockIndent(QTextDocument *doc, const QTextBlock &block, qreal pixels)
{
    QTextCursor c(doc);
    c.setPosition(block.position());
    QTextBlockFormat format;
    format.setLeftMargin(pixels);
    format.setIndent(0);
    c.mergeBlockFormat(format);
}

} // namespace

RichTextCommands::State RichTextCommands::state(const QTextCursor &cursor)
{
    // For a mixed selection the answer describes its first character and first paragraph.
    const QTextDocument *doc = cursor.document();
    const QTextCharFormat format = formatAtStart(cursor);
    const QTextBlock block = blockAtStart(cursor);
    State s;
    s.fontName = fontName(format, doc);
    s.pointSize = pointSize(format, doc);
    // Without a colour of its own the text leaves s.color at its initial value.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        s.color = format.foreground().color();
    // Weights heavier than bold count as bold too.
    s.bold = format.fontWeight() >= QFont::Bold;
    s.italic = format.fontItalic();
    s.underline = format.fontUnderline();
    s.strikeOut = format.fontStrikeOut();
    s.superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    s.subscript = format.verticalAlignment() == QTextCharFormat::AlignSubScript;
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        s.alignment = Alignment::Center;
    else if (align & Qt::AlignJustify)
        s.alignment = Alignment::Justify;
    else if (align & Qt::AlignRight)
        s.alignment = Alignment::Right;
    else
        s.alignment = Alignment::Left;
    s.numbering = numberingOf(block);
    s.leftIndent = pixelsToPoints(block.blockFormat().leftMargin());
    return s;
}

bool RichTextCommands::hasStyle(const QTextCursor &cursor, Style style)
{
    const State s = state(cursor);
    switch (style) {
    case Style::Bold: return s.bold;
    case Style::Italic: return s.italic;
    case Style::Underline: return s.underline;
    case Style::StrikeOut: return s.strikeOut;
    case Style::Superscript: return s.superscript;
    case Style::Subscript: return s.subscript;
    }
    return false;
}

bool RichTextCommands::toggleStyle(QTextCursor &cursor, Style style)
{
    // Decided once from the start of the selection, so a mixed selection becomes uniform: bold
    // followed by plain text turns all plain.
    const bool on = !hasStyle(cursor, style);
    // Holds just the property being changed; merging it keeps the fonts, colours and other styles
    // within the selection.
    QTextCharFormat change;
    switch (style) {
    case Style::Bold: change.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case Style::Italic: change.setFontItalic(on); break;
    case Style::Underline: change.setFontUnderline(on); break;
    case Style::StrikeOut: change.setFontStrikeOut(on); break;
    case Style::Superscript:
        // Superscript and subscript share one property, so turning one on replaces the other.
        change.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        break;
    case Style::Subscript:
        change.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        break;
    }
    cursor.mergeCharFormat(change);
    return on;
}

void RichTextCommands::setFontName(QTextCursor &cursor, const QString &name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat change;
    // Written as a family list, the property that fontName() looks at first.
    change.setFontFamilies(QStringList{name});
    cursor.mergeCharFormat(change);
}

void RichTextCommands::setPointSize(QTextCursor &cursor, int points)
{
    // Applies the size as given; limits are the callers' business.
    QTextCharFormat change;
    change.setFontPointSize(points);
    cursor.mergeCharFormat(change);
}

bool RichTextCommands::setSizeFromText(QTextCursor &cursor, const QString &text)
{
    bool ok = false;
    // Blanks around the number are accepted. Text that is not a whole number, such as "10.5",
    // changes nothing.
    const int size = text.trimmed().toInt(&ok);
    if (!ok || size <= MinimumSize)
        return false;
    setPointSize(cursor, size);
    return true;
}

bool RichTextCommands::increaseSize(QTextCursor &cursor)
{
    const int size = state(cursor).pointSize;
    if (size >= MaximumSize)
        return false;
    // The whole selection takes the first character's size plus one: text of 10 and 14 points
    // becomes 11 throughout.
    setPointSize(cursor, size + 1);
    return true;
}

bool RichTextCommands::decreaseSize(QTextCursor &cursor)
{
    const int size = state(cursor).pointSize;
    // The lower limit itself can be reached, but not passed.
    if (size <= MinimumSize)
        return false;
    setPointSize(cursor, size - 1);
    return true;
}

void RichTextCommands::setColor(QTextCursor &cursor, const QColor &color, const QColor &automatic)
{
    if (!color.isValid())
        return;
    // The automatic colour is stored as no colour at all, so the text follows the default text
    // colour. The comparison ignores transparency.
    if (color.rgb() != automatic.rgb()) {
        QTextCharFormat change;
        change.setForeground(color);
        cursor.mergeCharFormat(change);
        return;
    }
    // Merging cannot remove a property: rewrite each fragment without its colour.
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearForeground();
        // Replaces the format for the text typed next; there is no existing text to rewrite.
        cursor.setCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *doc = cursor.document();
    // Collect first: rewriting a fragment invalidates the iteration.
    struct Part {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Part> parts;
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the selection: with 5 to 12 selected, a fragment from 8 to 20
            // gives the part 8 to 12. Fragments outside the selection come out empty and are
            // dropped.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                parts.append({from, to, fragment.charFormat()});
        }
    }
    // Edit blocks belong to the document, so the changes made through the other cursors below join
    // this one undo step.
    cursor.beginEditBlock();
    for (Part &part : parts) {
        part.format.clearForeground();
        QTextCursor c(doc);
        c.setPosition(part.from);
        c.setPosition(part.to, QTextCursor::KeepAnchor);
        // Sets rather than merges, which is what makes the colour disappear. Each part gets its
        // own format back, so differing fonts and styles survive, and positions stay valid because
        // no text is added or removed.
        c.setCharFormat(part.format);
    }
    cursor.endEditBlock();
}

void RichTextCommands::setAlignment(QTextCursor &cursor, Alignment alignment)
{
    QTextBlockFormat change;
    switch (alignment) {
    // AlignAbsolute keeps left and right as the physical sides in right-to-left paragraphs, where
    // Qt would otherwise swap them.
    case Alignment::Left: change.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case Alignment::Center: change.setAlignment(Qt::AlignHCenter); break;
    case Alignment::Right: change.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case Alignment::Justify: change.setAlignment(Qt::AlignJustify); break;
    }
    cursor.mergeBlockFormat(change);
}

bool RichTextCommands::isNumbered(Numbering numbering)
{
    return numbering != Numbering::None && numbering != Numbering::Bullet;
}

void RichTextCommands::setNumbering(QTextCursor &cursor, Numbering numbering)
{
    QTextDocument *doc = cursor.document();
    // Steps: detach the paragraphs from their lists, find or create the list to use, then add each
    // paragraph with its indent and marker.
    const QList<QTextBlock> blocks = selectedBlocks(cursor);
    cursor.beginEditBlock();
    for (const QTextBlock &block : blocks) {
        // Detached first, so that a paragraph without a list further down means one still to be
        // added.
        if (QTextList *list = block.textList())
            list->remove(block);
    }
    if (numbering == Numbering::None) {
        // Plain paragraphs lose their indent as well, or they would stay where the list items
        // stood.
        for (const QTextBlock &block : blocks)
            setBlockIndent(doc, block, 0);
        cursor.endEditBlock();
        return;
    }
    // Continue the list just above when it is of the same kind, as a word processor does.
    QTextList *list = nullptr;
    const QTextBlock before = blocks.first().previous();
    // Numbering then runs on: after items 1 and 2, the first selected paragraph becomes 3. Any
    // bullet shape above counts as the same kind.
    if (before.isValid() && before.textList() && numberingOf(before) == numbering)
        list = before.textList();
    if (!list) {
        QTextListFormat format;
        format.setStyle(listStyle(numbering));
        format.setIndent(0); // the paragraph's left margin carries the indent
        format.setNumberSuffix(QStringLiteral("."));
        QTextCursor c(doc);
        c.setPosition(blocks.first().position());
        // createList() puts the first paragraph into the new list, so the loop below adds only the
        // others.
        list = c.createList(format);
    }
    for (const QTextBlock &block : blocks) {
        if (!block.textList())
            list->add(block);
        // Items start at the outermost level, one ListIndent in, whatever indent they had before.
        setBlockIndent(doc, block, pointsToPixels(ListIndent));
        QTextCursor c(block);
        // Done last, once the paragraph's list and margin are settled.
        RtfListMarker::fitToText(c);
    }
    cursor.endEditBlock();
}

void RichTextCommands::toggleBullets(QTextCursor &cursor)
{
    // The kind at the start of the selection decides for all of its paragraphs.
    const bool bulleted = state(cursor).numbering == Numbering::Bullet;
    setNumbering(cursor, bulleted ? Numbering::None : Numbering::Bullet);
}

void RichTextCommands::toggleNumbers(QTextCursor &cursor)
{
    // Any numbered kind counts as on, so a roman or lettered list is switched off rather than
    // turned into arabic numbers.
    const bool numbered = isNumbered(state(cursor).numbering);
    setNumbering(cursor, numbered ? Numbering::None : Numbering::Arabic);
}

void RichTextCommands::toggleArabicNumbers(QTextCursor &cursor)
{
    // Unlike toggleNumbers(), this turns a roman or lettered list into an arabic one; only an
    // arabic list is switched off.
    const bool arabic = state(cursor).numbering == Numbering::Arabic;
    setNumbering(cursor, arabic ? Numbering::None : Numbering::Arabic);
}

namespace {

int listLevelOf(const QTextBlock &block)
{
    const qreal step = RichTextCommands::pointsToPixels(RichTextCommands::ListIndent);
    // Level 0 stands one indent step in, so a margin of three steps is level 2. Rounding absorbs
    // small deviations, and a margin of 0 still counts as level 0.
    return std::max(0, int(std::lround(block.blockFormat().leftMargin() / step)) - 1);
}

// Each level shows its own bullet, as word processors draw them.
QTextListFormat::Style styleAtLevel(QTextListFormat::Style style, int level)
{
    static const QTextListFormat::Style bullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                     QTextListFormat::ListSquare};
    // Numbered styles stay the same at each level.
    if (style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle && style != QTextListFormat::ListSquare)
        return style;
    // The shapes repeat after three levels: level 3 is a disc again, level 4 a circle.
    return bullets[level % 3];
}

bool sameKind(QTextListFormat::Style a, QTextListFormat::Style b)
{
    // Bullet shapes are interchangeable, while numbered styles must match exactly.
    const auto bullet = [](QTextListFormat::Style s) {
        return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
    };
    return a == b || (bullet(a) && bullet(b));
}

} // namespace

bool RichTextCommands::changeListLevel(QTextCursor &cursor, int delta)
{
    QTextDocument *doc = cursor.document();
    // Paragraphs are moved from top to bottom, so an item can join the list of one moved just
    // before it.
    const QList<QTextBlock> blocks = selectedBlocks(cursor);
    bool changed = false;
    cursor.beginEditBlock();
    for (const QTextBlock &block : blocks) {
        QTextList *list = block.textList();
        if (!list)
            continue;
        // Only the direction of delta matters, one level per call; 0 counts as outwards. At either
        // limit the level stays as it is and the item is skipped, so the result is false if no
        // item moved.
        const int level = std::clamp(listLevelOf(block) + (delta > 0 ? 1 : -1), 0, MaximumListLevel);
        if (level == listLevelOf(block))
            continue;
        // The inverse of listLevelOf(): level 2 gets three indents.
        const qreal margin = pointsToPixels(ListIndent) * (level + 1);
        const QTextListFormat::Style style = styleAtLevel(list->format().style(), level);
        // The nearest item above at this level continues, unless an item further out stands between.
        QTextList *join = nullptr;
        // Deeper items are passed over and a paragraph outside any list ends the search. For
        // levels 0, 1, 2 and a fourth item moving from 0 to 1, the search skips the 2 and finds
        // the 1.
        for (QTextBlock above = block.previous(); above.isValid() && above.textList(); above = above.previous()) {
            const int aboveLevel = listLevelOf(above);
            if (aboveLevel < level)
                break;
            if (aboveLevel == level) {
                if (sameKind(above.textList()->format().style(), style))
                    join = above.textList();
                // The nearest item at this level settles the matter, even if its kind differs; a
                // list further up is not considered.
                break;
            }
        }
        // Copied before the removal, because Qt deletes a list when its last item leaves it.
        const QTextListFormat old = list->format();
        list->remove(block);
        setBlockIndent(doc, block, margin);
        if (join) {
            join->add(block);
        } else {
            // Starts from the old format, so the number prefix and suffix carry over to the new
            // list.
            QTextListFormat format = old;
            format.setStyle(style);
            format.setIndent(0);
            QTextCursor c(doc);
            c.setPosition(block.position());
            c.createList(format);
        }
        QTextCursor c(block);
        RtfListMarker::fitToText(c);
        changed = true;
    }
    cursor.endEditBlock();
    return changed;
}

namespace {

constexpr qreal kTextWidth = 624; // 6.5 inches at 96 dpi

// Fixed widths follow the columns: a new column as wide as its neighbour.
void fitWidths(QTextTable *table, int insertedAt, int inserted, int removedAt, int removed)
{
    // Must run after the columns have changed: the format read here is written back whole, and the
    // table's column count sets the final number of widths.
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    // A table without width constraints is left to Qt's automatic layout.
    if (widths.isEmpty())
        return;
    if (removed > 0 && removedAt < widths.size())
        widths.remove(removedAt, std::min<qsizetype>(removed, widths.size() - removedAt));
    if (inserted > 0) {
        // The neighbour is the column to the left; for an insertion at 0 it is the first column.
        const QTextLength like = widths.value(std::max(0, insertedAt - 1), widths.value(0));
        widths.insert(std::min<qsizetype>(insertedAt, widths.size()), inserted, like);
    }
    // Leaves exactly one width per column, cutting extra ones or repeating the last.
    widths.resize(table->columns(), widths.isEmpty() ? QTextLength() : widths.last());
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

} // namespace

QTextTable *RichTextCommands::insertTable(QTextCursor &cursor, int rows, int columns)
{
    // Tables are not nested, and a refused call leaves the document as it was. Counts that are too
    // large are reduced instead of refused.
    if (cursor.currentTable() || rows < 1 || columns < 1)
        return nullptr;
    rows = std::min(rows, MaximumTableRows);
    columns = std::min(columns, MaximumTableColumns);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    // The columns share the text width equally in whole pixels: 5 columns get 624 / 5 = 124.8,
    // rounded to 125.
    format.setColumnWidthConstraints(QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, std::round(kTextWidth / columns))));
    // Removing the selection and inserting the table are undone together.
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    QTextTable *table = cursor.insertTable(rows, columns, format);
    cursor.endEditBlock();
    return table;
}

bool RichTextCommands::insertTableRow(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table || table->rows() >= MaximumTableRows)
        return false;
    // The new row goes below the caret's row; at the last row this appends.
    table->insertRows(table->cellAt(cursor).row() + 1, 1);
    return true;
}

bool RichTextCommands::insertTableColumn(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table || table->columns() >= MaximumTableColumns)
        return false;
    // The new column goes to the right of the caret's cell.
    const int at = table->cellAt(cursor).column() + 1;
    // The new column and the adjusted widths form one undo step.
    cursor.beginEditBlock();
    table->insertColumns(at, 1);
    fitWidths(table, at, 1, 0, 0);
    cursor.endEditBlock();
    return true;
}

namespace {

// The last row or column takes the table with it.
void removeTable(QTextCursor &cursor, QTextTable *table)
{
    QTextCursor whole(cursor.document());
    // Reaches one position beyond the table at both ends to take in its frame boundaries.
    // Selecting just the inside would empty the cells and leave the grid.
    whole.setPosition(table->firstPosition() - 1);
    whole.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    whole.removeSelectedText();
    cursor.setPosition(whole.position());
}

} // namespace

bool RichTextCommands::deleteTableRow(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    if (table->rows() == 1) {
        // The table object is gone after this call, so nothing below may use it.
        removeTable(cursor, table);
        return true;
    }
    table->removeRows(cell.row(), 1);
    // The caret stays in the table, in the row that took the deleted one's place.
    cursor.setPosition(table->cellAt(std::min(cell.row(), table->rows() - 1), cell.column()).firstPosition());
    return true;
}

bool RichTextCommands::deleteTableColumn(QTextCursor &cursor)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    if (table->columns() == 1) {
        removeTable(cursor, table);
        return true;
    }
    // Groups the column's removal with the change of widths for undo.
    cursor.beginEditBlock();
    table->removeColumns(cell.column(), 1);
    fitWidths(table, 0, 0, cell.column(), 1);
    cursor.endEditBlock();
    cursor.setPosition(table->cellAt(cell.row(), std::min(cell.column(), table->columns() - 1)).firstPosition());
    return true;
}

bool RichTextCommands::moveToCell(QTextCursor &cursor, bool forward)
{
    QTextTable *table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    // Cells are counted row by row. With 3 columns, going forward from row 1, column 2 gives 1 * 3
    // + 2 + 1 = 6, which is row 2, column 0. Going forward adds the column span, so a merged cell
    // is left in one step.
    int index = cell.row() * table->columns() + cell.column() + (forward ? cell.columnSpan() : -1);
    // Going back from the first cell leads nowhere, and the cursor stays.
    if (index < 0)
        return false;
    if (index >= table->rows() * table->columns()) {
        if (table->rows() >= MaximumTableRows)
            return false;
        // Moving on from the last cell adds a row, so a table can be filled without a separate
        // command until the row limit is reached.
        table->appendRows(1);
    }
    // The column count is unchanged by the new row, so index still splits into the right row and
    // column.
    const QTextTableCell next = table->cellAt(index / table->columns(), index % table->columns());
    cursor.setPosition(next.firstPosition());
    return true;
}
