#pragma once

#include "reports/Report.h"
#include "reports/TaskFields.h"

#include <QList>
#include <QString>

// The task list: one line per task under column headings that repeat on every
// page, the completion, comment and subtask marks as check-box, tick and cross glyphs.
class TaskListReport final : public Report
{
public:
    struct Row {
        TaskFields fields;
        bool comment = false;
        bool subtask = false;
    };

    explicit TaskListReport(QList<Row> rows);


    static const QChar Checked;   // U+2611
    static const QChar Unchecked; // U+2610
    static const QChar Tick;      // U+2714
    static const QChar Cross;     // U+2718

protected:
    int paginate(const QSizeF &body) override;
    void paintPage(QPainter &painter, int page, const QSizeF &body) override;

private:
    struct Column {
        QString heading;
        qreal x = 0;
        qreal width = 0;
    };
    QStringList cells(const Row &row) const;

    QList<Row> m_rows;
    QList<Column> m_columns;
    QList<qreal> m_heights;  // per row
    QList<int> m_firstRow;   // per page, and the end after the last page
    qreal m_headingHeight = 0;
};
