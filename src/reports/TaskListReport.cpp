/*
 * Prints tasks as a table of eight columns with the headings repeated on each page. paginate()
 * does the measuring and keeps the columns, the row heights and the page starts in members;
 * paintPage() relies on them and must run after it. Both take their texts from cells(), so what is
 * measured is what is drawn. Columns are known by index: kWidths, kHeadings, cells() and the tests
 * for columns 1 to 5 and from 6 on have to change together.
 */
#include "reports/TaskListReport.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

const qreal kTextPoints = 9;
const qreal kPad = 3;
// Mark, Task, Status, Date, Category, Priority, Comment, Subtask: the fixed widths; Task takes the rest.
const qreal kWidths[] = {22, 0, 88, 78, 88, 66, 64, 64};
const char *const kHeadings[] = {"", "Task", "Status", "Date", "Category", "Priority", "Comment", "Subtask"};

} // namespace

const QChar TaskListReport::Checked(0x2611);
const QChar TaskListReport::Unchecked(0x2610);
const QChar TaskListReport::Tick(0x2714);
const QChar TaskListReport::Cross(0x2718);

// The count is read while the base is built, which happens before `rows` is moved into the member.
TaskListReport::TaskListReport(QList<Row> rows)
    : Report({QStringLiteral("Morvane Tasks"), QStringLiteral("Print Preview - Tasks"),
              QStringLiteral("%1 Tasks").arg(rows.size()), QStringLiteral("Tasks"), QPageLayout::Portrait})
    , m_rows(std::move(rows))
{
}

QStringList TaskListReport::cells(const Row &row) const
{
    const TaskFields &task = row.fields;
    return {task.completed ? QString(Checked) : QString(Unchecked), orDash(task.task), orDash(task.status), orDash(task.date),
            orDash(task.category), orDash(task.priority), row.comment ? QString(Tick) : QString(Cross),
            row.subtask ? QString(Tick) : QString(Cross)};
}

int TaskListReport::paginate(const QSizeF &body)
{
    const QFontMetricsF text(font(kTextPoints), measureDevice());
    const QFontMetricsF heading(font(kTextPoints, true), measureDevice());
    // A fixed column is never narrower than its heading.
    qreal widths[8];
    qreal fixed = 0;
    for (int i = 0; i < 8; ++i) {
        // A width of 0 marks the Task column and is carried through to the next loop, which
        // replaces it.
        widths[i] = kWidths[i] > 0 ? qMax(kWidths[i], std::ceil(heading.horizontalAdvance(QLatin1String(kHeadings[i]))) + 2 * kPad + 2) : 0;
        fixed += widths[i];
    }
    m_columns.clear();
    qreal x = 0;
    for (int i = 0; i < 8; ++i) {
        // On A4 portrait the body is about 718 wide and the fixed columns take 470 unless a
        // heading widens one, leaving about 248. A narrow page still gives Task 80, even if the
        // table then runs past the edge.
        const qreal width = widths[i] > 0 ? widths[i] : qMax<qreal>(80, body.width() - fixed);
        m_columns.append({QLatin1String(kHeadings[i]), x, width});
        x += width;
    }

    m_headingHeight = heading.height() + 2 * kPad + 2;
    const qreal line = text.height();
    // A task taller than a page is cut at the page's end.
    const qreal tallest = qMax(line, body.height() - m_headingHeight - 2 * kPad);
    m_heights.clear();
    m_heights.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows)) {
        const QStringList texts = cells(row);
        qreal height = line;
        // The other columns hold a single symbol and cannot need a second line.
        for (int col = 1; col <= 5; ++col) {
            // The same inner width paintPage() draws with; a different one would wrap the text
            // into more lines than the row has room for.
            const qreal width = m_columns[col].width - 2 * kPad;
            // Most cells fit on one line; only the others are measured wrapped.
            if (text.horizontalAdvance(texts[col]) > width)
                height = qMax(height, text.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, texts[col]).height());
        }
        m_heights.append(qMin(height, tallest) + 2 * kPad);
    }

    // Page p holds the rows from m_firstRow[p] up to, but not including, m_firstRow[p + 1].
    m_firstRow = {0};
    qreal y = m_headingHeight;
    for (int i = 0; i < m_rows.size(); ++i) {
        // With a body of 600, headings of 20 and rows of 300, 200 and 150, y reaches 520 and the
        // third row starts a new page, giving {0, 2, 3} at the end. The second condition stops a
        // row that is first on its page from breaking again, which would leave a page with
        // headings only.
        if (y + m_heights[i] > body.height() && y > m_headingHeight) {
            m_firstRow.append(i);
            y = m_headingHeight;
        }
        y += m_heights[i];
    }
    // The closing entry lets the last page find its end, so there is one page fewer than entries.
    // Without tasks the list is {0, 0}: one page with just the headings.
    m_firstRow.append(int(m_rows.size()));
    return int(m_firstRow.size()) - 1;
}

void TaskListReport::paintPage(QPainter &painter, int page, const QSizeF &body)
{
    const QFont plain = font(kTextPoints);
    QFont headingFont = font(kTextPoints, true);
    headingFont.setUnderline(true);
    painter.setPen(Qt::black);
    painter.setFont(headingFont);
    for (int col = 0; col < m_columns.size(); ++col) {
        const Column &column = m_columns[col];
        painter.drawText(QRectF(column.x + kPad, kPad, column.width - 2 * kPad, m_headingHeight - 2 * kPad),
                         (col >= 6 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, column.heading);
    }

    const QPen rule(QColor(0xD0, 0xD0, 0xD0), 0.5);
    painter.setFont(plain);
    qreal y = m_headingHeight;
    for (int i = m_firstRow[page]; i < m_firstRow[page + 1]; ++i) {
        const QStringList texts = cells(m_rows[i]);
        const qreal height = m_heights[i];
        for (int col = 0; col < m_columns.size(); ++col) {
            const Column &column = m_columns[col];
            const bool mark = col == 0 || col >= 6;
            // drawText() clips to this rectangle, which hides the lines of a row cut to the page's
            // height.
            const QRectF cell(column.x + kPad, y + kPad, column.width - 2 * kPad, height - 2 * kPad);
            painter.drawText(cell, (mark ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap, texts[col]);
        }
        y += height;
        // Brings back the black pen for the next row's text.
        painter.save();
        painter.setPen(rule);
        painter.drawLine(QPointF(0, y), QPointF(body.width(), y));
        painter.restore();
    }
}
