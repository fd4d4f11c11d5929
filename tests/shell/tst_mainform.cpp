/*
 * Drives the main window through starts, clicks, key presses and closes, and checks what ends up
 * in the data folder and which messages the user is shown. Each test gets a new fixture, plants
 * files under its data folder where it needs them, and creates a ScriptedDialogs before starting
 * the window, so messages raised during the start are recorded as well. Answers to questions are
 * queued beforehand and used up in order. Tests about saving compare snapshots from filesIn, where
 * inode and time tell a rewritten file from an untouched one even if the bytes agree.
 * writeDataInEveryTable runs a whole session of its own, so it comes before the snapshot and
 * before the window under test.
 */
#include "core/Clock.h"
#include "core/Database.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "core/IniFile.h"
#include "core/NotesSession.h"
#include "notes/widgets/NotesComponent.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskTable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

namespace {

// Takes the place of the real notes session in the exit question. It begins with unsaved notes; a
// save that succeeds clears that state, a save set to fail leaves it.
class FakeNotes final : public NotesSession
{
public:
    bool unsaved = true;
    // False plays the user backing out of the save, as in the row "yes, save cancelled".
    bool saveSucceeds = true;
    int saves = 0;
    bool hasUnsavedNotes() const override { return unsaved; }
    bool saveAllNotes() override
    {
        // Counted before the outcome is decided, so a refused save also counts as 1, while the
        // answers No and Cancel must leave the count at 0.
        ++saves;
        if (saveSucceeds)
            unsaved = false;
        return saveSucceeds;
    }
    // Reports success without writing a list and leaves the string behind the pointer untouched.
    bool writeNotesList(QString *) override { return true; }
};

} // namespace

