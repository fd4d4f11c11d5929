/*
 * Drives the main window the way a user does, by clicks and keys, and checks what its Print menu,
 * Ctrl+P and Ctrl+S produce. A test starts the form from the shared fixture, fills a page, queues
 * answers for the dialogs to come, then triggers the command. It then compares the recorded dialog
 * titles and prompts with the expected ones, and reads back the CSV, text or PDF that was written.
 * Answers have to be queued before the command, because the dialogs ask for them while it runs.
 * The expected dates and times rest on a clock that is fixed before each test.
 */
#include "core/Clock.h"
#include "core/Database.h"
#include "core/GridTable.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "diary/widgets/DiaryComponent.h"
#include "diary/widgets/DiaryPage.h"
#include "finance/FinanceSheet.h"
#include "finance/widgets/FinanceComponent.h"
#include "finance/widgets/FinancePage.h"
#include "richtext/widgets/RichEditor.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/widgets/TasksComponent.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <optional>

class TestPrinting final : public QObject
{
    Q_OBJECT

private:
    // Optional so that each test function, and each data row, gets a fixture of its own: init()
    // builds it and cleanup() destroys it. It holds a value only between those two calls.
    std::optional<MainWindowFixture> m_fx;

    // `button` is the object name of a tool button, not its caption. It must exist in the form, as
    // the lookup result goes straight to the click.
    static void showPage(TmainForm &form, const char *button)
    {
        QTest::mouseClick(form.findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
    }

    // Opens the Print button's menu as the user does; returns its entries and clicks `choose` when given.
    static QStringList openPrintMenu(TmainForm &form, const QString &choose = QString())
    {
        QStringList texts;
        // The handler has to be registered before the click below, since the menu opens and is
        // dealt with during that click. The lambda writes to locals of this function, which is
        // fine because the driver does not outlive them.
        DialogDriver user;
        user.on<QMenu>(QStringLiteral("Menu_Print"), [&](QMenu *menu) {
            texts = DialogDriver::entries(menu);
            if (choose.isEmpty())
                QTest::keyClick(menu, Qt::Key_Escape);
            else if (!DialogDriver::choose(menu, choose))
                QTest::qFail(qPrintable(QStringLiteral("the menu has no \"%1\"").arg(choose)), __FILE__, __LINE__);
        });
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint")), Qt::LeftButton);
        // There is no waiting here: the menu must have been handled by the time the click returns.
        // qFail() is called directly because QVERIFY contains a plain return, which does not
        // compile in a function that returns a value. It records the failure but does not stop the
        // calling test.
        if (!user.done())
            QTest::qFail(qPrintable(user.report()), __FILE__, __LINE__);
        return texts;
    }

    // Two tasks: "Renew visa" done and commented, "Book hotel" open with an empty status.
    static void addTasks(TmainForm &form)
    {
        TaskList *list = form.component<TasksComponent>()->taskList();
        GridTable &tasks = list->table();
        // Row 0 is the header, so three rows make room for two tasks in rows 1 and 2. Columns are
        // looked up by title, which keeps this independent of their order.
        tasks.setRowCount(3);
        const int task = TaskTable::columnByTitle(tasks, TaskTable::Task);
        const int status = TaskTable::columnByTitle(tasks, TaskTable::Status);
        const int comments = TaskTable::columnByTitle(tasks, TaskTable::Comments);
        tasks.setCell(task, 1, QStringLiteral("Renew visa"));
        tasks.setCell(status, 1, QStringLiteral("Done"));
        // The comment holds CR LF breaks on purpose: the CSV test checks how they are written
        // inside a single field.
        tasks.setCell(comments, 1, QStringLiteral("{\\rtf1\\ansi\r\nBring the old passport\\par\r\n}"));
        tasks.setCell(task, 2, QStringLiteral("Book hotel"));
        tasks.setCheckBox(TaskTable::completionColumn(tasks), 1, true);
        tasks.setCheckBox(TaskTable::completionColumn(tasks), 2, false);
    }

    // Reads without text translation, so the CR before each line feed stays visible to the tests.
    // A file that cannot be opened gives an empty array, which then fails the caller's comparison.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_fx.emplace();
        // Set before any test calls start(). Expected texts such as "14:05 on 16/12/2026" and
        // "Wednesday, 16 December 2026" depend on this value, as do the finance dates counted back
        // from today.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
    }

