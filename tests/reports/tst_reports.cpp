/*
 * Produces reports and exports as real files in a temporary folder and reads them back, so the
 * tests judge the finished CSV, PDF, RTF, text and picture output. Reports mostly pass through
 * pdfOf with a fixed print time, after which PdfTools extracts the text and properties to compare.
 * The tests of ReportCommands use ScriptedDialogs instead, which hands out queued file names and
 * titles and records what was asked. The folder is shared by the tests, so each must use file
 * names of its own.
 */
#include "reports/CsvWriter.h"
#include "reports/FinanceReport.h"
#include "reports/PdfFile.h"
#include "reports/PlannerReport.h"
#include "reports/ReportCommands.h"
#include "reports/RichTextReport.h"
#include "reports/TaskListReport.h"

#include "core/Clock.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "support/PdfTools.h"
#include "support/TestMain.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// pdfOf prints with this time, so the pages must show "14:05 on 16/12/2026".
const QDateTime kPrintedAt(QDate(2026, 12, 16), QTime(14, 5));

// Gives an empty array both for a file that cannot be opened and for an empty one. The callers
// look for some content, so a missing file fails their checks.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Status, date and priority are fixed, so a test varies the marks and the category. The inner
// braces hold the six printed properties; the comment and subtask flags follow them.
TaskListReport::Row task(const QString &text, bool completed, bool comment, bool subtask, const QString &category = QStringLiteral("Home"))
{
    return {{completed, text, QStringLiteral("Open"), QStringLiteral("01/12/2026"), category, QStringLiteral("High")}, comment, subtask};
}

} // namespace

class TestReports final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A failed write is only logged and the path is returned all the same, so the failure shows up
    // in the caller's checks of the PDF.
    QString pdfOf(Report &report, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QString error;
        if (!PdfFile::write(path, report, kPrintedAt, &error))
            qWarning() << error;
        return path;
    }

