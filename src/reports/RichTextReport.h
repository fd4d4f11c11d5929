#pragma once

#include "reports/Report.h"
#include "reports/TaskFields.h"

#include <QList>
#include <QPair>

#include <memory>

class QTextDocument;

// A rich-text document laid out with its formatting and split across pages,
// optionally under a block of labelled fields: a note, a diary page, a task.
class RichTextReport final : public Report
{
public:
    using Fields = QList<QPair<QString, QString>>;

    // `content` is copied; when it holds no text, `blankText` is printed on the line after an empty one.
    RichTextReport(Frame frame, const QTextDocument &content, const QString &blankText, const Fields &fields = {});
    ~RichTextReport() override;

    // "Morvane Notes": the note's file name in the header.
    static std::unique_ptr<RichTextReport> note(const QString &fileName, const QString &tabCaption, const QTextDocument &content);
    // "Morvane Diary": the page's date caption in the header.
    static std::unique_ptr<RichTextReport> diary(const QString &dateCaption, const QTextDocument &content);
    // "Morvane Tasks": the task's fields, then its comment.
    static std::unique_ptr<RichTextReport> task(const TaskFields &task, const QTextDocument &comment);

    // What is printed, for tests.
    QString plainText() const;

protected:
    int paginate(const QSizeF &body) override;
    void paintPage(QPainter &painter, int page, const QSizeF &body) override;

private:
    std::unique_ptr<QTextDocument> m_doc;
};
