#include "core/NotesSession.h"
#include "core/ScriptedDialogs.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

class FakeNotes final : public NotesSession
{
public:
    bool unsaved = true;
    bool saveSucceeds = true;
    int saves = 0;
    bool hasUnsavedNotes() const override { return unsaved; }
    bool saveAllNotes() override
    {
        ++saves;
        if (saveSucceeds)
            unsaved = false;
        return saveSucceeds;
    }
    bool writeNotesList(QString *) override { return true; }
};

} // namespace

class TestMainForm final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment();
        m_home = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
        m_data = m_home->path() + QStringLiteral("/Quendry/Morvane/");
    }

    void navigationBarHasTheComponentButtons()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        QVERIFY(form.startupComplete());
        QCOMPARE(form.windowTitle(), QStringLiteral("Morvane"));
        const QList<QPair<const char *, const char *>> buttons = {
            {"button_Planner", "Planner"}, {"button_Tasks", "Tasks"}, {"button_Diary", "Diary"}, {"button_Notes", "Notes"},
            {"button_Money", "Finance"}, {"button_Tools", "Settings"}, {"button_ShowPrint", "Print"},
            {"button_ShowTools", "Tools"}, {"button_Calendar", "Calendar"},
        };
        for (const auto &[name, caption] : buttons) {
            auto *button = form.findChild<QToolButton *>(QLatin1String(name));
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
        QVERIFY(!form.findChild<QToolButton *>(QStringLiteral("button_Planner"))->isChecked());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void closingWritesEverythingAndTheNextStartShowsIt()
    {
        ScriptedDialogs dialogs;
        {
            TmainForm form(m_program->path());
            form.database().taskPad.setCell(5, 1, QStringLiteral("Renew passport"));
            form.options().setValue(QStringLiteral("Backup"), QStringLiteral("Autosave Minutes"), 12);
            form.findChild<QToolButton *>(QStringLiteral("button_Money"))->click();
            QVERIFY(form.close());
        }
        for (const char *file : {"diary.dat", "tasks.dat", "planner.dat", "plannertypes.dat", "taskcategories.dat",
                                 "taskpriorities.dat", "taskstatus.dat", "settings.ini"})
            QVERIFY2(QFile::exists(m_data + QStringLiteral("settings/") + QLatin1String(file)), file);

        TmainForm again(m_program->path());
        QCOMPARE(again.database().taskPad.cell(5, 1), QStringLiteral("Renew passport"));
        QCOMPARE(again.findChild<QSpinBox *>(QStringLiteral("option_AutoSaveMinutes"))->value(), 12);
        again.show();
        // "Remember Tab" is on by default: the last component comes back.
        QCOMPARE(again.currentPage(), TmainForm::PageFinance);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void unreadableTableShowsTheErrorAndExitWritesNothing()
    {
        ScriptedDialogs dialogs;
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("settings/planner.dat")));
        TmainForm form(m_program->path());
        QVERIFY(!form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Cannot open file ") + m_data + QStringLiteral("settings/planner.dat"));
        QCOMPARE(dialogs.messages[0].icon, int(Dialogs::Error));
        QVERIFY(form.close());
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));
    }

    void failedExitWriteKeepsTheWindowOpen()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("settings/tasks.dat")));
        QVERIFY(!form.close());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Cannot Create ") + m_data + QStringLiteral("settings/tasks.dat"));
        // Nothing after the failed file was written.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/planner.dat")));
    }

    void saveDatabaseNowWritesTablesButNotTheSettings()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        form.findChild<QPushButton *>(QStringLiteral("Button_Save"))->click();
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/diary.dat")));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("settings/settings.ini")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void autoSaveFollowsItsOptionAndMinutes()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        auto *timer = form.findChild<QTimer *>(QStringLiteral("timer_AutoSave"));
        auto *option = form.findChild<QCheckBox *>(QStringLiteral("option_AutoSave"));
        auto *minutes = form.findChild<QSpinBox *>(QStringLiteral("option_AutoSaveMinutes"));
        QVERIFY(timer && option && minutes);
        QVERIFY(!timer->isActive());
        QVERIFY(!minutes->isEnabled());
        QCOMPARE(timer->interval(), 5 * 60000);

        option->click();
        QVERIFY(timer->isActive());
        QVERIFY(minutes->isEnabled());
        minutes->setValue(7);
        QCOMPARE(timer->interval(), 7 * 60000);
        minutes->setValue(80); // clamped by the box
        QCOMPARE(timer->interval(), 50 * 60000);

        QSignalSpy saved(&form, &TmainForm::databaseSaved);
        timer->start(0); // the tick itself, without waiting minutes
        QVERIFY(saved.wait());
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/tasks.dat")));

        option->click();
        QVERIFY(!timer->isActive());
    }

    void unsavedNotesQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("saves");
        QTest::newRow("cancel") << int(Dialogs::ResultCancel) << true << false << 0;
        QTest::newRow("no") << int(Dialogs::ResultNo) << true << true << 0;
        QTest::newRow("yes") << int(Dialogs::ResultYes) << true << true << 1;
        QTest::newRow("yes, save cancelled") << int(Dialogs::ResultYes) << false << false << 1;
    }

    void unsavedNotesQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, closes);
        QFETCH(int, saves);
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(answer);
        FakeNotes notes;
        notes.saveSucceeds = saveSucceeds;
        TmainForm form(m_program->path());
        form.setNotesSession(&notes);
        QCOMPARE(form.close(), closes);
        QCOMPARE(notes.saves, saves);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Exit Morvane"));
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("Exit Morvane"));
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("There are some notes that have not been saved.\n\r\n\rDo you wish to save all notes before quitting Morvane?"));
        QCOMPARE(dialogs.messages[0].buttons, int(Dialogs::YesNoCancel));
        QCOMPARE(QFile::exists(m_data + QStringLiteral("settings/settings.ini")), closes);
        form.setNotesSession(nullptr);
    }

    void settingsGroupsShowOnlyTheirTabs()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        SettingsPage *settings = form.settingsPage();
        QTabWidget *tabs = settings->tabs();
        settings->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->click();
        QStringList visible;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                visible.append(tabs->tabText(i));
        }
        QCOMPARE(visible, QStringList({"Maintainance", "Components", "General", "Passwords", "Reminders"}));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Maintainance"));
        QVERIFY(settings->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->font().bold());
        QVERIFY(!settings->findChild<QPushButton *>(QStringLiteral("SettingsAbout"))->font().bold());
    }

    void switchingAComponentOffRemovesItsWayIn()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        form.show();
        auto *initial = form.findChild<QComboBox *>(QStringLiteral("option_InitialComponent"));
        QCOMPARE(initial->count(), 6);
        initial->setCurrentText(QStringLiteral("Diary"));
        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleDiary"))->click();
        QTRY_VERIFY(!form.findChild<QToolButton *>(QStringLiteral("button_Diary"))->isVisible());
        QVERIFY(!form.settingsPage()->groupButton(SettingsPage::Diary)->isEnabled());
        QCOMPARE(initial->count(), 5);
        QCOMPARE(initial->currentText(), QStringLiteral("Planner"));
        QCOMPARE(form.options().textValue(QStringLiteral("General"), QStringLiteral("Startup Tab String")), QStringLiteral("Planner"));
    }

    // X11 sends Ctrl+I with the text U+0009 and Ctrl+J with U+000A.
    void ctrlShortcutsFormatWithTheTextX11Sends_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("editorName");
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
        TmainForm form(m_program->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(page), Qt::LeftButton);
        auto *editor = form.findChild<QTextEdit *>(editorName);
        QVERIFY(editor && editor->isVisible());
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("word"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Press, editor, Qt::Key(key), text, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, editor, Qt::Key(key), text, Qt::ControlModifier);

        QCOMPARE(editor->toPlainText(), QStringLiteral("word"));
        auto *shown = form.findChild<QToolButton *>(button);
        QVERIFY(shown);
        QVERIFY(shown->isChecked());
        if (key == Qt::Key_I)
            QVERIFY(editor->textCursor().charFormat().fontItalic());
        else
            QCOMPARE(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    }

    void openNoteRefusesAFileThatIsNoNote()
    {
        ScriptedDialogs dialogs;
        TmainForm form(m_program->path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        const QString photo = m_data + QStringLiteral("notes/photo.mrn");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20) + QByteArray(5000, '\x7f'));
        file.close();

        dialogs.fileAnswers << photo;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("toolbutton_OpenNote")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content,
                 QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.").arg(photo));
        auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"));
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Untitled"));
    }

    void noteNestedTooDeeplyAsksBeforeCtrlSSavesOverIt()
    {
        ScriptedDialogs dialogs;
        const QString path = m_data + QStringLiteral("notes/deep.mrn");
        const QByteArray original = "{\\rtf1 top " + QByteArray(1200, '{') + "inner" + QByteArray(1200, '}') + "}";
        QDir().mkpath(m_data + QStringLiteral("notes"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
        file.close();

        TmainForm form(m_program->path());
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        dialogs.fileAnswers << path;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("toolbutton_OpenNote")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Part of the note %1 could not be shown").arg(path)));

        auto *editor = form.findChild<QTextEdit *>(QStringLiteral("noteEditor"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("top inner"));
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("!"));
        dialogs.messageAnswers << Dialogs::ResultNo;
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(dialogs.messages[1].content.startsWith(QStringLiteral("The note %1 was not shown whole").arg(path)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
        file.close();
        QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"))->tabText(0), QStringLiteral("*deep"));

        dialogs.messageAnswers << Dialogs::ResultYes;
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.messages.size(), 3);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() != original);
        QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_Notes"))->tabText(0), QStringLiteral("deep"));
    }

    void failedNoteRegistrationIsReported()
    {
        ScriptedDialogs dialogs;
        // A file where the desktop entries' folder belongs.
        QFile blocker(m_home->path() + QStringLiteral("/applications"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TmainForm form(m_program->path());
        QVERIFY(form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("File Associations"));
        QCOMPARE(dialogs.messages[0].icon, int(Dialogs::Warning));
        QVERIFY(dialogs.messages[0].content.startsWith(QStringLiteral("Morvane note files could not be registered with the desktop")));
        QVERIFY(dialogs.messages[0].content.contains(m_home->path() + QStringLiteral("/applications/morvane-note.desktop")));
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_program;
    QString m_data;
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