private slots:
    void init() { pinTestEnvironment(); }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Renew visa" << "Renew visa";
        QTest::newRow("empty status") << "" << "\"\"";
        // Each inner quote is doubled and the whole field wrapped: the two quotes around hello
        // become four, plus the outer pair.
        QTest::newRow("quoted word") << "say \"hello\"" << "\"say \"\"hello\"\"\"";
        QTest::newRow("comma") << "eggs, milk" << "\"eggs, milk\"";
        QTest::newRow("quote and comma") << "say \"hi\", then go" << "\"say \"\"hi\"\", then go\"";
        // Without a quote in the text, each CR LF pair turns into a single vertical tab (0x0B) and
        // the field is wrapped in quotes. The literal is cut before "Buy" because B is a hex
        // digit: unbroken, the escape would read as \x0BB.
        QTest::newRow("rtf comment with CR LF") << "{\\rtf1\\ansi\r\n{\\fonttbl{\\f0 Arial;}}\r\nBuy milk\\par\r\n}"
                                                << "\"{\\rtf1\\ansi\x0B{\\fonttbl{\\f0 Arial;}}\x0B" "Buy milk\\par\x0B}\"";
        QTest::newRow("LF alone") << "first\nsecond" << "\"first\x0Bsecond\"";
        // Once the text holds a quote, the line break stays a break: CR LF shrinks to LF, with no
        // vertical tab.
        QTest::newRow("quote and line break") << "a \"b\"\r\nc" << "\"a \"\"b\"\"\nc\"";
    }

    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvWriter::field(text), field);
    }

    // Title row first, every column (hidden ones too), boxes as Y/N, the rows left out skipped, CR LF row ends.
    void csvTableKeepsColumnsAndSkipsHiddenRows()
    {
        GridTable table(3, 4, true);
        table.setCell(0, 0, QStringLiteral("ID"));
        table.setCell(1, 0, QStringLiteral("Task"));
        table.setCell(2, 0, QStringLiteral("Done"));
        table.setColWidth(0, 0);
        const QStringList tasks = {QStringLiteral("Write report"), QStringLiteral("Pay rent"), QStringLiteral("Call, Anna")};
        for (int row = 1; row <= 3; ++row) {
            table.setCell(0, row, QString::number(row * 11));
            table.setCell(1, row, tasks[row - 1]);
            table.setCheckBox(2, row, row == 2);
        }
        // The predicate returns true for rows to keep. Row 2, with ID 22 and the checked box,
        // goes; rows 1 and 3 stay with IDs 11 and 33 and unchecked boxes. "Call, Anna" is quoted
        // for its comma, as in csvField.
        const QByteArray csv = CsvWriter::write(table, [](int row) { return row != 2; });
        QCOMPARE(csv, QByteArray("ID,Task,Done\r\n11,Write report,N\r\n33,\"Call, Anna\",N\r\n"));
    }

    void csvFileThatCannotBeCreatedSaysSo()
    {
        GridTable table;
        // The folder "missing" is never created, so the file cannot be opened; the caller must get
        // false and a message ending in the full path.
        const QString path = m_dir.filePath(QStringLiteral("missing/tasks.csv"));
        QString error;
        QVERIFY(!CsvWriter::writeFile(path, table, {}, &error));
        QCOMPARE(error, QStringLiteral("Cannot Create file ") + path);
        QVERIFY(!QFile::exists(path));
    }

    void taskListPdfShowsTasksMarksAndProperties()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        TaskListReport report({task(QStringLiteral("Renew visa"), true, true, false, QString()),
                               task(QStringLiteral("Book hotel"), false, false, true)});
        const QString pdf = pdfOf(report, QStringLiteral("tasks.pdf"));
        // The headings stand apart on the page: none overlaps the next or runs off the paper (595 pt wide).
        QList<PdfTools::Word> headings;
        // Words are compared whole, so "Tasks" in the title is not taken for "Task", and the limit
        // on top leaves out matches further down the page.
        for (const PdfTools::Word &word : PdfTools::firstPageWords(pdf)) {
            if (QStringList{"Task", "Status", "Date", "Category", "Priority", "Comment", "Subtask"}.contains(word.text) && word.top < 80)
                headings.append(word);
        }
        QCOMPARE(headings.size(), 7);
        for (int i = 1; i < headings.size(); ++i)
            QVERIFY2(headings[i].left >= headings[i - 1].right, qPrintable(headings[i - 1].text + " overlaps " + headings[i].text));
        // The last heading must end at least 28 points inside the paper's edge, that is at 567 or
        // less.
        QVERIFY(headings.last().right <= 595 - 28);
        const QString text = PdfTools::text(pdf);
        for (const QString &expected : {QStringLiteral("Morvane Tasks"), QStringLiteral("2 Tasks"), QStringLiteral("Task"),
                                        QStringLiteral("Status"), QStringLiteral("Priority"), QStringLiteral("Page 1 of 1"),
                                        QStringLiteral("Tasks Printed at 14:05 on 16/12/2026")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
        // The first task: done, commented, no subtasks, no category; the second the opposite.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Finds the first line holding the word and squeezes runs of spaces to one, so column
        // padding does not matter. No match gives an empty string, which makes the comparison fail
        // and show the line it wanted.
        const auto lineOf = [&lines](const QString &word) {
            for (const QString &line : lines) {
                if (line.contains(word))
                    return line.simplified();
            }
            return QString();
        };
        // An empty category prints as a dash. The last two marks stand for comment and subtask, in
        // that order, and swap in the next task.
        QCOMPARE(lineOf(QStringLiteral("Renew visa")),
                 QStringLiteral("\u2611 Renew visa Open 01/12/2026 - High \u2714 \u2718"));
        QCOMPARE(lineOf(QStringLiteral("Book hotel")),
                 QStringLiteral("\u2610 Book hotel Open 01/12/2026 Home High \u2718 \u2714"));
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Title")), QStringLiteral("Morvane Tasks"));
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Author")), QStringLiteral("Morvane"));
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Subject")), QStringLiteral("Morvane Report"));
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Creator")), QStringLiteral("Morvane"));
        QVERIFY(PdfTools::info(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    }

    void longTaskListRepeatsHeadingsOnEveryPage()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        QList<TaskListReport::Row> rows;
        // The remainders convert to bool, so the marks vary down the list: task 6 is not completed
        // and has no comment, as 6 % 2 and 6 % 3 are 0, but has a subtask, as 6 % 5 is 1.
        for (int i = 0; i < 5000; ++i)
            rows.append(task(QStringLiteral("Task number %1").arg(i), i % 2, i % 3, i % 5));
        TaskListReport report(rows);
        const QString pdf = pdfOf(report, QStringLiteral("many.pdf"));
        // The report's own count, asked after writing, must agree with the PDF's Pages entry and
        // with the number of text pages.
        const int pages = report.pageCount();
        QVERIFY(pages > 50);
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Pages")), QString::number(pages));
        // Pages are cut at form feeds. One after the last page would leave an empty part, which
        // must not count as a page.
        const QStringList pageTexts = PdfTools::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), pages);
        for (int i = 0; i < pages; ++i) {
            QVERIFY2(pageTexts[i].contains(QStringLiteral("Category")), qPrintable(QString::number(i)));
            // Index 0 is page 1. Even the first page must state the final total, so the whole list
            // has to be laid out before its page line can be written.
            QVERIFY2(pageTexts[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages)), qPrintable(pageTexts[i]));
        }
        QVERIFY(pageTexts.last().contains(QStringLiteral("Task number 4999")));
    }

    void blankNoteAndDiaryPrintTheirBlankText()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        QTextDocument empty;
        // A document without text is replaced by a sentence of its own kind, one for the note and
        // another for the diary, so a blank report still has something to print. The file name is
        // looked for on the page, the bare name in the preview caption.
        auto note = RichTextReport::note(QStringLiteral("Shopping.mrn"), QStringLiteral("Shopping"), empty);
        QCOMPARE(note->plainText(), QStringLiteral("\nThe note that you have selected is blank."));
        QCOMPARE(note->frame().previewCaption, QStringLiteral("Print Preview - Notes - Shopping"));
        const QString text = PdfTools::text(pdfOf(*note, QStringLiteral("note.pdf")));
        QVERIFY(text.contains(QStringLiteral("Morvane Notes")));
        QVERIFY(text.contains(QStringLiteral("Shopping.mrn")));
        QVERIFY(text.contains(QStringLiteral("The note that you have selected is blank.")));
        QVERIFY(text.contains(QStringLiteral("Note Printed at 14:05 on 16/12/2026")));

        auto diary = RichTextReport::diary(QStringLiteral("Wednesday, 16 December 2026"), empty);
        const QString diaryText = PdfTools::text(pdfOf(*diary, QStringLiteral("diary.pdf")));
        QVERIFY(diaryText.contains(QStringLiteral("Wednesday, 16 December 2026")));
        QVERIFY(diaryText.contains(QStringLiteral("The date that you have selected is blank.")));
        QVERIFY(diaryText.contains(QStringLiteral("Entry Printed at")));
    }

    void longNoteSplitsAcrossPages()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(12);
        // Each paragraph mixes two formats, and only the line break at its end closes it. The
        // checks below expect both halves side by side, so a change of format must not start a new
        // line.
        for (int i = 0; i < 300; ++i) {
            cursor.insertText(QStringLiteral("Heading %1 ").arg(i), bold);
            cursor.insertText(QStringLiteral("and a paragraph of ordinary words to fill the line.\n"), QTextCharFormat());
        }
        auto note = RichTextReport::note(QStringLiteral("Long.mrn"), QStringLiteral("Long"), doc);
        const QString pdf = pdfOf(*note, QStringLiteral("long.pdf"));
        QVERIFY(note->pageCount() > 3);
        const QString text = PdfTools::text(pdf);
        QVERIFY(text.contains(QStringLiteral("Heading 0 and a paragraph")));
        QVERIFY(text.contains(QStringLiteral("Heading 299 and a paragraph")));
        // arg() replaces every %1, so one number fills both places: a note of 5 pages needs "Page
        // 5 of 5", which its last page carries.
        QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(note->pageCount())));
    }

    void selectedTaskPrintsItsFieldsAndComment()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        QTextDocument comment;
        comment.setPlainText(QStringLiteral("Bring the old passport."));
        auto report = RichTextReport::task({true, QStringLiteral("Renew visa"), QString(), QStringLiteral("01/12/2026"),
                                            QStringLiteral("Travel"), QStringLiteral("High")},
                                           comment);
        const QString text = PdfTools::text(pdfOf(*report, QStringLiteral("task.pdf")));
        for (const QString &expected : {QStringLiteral("Complete"), QStringLiteral("Completed"), QStringLiteral("Renew visa"),
                                        QStringLiteral("Travel"), QStringLiteral("Bring the old passport.")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // The status was passed empty and must print as a dash; the pattern allows any spacing
        // between label and value.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Status\\s+-"))));

        QTextDocument none;
        // This half needs no PDF: the fallback texts are read straight from a report built with
        // empty fields and an empty comment.
        auto bare = RichTextReport::task({false, QStringLiteral("Pay rent"), {}, {}, {}, {}}, none);
        QVERIFY(bare->plainText().contains(QStringLiteral("Not Completed")));
        QVERIFY(bare->plainText().contains(QStringLiteral("This task has no comment.")));
    }

    void plannerMonthIsOneLandscapePage()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        std::array<PlannerReport::Cell, PlannerReport::CellCount> cells;
        // Day 1 goes to index 2, so day 31 lands on 32 and CellCount must be at least 33. Index 17
        // below is then day 16, the cell with the two entries.
        for (int day = 1; day <= 31; ++day)
            cells[day + 1].header = QString::number(day);
        cells[17].entries = {QStringLiteral("Dentist"), QStringLiteral("Renew visa")};
        PlannerReport report(QStringLiteral("December 2026"),
                             {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                              QStringLiteral("Friday"), QStringLiteral("Saturday"), QStringLiteral("Sunday")},
                             cells);
        const QString pdf = pdfOf(report, QStringLiteral("planner.pdf"));
        const QString text = PdfTools::text(pdf);
        for (const QString &expected : {QStringLiteral("Morvane Planner"), QStringLiteral("December 2026"), QStringLiteral("Monday"),
                                        QStringLiteral("Sunday"), QStringLiteral("Dentist"), QStringLiteral("Renew visa"),
                                        QStringLiteral("31"), QStringLiteral("Page 1 of 1"), QStringLiteral("Planner Printed at")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
        QVERIFY(text.indexOf(QStringLiteral("Monday")) < text.indexOf(QStringLiteral("Sunday")));
        // A4 on its side, in points.
        QVERIFY2(PdfTools::info(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")),
                 qPrintable(PdfTools::info(pdf, QStringLiteral("Page size"))));
    }

    void financeReportHasTwoChartsThenTheTable()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        int painted = 0;
        // The painting function is called after chart() has returned, so it copies the label, a
        // parameter that is gone by then, but refers to painted, which lives until the test ends.
        const auto chart = [&painted](const QString &label) {
            return FinanceReport::Chart{label, [&painted, label](QPainter &painter, const QRectF &rect) {
                                            ++painted;
                                            painter.drawRect(rect);
                                            painter.drawText(rect, Qt::AlignCenter, label + QStringLiteral(" drawing"));
                                        }};
        };
        FinanceReport::Table table{{QStringLiteral("Date"), QStringLiteral("Cash"), QStringLiteral("Total"), QStringLiteral("Change")}, {}};
        // The day runs from 30 down to 01 and starts again every 30 rows, so dates repeat while
        // the cash amount does not. That makes £119.00, from row 119, a mark of the table's end.
        for (int i = 0; i < 120; ++i)
            table.rows.append({QStringLiteral("%1/11/2026").arg(30 - i % 30, 2, 10, QLatin1Char('0')), QStringLiteral("£%1.00").arg(i),
                               QStringLiteral("£%1.00").arg(i), QStringLiteral("£1.00")});
        FinanceReport report({120, 400, QStringLiteral("16/12/2026"), QStringLiteral("01/08/2026"), QStringLiteral("30/11/2026")},
                             chart(QStringLiteral("Account Values Chart")), chart(QStringLiteral("Account Change Chart")), table);
        const QString pdf = pdfOf(report, QStringLiteral("finance.pdf"));
        // Each chart is painted once for the whole PDF; a further painting pass, say to count
        // pages, would raise the number.
        QCOMPARE(painted, 2);
        const QStringList pages = PdfTools::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Two chart pages and a table that spills over at least once make four. The table starts
        // at index 2, and the last page must repeat the column titles.
        QVERIFY(pages.size() >= 4);
        QVERIFY(pages[0].contains(QStringLiteral("Account Values Chart")));
        QVERIFY(pages[0].contains(QStringLiteral("Account Values Chart drawing")));
        QVERIFY(pages[0].contains(QStringLiteral("Graphical View of Finances as of 16/12/2026")));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Start Date:\\s+01/08/2026"))));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("End Date:\\s+30/11/2026"))));
        QVERIFY(pages[0].contains(QStringLiteral("Days Shown: 120, Total Days: 400")));
        QVERIFY(pages[1].contains(QStringLiteral("Account Change Chart drawing")));
        QVERIFY(pages[2].contains(QRegularExpression(QStringLiteral("Date\\s+Cash\\s+Total\\s+Change"))));
        QVERIFY(pages.last().contains(QStringLiteral("£119.00")));
        QVERIFY(pages.last().contains(QRegularExpression(QStringLiteral("Date\\s+Cash\\s+Total\\s+Change"))));
        QVERIFY(pages.last().contains(QStringLiteral("Finance Printed at")));
    }

    // The title box comes only once a file is chosen; cancelling it keeps the default.
    void customTitleIsAskedAfterTheFileAndCancelKeepsTheDefault()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        ScriptedDialogs dialogs;
        Options options;
        options.setValue(Opt::PrintingCustomTitles, true);
        TaskListReport report({task(QStringLiteral("Renew visa"), false, false, false)});

        // No file answer is queued, which counts as cancelling the file dialog: the command
        // returns false and asks for no title.
        QVERIFY(!ReportCommands::createPdf(report, QStringLiteral("Create PDF of Task List"), options, m_dir.path()));
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Create PDF of Task List")});
        QVERIFY(dialogs.inputPrompts.isEmpty());

        // The name has no ending, so the PDF is expected as custom.pdf.
        const QString named = m_dir.filePath(QStringLiteral("custom"));
        dialogs.fileAnswers.enqueue(named);
        dialogs.inputAnswers.enqueue(QStringLiteral("Holiday Plans"));
        QVERIFY(ReportCommands::createPdf(report, QStringLiteral("Create PDF of Task List"), options, m_dir.path()));
        QCOMPARE(dialogs.inputPrompts, QStringList{QStringLiteral("Report Title|Please enter the title for the report:")});
        QCOMPARE(PdfTools::info(named + QStringLiteral(".pdf"), QStringLiteral("Title")), QStringLiteral("Holiday Plans"));
        QVERIFY(PdfTools::text(named + QStringLiteral(".pdf")).contains(QStringLiteral("Holiday Plans")));

        const QString cancelled = m_dir.filePath(QStringLiteral("cancelled.pdf"));
        // Only a file name is queued, so the title box is cancelled. The PDF is still made, and
        // the same report object goes back to its default title: "Holiday Plans" from the run
        // before must not stick.
        dialogs.fileAnswers.enqueue(cancelled);
        QVERIFY(ReportCommands::createPdf(report, QStringLiteral("Create PDF of Task List"), options, m_dir.path()));
        // The record grows across calls: one prompt from the run before and one from this.
        QCOMPARE(dialogs.inputPrompts.size(), 2);
        QCOMPARE(PdfTools::info(cancelled, QStringLiteral("Title")), QStringLiteral("Morvane Tasks"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void documentExportIsRtfUnlessTheNameSaysText()
    {
        ScriptedDialogs dialogs;
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("Dear diary,\nA quiet day."));
        const QString rtf = m_dir.filePath(QStringLiteral("entry"));
        const QString txt = m_dir.filePath(QStringLiteral("entry.txt"));
        // Both names are queued at once and used in order, one by each export.
        dialogs.fileAnswers << rtf << txt;
        QVERIFY(ReportCommands::exportDocument(QStringLiteral("Export Diary Entry"), doc, m_dir.path()));
        QVERIFY(ReportCommands::exportDocument(QStringLiteral("Export Diary Entry"), doc, m_dir.path()));
        QVERIFY(readFile(rtf + QStringLiteral(".rtf")).startsWith("{\\rtf1"));
        // Compared byte for byte: the line break is a single LF and nothing is added at the end.
        QCOMPARE(readFile(txt), QByteArray("Dear diary,\nA quiet day."));
    }

    void picturesAreBitmapsUnlessNamedPng()
    {
        ScriptedDialogs dialogs;
        QImage image(40, 30, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::white);
        dialogs.fileAnswers << m_dir.filePath(QStringLiteral("chart")) << m_dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(ReportCommands::exportPicture(QStringLiteral("Export Account Values Chart"), [&image] { return image; }, m_dir.path()));
        QVERIFY(ReportCommands::exportPicture(QStringLiteral("Export Account Values Chart"), [&image] { return image; }, m_dir.path()));
        // The opening bytes are checked as well as the names: "BM" starts a bitmap file and
        // \x89PNG a PNG.
        QVERIFY(readFile(m_dir.filePath(QStringLiteral("chart.bmp"))).startsWith("BM"));
        QVERIFY(readFile(m_dir.filePath(QStringLiteral("chart.png"))).startsWith("\x89PNG"));
    }
};

// Fonts and text layout need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
