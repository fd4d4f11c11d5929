// PDF of the two biggest reports: a list of 5,000 tasks and a note of about 1 MB
// of rich text, each laid out, painted and given its document properties.
#include "BenchMain.h"

#include "reports/PdfFile.h"
#include "reports/RichTextReport.h"
#include "reports/TaskListReport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Fixed rather than read from the clock, so both benchmarks hand PdfFile::make the same date on
// every pass.
const QDateTime kPrintedAt(QDate(2026, 12, 16), QTime(14, 5));

// The rows are built once, untimed. Each pass makes a new report from them, so the time covers
// constructing the report as well as turning it into a PDF.
void taskListPdf(benchmark::State &state)
{
    QList<TaskListReport::Row> rows;
    // The day is i % 28 + 1, padded to two digits, so it stays within 01 to 28: row 27 gets
    // 28/12/2026 and row 28 starts again at 01/12/2026.
    for (int i = 0; i < 5000; ++i)
        rows.append({{i % 3 == 0, QStringLiteral("Task number %1 with a few words to read").arg(i), QStringLiteral("In Progress"),
                      QStringLiteral("%1/12/2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Work"), QStringLiteral("Normal")},
                     i % 2 == 0, i % 5 == 0});
    qsizetype bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        TaskListReport report(rows);
        bytes = PdfFile::make(report, kPrintedAt).size();
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(bytes) / 1024;
}
BENCHMARK(taskListPdf)->Unit(benchmark::kMillisecond);

// A note as the editor holds it after reading about 1 MB of RTF: mixed formats, lists, links.
void notePdf(benchmark::State &state)
{
    QTextDocument written;
    QTextCursor c(&written);
    QTextCharFormat plain;
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setFontUnderline(true);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog, caf\u00e9 \u20ac12 ");
    // The count is checked before a paragraph is added, so the last one may pass the limit of
    // 349,525 characters. At about 100 characters each, that makes some 3,400 paragraphs.
    for (int i = 0; written.characterCount() < 1024 * 1024 / 3; ++i) {
        c.insertBlock();
        // Numbers ending in 7, 8 or 9 each begin a list of their own, since createList makes a new
        // list at every call.
        if (i % 10 >= 7)
            c.createList(bullets);
        c.insertText(words, plain);
        c.insertText(QStringLiteral("bold words "), bold);
        link.setAnchorHref(QStringLiteral("https://example.org/page/%1").arg(i));
        c.insertText(QStringLiteral("a link"), link);
        c.insertText(QStringLiteral(" and the end of paragraph %1.").arg(i), plain);
    }
    // The round trip gives the report a document built by RtfReader, not the one the cursor filled
    // above. It happens before the loop and is not timed.
    const QByteArray rtf = RtfWriter::write(&written);
    QTextDocument note;
    RtfReader::read(rtf, &note);
    qsizetype bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        auto report = RichTextReport::note(QStringLiteral("Big.mrn"), QStringLiteral("Big"), note);
        bytes = PdfFile::make(*report, kPrintedAt).size();
        pages = report->pageCount();
    }
    state.counters["rtf_kb"] = double(rtf.size()) / 1024;
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] = double(bytes) / 1024;
}
BENCHMARK(notePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