class TestMainForm final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each row of a
    // data-driven test also begins with its own fixture and window.
    void init()
    {
        m_fx.emplace();
        // Paths are built by appending "settings/..." straight to this string, so it has to end in
        // a slash.
        m_data = m_fx->data();
    }
    // Runs after a failed test too. Resetting an optional that is already empty does nothing, so
    // tests whose scope guard has dropped the fixture early need no special case.
    void cleanup() { m_fx.reset(); }

    void navigationBarHasTheComponentButtons()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(form.startupComplete());
        QCOMPARE(form.windowTitle(), QStringLiteral("Morvane"));
        // Object names and captions do not always agree: button_Money reads "Finance",
        // button_Tools reads "Settings", and the button that reads "Tools" is button_ShowTools.
        // Tests find buttons by object name.
        const QList<QPair<const char *, const char *>> buttons = {
            {"button_Planner", "Planner"}, {"button_Tasks", "Tasks"}, {"button_Diary", "Diary"}, {"button_Notes", "Notes"},
            {"button_Money", "Finance"}, {"button_Tools", "Settings"}, {"button_ShowPrint", "Print"},
            {"button_ShowTools", "Tools"}, {"button_Calendar", "Calendar"},
        };
        for (const auto &[name, caption] : buttons) {
            auto *button = form.findChild<QToolButton *>(QLatin1String(name));
            // findChild returns null for an unknown name, so this check must come before the
            // button is used; its message tells which name was missing.
            QVERIFY2(button, name);
            QCOMPARE(button->text(), QLatin1String(caption));
            // A space typed in a page once pressed the focused bar button and left the page.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        form.show();
        // "Remember Tab" is on with "Last Tab" 0: a first start shows the Planner.
        QCOMPARE(form.currentPage(), TmainForm::PagePlanner);
        QVERIFY(form.findChild<QToolButton *>(QStringLiteral("button_Planner"))->isChecked());
        form.findChild<QToolButton *>(QStringLiteral("button_Diary"))->click();
        QCOMPARE(form.currentPage(), TmainForm::PageDiary);
        // The bar's buttons exclude each other: choosing the Diary also has to release the
        // Planner's button.
        QVERIFY(!form.findChild<QToolButton *>(QStringLiteral("button_Planner"))->isChecked());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Nothing edited: not a byte changes, and no file is even written again.
    void startAndCloseLeaveEveryFileByteIdentical()
    {
        ScriptedDialogs dialogs;
        // The files come from an exit of the program itself, so they already have the form it
        // writes, and a difference found later stems from the second session.
        writeDataInEveryTable();
        const QMap<QString, FileState> before = filesIn(m_data);
        // Without a minimum count an empty snapshot would let the loop below pass without
        // comparing a single file.
        QVERIFY(before.size() >= 8);
        {
            TmainForm &form = m_fx->start({}, false);
            QVERIFY(form.startupComplete());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(m_fx->close());
        }
        const QMap<QString, FileState> after = filesIn(m_data);
        // The loop walks only the names in the first snapshot; comparing the key lists is what
        // reveals a file that was added.
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Two checks per file: the bytes show a changed content, sameWrite shows a rewrite
            // with equal content, which the bytes alone could not reveal.
            QVERIFY2(after.value(it.key()).bytes == it.value().bytes, qPrintable(it.key()));
            QVERIFY2(after.value(it.key()).sameWrite(it.value()), qPrintable(it.key()));
        }
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Edits one task between two snapshots. The first save must replace tasks.dat and leave the
    // other files as written before; the second save has nothing to do and must leave tasks.dat
    // alone as well.
    void saveDatabaseNowWritesOnlyTheEditedTable()
    {
        ScriptedDialogs dialogs;
        writeDataInEveryTable();
        const QString tasksFile = m_data + QStringLiteral("settings/tasks.dat");
        const QMap<QString, FileState> before = filesIn(m_data);
        TmainForm &form = m_fx->start();
        renameFirstTask(form, QStringLiteral("Renew visa"));
        clickSaveDatabaseNow(form);
        QVERIFY(dialogs.messages.isEmpty());

        const QMap<QString, FileState> after = filesIn(m_data);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() != tasksFile)
                QVERIFY2(after.value(it.key()).sameWrite(it.value()), qPrintable(it.key()));
        }
        // Another inode or time proves that the file was written again; the bytes on the next line
        // prove that this write carried the edit.
        QVERIFY(!after.value(tasksFile).sameWrite(before.value(tasksFile)));
        QVERIFY(after.value(tasksFile).bytes.contains("Renew visa"));

        // Saved once, it is not written again.
        clickSaveDatabaseNow(form);
        // Compared with the snapshot taken after the first save, not with the one from before the
        // edit.
        QVERIFY(filesIn(m_data).value(tasksFile).sameWrite(after.value(tasksFile)));
    }

    // The write that failed is done by the next save, with nothing edited in between.
    void tableWhoseSaveFailedIsWrittenByTheNextSave()
    {
        ScriptedDialogs dialogs;
        writeDataInEveryTable();
        const QString tasksFile = m_data + QStringLiteral("settings/tasks.dat");
        TmainForm &form = m_fx->start();
        renameFirstTask(form, QStringLiteral("Renew visa"));
        // A folder in the file's place makes the write fail for any user, root included. The table
        // was loaded at the start, so the open session does not miss the file taken away.
        QVERIFY(QFile::remove(tasksFile));
        QVERIFY(QDir().mkpath(tasksFile));
        clickSaveDatabaseNow(form);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Cannot Create ") + tasksFile));

        // rmdir removes only an empty folder, so this also shows that the failed save left nothing
        // inside it.
        QVERIFY(QDir().rmdir(tasksFile));
        clickSaveDatabaseNow(form);
        // The count is still 1: the second save succeeded without a further message.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(readFile(tasksFile).contains("Renew visa"));
    }

    // The table is written from a copy taken at the click: the window goes on taking
    // edits meanwhile, and what changed after the copy is left for the next save.
    void editMadeWhileASaveIsWrittenIsSavedByTheNextOne()
    {
        ScriptedDialogs dialogs;
        writeDataInEveryTable();
        const QString tasksFile = m_data + QStringLiteral("settings/tasks.dat");
        // The pair forms a handshake: "writing" tells the test that the writer has reached
        // tasks.dat, "proceed" holds the writer there until the test lets it go.
        QSemaphore writing;
        QSemaphore proceed;
        TmainForm &form = m_fx->start();
        // The window goes before the semaphores its writer may still wait on.
        const auto unblock = qScopeGuard([&] {
            // Locals are destroyed in reverse order, so this guard runs while the semaphores still
            // exist, also when a check fails early. The release must come before the reset, or a
            // window waiting for its writer could wait for one that is blocked; the large number
            // leaves permits for further acquires.
            proceed.release(1000);
            m_fx.reset();
        });
        renameFirstTask(form, QStringLiteral("Renew visa"));
        // Blocking here does not stop the window, because the background writer calls this and the
        // test goes on clicking and typing meanwhile. Other tables pass straight through; only
        // tasks.dat is held.
        form.database().setBeforeBackgroundWrite([&](const QString &path) {
            if (path == tasksFile) {
                writing.release();
                proceed.acquire();
            }
        });
        // Waiting for the write inside the helper would run into its timeout, since the writer
        // stays blocked until the test releases it further down.
        clickSaveDatabaseNow(form, false);
        // Once this reads 1, the click's copy has been taken and its write is at the hook, so the
        // edit that follows is certain to be later than the copy.
        QTRY_COMPARE(writing.available(), 1);
        renameFirstTask(form, QStringLiteral("Renew passport"));
        // Shows that the second edit really went in while the save was still running; without this
        // the checks below would prove nothing about edits during a save.
        QVERIFY(form.database().saveInProgress());
        proceed.release();
        QTRY_VERIFY(!form.database().saveInProgress());
        // The file holds the name from the copy, not the one typed while the write was held.
        QVERIFY(readFile(tasksFile).contains("Renew visa"));
        QVERIFY(!readFile(tasksFile).contains("Renew passport"));

        // The single permit has been used up, so with the hook still set the next save of
        // tasks.dat would block in acquire.
        form.database().setBeforeBackgroundWrite({});
        clickSaveDatabaseNow(form);
        QVERIFY(readFile(tasksFile).contains("Renew passport"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Closing while a save fails: the exit waits for it, the failure is told once, and
    // the exit's own write of the still changed table asks what to do.
    void exitAfterAFailedBackgroundSaveOffersTheFailureAndKeepsTheWindow()
    {
        ScriptedDialogs dialogs;
        writeDataInEveryTable();
        const QString tasksFile = m_data + QStringLiteral("settings/tasks.dat");
        QSemaphore proceed;
        TmainForm &form = m_fx->start();
        // The window goes before the semaphores its writer may still wait on.
        const auto unblock = qScopeGuard([&] {
            proceed.release(1000);
            m_fx.reset();
        });
        renameFirstTask(form, QStringLiteral("Renew visa"));
        QVERIFY(QFile::remove(tasksFile));
        QVERIFY(QDir().mkpath(tasksFile));
        form.database().setBeforeBackgroundWrite([&](const QString &path) {
            if (path == tasksFile)
                proceed.acquire();
        });
        // The hook keeps the failing write pending until the click has returned, so its outcome is
        // still to be reported when the window is asked to close.
        clickSaveDatabaseNow(form, false);
        proceed.release();
        // OK answers the notice about the failed background write, Cancel answers the question
        // raised by the exit's own attempt; it is the Cancel that keeps the window open.
        dialogs.messageAnswers << Dialogs::ResultOk << Dialogs::ResultCancel;
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.messages.size(), 2);
        // The buttons tell the two messages apart: the background failure is only a notice with
        // OK, while the exit's failure offers a choice.
        QCOMPARE(dialogs.messages[0].buttons, Dialogs::Ok);
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Cannot Create ") + tasksFile));
        QCOMPARE(dialogs.messages[1].instruction, QStringLiteral("Your data could not be saved"));
        QCOMPARE(dialogs.messages[1].buttons, Dialogs::RetryCloseCancel);
        QVERIFY(dialogs.messages[1].content.startsWith(QStringLiteral("Cannot Create ") + tasksFile));

        QVERIFY(QDir().rmdir(tasksFile));
        // The table still counts as changed after two failed writes, so with the folder gone this
        // close writes the edit with no new edit needed and no third message.
        QVERIFY(form.close());
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(readFile(tasksFile).contains("Renew visa"));
    }

    // Runs two sessions on one data folder. The inner block ends before the second start, so the
    // reference to the first window cannot be used by mistake afterwards.
    void closingWritesEverythingAndTheNextStartShowsIt()
    {
        ScriptedDialogs dialogs;
        {
            TmainForm &form = m_fx->start({}, false);
            // Column 5 holds the task's name and row 1 is the first task, as the lines "5,1,Task
            // 1" built in tasksIn show; row 0 is taken by the column titles.
            TaskTable::tables(form.database()).tasks.setCell(5, 1, QStringLiteral("Renew passport"));
            form.options().setValue(Opt::BackupAutosaveMinutes, 12);
            form.findChild<QToolButton *>(QStringLiteral("button_Money"))->click();
            QVERIFY(m_fx->close());
        }
        // Only one task was edited, yet the exit has to leave a file for each of these tables and
        // for the settings, because the data folder began without them.
        for (const char *file : {"diary.dat", "tasks.dat", "planner.dat", "plannertypes.dat", "taskcategories.dat",
                                 "taskpriorities.dat", "taskstatus.dat", "settings.ini"})
            QVERIFY2(QFile::exists(m_data + QStringLiteral("settings/") + QLatin1String(file)), file);

        TmainForm &again = m_fx->start({}, false);
        QCOMPARE(TaskTable::tables(again.database()).tasks.cell(5, 1), QStringLiteral("Renew passport"));
        // Reads the box on the settings page and not the stored option, so the value is followed
        // all the way from the exit through settings.ini to what the user sees.
        QCOMPARE(again.findChild<QSpinBox *>(QStringLiteral("option_AutoSaveMinutes"))->value(), 12);
        again.show();
        // "Remember Tab" is on by default: the last component comes back.
        QCOMPARE(again.currentPage(), TmainForm::PageFinance);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void unreadableTableShowsTheErrorAndExitWritesNothing()
    {
        ScriptedDialogs dialogs;
        // A folder named planner.dat exists but cannot be read as a file, which makes the load
        // fail rather than begin a new table.
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("settings/planner.dat")));
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(!form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Cannot open file ") + m_data + QStringLiteral("settings/planner.dat"));
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Error);
        // Yes confirms leaving without saving. A session whose start failed asks this question in
        // place of the usual save at exit.
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QVERIFY(form.close());
        QCOMPARE(dialogs.messages.last().instruction, QStringLiteral("Quit without saving?"));
        // Neither the settings nor a table that had no trouble loading may be written after a
        // failed start.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));
    }

    void failedExitWriteOffersRetryQuitAndCancel()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("settings/tasks.dat")));
        // The first close uses up Cancel. The second takes Retry, fails again and takes the last
        // Cancel, so two closes give 1 + 2 = 3 messages.
        dialogs.messageAnswers << Dialogs::ResultCancel << Dialogs::ResultRetry << Dialogs::ResultCancel;
        QVERIFY(!form.close());
        QVERIFY(!form.close());
        QCOMPARE(dialogs.messages.size(), 3); // the retry failed again and asked again
        for (const ScriptedDialogs::Message &m : std::as_const(dialogs.messages)) {
            QCOMPARE(m.buttons, Dialogs::RetryCloseCancel);
            // The text "Is a directory" is the system's own error for the folder planted above, so
            // the message must carry the reason as well as the path.
            QVERIFY2(m.content.startsWith(QStringLiteral("Cannot Create ") + m_data + QStringLiteral("settings/tasks.dat\n\rIs a directory\n\r")),
                     qPrintable(m.content));
        }
        // Nothing after the failed file was written.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/planner.dat")));
        // Close gives up the saving: the window goes, and settings.ini is still absent because the
        // failed table stopped the sequence before it.
        dialogs.messageAnswers << Dialogs::ResultClose;
        QVERIFY(form.close());
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
    }

    void saveDatabaseNowWritesTablesButNotTheSettings()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        // The spy is connected before the click so that a save which finishes quickly cannot be
        // missed.
        QSignalSpy saved(&form, &TmainForm::databaseSaved);
        form.findChild<QPushButton *>(QStringLiteral("Button_Save"))->click();
        QVERIFY(saved.wait());
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/diary.dat")));
        // Settings are left to the exit, so a save of the database alone must not create this
        // file.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void autoSaveFollowsItsOptionAndMinutes()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        auto *timer = form.findChild<QTimer *>(QStringLiteral("timer_AutoSave"));
        auto *option = form.findChild<QCheckBox *>(QStringLiteral("option_AutoSave"));
        auto *minutes = form.findChild<QSpinBox *>(QStringLiteral("option_AutoSaveMinutes"));
        QVERIFY(timer && option && minutes);
        QVERIFY(!timer->isActive());
        QVERIFY(!minutes->isEnabled());
        // The timer counts in milliseconds, so 5 minutes are 300000. The interval is already set
        // while the timer is still switched off.
        QCOMPARE(timer->interval(), 5 * 60000);

        option->click();
        QVERIFY(timer->isActive());
        QVERIFY(minutes->isEnabled());
        minutes->setValue(7);
        QCOMPARE(timer->interval(), 7 * 60000);
        // QSpinBox limits a value to its range, so 80 becomes the maximum of 50 and the timer has
        // to follow the box with 3000000, not the number asked for.
        minutes->setValue(80); // clamped by the box
        QCOMPARE(timer->interval(), 50 * 60000);

        QSignalSpy saved(&form, &TmainForm::databaseSaved);
        // start(0) also overwrites the interval, so the checks on minutes have to come before it.
        // The timeout then fires as soon as the event loop runs.
        timer->start(0); // the tick itself, without waiting minutes
        QVERIFY(saved.wait());
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));

        option->click();
        QVERIFY(!timer->isActive());
    }

    void unsavedNotesQuestion_data()
    {
        QTest::addColumn<Dialogs::Result>("answer");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("saves");
        // The last two columns follow from the first two: Cancel keeps the window and saves
        // nothing, No closes without saving, and Yes closes only if the save succeeded. A save
        // that was cancelled was still asked for, hence its count of 1.
        QTest::newRow("cancel") << Dialogs::ResultCancel << true << false << 0;
        QTest::newRow("no") << Dialogs::ResultNo << true << true << 0;
        QTest::newRow("yes") << Dialogs::ResultYes << true << true << 1;
        QTest::newRow("yes, save cancelled") << Dialogs::ResultYes << false << false << 1;
    }

    void unsavedNotesQuestion()
    {
        QFETCH(Dialogs::Result, answer);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, closes);
        QFETCH(int, saves);
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(answer);
        // Declared before the guard below, so the guard removes the window first and the window
        // never outlives the session it points to, even when a check fails halfway.
        FakeNotes notes;
        notes.saveSucceeds = saveSucceeds;
        TmainForm &form = m_fx->start({}, false);
        const auto windowFirst = qScopeGuard([this] { m_fx.reset(); }); // it was lent the notes
        form.component<NotesComponent>()->setSession(&notes);
        QCOMPARE(form.close(), closes);
        QCOMPARE(notes.saves, saves);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Exit Morvane"));
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("Exit Morvane"));
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("There are some notes that have not been saved.\n\r\n\rDo you wish to save all notes before quitting Morvane?"));
        QCOMPARE(dialogs.messages[0].buttons, Dialogs::YesNoCancel);
        // The settings are written by a completed exit, so the file must exist exactly in the rows
        // where the window closes.
        QCOMPARE(QFile::exists(m_data + QStringLiteral("settings/settings.ini")), closes);
        // Takes the borrowed pointer back while the object is still alive.
        form.component<NotesComponent>()->setSession(nullptr);
    }

    void settingsGroupsShowOnlyTheirTabs()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        SettingsPage *settings = form.settingsPage();
        QTabWidget *tabs = settings->tabs();
        settings->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->click();
        QStringList visible;
        // Tabs of other groups are hidden, not removed, so count still includes them and each has
        // to be asked whether it is visible.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                visible.append(tabs->tabText(i));
        }
        // Compares captions and order exactly as the tab widget holds them.
        QCOMPARE(visible, QStringList({"Maintainance", "Components", "General", "Passwords", "Reminders"}));
        // Choosing a group must also move to its first tab; otherwise the current tab could be one
        // that has just been hidden.
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Maintainance"));
        // The bold font marks the chosen group, so it has to be on this button and absent from
        // another.
        QVERIFY(settings->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->font().bold());
        QVERIFY(!settings->findChild<QPushButton *>(QStringLiteral("SettingsAbout"))->font().bold());
    }

    void switchingAComponentOffRemovesItsWayIn()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        auto *initial = form.findChild<QComboBox *>(QStringLiteral("option_InitialComponent"));
        QCOMPARE(initial->count(), 6);
        // The Diary is made the start component first, so switching it off has to find a
        // replacement: the list shrinks from 6 entries to 5 and the choice falls back to the
        // Planner.
        initial->setCurrentText(QStringLiteral("Diary"));
        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleDiary"))->click();
        QTRY_VERIFY(!form.findChild<QToolButton *>(QStringLiteral("button_Diary"))->isVisible());
        QVERIFY(!form.settingsPage()->groupButton(form.settingsPage()->group(QStringLiteral("Diary")))->isEnabled());
        QCOMPARE(initial->count(), 5);
        QCOMPARE(initial->currentText(), QStringLiteral("Planner"));
        // The replacement must reach the stored option too, not just the box, or the next start
        // would ask for a component that is switched off.
        QCOMPARE(form.options().textValue(Opt::GeneralStartupTabString), QStringLiteral("Planner"));
    }

    // X11 sends Ctrl+I with the text U+0009 and Ctrl+J with U+000A.
    void sharedKeysActOnThePageShown()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The focus is looked up for each key, because changing pages moves it. The release goes
        // to the widget that got the press, even if the press moved the focus elsewhere.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = QString()) {
            QWidget *to = QApplication::focusWidget();
            QTest::sendKeyEvent(QTest::Press, to, key, text, modifiers);
            QTest::sendKeyEvent(QTest::Release, to, key, text, modifiers);
        };

        // Pages are built on their first show: the find bars exist once Tasks and Notes were visited.
        for (const char *button : {"button_Tasks", "button_Notes", "button_Diary"})
            QTest::mouseClick(form.findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);

        // Alt+arrows step the diary's days.
        auto *day = form.findChild<QLabel *>(QStringLiteral("diary_Current"));
        // The starting text is remembered instead of a date, so the test holds on any day: one
        // step with Left must change it and Up must bring it back.
        const QString today = day->text();
        press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(day->text() != today);
        press(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(day->text(), today);

        // Ctrl+F (X11 sends U+0006) opens the find bar of the page shown, and only that one.
        auto *taskSearch = form.findChild<QWidget *>(QStringLiteral("PanelSearchTasks"));
        auto *noteSearch = form.findChild<QWidget *>(QStringLiteral("PanelSearchNotes"));
        press(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
        // The Diary is the page shown here, so Ctrl+F may not open the find bar of either other
        // page.
        QVERIFY(!taskSearch->isVisibleTo(&form) && !noteSearch->isVisibleTo(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        press(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
        QTRY_VERIFY(taskSearch->isVisible());
        QVERIFY(!noteSearch->isVisibleTo(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        press(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
        QTRY_VERIFY(noteSearch->isVisible());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Each row pairs a key with the control character that comes with it: a tab for Ctrl+I, a line
    // feed for Ctrl+J. An editor that treated this text as typing would insert it instead of
    // formatting, which is what the test guards against.
    void ctrlShortcutsFormatWithTheTextX11Sends_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("editorName");
        // Kept as a plain int in the table and cast back to Qt::Key where the event is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::newRow("notes, italics") << "button_Notes" << "noteEditor" << int(Qt::Key_I) << "\t" << "toolbutton_Italics";
        QTest::newRow("notes, justify") << "button_Notes" << "noteEditor" << int(Qt::Key_J) << "\n" << "toolbutton_Justify";
        QTest::newRow("diary, italics") << "button_Diary" << "diaryPage" << int(Qt::Key_I) << "\t" << "toolbutton_DiaryItalics";
        QTest::newRow("diary, justify") << "button_Diary" << "diaryPage" << int(Qt::Key_J) << "\n" << "toolbutton_DiaryJustify";
    }

    void ctrlShortcutsFormatWithTheTextX11Sends()
    {
        QFETCH(QString, page);
        QFETCH(QString, editorName);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, button);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(page), Qt::LeftButton);
        auto *editor = form.findChild<QTextEdit *>(editorName);
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("word"));
        // Selects the whole word, so the format applies to existing text. It also sharpens the
        // later check: an inserted tab or line feed would replace the selection and the word would
        // be gone.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Press, editor, Qt::Key(key), text, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, editor, Qt::Key(key), text, Qt::ControlModifier);

        QCOMPARE(editor->toPlainText(), QStringLiteral("word"));
        auto *shown = form.findChild<QToolButton *>(button);
        QVERIFY(shown);
        // The toolbar has to follow the shortcut, so the button must show the format as switched
        // on.
        QVERIFY(shown->isChecked());
        // Italics belong to the characters and justification to the paragraph, hence two ways of
        // asking. The mask drops the vertical bits that alignment may carry.
        if (key == Qt::Key_I)
            QVERIFY(editor->textCursor().charFormat().fontItalic());
        else
            QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    }

    // The notes open at the last exit come back as tabs; each file is read when its tab is first shown.
    void noteTabsReopenedAtStartShowTheirTextWhenClicked()
    {
        ScriptedDialogs dialogs;
        QDir().mkpath(m_data + QStringLiteral("notes"));
        QDir().mkpath(m_data + QStringLiteral("settings"));
        QStringList paths;
        for (const char *name : {"alpha", "beta", "gamma"}) {
            const QString path = m_data + QStringLiteral("notes/%1.mrn").arg(QLatin1String(name));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0 The " + QByteArray(name) + " note as it was\\par}");
            paths.append(path);
        }
        QFile list(m_data + QStringLiteral("settings/noteslist.dat"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // One path per line, each ended by CR LF including the last. The check after the close
        // compares the list with this same text byte by byte.
        list.write((paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        list.close();

        TmainForm &form = m_fx->start();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"));
        QCOMPARE(tabs->count(), 3);
        // The caption is the file name without its folder and extension; the tabs keep the order
        // of the list, so index 2 is gamma.
        QCOMPARE(tabs->tabText(2), QStringLiteral("gamma"));
        // Not read at start: what the file holds when the tab is first shown is what it shows.
        QFile gamma(paths[2]);
        // WriteOnly truncates the file, so the old text is gone. Had the program read gamma during
        // the start, its tab would still show "as it was" and the comparison further down would
        // fail.
        QVERIFY(gamma.open(QIODevice::WriteOnly));
        gamma.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0 The gamma note, see www.example.org\\par}");
        gamma.close();
        // Taken after the test's own rewrite of gamma, so a difference found at the end can come
        // only from the program.
        const QMap<QString, FileState> before = filesIn(m_data + QStringLiteral("notes"));

        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(tabs->currentIndex(), 2);
        // The editors of all tabs carry the same object name, so findChild might return one from a
        // hidden tab. Only the editor of the current tab is visible.
        const auto shownEditor = [tabs]() -> QTextEdit * {
            for (QTextEdit *editor : tabs->findChildren<QTextEdit *>(QStringLiteral("noteEditor"))) {
                if (editor->isVisible())
                    return editor;
            }
            return nullptr;
        };
        QTextEdit *editor = shownEditor();
        QVERIFY(editor);
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->toPlainText(), QStringLiteral("The gamma note, see www.example.org"));
        // Drawing its link is no edit; typing is.
        QCoreApplication::processEvents();
        QCOMPARE(tabs->tabText(2), QStringLiteral("gamma"));
        QVERIFY(!form.findChild<QAction *>(QStringLiteral("item_SaveNote"))->isEnabled());
        // Moves the caret to the end first, so the typed character lands behind the link and not
        // inside the text.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("!"));
        // The asterisk marks unsaved changes, and the save command is enabled along with it.
        QCOMPARE(tabs->tabText(2), QStringLiteral("*gamma"));
        QVERIFY(form.findChild<QAction *>(QStringLiteral("item_SaveNote"))->isEnabled());

        // No declines to save the edited gamma, so the close goes through and the note files must
        // still be those of the snapshot.
        dialogs.messageAnswers << Dialogs::ResultNo;
        QVERIFY(form.close());
        QCOMPARE(dialogs.messages.size(), 1);
        // The note never shown stays listed in its place, and no note file was written.
        QCOMPARE(readFile(list.fileName()), (paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        // Covers alpha and beta, never shown, as well as gamma, whose edit was declined: none may
        // have been written again.
        const QMap<QString, FileState> after = filesIn(m_data + QStringLiteral("notes"));
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()).sameWrite(it.value()), qPrintable(it.key()));
    }

    void openNoteRefusesAFileThatIsNoNote()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        const QString photo = m_data + QStringLiteral("notes/photo.mrn");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The explicit length of 20 matters because the bytes contain zeros: read as a plain C
        // string the array would end after the first 4.
        file.write(QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) + QByteArray(5000, '\x7f'));
        file.close();

        // Queued before the click, because the file dialog is answered while the click is being
        // handled.
        dialogs.fileAnswers << photo;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("toolbutton_OpenNote")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.").arg(photo));
        auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"));
        // The refused file opens no tab of its own and does not replace the empty one that was
        // there.
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Untitled"));
    }

    void noteNestedTooDeeplyAsksBeforeCtrlSSavesOverIt()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("notes/deep.mrn");
        // The same number of braces opens and closes, so the file is well formed and only its
        // depth of 1200 groups is unusual.
        const QByteArray original = "{\\rtf1 top " + QByteArray(1200, '{') + "inner" + QByteArray(1200, '}') + "}";
        QDir().mkpath(m_data + QStringLiteral("notes"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();

        TmainForm &form = m_fx->start();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        dialogs.fileAnswers << path;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("toolbutton_OpenNote")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        // The first warning comes on opening. The text around and inside the nesting is shown all
        // the same, as the next check of "top inner" confirms, but the note is remembered as
        // incomplete.
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Part of the note %1 could not be shown").arg(path)));

        auto *editor = form.findChild<QTextEdit *>(QStringLiteral("noteEditor"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("top inner"));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("!"));
        // With No the file must keep its bytes and the tab its asterisk, so the change counts as
        // unsaved still.
        dialogs.messageAnswers << Dialogs::ResultNo;
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages[1].content.startsWith(QStringLiteral("The note %1 was not shown whole").arg(path)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
        // Closed here because the same QFile object is opened again after the second Ctrl+S, and
        // open fails on a file that is already open.
        file.close();
        QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"))->tabText(0), QStringLiteral("*deep"));

        // The earlier No is not remembered as an answer: the next Ctrl+S asks again, which makes
        // the third message. Only Yes lets the save replace the original.
        dialogs.messageAnswers << Dialogs::ResultYes;
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QCOMPARE(dialogs.messages.size(), 3);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() != original);
        QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"))->tabText(0), QStringLiteral("deep"));
    }

    void failedNoteRegistrationIsReported()
    {
        ScriptedDialogs dialogs;
        // A file where the desktop entries' folder belongs.
        QFile blocker(m_fx->home(QStringLiteral("applications")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TmainForm &form = m_fx->start({}, false);
        // Failing to register the file type is only a warning; the session itself must start in
        // full and may save.
        QVERIFY(form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("File Associations"));
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Morvane note files could not be registered with the desktop")));
        QVERIFY(dialogs.messages[0].content.contains(m_fx->home(QStringLiteral("applications/morvane-note.desktop"))));
    }

    // Every damaged table: the user is told once which file, what was recovered and where
    // the original lies; the original is copied aside byte for byte; no task is lost.
    void damagedTaskFileIsRepairedReportedAndCopiedAside_data()
    {
        const QByteArray sound = soundTaskFile();
        // Everything after the first line end. The rows below put another size line, or none,
        // before the same cells, so only the header is at fault in the first three cases.
        const QByteArray body = sound.sliced(sound.indexOf('\n') + 1);
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("told");
        // The table has 61 rows counting the titles, numbered 0 to 60. A header of 50 covers rows
        // 0 to 49, which leaves 50 to 60, that is 11 rows, beyond it.
        QTest::newRow("header counts 50 of 60 rows") << "10,50\r\n" + body << QStringLiteral("11 rows beyond the size");
        // Six columns cover 0 to 5, so 6 to 9 are the 4 beyond the size. The status is in column 6
        // and would be lost if the repair trusted the header.
        QTest::newRow("header counts 6 of 10 columns") << "6,61\r\n" + body << QStringLiteral("4 columns beyond the size");
        QTest::newRow("header deleted") << body << QStringLiteral("first line, which gives the size of the table, was missing");
        // Multiplying before dividing matters in whole numbers: 6 / 10 on its own would be 0 and
        // leave an empty file.
        QTest::newRow("file cut short") << sound.first(sound.size() * 6 / 10) << QStringLiteral("ends in the middle of a line");
    }
    void damagedTaskFileIsRepairedReportedAndCopiedAside()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, told);
        // The date of the clock becomes part of the copy's name, so it is set before the start: 16
        // December 2026 gives "-20261216".
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        const QString path = m_data + QStringLiteral("settings/tasks.dat");
        const QString copy = path + QStringLiteral(".damaged-20261216");
        writeFile(path, file);
        // Every task whose line the file still holds in full, with its status.
        const QStringList expected = tasksIn(file);
        // Keeps the comparison at the end from passing on a nearly empty list: at least half of
        // the 60 tasks must be whole in the damaged bytes, also in the row that cuts the file
        // short.
        QVERIFY(expected.size() >= 30);
        ScriptedDialogs dialogs;
        {
            TmainForm &form = m_fx->start({}, false);
            QVERIFY(form.startupComplete());
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages[0].title, QStringLiteral("Damaged Files"));
            QVERIFY2(dialogs.messages[0].content.contains(path + QStringLiteral(" was damaged")), qPrintable(dialogs.messages[0].content));
            QVERIFY2(dialogs.messages[0].content.contains(told), qPrintable(dialogs.messages[0].content));
            QVERIFY(dialogs.messages[0].content.contains(QStringLiteral("kept unchanged as ") + copy));
            QCOMPARE(readFile(copy), file);
            form.show();
            QVERIFY(m_fx->close());
        }
        // Read once while the session was open and again here, because the exit writes the
        // repaired table and must not touch the copy.
        QCOMPARE(readFile(copy), file);
        dialogs.messages.clear();
        TmainForm &again = m_fx->start({}, false);
        QVERIFY(dialogs.messages.isEmpty()); // repaired once, told once
        // Columns are looked up by title below, so the check does not depend on where the repaired
        // table holds them.
        const GridTable &tasks = TaskTable::tables(again.database()).tasks;
        QStringList found;
        for (int row = 1; row < tasks.rowCount(); ++row) {
            if (!tasks.cell(tasks.findColumn(QStringLiteral("Task")), row).isEmpty())
                found << tasks.cell(tasks.findColumn(QStringLiteral("Task")), row) + QLatin1Char('|') + tasks.cell(tasks.findColumn(QStringLiteral("Status")), row);
        }
        // The comparison goes one way only: the table may hold more, such as a task whose status
        // line was cut off, but none of the expected ones may be missing.
        for (const QString &task : expected)
            QVERIFY2(found.contains(task), qPrintable(task));
        // The set clock is shared by the whole program and does not go away with the fixture, so
        // it is handed back for the tests that follow.
        Clock::reset();
    }

    void copyAsideNeverReplacesAnEarlierCopy()
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        const QString path = m_data + QStringLiteral("settings/tasks.dat");
        const QByteArray earlier = "an earlier copy";
        // Occupies the name that today's copy would get, so the program has to choose another.
        writeFile(path + QStringLiteral(".damaged-20261216"), earlier);
        // The size line admits the titles and one task only, so the remaining rows make the file
        // count as damaged and call for a copy.
        writeFile(path, "10,2\r\n" + soundTaskFile().sliced(soundTaskFile().indexOf('\n') + 1));
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QCOMPARE(readFile(path + QStringLiteral(".damaged-20261216")), earlier);
        // value(0) gives an empty message if none was recorded, so a missing report fails the
        // check instead of stopping the program. The second copy of a day gets the suffix "-2".
        QVERIFY(dialogs.messages.value(0).content.contains(path + QStringLiteral(".damaged-20261216-2")));
        QVERIFY(QFile::exists(path + QStringLiteral(".damaged-20261216-2")));
        Clock::reset();
    }

    // A table that is no grid file stops the start: the session says it is read-only,
    // both save commands say why they write nothing, and closing asks before quitting.
    void failedStartSessionIsReadOnlyAndSaysSo()
    {
        const QString path = m_data + QStringLiteral("settings/tasks.dat");
        QByteArray noise(4096, '\0');
        // A fixed formula gives the same bytes on every run, beginning 13, 151, so the file can be
        // compared exactly at the end.
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        writeFile(path, noise);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QVERIFY(!form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("File contains no data or corrupt file ") + path);
        QCOMPARE(form.windowTitle(), QStringLiteral("Morvane - read-only for this session"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The save button is on the Settings page, so that page has to be shown before the mouse
        // can reach it.
        form.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        auto *save = form.findChild<QPushButton *>(QStringLiteral("Button_Save"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].instruction, QStringLiteral("Nothing is saved in this session"));

        form.findChild<QCheckBox *>(QStringLiteral("option_AutoSave"))->click();
        auto *timer = form.findChild<QTimer *>(QStringLiteral("timer_AutoSave"));
        QVERIFY(timer->isActive());
        // Watches the timer itself and not databaseSaved, because a tick in this session writes
        // nothing.
        QSignalSpy ticks(timer, &QTimer::timeout);
        timer->start(0); // the tick itself, without waiting minutes
        QVERIFY(ticks.wait());
        QCOMPARE(dialogs.messages.size(), 3);
        QCOMPARE(dialogs.messages[2].instruction, QStringLiteral("Auto save writes nothing in this session"));
        QVERIFY(ticks.wait()); // told once, not at every tick
        QCOMPARE(dialogs.messages.size(), 3);
        // With an interval of 0 the timer would go on firing in every pass of the event loop, also
        // during the closes below.
        timer->stop();

        // No answers the first close and keeps the window; Yes answers the second and lets it go.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QVERIFY(!form.close());
        QCOMPARE(dialogs.messages.last().instruction, QStringLiteral("Quit without saving?"));
        QVERIFY(form.close());
        // The unreadable file is left as it was. It is not treated as a damaged table either, so
        // the last check finds no copy set aside.
        QCOMPARE(readFile(path), noise);
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/diary.dat")));
        QVERIFY(QDir(m_data + QStringLiteral("settings")).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).isEmpty());
    }

    // A read-only data folder: told once at start; closing offers Retry, Quit Without
    // Saving and Cancel, and nothing on disk changes.
    void readOnlyDataFolderIsReportedAndCloseOffersAWayOut()
    {
        const QString folder = m_data + QStringLiteral("settings");
        QVERIFY(QDir().mkpath(folder));
        // A read-only mount stops root as well, whom file permissions would not. Mounting itself
        // needs privileges, so a non-zero exit code skips the test.
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=1m"),
                                                         QStringLiteral("tmpfs"), folder})
            != 0)
            QSKIP("mounting a tmpfs is not permitted here (needs root or CAP_SYS_ADMIN)");
        // Set up only after the mount succeeded, and run however the test ends, before cleanup
        // drops the fixture. The option -l detaches the folder even while something still uses it.
        const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder}); });
        ScriptedDialogs dialogs;
        {
            TmainForm &form = m_fx->start({}, false);
            TaskTable::tables(form.database()).tasks.setCell(5, 1, QStringLiteral("Renew passport"));
            QVERIFY(m_fx->close());
        }
        // Remounting keeps the files that the first session wrote, so the second one starts with
        // complete data that it can read but not replace.
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}), 0);
        QMap<QString, QByteArray> before;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            before.insert(name, readFile(folder + QLatin1Char('/') + name));

        TmainForm &form = m_fx->start({}, false);
        QVERIFY(form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("The data folder cannot be written"));
        QVERIFY2(dialogs.messages[0].content.contains(QStringLiteral("Read-only file system")), qPrintable(dialogs.messages[0].content));
        // A change the exit must write.
        GridTable &diary = DiaryTable::table(form.database());
        // Makes room for row 1 beside the title row, as the entry has to lie within the table's
        // size.
        diary.setRowCount(2);
        diary.setCell(DiaryTable::ColEntry, 1, QStringLiteral("{\\rtf1 page}"));
        // Cancel keeps the window at the first close. At the second, Retry fails once more and
        // Close gives up, so with the notice from the start there are 1 + 1 + 2 = 4 messages.
        dialogs.messageAnswers << Dialogs::ResultCancel << Dialogs::ResultRetry << Dialogs::ResultClose;
        QVERIFY(!form.close());
        QVERIFY(form.close());
        QCOMPARE(dialogs.messages.size(), 4);
        QCOMPARE(dialogs.messages[1].buttons, Dialogs::RetryCloseCancel);
        QVERIFY(dialogs.messages[1].content.contains(QStringLiteral("/diary.dat\n\rRead-only file system")));
        // Hidden files are listed too, so a temporary file left by a failed write would show up as
        // a difference.
        QMap<QString, QByteArray> after;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            after.insert(name, readFile(folder + QLatin1Char('/') + name));
        QCOMPARE(after, before);
    }

    void windowGeometryFromTheSettingsIsClampedToTheScreen()
    {
        // These are the largest and smallest 32-bit integers. Adding a width to a position or
        // subtracting the two overflows an int, so the values have to be limited before they are
        // used in sums.
        writeFile(m_data + QStringLiteral("settings/settings.ini"),
                  "[Form Size]\r\nWidth=2147483647\r\nHeight=2147483647\r\nLeft=-2147483648\r\nTop=-2147483648\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        const QRect area = form.screen()->availableGeometry();
        QVERIFY2(area.contains(form.frameGeometry().topLeft()), qPrintable(QStringLiteral("%1,%2").arg(form.x()).arg(form.y())));
        // The window's minimum size wins over the screen: with a screen 800 wide and a minimum of
        // 900, a width of 900 is accepted.
        QVERIFY(form.width() <= std::max(area.width(), form.minimumWidth()));
        QVERIFY(form.height() <= std::max(area.height(), form.minimumHeight()));
        QVERIFY(form.width() >= form.minimumWidth() && form.height() >= form.minimumHeight());
        QVERIFY(form.close());
        IniFile stored;
        QVERIFY(stored.load(m_data + QStringLiteral("settings/settings.ini")));
        // The exit must store the limited values, so the extreme ones do not come back at the next
        // start.
        QVERIFY(stored.value(QStringLiteral("Form Size"), QStringLiteral("Width")).toInt() <= std::max(area.width(), form.minimumWidth()));
        QVERIFY(stored.value(QStringLiteral("Form Size"), QStringLiteral("Left")).toInt() >= area.left());
    }

    void rememberedWindowPositionStaysPutAcrossStarts()
    {
        // A size that fits the test screen, so the position is kept as it is.
        writeFile(m_data + QStringLiteral("settings/settings.ini"), "[Form Size]\r\nLeft=3\r\nTop=4\r\nWidth=790\r\nHeight=590\r\n");
        ScriptedDialogs dialogs;
        QList<QPoint> stored;
        // Each pass starts from what the previous exit stored, so a shift by a window frame, for
        // example, would show at once and grow with every round.
        for (int start = 0; start < 3; ++start) {
            m_fx->start();
            QVERIFY(m_fx->close());
            IniFile ini;
            QVERIFY(ini.load(m_data + QStringLiteral("settings/settings.ini")));
            stored << QPoint(ini.value(QStringLiteral("Form Size"), QStringLiteral("Left")).toInt(),
                             ini.value(QStringLiteral("Form Size"), QStringLiteral("Top")).toInt());
        }
        QCOMPARE(stored, QList<QPoint>(3, QPoint(3, 4)));
    }

    // The page being typed is part of what "Save Database Now" (and so the auto-save) writes.
    void saveDatabaseNowStoresTheDiaryPageBeingTyped()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("settings/diary.dat");
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
        auto *page = form.findChild<QWidget *>(QStringLiteral("diaryPage"));
        page->setFocus();
        QTest::keyClicks(page, QStringLiteral("Dear diary"));
        clickSaveDatabaseNow(form);
        const QByteArray first = readFile(path);
        QVERIFY(first.contains("Dear diary"));
        // Taken after the first save, so the next check can show that a second save with nothing
        // typed leaves the diary's file alone.
        const QMap<QString, FileState> saved = filesIn(m_data);

        // Nothing typed since: nothing written.
        clickSaveDatabaseNow(form);
        QVERIFY(filesIn(m_data).value(path).sameWrite(saved.value(path)));

        // The helper has moved to the Settings page to reach its button, so the Diary has to be
        // shown again before typing can go on. The caret is still behind the first text, so the
        // new words continue it.
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
        page->setFocus();
        QTest::keyClicks(page, QStringLiteral(", again"));
        clickSaveDatabaseNow(form);
        QVERIFY(readFile(path).contains("Dear diary, again"));
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(form.close());
    }

    void untouchedDiaryPageLeavesTheDiaryFileAsItWas()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("settings/diary.dat");
        {
            TmainForm &form = m_fx->start();
            QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
            auto *page = form.findChild<QWidget *>(QStringLiteral("diaryPage"));
            page->setFocus();
            QTest::keyClicks(page, QStringLiteral("Dear diary"));
            QVERIFY(m_fx->close());
        }
        const QByteArray written = readFile(path);
        QVERIFY(written.contains("Dear diary"));
        // Shows the page twice without typing. Loading an entry and storing it again could change
        // its markup a little each time; the bytes must stay those of the first exit.
        for (int start = 0; start < 2; ++start) {
            TmainForm &form = m_fx->start();
            QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
            QVERIFY(m_fx->close());
            QCOMPARE(readFile(path), written);
        }
    }

