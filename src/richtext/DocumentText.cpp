/*
 * Flattens a document into lines of text by walking its frames recursively. Paragraphs become
 * lines, with list items given a marker and an indent by itemText(), and table rows become lines
 * of cells built by cellText(). The recursion appends to one shared list of lines, which is joined
 * at the end.
 */
#include "richtext/DocumentText.h"

#include "richtext/RtfListMarker.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace {

// The list level a paragraph stands at, by its indent beyond the outermost item's.
QString itemText(const QTextBlock &block, qreal outermost)
{
    QString text = block.text();
    text.replace(QChar::LineSeparator, u'\n');
    // Embedded objects such as pictures stand in the text as this character and have no plain
    // form.
    text.remove(QChar::ObjectReplacementCharacter);
    const QTextList *list = block.textList();
    if (!list)
        return text;
    const QTextListFormat lf = list->format();
    QString marker;
    switch (lf.style()) {
    case QTextListFormat::ListDisc: marker = QStringLiteral("\u2022"); break;
    case QTextListFormat::ListCircle: marker = QStringLiteral("\u25e6"); break;
    case QTextListFormat::ListSquare: marker = QStringLiteral("\u25aa"); break;
    default:
        // itemNumber() counts from 0, markers from 1.
        marker = RtfListMarker::text(lf.style(), list->itemNumber(block) + 1, lf.numberPrefix(), lf.numberSuffix());
        break;
    }
    const qreal step = 24; // one list level in pixels, as the editor indents
    // With the outermost item at 24 and this one at 72, (72 - 24) / 24 gives level 2 and four
    // spaces. A margin left of the outermost counts as level 0.
    const int level = std::max(0, int(std::lround((block.blockFormat().leftMargin() - outermost) / step)));
    return QString(level * 2, u' ') + marker + u' ' + text;
}

void appendFrame(const QTextFrame *frame, QStringList &lines);

QString cellText(const QTextTableCell &cell)
{
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid())
            parts.append(itemText(it.currentBlock(), 0).trimmed());
        else if (it.currentFrame())
            appendFrame(it.currentFrame(), parts);
    }
    // Empty paragraphs would otherwise leave double spaces in the joined cell.
    parts.removeAll(QString());
    // A tab or line break inside a cell would split it in the text file.
    return parts.join(u' ').replace(u'\t', u' ').replace(u'\n', u' ');
}

void appendFrame(const QTextFrame *frame, QStringList &lines)
{
    // Smallest left margin in the current run of list items, or -1 outside a run. A plain
    // paragraph or a table ends the run, so the next list measures its levels afresh.
    qreal outermost = -1;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
            for (int row = 0; row < table->rows(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    // A merged cell's text stands once, in its first place.
                    cells.append(cell.row() == row && cell.column() == column ? cellText(cell) : QString());
                }
                lines.append(cells.join(u'\t'));
            }
            outermost = -1;
        } else if (it.currentFrame()) {
            // A frame that is not a table adds its lines in place.
            appendFrame(it.currentFrame(), lines);
        } else {
            const QTextBlock block = it.currentBlock();
            if (!block.textList())
                outermost = -1;
            else if (outermost < 0 || block.blockFormat().leftMargin() < outermost)
                outermost = block.blockFormat().leftMargin();
            // Margins of 24, 48 and 24 in one run come out as levels 0, 1 and 0.
            lines.append(itemText(block, outermost));
        }
    }
}

} // namespace

QString DocumentText::plainText(const QTextDocument &doc)
{
    QStringList lines;
    appendFrame(doc.rootFrame(), lines);
    return lines.join(u'\n');
}
