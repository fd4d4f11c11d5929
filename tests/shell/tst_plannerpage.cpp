/*
 * Drives the real main window through its month view, event editor, Tools menu and countdown
 * settings, and checks both what is displayed and what lands in the tables and files. A test
 * usually writes its event file into the fixture's settings folder first, then opens the window,
 * because the window starts from those files. Dialogs and menus run while the triggering click or
 * key press is still being delivered, so their answers are registered with a driver before that
 * input is sent. Queued answers in the scripted dialogs cover file choices and message boxes. The
 * fixture and the fixed clock are set up anew around each test, so one test's events and options
 * do not reach the next.
 */
#include "planner/PlannerOptions.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridFile.h"
#include "planner/EventTable.h"
#include "planner/widgets/DayList.h"
#include "planner/widgets/TcalendarForm.h"
#include "shell/SettingsPage.h"
#include "ui/widgets/CheckDateEdit.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <optional>

// The Planner page as the user meets it: mouse on the day cells of the real
// window, the event editor answered through its own fields and keys.
class TestPlannerPage final : public QObject
{
    Q_OBJECT

private:
    // Empty between tests: init() fills it and cleanup() clears it. The helpers dereference it
    // without a check, so they may run only inside a test.
    std::optional<MainWindowFixture> m_fx;

    // Events of May 2024 (today is 15 May): {day, title, repeats, interval}.
    void writeEvents(const QList<std::tuple<int, QString, QString, QString>> &events, int columns = 15)
    {
        // Only the day number varies here; each one is turned into a full date, so 10 becomes 10
        // May 2024, and the dated version below does the writing.
        QList<std::tuple<QDate, QString, QString, QString>> dated;
        for (const auto &[day, title, repeats, interval] : events)
            dated.append({QDate(2024, 5, day), title, repeats, interval});
        writeDatedEvents(dated, columns);
    }

    // Must run before startWindow() if the window is to open with these events. The columns
    // argument cuts the table short, which lets a test store a file narrower than the editor
    // needs.
    void writeDatedEvents(const QList<std::tuple<QDate, QString, QString, QString>> &events, int columns = 15)
    {
        // One row more than there are events, because row 0 holds the column titles. Event i is
        // therefore found at row i + 1, and the first one given at row 1.
        GridTable table(columns, int(events.size()) + 1, true);
        // Seven titles are named while the default width is 15 columns; value() returns an empty
        // string past the end of the list, so the remaining titles are left blank.
        const QStringList titles = {"Date", "Title", "Details", "Type", "Repeats", "Interval", "End Date"};
        for (int c = 0; c < columns; ++c)
            table.setCell(c, 0, titles.value(c));
        for (int i = 0; i < events.size(); ++i) {
            const auto &[date, title, repeats, interval] = events[i];
            const QStringList cells = {DateText::format(date), title, {}, "Calendar Entry", repeats, interval, {}};
            // Both limits matter: a 3-column table stops after Details, and a 15-column one stops
            // at the seven cells given here.
            for (int c = 0; c < columns && c < cells.size(); ++c)
                table.setCell(c, i + 1, cells[c]);
        }
        QString error;
        // A failing check returns from this helper alone, so the calling test runs on, although it
        // is already marked as failed.
        QVERIFY2(GridFile::save(table, m_fx->settings(QStringLiteral("planner.dat")), &error), qPrintable(error));
    }

    // Opens the window on the Planner page and returns a pointer that holds until the fixture
    // restarts or is reset. The clock and the event file have to be in place by then.
    TmainForm *startWindow()
    {
        TmainForm &form = m_fx->start(QSize(1000, 750));
        // A window that does not become active is only warned about, since many tests use the
        // mouse alone. Tests that depend on the keyboard after a dialog ask for activation
        // themselves.
        if (!m_fx->activate())
            qWarning("window not active");
        form.showComponent(TmainForm::PagePlanner);
        return &form;
    }

    // Finds the list by the day number it currently stands for, so the answer depends on the month
    // displayed. The same widget can stand for another day after a month change.
    static DayList *dayList(TmainForm &form, int day)
    {
        for (DayList *list : form.findChildren<DayList *>()) {
            if (list->day() == day)
                return list;
        }
        // Callers that may ask for a day the displayed month lacks have to test for null, as
        // shownDays() does.
        return nullptr;
    }

    // Where a row of a day list is, or (row -1) the empty area at its bottom.
    static QPoint spotOf(DayList *list, int row)
    {
        // Four pixels above the lower edge, which lies below the entries as long as they do not
        // fill the list.
        if (row < 0)
            return QPoint(list->viewport()->width() / 2, list->viewport()->height() - 4);
        // Column 1 carries the entry's text. Ten pixels in and half a row down keeps the point
        // inside that cell whatever its height. The result is in viewport coordinates.
        return QPoint(list->columnViewportPosition(1) + 10, list->rowViewportPosition(row) + list->rowHeight(row) / 2);
    }

    // Mouse events as the window system delivers them: a double click is
    // press, release, press + double click, release.
    static void click(TmainForm &form, DayList *list, int row)
    {
        // Sent to the window rather than to the list, so that Qt itself works out which widget
        // lies under the point. That is why the spot is first mapped from the viewport to the
        // form.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&form, spotOf(list, row)));
    }

