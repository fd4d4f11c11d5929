/*
 * Prints a rich-text document by leaving the line and page breaks to Qt's text layout. The
 * constructor prepares a private copy: it swaps in the fallback text when the content is blank and
 * puts the labelled fields on top. note(), diary() and task() only choose the frame and texts for
 * it. paginate() then gives the copy its page size, and paintPage() draws one page-high window of
 * the layout, so both must work with the same body size.
 */
#include "reports/RichTextReport.h"

#include "richtext/RtfPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>


RichTextReport::RichTextReport(Frame frame, const QTextDocument &content, const QString &blankText, const Fields &fields)
    : Report(std::move(frame))
    , m_doc(content.clone())
{
    // The page and the frame already leave space around the body; the document's own margin would
    // add to it.
    m_doc->setDocumentMargin(0);
    // Lines must be measured in the 96-per-inch units that render() scales, or they would break by
    // another device's resolution.
    m_doc->documentLayout()->setPaintDevice(measureDevice());
    // Reaches only text that names no font of its own.
    m_doc->setDefaultFont(font(10));
    // Spaces and empty lines count as blank. A lone picture does not, as it leaves a placeholder
    // character in the plain text.
    if (content.toPlainText().trimmed().isEmpty()) {
        m_doc->clear();
        QTextCursor cursor(m_doc.get());
        QTextCharFormat format;
        format.setFont(font(10));
        cursor.insertText(QStringLiteral("\n") + blankText, format);
    }
    // Also needed for the table below: Qt makes none for zero rows, and the loop's cells would
    // have no table to come from.
    if (fields.isEmpty())
        return;
    QTextCursor cursor(m_doc.get());
    // Inserting at the start pushes the content, or the fallback text, below the table.
    cursor.movePosition(QTextCursor::Start);
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(2);
    tableFormat.setCellSpacing(0);
    tableFormat.setBottomMargin(12);
    QTextTable *table = cursor.insertTable(int(fields.size()), 2, tableFormat);
    QTextCharFormat label;
    label.setFont(font(10, true));
    QTextCharFormat value;
    value.setFont(font(10));
    for (int i = 0; i < fields.size(); ++i) {
        table->cellAt(i, 0).firstCursorPosition().insertText(fields[i].first, label);
        table->cellAt(i, 1).firstCursorPosition().insertText(fields[i].second, value);
    }
}

RichTextReport::~RichTextReport() = default;

std::unique_ptr<RichTextReport> RichTextReport::note(const QString &fileName, const QString &tabCaption, const QTextDocument &content)
{
    return std::make_unique<RichTextReport>(Frame{QStringLiteral("Morvane Notes"), QStringLiteral("Print Preview - Notes - ") + tabCaption,
                                                  fileName, QStringLiteral("Note"), QPageLayout::Portrait},
                                            content, QStringLiteral("The note that you have selected is blank."));
}

std::unique_ptr<RichTextReport> RichTextReport::diary(const QString &dateCaption, const QTextDocument &content)
{
    return std::make_unique<RichTextReport>(Frame{QStringLiteral("Morvane Diary"), QStringLiteral("Print Preview - Diary - ") + dateCaption,
                                                  dateCaption, QStringLiteral("Entry"), QPageLayout::Portrait},
                                            content, QStringLiteral("The date that you have selected is blank."));
}

std::unique_ptr<RichTextReport> RichTextReport::task(const TaskFields &task, const QTextDocument &comment)
{
    // The header field stays empty for a task, so this block is what identifies it. Empty texts
    // print as "-", which keeps a label from standing alone.
    const Fields fields = {
        {QStringLiteral("Complete"), task.completed ? QStringLiteral("Completed") : QStringLiteral("Not Completed")},
        {QStringLiteral("Task"), orDash(task.task)},
        {QStringLiteral("Status"), orDash(task.status)},
        {QStringLiteral("Date"), orDash(task.date)},
        {QStringLiteral("Category"), orDash(task.category)},
        {QStringLiteral("Priority"), orDash(task.priority)},
    };
    return std::make_unique<RichTextReport>(Frame{QStringLiteral("Morvane Tasks"), QStringLiteral("Print Preview - Tasks"), QString(),
                                                  QStringLiteral("Tasks"), QPageLayout::Portrait},
                                            comment, QStringLiteral("This task has no comment."), fields);
}

QString RichTextReport::plainText() const
{
    return m_doc->toPlainText();
}

int RichTextReport::paginate(const QSizeF &body)
{
    // A picture wider or taller than the page would be cut off: it shrinks to fit.
    RtfPicture::fitInto(m_doc.get(), body.width(), body.height());
    // Comes after the shrinking, because smaller pictures move the text and with it the page
    // breaks.
    m_doc->setPageSize(body);
    return m_doc->pageCount();
}

void RichTextReport::paintPage(QPainter &painter, int page, const QSizeF &body)
{
    // The layout is one tall strip: with a body 900 high, page 2 moves up by 1800, so its first
    // line lands at the top. render() restores the painter afterwards.
    painter.translate(0, -page * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in the document's coordinates, hence the same offset; it lets the layout pass
    // over blocks of other pages.
    context.clip = QRectF(QPointF(0, page * body.height()), body);
    // Text without a colour of its own would otherwise follow the application's palette, which may
    // be light on dark.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&painter, context);
}