private:
    // Describes one write of a file, not only its content, so that a rewrite with the same bytes
    // can be told from no write at all.
    struct FileState {
        QByteArray bytes;
        quint64 inode = 0;
        qint64 modified = 0; // nanoseconds
        // The same file as written then: an atomic write brings a new inode and time.
        bool sameWrite(const FileState &other) const { return inode == other.inode && modified == other.modified; }
    };
    // Maps the path of every file below the folder, subfolders included, to its state. QMap sorts
    // by key, so the key lists of two snapshots can be compared directly, whatever order the
    // directory is read in.
    static QMap<QString, FileState> filesIn(const QString &folder)
    {
        QMap<QString, FileState> files;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            // The day's backup is made at start; it is not data the session writes.
            if (path.startsWith(folder + QStringLiteral("backups/")))
                continue;
            struct stat info {};
            // A file that cannot be examined is left out of the map. Seconds and nanoseconds
            // become one number, so 2 s and 5 ns give 2000000005; the cast keeps the product in 64
            // bits.
            if (::stat(QFile::encodeName(path).constData(), &info) == 0)
                files.insert(path, {readFile(path), quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
        }
        return files;
    }
    // A data folder with a row in every component's main table, as an exit writes it.
    void writeDataInEveryTable()
    {
        TmainForm &form = m_fx->start();
        TaskTable::tables(form.database()).tasks.setCell(5, 1, QStringLiteral("Renew passport"));
        GridTable &events = EventTable::tables(form.database()).events;
        events.setCell(EventTable::ColDate, 1, QStringLiteral("01/02/2026"));
        events.setCell(EventTable::ColTitle, 1, QStringLiteral("Dentist"));
        GridTable &diary = DiaryTable::table(form.database());
        diary.setRowCount(2);
        for (int col = 0; col < 3; ++col)
            diary.setCell(col, 1, QStringLiteral("03/01/2026"));
        diary.setCell(DiaryTable::ColEntry, 1, QStringLiteral("{\\rtf1 page}"));
        // The exit does the writing; until here the rows exist only in memory. The window must not
        // be used after this.
        QVERIFY(m_fx->close());
    }
    // Types a new name over the first task's in the task grid.
    static void renameFirstTask(TmainForm &form, const QString &name)
    {
        // Keys are sent to the focused widget, and there is one only while a window of the program
        // is active.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        auto *view = form.findChild<QAbstractItemView *>(QStringLiteral("taskPad"));
        QVERIFY(view);
        // A reference to the live table and not a copy, so the wait at the end can see the edit
        // arrive.
        const GridTable &tasks = TaskTable::tables(form.database()).tasks;
        // Row 0 of the view is row 1 of the table, because the table keeps its titles in row 0;
        // the check at the end therefore reads row 1.
        const QModelIndex cell = view->model()->index(0, TaskTable::columnByTitle(tasks, TaskTable::Task));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        // Each key where the focus is: the first one opens the cell's editor.
        for (const QChar c : name)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        // Returns only when the name has reached the table, so a save clicked next is sure to
        // include it.
        QTRY_COMPARE(TaskTable::text(tasks, TaskTable::Task, 1), name);
    }
    // Waits for the background write to end unless told otherwise.
    static void clickSaveDatabaseNow(TmainForm &form, bool waitForTheWrite = true)
    {
        // Goes the user's way, by the Settings page and its General group, because a click needs
        // the button to be visible.
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
        auto *save = form.findChild<QPushButton *>(QStringLiteral("Button_Save"));
        QVERIFY(save && save->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        // The wait keeps the event loop running, so the end of the write is handled before the
        // caller looks at files and messages. Without it the write may still be under way on
        // return.
        if (waitForTheWrite)
            QTRY_VERIFY(!form.database().saveInProgress());
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // Creates the folder as well, since tests plant files before the first start.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty result as an empty file, so callers
        // compare with or search for definite content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // 60 tasks as the program writes them, each with a status.
    static QByteArray soundTaskFile()
    {
        GridTable tasks = TaskTable::newTable();
        TaskTable::upgrade(tasks);
        // 61 rows are the title row and 60 tasks.
        tasks.setRowCount(61);
        for (int row = 1; row <= 60; ++row) {
            tasks.setCell(tasks.findColumn(QStringLiteral("Task")), row, QStringLiteral("Task %1").arg(row));
            // Odd rows are Started and even ones Pending, so Task 1 is Started and Task 2 Pending.
            // tasksIn relies on the same rule and has to change with this one.
            tasks.setCell(tasks.findColumn(QStringLiteral("Status")), row, row % 2 ? QStringLiteral("Started") : QStringLiteral("Pending"));
        }
        return GridFile::serialize(tasks);
    }
    // "Task N|Status" for every task whose name and status lines the bytes hold in full.
    static QStringList tasksIn(const QByteArray &file)
    {
        QStringList tasks;
        for (int row = 1; row <= 60; ++row) {
            // The line end is part of the search: it keeps "Task 1" from matching "Task 10" and
            // keeps a line cut off in the middle from counting as whole. Column 5 is the name,
            // column 6 the status.
            const QByteArray name = "5," + QByteArray::number(row) + ",Task " + QByteArray::number(row) + "\r\n";
            const QByteArray status = "6," + QByteArray::number(row) + (row % 2 ? ",Started\r\n" : ",Pending\r\n");
            if (file.contains(name) && file.contains(status))
                tasks << QStringLiteral("Task %1|%2").arg(row).arg(row % 2 ? QStringLiteral("Started") : QStringLiteral("Pending"));
        }
        return tasks;
    }

    // Optional so that a test can destroy the window before its own locals, which the guards in
    // several tests depend on.
    std::optional<MainWindowFixture> m_fx;
    QString m_data;
};

// The moc output is included after this because the class with Q_OBJECT is declared in the source
// file itself; its meta-object code has to be compiled where the class is known.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