    static void doubleClick(TmainForm &form, DayList *list, int row)
    {
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&form, spotOf(list, row)));
    }

    // Chooses an entry of the window's Tools menu as a user does: the button opens the
    // menu, the entry is clicked. False when the entry is not shown in the menu.
    static bool chooseTool(TmainForm &form, const QString &name)
    {
        // Stays false if the driver's menu step does not run, so a menu that failed to open is not
        // mistaken for one that offered the entry.
        bool shown = false;
        DialogDriver user;
        // Registered before the click, because the menu is answered while it is open.
        user.on<QMenu>([&](QMenu *menu) { shown = DialogDriver::choose(menu, name); });
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowTools")), Qt::LeftButton);
        // Records the failure without leaving the function, so the caller still gets a result and
        // decides what to check next.
        if (!user.done())
            QTest::qFail(qPrintable(user.report()), __FILE__, __LINE__);
        return shown;
    }

    // Turns the countdown on and opens its date through the button's "&Change Settings...".
    QDateEdit *showCountdownDate(TmainForm &form)
    {
        // The option is what brings the countdown button into view, so it has to be set before the
        // wait that follows.
        form.options().setValue(Opt::ModulesCountdown, true);
        auto *button = form.findChild<QToolButton *>(QStringLiteral("button_Countdown"));
        // Null tells the caller that a step did not come about. Callers check the pointer before
        // they use it.
        if (!QTest::qWaitFor([&] { return button->isVisible(); }))
            return nullptr;
        DialogDriver user;
        user.on<QMenu>([](QMenu *menu) { DialogDriver::choose(menu, QStringLiteral("item_CountdownSettings")); });
        QTest::mouseClick(button, Qt::LeftButton);
        auto *picker = form.findChild<QDateEdit *>(QStringLiteral("option_CountDate"));
        // The order counts: the menu step must be done, then the date field must appear, and then
        // the window must be active again, because the tests go on to type into the field.
        if (!user.done() || !QTest::qWaitFor([&] { return picker->isVisible(); }) || !m_fx->activate())
            return nullptr;
        return picker;
    }

    static QLineEdit *subject(QDialog *editor) { return editor->findChild<QLineEdit *>(QStringLiteral("edit_EntrySubject")); }

    // Sends one key click per character, so the field's own key handling and validation take part,
    // which setText() would bypass. Suited to Latin-1 text only, as each character is narrowed
    // with toLatin1().
    static void type(QWidget *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(field, c.toLatin1());
    }

    // Returns the first row whose title matches exactly, or -1. The search starts at 1 because row
    // 0 holds the column titles.
    static int eventRow(const GridTable &events, const QString &title)
    {
        for (int row = 1; row < events.rowCount(); ++row) {
            if (events.cell(EventTable::ColTitle, row) == title)
                return row;
        }
        return -1;
    }

    // A right click on a row of a day list, as the window system delivers it: the press, then the menu request.
    static void rightClick(DayList *list, int row)
    {
        const QPoint at = spotOf(list, row);
        // QTest's mouse press does not bring up a context menu request by itself, so the request
        // is built and sent separately.
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        // sendEvent() returns only once the request has been handled, so a menu run from it is
        // over before the button is released.
        QApplication::sendEvent(list->viewport(), &request);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    }

    // Answers the question box with the given title by clicking the button with the given object
    // name. It has to be added after the step that leads to the question, since the steps are
    // listed in the order they happen.
    static void answerOccurrences(DialogDriver &user, const QString &title, const char *button)
    {
        user.on<QMessageBox>(title, [button](QMessageBox *box) { DialogDriver::click(box->findChild<QPushButton *>(QLatin1String(button))); });
    }

    // The titles shown on each day of May 2024 that shows any.
    static QMap<int, QStringList> shownDays(TmainForm &form)
    {
        // The map is ordered by day and leaves out days without text, so a whole month can be
        // compared with a short literal, and an unexpected entry on some other day fails the
        // comparison too.
        QMap<int, QStringList> days;
        for (int day = 1; day <= 31; ++day) {
            DayList *list = dayList(form, day);
            // A day number that has no list is passed over, which lets the same loop serve months
            // shorter than 31 days.
            for (int row = 0; list && row < list->model()->rowCount(); ++row) {
                // Blank rows are skipped: a list can have rows that hold no event, as row 0 of an
                // empty day does.
                if (!list->entry(row).text.isEmpty())
                    days[day].append(list->entry(row).text);
            }
        }
        return days;
    }