    // Qt Test calls this even when a test has left early through a failed check, so no form is
    // carried over to the next one.
    void cleanup() { m_fx.reset(); }

    // Each row pairs a page button's object name with the exact menu texts, including the & marks.
    // The lists are compared whole, so order and number of entries count too.
    void printMenuOffersThePageShownEntries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Planner") << "button_Planner"
                                 << QStringList{"&Print Event List...", "&Export Event List...", "Create &PDF of Event List..."};
        QTest::newRow("Tasks") << "button_Tasks"
                               << QStringList{"&Print Task List...", "Print &Selected Task...", "&Export Task List...",
                                              "&Create PDF of Task List...", "Create &PDF of Selected Task..."};
        QTest::newRow("Diary") << "button_Diary"
                               << QStringList{"&Print Diary Entry...", "&Export Diary Entry...", "&Create PDF of Diary Entry..."};
        QTest::newRow("Notes") << "button_Notes"
                               << QStringList{"&Print Current Note...", "&Export Current Note...", "&Create PDF of Current Note..."};
        QTest::newRow("Finance") << "button_Money"
                                 << QStringList{"&Print Finance Details...", "&Export Finance History...", "&Export Finance Chart...",
                                                "&Create PDF of Finance Details..."};
    }

    void printMenuOffersThePageShownEntries()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, entries);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showPage(form, qPrintable(button));
        QVERIFY(form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint"))->isEnabled());
        // Without a second argument the menu is closed with Escape, so its entries are read but no
        // command runs.
        QCOMPARE(openPrintMenu(form), entries);
        // On the Settings page there is nothing to print.
        showPage(form, "button_Tools");
        QVERIFY(!form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint"))->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Completed tasks hidden: the PDF made through the menu lists only the task shown.
    void taskListPdfFromTheMenuLeavesOutHiddenTasks()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        addTasks(form);
        showPage(form, "button_Tasks");
        // The object name belongs to the action, not to its button. An action can sit in several
        // widgets, menus among them, so the loop takes the first one that is a tool button.
        QAction *hide = form.findChild<QAction *>(QStringLiteral("toolbutton_HideCompleted"));
        QToolButton *hideButton = nullptr;
        for (QObject *shown : hide->associatedObjects())
            hideButton = hideButton ? hideButton : qobject_cast<QToolButton *>(shown);
        QTest::mouseClick(hideButton, Qt::LeftButton);
        QVERIFY(form.component<TasksComponent>()->taskList()->hideCompleted());

        // The answer has no suffix; the checks below read "tasks.pdf", so the program has to add
        // it.
        const QString pdf = m_fx->home(QStringLiteral("tasks"));
        dialogs.fileAnswers.enqueue(pdf);
        openPrintMenu(form, QStringLiteral("&Create PDF of Task List..."));
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Create PDF of Task List")});
        QVERIFY(dialogs.inputPrompts.isEmpty());
        const QString text = PdfTools::text(pdf + QStringLiteral(".pdf"));
        // Of the two tasks the completed one is hidden, so the printed count is 1.
        QVERIFY2(text.contains(QStringLiteral("1 Tasks")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Book hotel")));
        QVERIFY(!text.contains(QStringLiteral("Renew visa")));
        QVERIFY(text.contains(QStringLiteral("Tasks Printed at 14:05 on 16/12/2026")));
        QCOMPARE(PdfTools::info(pdf + QStringLiteral(".pdf"), QStringLiteral("Subject")), QStringLiteral("Morvane Report"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Ctrl+S in the task table exports it: the comment in one field, hidden columns kept.
    void ctrlSExportsTheTaskList()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        addTasks(form);
        showPage(form, "button_Tasks");
        auto *view = form.findChild<QAbstractItemView *>(QStringLiteral("taskPad"));
        view->setFocus();
        // Focus can arrive later than the request, so it is polled before the key is sent.
        QTRY_VERIFY(view->hasFocus());
        const QString csv = m_fx->home(QStringLiteral("tasks.csv"));
        dialogs.fileAnswers.enqueue(csv);
        // The text sent with the key is the control character for the letter: S is the 19th
        // letter, hence 0x13. Ctrl+P below uses 0x10 for the 16th.
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Export Task List")});
        const QList<QByteArray> lines = readFile(csv).split('\n');
        QCOMPARE(lines.size(), 4); // three rows and the empty rest after the last CR LF
        QVERIFY(lines[0].startsWith("Comments,ID,Start Date,End Date,"));
        // Each CR LF inside the comment is written as one 0x0B, which keeps the row on a single
        // line and makes the split above reliable. The literal is in two pieces because the B of
        // "Bring" would otherwise be read as another hex digit of the escape.
        QVERIFY2(lines[1].startsWith("\"{\\rtf1\\ansi\x0B" "Bring the old passport\\par\x0B}\","), lines[1].constData());
        // Finds the Y of the completed task wherever its column stands: inside, first or last. In
        // the last place the CR is still there, since the split removes only the line feed.
        QVERIFY(lines[1].contains(",Y,") || lines[1].startsWith("Y,") || lines[1].endsWith(",Y\r"));
        QVERIFY(lines[2].contains("Book hotel"));
        // An empty cell is written as a pair of quotes, not as nothing between the commas.
        QVERIFY(lines[2].contains(",\"\","));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Ctrl+P opens the preview captioned for the note; in a note, Ctrl+S still saves the note.
    void ctrlPPreviewsTheNoteAndCtrlSStillSavesIt()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showPage(form, "button_Notes");
        // The search starts at the notes page so that a text editor elsewhere in the form is not
        // picked.
        auto *editor = form.findChild<QWidget *>(QStringLiteral("page_Notes"))->findChild<QTextEdit *>();
        QVERIFY(editor);
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        QString caption;
        DialogDriver user;
        user.on<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
            QVERIFY(form.findChildren<QPrintPreviewDialog *>().contains(preview));
            // The caption is copied before the close, while the preview is sure to exist.
            caption = preview->windowTitle();
            preview->close();
        });
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_P, QStringLiteral("\x10"), Qt::ControlModifier);
        QVERIFY_DRIVEN_WAIT(user);
        QCOMPARE(caption, QStringLiteral("Print Preview - Notes - Untitled"));
        QVERIFY(dialogs.inputPrompts.isEmpty());
        // The window system hands the keyboard back once the preview has gone.
        QVERIFY(m_fx->activate());

        QTest::keyClicks(editor, QStringLiteral("Milk"));
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        // No file answer was queued: the title alone shows that Ctrl+S reached the note's save
        // command and not an export.
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Save Note")});
    }

    // "Use Custom Titles": the title box follows the file dialog; the diary page goes out as RTF or text.
    void diaryPdfAsksTheTitleAfterTheFileAndExportsTheEntry()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showPage(form, "button_Tools");
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
        QTabBar *tabs = form.settingsPage()->tabs()->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String("General"))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        auto *customTitles = form.findChild<QCheckBox *>(QStringLiteral("option_CustomTitles"));
        // The box must start unchecked, because the click below toggles it.
        QVERIFY(customTitles && !customTitles->isChecked());
        QTRY_VERIFY(customTitles->isVisible());
        // On the box itself: a wide check box takes clicks only on its box and caption.
        QTest::mouseClick(customTitles, Qt::LeftButton, {}, QPoint(8, customTitles->height() / 2));
        QVERIFY(form.options().boolValue(Opt::PrintingCustomTitles));
        showPage(form, "button_Diary");
        RichEditor *editor = form.component<DiaryComponent>()->page()->editor();
        QTest::keyClicks(editor, QStringLiteral("A quiet day"));

        const QString pdf = m_fx->home(QStringLiteral("diary.pdf"));
        dialogs.fileAnswers.enqueue(pdf);
        // File and title answers sit in separate queues, so this text goes to the title box and
        // the path to the file dialog.
        dialogs.inputAnswers.enqueue(QStringLiteral("My Week"));
        openPrintMenu(form, QStringLiteral("&Create PDF of Diary Entry..."));
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Create PDF of Diary Entry")});
        QCOMPARE(dialogs.inputPrompts, QStringList{QStringLiteral("Report Title|Please enter the title for the report:")});
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Title")), QStringLiteral("My Week"));
        const QString text = PdfTools::text(pdf);
        QVERIFY(text.contains(QStringLiteral("A quiet day")));
        QVERIFY(text.contains(QStringLiteral("Wednesday, 16 December 2026")));

        const QString txt = m_fx->home(QStringLiteral("entry.txt"));
        dialogs.fileAnswers.enqueue(txt);
        openPrintMenu(form, QStringLiteral("&Export Diary Entry..."));
        // An exact match: the text file holds the typed words alone, with no title, date or
        // closing line break.
        QCOMPARE(readFile(txt), QByteArray("A quiet day"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Ten days of Cash and Bank; the view shows the last four. The entire history is
    // exported after Yes and the view keeps its range; the PDF has both charts and the table.
    void financeHistoryAndDetailsFromTheMenu()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        // The history is written to the settings folder before start(), so that the form finds it
        // when it loads. With d from 0 to 9 the days run from 07/12/2026 to 16/12/2026, Cash from
        // 10 to 19 and Bank from 100 to 109.
        IniFile values;
        const QDate today = Clock::today();
        values.setValue(QStringLiteral("Dates"), QStringLiteral("Start Date"), today.addDays(-9).toString(QStringLiteral("dd/MM/yyyy")));
        for (int d = 0; d < 10; ++d) {
            const QString day = today.addDays(d - 9).toString(QStringLiteral("dd/MM/yyyy"));
            values.setValue(QStringLiteral("Cash"), day, QString::number(10 + d));
            values.setValue(QStringLiteral("Bank"), day, QString::number(100 + d));
        }
        QVERIFY(values.save(m_fx->settings(QStringLiteral("moneyaccounts.dat"))));

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(form.startupComplete());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        showPage(form, "button_Money");
        FinancePage *page = form.component<FinanceComponent>()->page();
        // Three days back is 13/12/2026, so the view covers the 13th to the 16th: four rows.
        page->startPicker()->setDate(today.addDays(-3));
        QTRY_COMPARE(page->sheet().rowCount(), 4);

        const QString entire = m_fx->home(QStringLiteral("entire.csv"));
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        dialogs.fileAnswers.enqueue(entire);
        openPrintMenu(form, QStringLiteral("&Export Finance History..."));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Export Finance History"));
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Export Entire Finance History")});
        const QList<QByteArray> rows = readFile(entire).split('\n');
        // A header, ten days and the empty rest after the last line break make twelve.
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[0], QByteArray("Date,Cash,Bank,Total,Change\r"));
        // The newest day comes first, with Cash at 10 + 9 = 19. The amount is accepted with or
        // without quotes.
        QVERIFY2(rows[1].startsWith("16/12/2026,\"\u00a319.00\"") || rows[1].startsWith("16/12/2026,\u00a319.00"), rows[1].constData());
        QCOMPARE(page->startPicker()->date(), today.addDays(-3));
        QCOMPARE(page->sheet().rowCount(), 4);

        const QString pdf = m_fx->home(QStringLiteral("finance.pdf"));
        dialogs.fileAnswers.enqueue(pdf);
        openPrintMenu(form, QStringLiteral("&Create PDF of Finance Details..."));
        // A form feed marks the end of a page in the extracted text; skipping empty parts drops
        // what follows the last one.
        const QStringList pages = PdfTools::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].contains(QStringLiteral("Account Values Chart")), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(QStringLiteral("Days Shown: 4, Total Days: 10")));
        QVERIFY(pages[1].contains(QStringLiteral("Account Change Chart")));
        QVERIFY(pages[2].contains(QRegularExpression(QStringLiteral("Date\\s+Cash\\s+Bank\\s+Total\\s+Change"))));
        QVERIFY(pages[2].contains(QStringLiteral("13/12/2026")));
        // The 12th lies just outside the view, so the PDF table keeps to the shown range although
        // the CSV before it held all ten days.
        QVERIFY(!pages[2].contains(QStringLiteral("12/12/2026")));
        QCOMPARE(PdfTools::info(pdf, QStringLiteral("Title")), QStringLiteral("Morvane Finance"));
        // Still the one question from the history export: making the PDF showed no further
        // message.
        QCOMPARE(dialogs.messages.size(), 1);
    }
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