private slots:
    void init()
    {
        // A new fixture for each test, started with the British English locale, on which the
        // day-first dates and the captions in these tests rest.
        m_fx.emplace("en_GB");
        // Makes 15 May 2024, nine o'clock, the current time for the whole test. Tests that need
        // another day set the clock again before they open the window.
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
    }

    // Destroys the fixture after each test, whether it passed or failed, so the next init() starts
    // from nothing.
    void cleanup() { m_fx.reset(); }

    // Showing the page again lays the month out only when something in it changed.
    void theMonthFollowsChangesMadeWhileAnotherPageWasShown()
    {
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Gym"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        const auto showPage = [&](const char *button) {
            QTest::mouseClick(form->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
        };
        // Created after the window is up, so the signals of the first layout are not counted. Any
        // later refill of the 10th would show as a dataChanged signal.
        QSignalSpy laidOut(dayList(*form, 10)->model(), &QAbstractItemModel::dataChanged);
        showPage("button_Tasks");
        showPage("button_Planner");
        // Leaving the page and returning with nothing changed must not touch the day's model.
        QCOMPARE(laidOut.count(), 0);
        QCOMPARE(dayList(*form, 10)->entry(0).text, QStringLiteral("Gym"));

        showPage("button_Tasks");
        GridTable &events = EventTable::tables(form->database()).events;
        // The table is changed directly, behind the page's back. Row 1 is the only event, so the
        // new title must be picked up when the page is next shown.
        events.setCell(EventTable::ColTitle, 1, QStringLiteral("Swim"));
        showPage("button_Planner");
        QCOMPARE(dayList(*form, 10)->entry(0).text, QStringLiteral("Swim"));
    }

    // Pages are built on their first show; the diary first shown from a day of the month opens at that day.
    void aDayOfTheMonthOpensTheDiaryAtThatDayTheFirstTimeToo()
    {
        ScriptedDialogs dialogs;
        auto form = startWindow();
        // The diary page must not exist yet. Otherwise the click below would test a later show
        // instead of the first one.
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("panel_Diary")));
        QToolButton *mark = nullptr;
        // The button belongs to the same day cell as the list, so it is looked for under the
        // list's parent and recognised by the start of its object name.
        for (QToolButton *button : dayList(*form, 10)->parentWidget()->findChildren<QToolButton *>()) {
            if (button->objectName().startsWith(QStringLiteral("diary_")))
                mark = button;
        }
        QVERIFY(mark && mark->isVisible());
        QTest::mouseClick(mark, Qt::LeftButton);
        QCOMPARE(form->currentPage(), TmainForm::PageDiary);
        auto *caption = form->findChild<QLabel *>(QStringLiteral("diary_Current"));
        QVERIFY(caption && caption->isVisible());
        QVERIFY2(caption->text().contains(QStringLiteral("10 May 2024")), qPrintable(caption->text()));
    }

    // Events come in from a calendar file through the Tools menu, show on their days, and go out again.
    void eventsImportAndExportThroughTheToolsMenu()
    {
        ScriptedDialogs dialogs;
        writeEvents({{2, QStringLiteral("Kept"), {}, QStringLiteral("1")}});
        QTemporaryDir dir;
        // The files for import and export live in a temporary directory of their own, which is
        // removed when the test ends.
        const QString in = dir.filePath(QStringLiteral("in.ics"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A weekly rule with a count of two gives 10 and 17 May. The backslash before the comma is
        // the calendar format's escape, and must be gone from the title once imported.
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                   "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20240510\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:Swim\\, then sauna\r\nEND:VEVENT\r\n"
                   "END:VCALENDAR\r\n");
        file.close();
        auto form = startWindow();

        // A damaged file: the message names the line and nothing is added.
        const QString damaged = dir.filePath(QStringLiteral("damaged.ics"));
        QFile bad(damaged);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Month 13 and day 99 make the date impossible. It stands on the third line of the file,
        // the line the message has to name.
        bad.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20241399\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        bad.close();
        dialogs.fileAnswers << damaged;
        QVERIFY(chooseTool(*form, QStringLiteral("item_ImportEvents")));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.last().content.contains(QStringLiteral("Line 3")), qPrintable(dialogs.messages.last().content));
        // Two rows are the column titles and the event "Kept", so nothing was taken from the
        // damaged file.
        QCOMPARE(EventTable::tables(form->database()).events.rowCount(), 2);

        // No keeps the table as it is; Yes adds.
        dialogs.fileAnswers << in << in;
        // The answers are used up in order: the first import gets the file and No, the second the
        // same file and Yes.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QVERIFY(chooseTool(*form, QStringLiteral("item_ImportEvents")));
        // Pins the exact wording, including the unusual order of line break characters in it.
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("1 event, 1 of them repeating will be added.\n\r\n\rDo you wish to import them?"));
        QCOMPARE(EventTable::tables(form->database()).events.rowCount(), 2);
        QVERIFY(chooseTool(*form, QStringLiteral("item_ImportEvents")));
        QCOMPARE(dayList(*form, 10)->entry(0).text, QStringLiteral("Swim, then sauna"));
        QCOMPARE(dayList(*form, 17)->entry(0).text, QStringLiteral("Swim, then sauna"));
        QCOMPARE(dayList(*form, 24)->entry(0).text, QString()); // the count of two ended on the 17th

        const QString out = dir.filePath(QStringLiteral("out"));
        // The name is given without an ending, and the file is then looked for with ".ics" added,
        // so the export has to supply it.
        dialogs.fileAnswers << out;
        QVERIFY(chooseTool(*form, QStringLiteral("item_ExportEvents")));
        QFile written(out + QStringLiteral(".ics"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray ics = written.readAll();
        QVERIFY(ics.contains("SUMMARY:Kept"));
        QVERIFY(ics.contains("SUMMARY:Swim\\, then sauna"));
        // The imported rule had a count, but it goes out with an end date: two weekly dates from
        // 10 May end on 17 May.
        QVERIFY(ics.contains("RRULE:FREQ=WEEKLY;UNTIL=20240517"));

        // The entries belong to the Planner: on the Tasks page the menu offers the task ones.
        QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        // False here means that the menu opened but did not offer the entry, since chooseTool()
        // fails the test by itself when no menu came up.
        QVERIFY(!chooseTool(*form, QStringLiteral("item_ImportEvents")));
        dialogs.fileAnswers << QString();
        QVERIFY(chooseTool(*form, QStringLiteral("item_ImportTasks")));
    }

    // "Quarterly" comes back four calendar months on, on the same day number.
    void aQuarterlyEventComesBackFourMonthsOn()
    {
        ScriptedDialogs dialogs;
        // Replaces the date set by init(). It has to happen before the window opens, so that the
        // page starts at November 2026.
        Clock::setFixed(QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
        writeDatedEvents({{QDate(2026, 11, 30), QStringLiteral("Review"), QStringLiteral("Quarterly"), QStringLiteral("1")}});
        auto form = startWindow();
        // The caption names the month on view and is read again for each hit, so a found day is
        // recorded together with its month.
        auto *caption = form->findChild<QLabel *>(QStringLiteral("planner_Current"));
        auto *next = form->findChild<QAction *>(QStringLiteral("toolbutton_Next"));
        auto *bar = form->findChild<QToolBar *>(QStringLiteral("toolbar_Planner"));
        QStringList shown;
        // Looks at nine months, November 2026 to July 2027, and steps on after each, so the page
        // ends at August 2027. That is long enough to see two repeats and the empty months between
        // them.
        for (int month = 0; month < 9; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // Only the first entry of each day is looked at, which is enough because the file
                // holds a single event.
                if (DayList *list = dayList(*form, day); list && list->entry(0).text == QLatin1String("Review"))
                    shown.append(QStringLiteral("%1 %2").arg(day).arg(caption->text()));
            }
            QTest::mouseClick(bar->widgetForAction(next), Qt::LeftButton);
        }
        QCOMPARE(caption->text(), QStringLiteral("August 2027"));
        // Four months from 30 November is 30 March, and four more is 30 July. An interval of three
        // months would show 28 February or 30 May instead.
        QCOMPARE(shown, (QStringList{"30 November 2026", "30 March 2027", "30 July 2027"}));
    }

    // One occurrence of a weekly event deleted from the month's menu and another moved in the
    // editor: so they stay after a restart, and so they go out in the export.
    void oneOccurrenceDeletedAndOneMovedStaySo()
    {
        ScriptedDialogs dialogs;
        writeEvents({{3, QStringLiteral("Swim"), QStringLiteral("Weekly"), QStringLiteral("1")}});
        auto form = startWindow();
        using Days = QMap<int, QStringList>;
        const QStringList swim = {QStringLiteral("Swim")};
        // Weekly from the 3rd: 3, 10, 17, 24 and 31 May, five dates in all, before anything is
        // changed.
        QCOMPARE(shownDays(*form), (Days{{3, swim}, {10, swim}, {17, swim}, {24, swim}, {31, swim}}));

        // Deleted from the menu: only the 10th goes.
        {
            DialogDriver user;
            // A failing check inside this function leaves only the function, not the test. The
            // driver's own check afterwards covers a step that did not finish.
            user.on<QMenu>([](QMenu *menu) { QVERIFY(DialogDriver::choose(menu, QStringLiteral("item_DeleteEvent"))); });
            answerOccurrences(user, QStringLiteral("Delete Repeating Event"), "button_ThisOccurrence");
            rightClick(dayList(*form, 10), 0);
            QVERIFY_DRIVEN(user);
            // Two steps, the menu and then the question, so the entry was not deleted without
            // asking which occurrences were meant.
            QCOMPARE(user.stepsTaken(), 2);
        }
        QCOMPARE(shownDays(*form), (Days{{3, swim}, {17, swim}, {24, swim}, {31, swim}}));

        // The 17th moved a day on and renamed in the editor: only that occurrence changes.
        {
            DialogDriver user;
            user.on<TcalendarForm>([](TcalendarForm *editor) {
                auto *date = editor->findChild<QDateEdit *>(QStringLiteral("edit_EntryDate"));
                QCOMPARE(date->date(), QDate(2024, 5, 17)); // the occurrence clicked, not the start
                date->setFocus();
                // Home puts the cursor at the start of the date text, in front of the blank, and
                // after one step right the cursor is in the day section. Up then raises the day
                // alone, from 17 to 18.
                QTest::keyClick(date, Qt::Key_Home);
                QTest::keyClick(date, Qt::Key_Right); // past the blank before the day
                QTest::keyClick(date, Qt::Key_Up);
                QCOMPARE(date->date(), QDate(2024, 5, 18));
                subject(editor)->setFocus();
                // Selecting everything first makes the typed text replace the old title instead of
                // being added to it.
                subject(editor)->selectAll();
                type(subject(editor), QStringLiteral("Swim at the lake"));
                // Return in the subject field accepts the editor, which is what brings up the
                // question answered by the next step.
                QTest::keyClick(subject(editor), Qt::Key_Return);
            });
            answerOccurrences(user, QStringLiteral("Change Repeating Event"), "button_ThisOccurrence");
            // A single click is enough to open the editor here. The 17th is an occurrence, not the
            // date stored with the event.
            click(*form, dayList(*form, 17), 0);
            QVERIFY_DRIVEN(user);
            QCOMPARE(user.stepsTaken(), 2);
        }
        // The 10th is deleted and the 17th has become the 18th under its new name, while the 3rd,
        // 24th and 31st keep the old title.
        const Days changed = {{3, swim}, {18, {QStringLiteral("Swim at the lake")}}, {24, swim}, {31, swim}};
        QCOMPARE(shownDays(*form), changed);
        QVERIFY(dialogs.messages.isEmpty());

        // The old window is gone after a restart, so the pointer is replaced, and each day list is
        // looked up again through it. The unchanged picture shows that both exceptions were
        // stored.
        form = &m_fx->restart(QSize(1000, 750));
        QVERIFY(m_fx->activate());
        form->showComponent(TmainForm::PagePlanner);
        QCOMPARE(shownDays(*form), changed);

        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.ics"));
        dialogs.fileAnswers << out;
        QVERIFY(chooseTool(*form, QStringLiteral("item_ExportEvents")));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray ics = written.readAll();
        // The line break directly after WEEKLY shows that the series goes out without an end:
        // neither the deletion nor the move has shortened it.
        QVERIFY2(ics.contains("RRULE:FREQ=WEEKLY\r\n"), ics.constData());
        // The deleted occurrence goes out as an excluded date of the series.
        QVERIFY(ics.contains("EXDATE;VALUE=DATE:20240510\r\n"));
        // The moved occurrence goes out as an event of its own: the recurrence id names the day it
        // replaces, the 17th, and its start gives the new day, the 18th.
        QVERIFY(ics.contains("RECURRENCE-ID;VALUE=DATE:20240517\r\n"));
        QVERIFY(ics.contains("DTSTART;VALUE=DATE:20240518\r\n"));
        QVERIFY(ics.contains("SUMMARY:Swim at the lake\r\n"));
        // Exactly one excluded date, the deleted 10th. The moved 17th is already covered by its
        // recurrence id and must not be excluded as well.
        QVERIFY(!ics.contains("20240517\r\nEXDATE") && ics.count("EXDATE") == 1);

        // Deleting all occurrences from the editor takes the moved one along.
        {
            DialogDriver user;
            user.on<TcalendarForm>([](TcalendarForm *editor) {
                // The action has no click of its own, so the button that the tool bar made for it
                // is fetched and clicked.
                DialogDriver::click(qobject_cast<QAbstractButton *>(
                    editor->findChild<QToolBar *>()->widgetForAction(editor->findChild<QAction *>(QStringLiteral("toolbutton_Delete")))));
            });
            answerOccurrences(user, QStringLiteral("Delete Repeating Event"), "button_AllOccurrences");
            click(*form, dayList(*form, 24), 0);
            QVERIFY_DRIVEN(user);
        }
        // Empty for the whole month, so the renamed entry on the 18th went as well, although the
        // click was on the 24th.
        QCOMPARE(shownDays(*form), Days());
    }

    // The editor makes an event over two days that comes back on the second Monday of each month.
    void theEditorMakesASecondMondayEventOverTwoDays()
    {
        ScriptedDialogs dialogs;
        auto form = startWindow();
        DialogDriver user;
        user.on<TcalendarForm>([](TcalendarForm *editor) {
            type(subject(editor), QStringLiteral("Book club"));
            // Opens up the repeat settings before the fields in them are used.
            QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("button_ToggleRepeat")), Qt::LeftButton);
            auto *repeat = editor->findChild<QComboBox *>(QStringLiteral("edit_RepeatType"));
            repeat->setFocus();
            // Seven steps down from the first choice. The text is compared right after, so a list
            // in another order fails here and not later with a puzzling date.
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(repeat, Qt::Key_Down);
            QCOMPARE(repeat->currentText(), QStringLiteral("Monthly on Weekday"));
            auto *position = editor->findChild<QComboBox *>(QStringLiteral("edit_RepeatPosition"));
            QVERIFY(position->isEnabled());
            // Offered from the event's date: 13 May 2024 is a Monday, and the second Monday of a
            // month falls on one of the days 8 to 14.
            QCOMPARE(position->currentText(), QStringLiteral("second Monday"));
            QCOMPARE(position->count(), 1); // the 13th is not among the month's last seven days
            auto *until = editor->findChild<CheckDateEdit *>(QStringLiteral("edit_EntryLastDay"));
            // The last day takes effect only when its box is ticked. It starts at the event's own
            // date, so one step up makes it the 14th.
            QTest::mouseClick(until->checkBox(), Qt::LeftButton);
            until->dateEdit()->setFocus();
            QTest::keyClick(until->dateEdit(), Qt::Key_Home);
            QTest::keyClick(until->dateEdit(), Qt::Key_Right);
            QTest::keyClick(until->dateEdit(), Qt::Key_Up);
            QCOMPARE(until->date(), QDate(2024, 5, 14));
            QTest::keyClick(subject(editor), Qt::Key_Return);
        });
        // The empty area of the 13th, so the editor starts a new event on that day.
        doubleClick(*form, dayList(*form, 13), -1);
        QVERIFY_DRIVEN(user);
        const QStringList club = {QStringLiteral("Book club")};
        QCOMPARE(shownDays(*form), (QMap<int, QStringList>{{13, club}, {14, club}}));
        // The editor was the active window until now, so the main window is made active again
        // before it is used.
        QVERIFY(m_fx->activate());
        auto *bar = form->findChild<QToolBar *>(QStringLiteral("toolbar_Planner"));
        QTest::mouseClick(bar->widgetForAction(form->findChild<QAction *>(QStringLiteral("toolbutton_Next"))), Qt::LeftButton);
        // The Mondays of June 2024 begin with the 3rd and 10th. The two-day length is carried
        // along, so the 11th shows the event too.
        QCOMPARE(shownDays(*form), (QMap<int, QStringList>{{10, club}, {11, club}})); // June: the 10th is its second Monday
        const GridTable &events = EventTable::tables(form->database()).events;
        const int row = eventRow(events, QStringLiteral("Book club"));
        // The editor's choice is stored in two columns: the plain word "Monthly" and the position,
        // 2 for the second weekday of its kind.
        QCOMPARE(events.cell(EventTable::ColRepeats, row), QStringLiteral("Monthly"));
        QCOMPARE(events.cell(EventTable::ColPosition, row), QStringLiteral("2"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void cancellingANewEventLeavesNoRow()
    {
        ScriptedDialogs dialogs;
        auto form = startWindow();
        // A reference to the live table, so the row count read after the editor closes is the
        // current one.
        const GridTable &events = EventTable::tables(form->database()).events;
        const int rowsBefore = events.rowCount();
        DayList *day = dayList(*form, 20);
        DialogDriver user;
        user.on<TcalendarForm>([](TcalendarForm *editor) {
            type(subject(editor), QStringLiteral("Dentist"));
            // Escape after typing a subject has to discard the event without a question, which the
            // empty message list confirms at the end.
            QTest::keyClick(subject(editor), Qt::Key_Escape);
        });
        doubleClick(*form, day, 0);
        QVERIFY_DRIVEN(user);
        QCOMPARE(user.stepsTaken(), 1);
        QCOMPARE(events.rowCount(), rowsBefore);
        QVERIFY(day->entry(0).text.isEmpty());
        // Row 0 is the row of column titles, so an entry that points to it stands for no event.
        QCOMPARE(day->entry(0).row, 0);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void doubleClickAddsOnTheDayOrOpensTheEntry_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("row"); // -1: the empty area below the entries
        QTest::addColumn<QString>("opened"); // the subject the editor shows
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("clickOpens"); // "Show Details When Clicking On An Event"
        // The 20th is empty and the 10th holds "Gym". The cases cross a hit on an entry with a hit
        // on empty space, and the last one switches off opening by a single click.
        QTest::newRow("empty day, low area") << 20 << -1 << QString() << true << true;
        QTest::newRow("empty day, top row") << 20 << 0 << QString() << true << true;
        QTest::newRow("below an entry") << 10 << -1 << QString() << true << true;
        QTest::newRow("on an entry") << 10 << 0 << QStringLiteral("Gym") << false << true;
        QTest::newRow("on an entry, clicks open nothing") << 10 << 0 << QStringLiteral("Gym") << false << false;
    }

    void doubleClickAddsOnTheDayOrOpensTheEntry()
    {
        QFETCH(int, day);
        QFETCH(int, row);
        QFETCH(QString, opened);
        QFETCH(bool, added);
        QFETCH(bool, clickOpens);
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Gym"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        // With this option on, the first press of a double click can already open the editor. With
        // it off, only the double click itself is left to do so.
        form->options().setValue(Opt::PlannerEditClick, clickOpens);
        const GridTable &events = EventTable::tables(form->database()).events;
        QString shownSubject;
        QDate shownDate;
        DialogDriver user;
        // The values are copied out and compared after the editor has closed, so a wrong value
        // does not cut the step short and leave the dialog open.
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            shownSubject = subject(editor)->text();
            shownDate = editor->findChild<QDateEdit *>(QStringLiteral("edit_EntryDate"))->date();
            // An empty subject means a new event and is given a title. An existing one is accepted
            // as it stands, so that it can be found unchanged afterwards.
            if (shownSubject.isEmpty())
                type(subject(editor), QStringLiteral("Swim"));
            QTest::keyClick(subject(editor), Qt::Key_Return);
        });
        doubleClick(*form, dayList(*form, day), row);
        QVERIFY_DRIVEN(user);
        // Exactly one editor, although a double click holds two presses that could each open one.
        QCOMPARE(user.stepsTaken(), 1);
        QCOMPARE(shownSubject, opened);
        QCOMPARE(shownDate, QDate(2024, 5, day));
        const int swim = eventRow(events, QStringLiteral("Swim"));
        QCOMPARE(swim != -1, added);
        if (added) {
            // The day is padded to two digits as in the stored text, for example 20/05/2024.
            QCOMPARE(events.cell(EventTable::ColDate, swim), QStringLiteral("%1/05/2024").arg(day, 2, 10, QLatin1Char('0')));
            // On the 10th "Gym" already takes entry 0, so the new event is the second one there.
            // On the empty 20th it is the first.
            QCOMPARE(dayList(*form, day)->entry(day == 10 ? 1 : 0).text, QStringLiteral("Swim"));
        }
        // Still at row 1 with its title, in every case, so adding or accepting did not disturb the
        // event that was there.
        QCOMPARE(eventRow(events, QStringLiteral("Gym")), 1);
    }

    // Clicks open events: a double click's second press lands in the editor the first
    // one opened, here over its comment box. The keyboard stays on the subject.
    void theSecondClickOfADoubleClickLeavesTheKeyboardOnTheSubject()
    {
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Gym"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        form->options().setValue(Opt::PlannerEditClick, true);
        DayList *day = dayList(*form, 10);
        // Kept in global coordinates, because the same point on the screen is needed later
        // relative to another window.
        const QPoint pointer = day->viewport()->mapToGlobal(spotOf(day, 0));
        QString focus, typedSubject, typedComment;
        DialogDriver user;
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            // Rejects the editor on every way out of this function. A failing check below returns
            // early, and the dialog would otherwise stay open and block the click that opened it.
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closer(editor, [](QDialog *d) { d->reject(); });
            auto *comment = editor->findChild<QTextEdit *>(QStringLiteral("commentEdit"));
            // Shifts the dialog by the distance between the pointer and the middle of the comment
            // box, so that the box ends up exactly under the pointer.
            editor->move(editor->pos() + pointer - comment->mapToGlobal(comment->rect().center()));
            // The window system may carry out the move later, so its effect is waited for before
            // the click is aimed.
            QTRY_COMPARE(comment->mapToGlobal(comment->rect().center()), pointer);
            QVERIFY(DialogDriver::waitActive(editor));
            // Stands for the second press, aimed through the editor's window so that it reaches
            // whatever lies at that point.
            QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, editor->windowHandle()->mapFromGlobal(pointer));
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            // Typed into whichever widget has the focus. If the click had moved it, the letter
            // would end up in the comment, which must stay empty.
            QTest::keyClick(QApplication::focusWidget(), 's');
            typedSubject = subject(editor)->text();
            typedComment = comment->toPlainText();
        });
        // Only the first click is sent here. The second one happens inside the step above, while
        // the editor is open.
        click(*form, day, 0);
        QVERIFY_DRIVEN(user);
        QCOMPARE(focus, QStringLiteral("edit_EntrySubject"));
        QCOMPARE(typedSubject, QStringLiteral("Gyms"));
        QCOMPARE(typedComment, QString());
    }

    // From the keyboard alone: the arrow keys choose a day, framed while chosen,
    // and Insert adds the event on it.
    void arrowKeysChooseTheDayInsertAddsOn()
    {
        ScriptedDialogs dialogs;
        writeEvents({});
        auto form = startWindow();
        QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        QTest::keyClick(form, Qt::Key_P, Qt::AltModifier); // back to the Planner, as a user on the keyboard
        QCOMPARE(form->currentPage(), TmainForm::PagePlanner);
        // From today, the 15th: right twice gives the 17th, down one week the 24th, and left the
        // 23rd. The focus widget is fetched again for each key, in case the focus moves.
        for (const Qt::Key step : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
            QTest::keyClick(QApplication::focusWidget(), step);
        auto *mark = form->findChild<QWidget *>(QStringLiteral("planner_DayCursor"));
        QVERIFY(mark && mark->isVisible());
        DayList *chosen = dayList(*form, 15 + 2 + 7 - 1);
        // Frame and list are compared in global coordinates because they need not share a parent.
        // The middle of the 23rd has to lie inside the frame.
        QCOMPARE(QRect(mark->mapToGlobal(QPoint(0, 0)), mark->size()).contains(chosen->mapToGlobal(chosen->rect().center())), true);
        QDate shown;
        DialogDriver user;
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            shown = editor->findChild<QDateEdit *>(QStringLiteral("edit_EntryDate"))->date();
            type(subject(editor), QStringLiteral("Swim"));
            QTest::keyClick(subject(editor), Qt::Key_Return);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QVERIFY_DRIVEN(user);
        QCOMPARE(shown, QDate(2024, 5, 23));
        QCOMPARE(dayList(*form, 23)->entry(0).text, QStringLiteral("Swim"));
    }

    // At its opening size the event editor shows every tool bar button: none is
    // pushed behind the overflow arrow.
    void theEventEditorOpensWithEveryToolBarButtonShown()
    {
        ScriptedDialogs dialogs;
        writeEvents({});
        auto form = startWindow();
        QStringList hidden;
        // Begins as true so that the test fails if the editor never opens and nothing was
        // measured.
        bool overflow = true;
        DialogDriver user;
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            type(subject(editor), QStringLiteral("Dentist")); // a new event with a subject cancels without a question
            // Created after the subject is typed, so that its reject, which also runs when a check
            // fails, always cancels a filled-in event.
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closer(editor, [](QDialog *d) { d->reject(); });
            auto *bar = editor->findChild<QToolBar *>(QStringLiteral("toolbar_Event"));
            QVERIFY(bar && bar->isVisible());
            // The object name Qt gives to the arrow button of a tool bar that is too narrow for
            // its contents.
            auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            overflow = more && more->isVisible();
            for (QAction *action : bar->actions()) {
                QWidget *shown = bar->widgetForAction(action);
                // An action that is meant to be seen but whose button is absent or hidden has been
                // pushed out of the bar. Separators are left out, as they have nothing to click.
                if (action->isVisible() && !action->isSeparator() && (!shown || !shown->isVisible()))
                    hidden << (action->objectName().isEmpty() ? action->text() : action->objectName());
            }
        });
        doubleClick(*form, dayList(*form, 20), 0);
        QVERIFY_DRIVEN(user);
        QVERIFY2(!overflow && hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
    }

    // An empty month says in one line how to add an event; a month with one does not.
    void anEmptyMonthSaysHowToAddAnEvent()
    {
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Gym"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        auto *hint = form->findChild<QLabel *>(QStringLiteral("planner_EmptyHint"));
        QVERIFY(hint);
        // May holds "Gym", so the hint must be hidden at first. "Gym" does not repeat, which
        // leaves June empty for the second half.
        QVERIFY(!hint->isVisible());
        auto *bar = form->findChild<QToolBar *>(QStringLiteral("toolbar_Planner"));
        auto *next = form->findChild<QAction *>(QStringLiteral("toolbutton_Next"));
        QVERIFY(bar && next);
        QTest::mouseClick(bar->widgetForAction(next), Qt::LeftButton);
        // Waited for, so the hint may appear a little after the click on the next month.
        QTRY_VERIFY(hint->isVisible());
        QVERIFY(hint->text().contains(QStringLiteral("Insert")));
    }

    // A day's entries are one line each, drawn as far as their cell allows: a
    // title too long is cut at the cell's edge, not after its first words.
    void dayListTextsRunToTheEdgeOfTheirCell()
    {
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Dentist appointment in town"), {}, QStringLiteral("1")}, {10, QStringLiteral("Team meeting"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        DayList *day = dayList(*form, 10);
        // Measures the picture that was really drawn, because the entry's stored text says nothing
        // about where drawing stopped.
        const QImage image = day->viewport()->grab().toImage();
        for (int row = 0; row < 2; ++row) {
            const QRect cell = day->visualRect(day->model()->index(row, 1));
            // The row's background colour, taken near the right edge at half height, is the
            // reference for telling text from paper.
            const QColor paper = image.pixelColor(image.width() - 2, cell.center().y());
            int ink = -1; // the rightmost pixel the text drew
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x < image.width(); ++x) {
                    // A difference of more than a tenth in lightness counts as text, so faint
                    // shading is ignored. The scan runs past the cell to the edge of the picture.
                    if (std::abs(image.pixelColor(x, y).lightnessF() - paper.lightnessF()) > 0.1)
                        ink = std::max(ink, x);
                }
            }
            const int text = QFontMetrics(day->font()).horizontalAdvance(day->entry(row).text);
            // The text must reach its own full width or the cell's width less 16 pixels, whichever
            // is smaller. In a cell 100 wide, a text of 150 must be drawn at least 84 pixels in,
            // and a text of 60 at least 60.
            const int reach = cell.left() + std::min(text, cell.width() - 16);
            QVERIFY2(ink >= reach, qPrintable(QStringLiteral("%1: drawn to %2, room to %3").arg(day->entry(row).text).arg(ink).arg(reach)));
        }
    }

    void dayListsShowNoSelectionAndNeverScrollSideways()
    {
        ScriptedDialogs dialogs;
        QList<std::tuple<int, QString, QString, QString>> many;
        // Nine events on one day are more than the list can show at once, which brings up the
        // vertical scroll bar and takes width away from the columns.
        for (int i = 0; i < 9; ++i)
            many.append({14, QStringLiteral("Meeting %1").arg(i), QString(), QStringLiteral("1")});
        writeEvents(many);
        auto form = startWindow();
        DayList *day = dayList(*form, 14);
        QVERIFY(day->verticalScrollBar()->isVisible());
        // The position in the grid outlasts the month change, while the day number does not, so it
        // is remembered for finding the same widget in June.
        const int cell = day->cell();

        // A highlight would paint the palette's highlight colour somewhere in the list.
        const auto highlighted = [](DayList *list) {
            const QImage image = list->viewport()->grab().toImage();
            const QRgb bar = list->palette().color(QPalette::Highlight).rgb();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // An exact match of the colour is looked for, and a single such pixel is
                    // enough.
                    if (image.pixel(x, y) == bar)
                        return true;
                }
            }
            return false;
        };
        DialogDriver user;
        user.on<TcalendarForm>([](TcalendarForm *editor) { QTest::keyClick(subject(editor), Qt::Key_Escape); });
        click(*form, day, 0);
        QVERIFY_DRIVEN(user);
        QCOMPARE(user.stepsTaken(), 1);
        // The first column still begins at 0, so clicking an entry did not scroll the list
        // sideways. The next check has the second column end within the viewport, beside the
        // scroll bar.
        QCOMPARE(day->columnViewportPosition(0), 0);
        QVERIFY(day->columnViewportPosition(1) + day->columnWidth(1) <= day->viewport()->width());
        QVERIFY(!highlighted(day));

        // The next month leaves that cell empty: no bar on it either.
        QVERIFY(m_fx->activate());
        // Alt and the right arrow turn to the next month. The key needs the active window, hence
        // the activation before it.
        QTest::keyClick(form, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("planner_Current"))->text(), QStringLiteral("June 2024"));
        // The widgets' names count one higher than cell() does, so cell 5 would be the list named
        // planner_6.
        QVERIFY(form->findChild<DayList *>(QStringLiteral("planner_%1").arg(cell + 1))->entry(0).text.isEmpty());
        QVERIFY(!highlighted(form->findChild<DayList *>(QStringLiteral("planner_%1").arg(cell + 1))));
    }

    void theEditorOpensWithTheCaretAfterTheSubject()
    {
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Gym"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        // Begins as true, so a step that never ran cannot pass for a subject without a selection.
        bool selected = true;
        DialogDriver user;
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            selected = subject(editor)->hasSelectedText();
            // Typed without moving the caret first. "Gym at six" can only come about if the caret
            // was at the end and nothing was selected.
            type(subject(editor), QStringLiteral(" at six"));
            QTest::keyClick(subject(editor), Qt::Key_Return);
        });
        click(*form, dayList(*form, 10), 0);
        QVERIFY_DRIVEN(user);
        QCOMPARE(user.stepsTaken(), 1);
        QVERIFY(!selected);
        QCOMPARE(EventTable::tables(form->database()).events.cell(EventTable::ColTitle, 1), QStringLiteral("Gym at six"));
    }

    void aNarrowEventFileKeepsWhatTheEditorWrites()
    {
        ScriptedDialogs dialogs;
        // Three columns hold date, title and details only, so type, repeat and interval are absent
        // from the file.
        writeEvents({{10, QStringLiteral("Gym"), {}, {}}}, 3);
        {
            auto form = startWindow();
            // Loading widens the table to its full 15 columns and fills in the missing titles, so
            // the editor has somewhere to write.
            QCOMPARE(EventTable::tables(form->database()).events.colCount(), 15);
            QCOMPARE(EventTable::tables(form->database()).events.cell(EventTable::ColEndDate, 0), QStringLiteral("End Date"));
            DialogDriver user;
            user.on<TcalendarForm>([](TcalendarForm *editor) {
                editor->findChild<QComboBox *>(QStringLiteral("edit_RepeatType"))->setCurrentText(QStringLiteral("Weekly"));
                QTest::keyClick(subject(editor), Qt::Key_Return);
            });
            click(*form, dayList(*form, 10), 0);
            QVERIFY_DRIVEN(user);
            QCOMPARE(user.stepsTaken(), 1);
            // The weekly repeat shows on the following weeks.
            QCOMPARE(dayList(*form, 17)->entry(0).text, QStringLiteral("Gym"));
            // The window is closed before the file is read back, so the comparison is with what
            // remains on disk after a normal exit.
            QVERIFY(m_fx->close());
        }
        GridTable stored;
        QString error;
        QVERIFY(GridFile::load(stored, m_fx->settings(QStringLiteral("planner.dat")), &error));
        // The narrow file had neither type nor interval. Both are stored with usable values after
        // the edit, next to the repeat that was chosen.
        QCOMPARE(stored.cell(EventTable::ColType, 1), QStringLiteral("Calendar Entry"));
        QCOMPARE(stored.cell(EventTable::ColRepeats, 1), QStringLiteral("Weekly"));
        QCOMPARE(stored.cell(EventTable::ColInterval, 1), QStringLiteral("1"));
    }

    void anIntervalTheBoxCannotHoldIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("typed"); // 0: the box is left alone
        QTest::addColumn<QString>("saved");
        // The first two cases accept the editor without touching the interval, so the stored text
        // must survive as it was. The third types a new number, which must replace it.
        QTest::newRow("zero") << QStringLiteral("0") << 0 << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-2") << 0 << QStringLiteral("-2");
        QTest::newRow("changed by the user") << QStringLiteral("0") << 3 << QStringLiteral("3");
    }

    void anIntervalTheBoxCannotHoldIsKept()
    {
        QFETCH(QString, stored);
        QFETCH(int, typed);
        QFETCH(QString, saved);
        ScriptedDialogs dialogs;
        writeEvents({{10, QStringLiteral("Pills"), QStringLiteral("Days"), stored}});
        auto form = startWindow();
        DialogDriver user;
        user.on<TcalendarForm>([&](TcalendarForm *editor) {
            if (typed) {
                auto *box = editor->findChild<QSpinBox *>(QStringLiteral("edit_RepeatInterval"));
                // Without the selection the digit would be added to the number already displayed.
                box->selectAll();
                type(box, QString::number(typed));
            }
            QTest::keyClick(subject(editor), Qt::Key_Return);
        });
        click(*form, dayList(*form, 10), 0);
        QVERIFY_DRIVEN(user);
        QCOMPARE(user.stepsTaken(), 1);
        const GridTable &events = EventTable::tables(form->database()).events;
        QCOMPARE(events.cell(EventTable::ColTitle, 1), QStringLiteral("Pills"));
        // Compared as text, because the file keeps text: "-2" has to come back as "-2" and not as
        // the smallest number the box can show.
        QCOMPARE(events.cell(EventTable::ColInterval, 1), saved);
        QCOMPARE(events.cell(EventTable::ColRepeats, 1), QStringLiteral("Days"));
    }

    void countdownChangeSettingsShowsTheCountdownDate()
    {
        ScriptedDialogs dialogs;
        auto form = startWindow();
        form->options().setValue(Opt::ModulesCountdown, true);
        auto *button = form->findChild<QToolButton *>(QStringLiteral("button_Countdown"));
        // The button comes into view after the option is set, not necessarily at once, so it is
        // waited for before the click.
        QTRY_VERIFY(button->isVisible());
        DialogDriver user;
        user.on<QMenu>([](QMenu *menu) { QVERIFY(DialogDriver::choose(menu, QStringLiteral("item_CountdownSettings"))); });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QTRY_COMPARE(form->currentPage(), TmainForm::PageSettings);
        auto *picker = form->findChild<QDateEdit *>(QStringLiteral("option_CountDate"));
        // Being on the settings page is not enough: the tab on top must be the one that contains
        // the date field.
        QVERIFY(form->settingsPage()->tabs()->currentWidget()->isAncestorOf(picker));
        QTRY_VERIFY(picker->isVisible());
    }

    // The countdown date is typed day first, over a date late in the year: the day and
    // month pass through the past before the year comes.
    void aCountdownDateIsTypedInAnyOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("caption");
        // Today is 28 December 2026 in these cases: 3 days to the end of the month, 31 for January
        // and 1 more make 35. On the way the field reads 1 December and then 1 February 2026, both
        // already past.
        QTest::newRow("next year, day first") << "01022027" << QDate(2027, 2, 1) << "35 Days";
        QTest::newRow("later this month") << "30122026" << QDate(2026, 12, 30) << "2 Days";
        // 1 December is 27 days gone, so the finished date is raised to today, the 28th, which
        // leaves 0 days.
        QTest::newRow("a passed day settles on today") << "01122026" << QDate(2026, 12, 28) << "0 Days";
    }

    void aCountdownDateIsTypedInAnyOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, caption);
        ScriptedDialogs dialogs;
        Clock::setFixed(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
        auto form = startWindow();
        QDateEdit *picker = showCountdownDate(*form);
        QVERIFY(picker);
        auto *button = form->findChild<QToolButton *>(QStringLiteral("button_Countdown"));
        // Before anything is typed the field shows today.
        QCOMPARE(picker->date(), QDate(2026, 12, 28));

        // A double click on the day selects it; the whole date is typed over it.
        auto *line = picker->findChild<QLineEdit *>();
        // Aims at the digits of the day, using the width of a blank and a 2 because the date is
        // drawn with a leading blank. The two extra pixels allow for the margin.
        const QPoint day(2 + line->fontMetrics().horizontalAdvance(QStringLiteral(" 2")), line->height() / 2);
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, line->mapTo(form, day));
        QCOMPARE(line->selectedText(), QStringLiteral("28"));
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // Return ends the typing, and only after it are the field, the stored option and the
        // button's caption compared. All three have to agree.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        QCOMPARE(picker->date(), date);
        QCOMPARE(form->options().dateValue(Opt::CountdownDate), date);
        QCOMPARE(button->text(), caption);
    }

    // A day before today picked in the drop-down calendar moves up to today as the calendar closes.
    void aPassedDayPickedInTheCountdownCalendarSettlesOnToday()
    {
        ScriptedDialogs dialogs;
        Clock::setFixed(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
        auto form = startWindow();
        QDateEdit *picker = showCountdownDate(*form);
        QVERIFY(picker);
        QDate shown;
        DialogDriver user;
        // Found by its class name, since the calendar's pop-up window is a private class of Qt
        // that cannot be named as a type.
        user.on("QCalendarPopup", QString(), [&](QWidget *popup) {
            auto *calendar = popup->findChild<QCalendarWidget *>();
            shown = calendar->selectedDate();
            // The day before, chosen with the keys.
            QWidget *days = calendar->findChild<QTableView *>();
            // One step left from the selected 28th chooses the 27th, and Return confirms it and
            // closes the calendar.
            QTest::sendKeyEvent(QTest::Click, days, Qt::Key_Left, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, days, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        });
        // Records each change of the date, so the 27th can be seen to have been picked even though
        // the field ends at the 28th.
        QSignalSpy picked(picker, &QDateEdit::dateChanged);
        // Six pixels from the right edge is where the field has its drop-down arrow. A click
        // further left would only place the cursor.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
        QVERIFY_DRIVEN_WAIT(user);
        QVERIFY(!picked.isEmpty());
        QCOMPARE(picked.first().first().toDate(), QDate(2026, 12, 27)); // the day picked
        QCOMPARE(shown, QDate(2026, 12, 28));
        // The date is raised as the calendar closes, so the final value is read only after it has
        // gone.
        QTRY_VERIFY(!picker->calendarWidget()->isVisible());
        QCOMPARE(picker->date(), QDate(2026, 12, 28));
        QCOMPARE(form->options().dateValue(Opt::CountdownDate), QDate(2026, 12, 28));
        QCOMPARE(form->findChild<QToolButton *>(QStringLiteral("button_Countdown"))->text(), QStringLiteral("0 Days"));
    }

    // "0 Days" is drawn red under every look of the window, at once and after a restart.
    void theCountdownOfTodayIsRedUnderEveryLook_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("gradient"); // "Use Office 2003 Style Toolbars"
        // Each case pairs a position in the theme list with the state of the tool bar option, and
        // each look has to leave the caption red.
        QTest::newRow("classic theme") << 0 << false;
        QTest::newRow("gradient toolbars") << 1 << true;
        QTest::newRow("classic theme, gradient toolbars") << 0 << true;
    }

    void theCountdownOfTodayIsRedUnderEveryLook()
    {
        QFETCH(int, theme);
        QFETCH(bool, gradient);
        ScriptedDialogs dialogs;
        auto form = startWindow();
        QVERIFY(showCountdownDate(*form));
        auto *button = form->findChild<QToolButton *>(QStringLiteral("button_Countdown"));
        QCOMPARE(button->text(), QStringLiteral("0 Days"));
        // Looks for one clearly red pixel: much red with little green and blue. The thresholds
        // leave room for smoothed letter edges.
        const auto drawnRed = [](QWidget *widget) {
            const QImage image = widget->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(drawnRed(button));

        // The user changes the look on the Components tab.
        auto *themes = form->findChild<QComboBox *>(QStringLiteral("option_Theme"));
        auto *hover = form->findChild<QCheckBox *>(QStringLiteral("option_Hover"));
        // Climbs from the theme box to the top. A tab page sits in a stack inside its tab widget,
        // so the tab widget is two parents up, and indexOf() confirms that the page is one of its
        // own. Each tab found on the way is clicked.
        for (QWidget *page = themes; page; page = page->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr); tabs && tabs->indexOf(page) >= 0)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(page)).center());
        }
        QTRY_VERIFY(themes->isVisible());
        // One key press is enough because the cases use only the first two themes: up leads to 0
        // and down to 1. The comparison that follows catches anything else.
        if (themes->currentIndex() != theme) {
            themes->setFocus();
            QTest::sendKeyEvent(QTest::Click, themes, theme == 0 ? Qt::Key_Up : Qt::Key_Down, QString(), Qt::NoModifier);
        }
        QCOMPARE(themes->currentIndex(), theme);
        // Clicked near the left end, where the box itself is, because the widget can be wider than
        // its box and label.
        if (hover->isChecked() != gradient)
            QTest::mouseClick(hover, Qt::LeftButton, {}, QPoint(8, hover->height() / 2));
        QCOMPARE(form->options().boolValue(Opt::GeneralHover), gradient);
        QVERIFY2(drawnRed(button), "at once");

        // The restarted window has its own button, so the earlier pointer is not used again. Theme
        // and countdown now come from what was stored.
        TmainForm &again = m_fx->restart(QSize(1000, 750));
        auto *restarted = again.findChild<QToolButton *>(QStringLiteral("button_Countdown"));
        QTRY_VERIFY(restarted->isVisible());
        QCOMPARE(restarted->text(), QStringLiteral("0 Days"));
        QVERIFY2(drawnRed(restarted), "after a restart");
    }

    void clickingAnEventColumnTitleSortsTheTable_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("titles");
        // Upper and lower case count as equal: a plain character comparison would put "Beta" and
        // "Gamma" before "alpha". The second click reverses the titles but leaves the empty one at
        // the front.
        QTest::newRow("title") << int(EventTable::ColTitle) << 1 << QStringList{"", "alpha", "Beta", "Gamma"};
        QTest::newRow("title, again") << int(EventTable::ColTitle) << 2 << QStringList{"", "Gamma", "Beta", "alpha"};
        // The order is 20 April, then 1, 2 and 3 May. Sorted as text, 20/04/2024 would come last.
        QTest::newRow("date, as days") << int(EventTable::ColDate) << 1 << QStringList{"Gamma", "", "alpha", "Beta"};
    }

    void clickingAnEventColumnTitleSortsTheTable()
    {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(QStringList, titles);
        ScriptedDialogs dialogs;
        // Dates that sort differently as text: 20/04 < 03/05 as days.
        writeEvents({{3, QStringLiteral("Beta"), {}, QStringLiteral("1")}, {2, QStringLiteral("alpha"), {}, QStringLiteral("1")},
                     {1, QString(), {}, QStringLiteral("1")}, {4, QStringLiteral("Gamma"), {}, QStringLiteral("1")}});
        auto form = startWindow();
        GridTable &events = EventTable::tables(form->database()).events;
        // Row 4 is "Gamma", the last event written above. Its date is moved back to April in the
        // live table, since the writing helper knows only days of May.
        events.setCell(EventTable::ColDate, 4, QStringLiteral("20/04/2024"));
        form->showComponent(TmainForm::PageSettings);
        form->settingsPage()->showGroup(form->settingsPage()->group(QStringLiteral("Planner")));
        auto *view = form->findChild<QTableView *>(QStringLiteral("plannerGrid"));
        QWidget *tab = form->settingsPage()->tab(form->settingsPage()->group(QStringLiteral("Planner")), QStringLiteral("Custom Lists"));
        form->settingsPage()->tabs()->setCurrentWidget(tab);
        QTRY_VERIFY(view->isVisible());
        QHeaderView *header = view->horizontalHeader();
        // One click sorts upwards and a second one on the same title turns the order round. Each
        // click lands five pixels inside the column's heading.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        QStringList sorted;
        // Read from the table and not from the view, which shows that the sort moved the rows
        // themselves.
        for (int row = 1; row < events.rowCount(); ++row)
            sorted.append(events.cell(EventTable::ColTitle, row));
        QCOMPARE(sorted, titles);
        // The month shows the same events on the same days.
        form->showComponent(TmainForm::PagePlanner);
        // Row numbers changed with the sort, so the month has to find its events again instead of
        // keeping old rows.
        QCOMPARE(dayList(*form, 3)->entry(0).text, QStringLiteral("Beta"));
        QCOMPARE(dayList(*form, 2)->entry(0).text, QStringLiteral("alpha"));
    }

    void aCategoryFileWithOnlyItsTitlesKeepsOneCategoryRow()
    {
        ScriptedDialogs dialogs;
        // One row only, the titles, so the file has no category in it at all.
        GridTable titlesOnly(2, 1, false);
        titlesOnly.setCell(0, 0, QStringLiteral("Icon"));
        titlesOnly.setCell(1, 0, QStringLiteral("Description"));
        QString error;
        QVERIFY(GridFile::save(titlesOnly, m_fx->settings(QStringLiteral("plannertypes.dat")), &error));
        auto form = startWindow();
        const GridTable &types = EventTable::tables(form->database()).types;
        // The titles and one category row that loading has added, with an icon number and an empty
        // description.
        QCOMPARE(types.rowCount(), 2);
        QCOMPARE(types.cell(0, 1), QStringLiteral("4"));
        QCOMPARE(types.cell(1, 1), QString());
        auto *view = form->findChild<QTableView *>(QStringLiteral("typeGrid"));
        // The grid counts only the categories, so it shows one row where the table has two.
        QCOMPARE(view->model()->rowCount(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPlannerPage)
#include "tst_plannerpage.moc"
