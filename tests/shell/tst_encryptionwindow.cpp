/*
 * Drives the real main window with simulated clicks and keys, then reads the data folder from disk
 * to check that encryption did what the screen says. Each test seeds files that carry the word
 * MARKER, creates a ScriptedDialogs, starts the window through the shared fixture and finally
 * closes it. Answers to prompts are queued before the action that raises them. Snapshots of the
 * folder, held as maps from path to bytes, are the evidence: a file left in plain text still shows
 * MARKER, and comparing two maps finds changed, added and missing files alike.
 */
#include "backup/BackupArchive.h"
#include "backup/BackupFixture.h"
#include "core/FileCipher.h"
#include "core/GridTable.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

// Encryption of the data folder as the user turns it on and off in the real window.
class TestEncryptionWindow final : public QObject
{
    Q_OBJECT

private:
    // Optional so that init can build a new fixture for a test and cleanup can destroy it,
    // although Qt Test runs the whole class on one object. Within a test it is started several
    // times over the same folder.
    std::optional<MainWindowFixture> m_fx;

    // A marker in a file of every kind the data folder keeps.
    void seed()
    {
        // The tests count these ten entries: adding or removing one changes the expected sizes 10
        // and 9 further down. Each must contain MARKER in capitals, or withMarker cannot see it.
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("settings/tasks.dat"), "2,2\r\n1,1,MARKER task\r\n"},
            {QStringLiteral("settings/diary.dat"), "2,2\r\n1,1,MARKER diary\r\n"},
            {QStringLiteral("settings/planner.dat"), "2,2\r\n1,1,MARKER event\r\n"},
            {QStringLiteral("settings/moneyaccounts.dat"), "[MARKER account]\r\nDescription=MARKER\r\n"},
            {QStringLiteral("settings/settings.ini"), "[General]\r\nMarker=MARKER setting\r\n"},
            {QStringLiteral("settings/planner.dat.damaged-20240101"), "2,2\r\n1,1,MARKER set aside\r\n"},
            {QStringLiteral("settings/subtasks/1.dat"), "2,2\r\n1,1,MARKER subtask\r\n"},
            {QStringLiteral("settings/custom.adu"), "MARKERword\n"},
            {QStringLiteral("notes/Diary.mrn"), "{\\rtf1 MARKER note}"},
            {QStringLiteral("templates/Call.rtf"), "{\\rtf1 MARKER template}"},
        };
        for (const auto &[name, bytes] : files)
            QVERIFY(BackupFixture::writeFile(m_fx->data(name), bytes));
    }

    // Every file of the data folder but the backups, as it lies on disk.
    QMap<QString, QByteArray> files() const
    {
        // Keys are full paths under the data folder, so callers look files up through
        // m_fx->settings() and not by the relative names seed uses. Hidden files and subfolders
        // are read too, so that plain text left there is noticed.
        QMap<QString, QByteArray> all;
        for (QDirIterator it(m_fx->data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (!path.startsWith(m_fx->data(QStringLiteral("backups"))))
                all.insert(path, BackupFixture::readFile(path));
        }
        return all;
    }

    static QStringList withMarker(const QMap<QString, QByteArray> &files)
    {
        // A case-sensitive search of the raw bytes. It returns the names and not a count, so a
        // failed comparison with an empty list can name the file. The map from readZip fits as
        // well, with the names inside the archive as keys.
        QStringList found;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.value().contains("MARKER"))
                found << it.key();
        }
        return found;
    }

    static QToolButton *button(TmainForm &form, const char *name) { return form.findChild<QToolButton *>(QLatin1String(name)); }

    static void showPasswordsTab(TmainForm &form)
    {
        // Once a password is stored, opening this page can raise a password prompt, as in the last
        // test, so its answer has to be queued before the call.
        QTest::mouseClick(button(form, "button_Tools"), Qt::LeftButton);
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
        auto *tabs = form.settingsPage()->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Settings"));
        // The tab is found by its label, so its position may change. tabRect uses the tab bar's
        // own coordinates, which is why the click goes to the bar and not to the tab widget.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String("Passwords"))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        }
    }

    // Aims 6 pixels from the left edge at half height, where the indicator is drawn. The centre of
    // a box stretched by its layout can lie outside the area that reacts to clicks.
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Protection on, the password typed and Return pressed: the encryption starts
    // (on by default for a new password); returns the recovery key shown.
    static QString setPassword(TmainForm &form, ScriptedDialogs &dialogs, const QString &password, bool enable = true)
    {
        // The click toggles the box, so a caller that has already switched protection on must pass
        // false, or this would switch it off again.
        if (enable) {
            showPasswordsTab(form);
            click(form.findChild<QCheckBox *>(QStringLiteral("option_PasswordEnabled")));
        }
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_PasswordBox"));
        // Remembered so that exactly one new message is accepted below. With 2 messages before,
        // the count must be 3 and the last one titled Recovery Key; otherwise the result is an
        // empty string.
        const qsizetype shown = dialogs.messages.size();
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return, {}, -1);
        if (dialogs.messages.size() != shown + 1 || dialogs.messages.last().title != QLatin1String("Recovery Key"))
            return {};
        // The key is the part of the message before the first "\n\r"; the explanation after it is
        // dropped.
        return dialogs.messages.last().content.section(QStringLiteral("\n\r"), 0, 0);
    }

    static QStringList cells(const GridTable &table)
    {
        QStringList all;
        // Goes row by row, although cell takes the column first: a 2 by 2 table is read as (0,0),
        // (1,0), (0,1), (1,1).
        for (int row = 0; row < table.rowCount(); ++row) {
            for (int col = 0; col < table.colCount(); ++col)
                all << table.cell(col, row);
        }
        return all;
    }

    static GridTable &tasks(TmainForm &form) { return form.database().addTable({QStringLiteral("settings/tasks.dat")}); }

private slots:
    void init() { m_fx.emplace(); }
    // Runs after a failed test too, so the next one never inherits its fixture.
    void cleanup() { m_fx.reset(); }

    void turningOnSealsEveryFileAndTurningOffRestoresThemByteForByte()
    {
        seed();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        showPasswordsTab(form);
        click(form.findChild<QCheckBox *>(QStringLiteral("option_PasswordEnabled")));
        auto *encrypt = form.findChild<QCheckBox *>(QStringLiteral("option_EncryptData"));
        auto *note = form.findChild<QLabel *>(QStringLiteral("label_EncryptionState"));
        QVERIFY(encrypt->isEnabled());
        QVERIFY(encrypt->isChecked());
        QVERIFY(note->text().contains(QLatin1String("If you forget the password and lose the recovery key, nobody can read your data again")));
        // Taken after the start and before the password, so the baseline includes whatever the
        // start itself wrote. The byte-for-byte comparison at the end relies on that.
        const QMap<QString, QByteArray> plain = files();
        QCOMPARE(withMarker(plain).size(), 10);

        // Both answers serve the Recovery Key message: Yes to saving, then the file to save to.
        // They must wait in the queue because the message appears while Return is still being
        // handled.
        dialogs.messageAnswers << Dialogs::ResultYes;
        dialogs.fileAnswers << m_fx->home(QStringLiteral("recovery.txt"));
        const QString recovery = setPassword(form, dialogs, QStringLiteral("Correct Horse"), false);
        QCOMPARE(recovery.size(), 39);
        QCOMPARE(BackupFixture::readFile(m_fx->home(QStringLiteral("recovery.txt"))), recovery.toLatin1() + '\n');
        const QMap<QString, QByteArray> sealed = files();
        QCOMPARE(withMarker(sealed), QStringList());
        QVERIFY(sealed.contains(m_fx->settings(QStringLiteral("morvane.keys"))));
        // Walks the earlier snapshot, so files that encryption added, such as the key file, are
        // not required to look encrypted.
        for (auto it = plain.cbegin(); it != plain.cend(); ++it)
            QVERIFY2(FileCipher::looksEncrypted(sealed.value(it.key())), qPrintable(it.key()));
        QVERIFY(note->text().startsWith(QLatin1String("Your data and its backups are encrypted")));

        // A backup holds the files as they lie: sealed.
        QCOMPARE(BackupArchive::write(m_fx->data(), m_fx->home(QStringLiteral("b.zip"))).outcome, BackupArchive::Outcome::Written);
        const QMap<QString, QByteArray> zipped = BackupFixture::readZip(m_fx->home(QStringLiteral("b.zip")));
        // The same file under two keys: relative inside the archive, a full path in the snapshot.
        QCOMPARE(zipped.value(QStringLiteral("settings/tasks.dat")), sealed.value(m_fx->settings(QStringLiteral("tasks.dat"))));
        QCOMPARE(withMarker(zipped), QStringList());

        click(encrypt);
        QVERIFY(!encrypt->isChecked());
        // Equal maps also mean that no file was left over from the encryption. The zip and
        // recovery.txt do not disturb this, as they lie outside what files() reads.
        QCOMPARE(files(), plain);
        QVERIFY(note->text().startsWith(QLatin1String("The password only guards the window")));
        QVERIFY(m_fx->close());
    }

    void encryptedFolderOpensWithThePasswordOrTheRecoveryKeyOnly()
    {
        seed();
        ScriptedDialogs dialogs;
        QString recovery;
        {
            TmainForm &form = m_fx->start();
            recovery = setPassword(form, dialogs, QStringLiteral("first"));
            QVERIFY(!recovery.isEmpty());
            QVERIFY(m_fx->close());
        }
        // Looked at after closing, so whatever is written on the way out has to be sealed as well.
        QCOMPARE(withMarker(files()), QStringList());
        QVERIFY(FileCipher::looksEncrypted(files().value(m_fx->settings(QStringLiteral("settings.ini")))));

        // A wrong answer ends the program and touches nothing, whatever the settings say.
        const QMap<QString, QByteArray> before = files();
        dialogs.passwordAnswers << QStringLiteral("guess");
        QVERIFY(m_fx->start({}, false).refusedAtStart());
        QVERIFY(m_fx->close());
        QCOMPARE(files(), before);

        // The password is asked once, for the data and the window together.
        dialogs.passwordAnswers << QStringLiteral("first");
        // Counted after the refused start, so this start alone must add one. Separate questions
        // for the data and the window would add two.
        const int prompts = dialogs.passwordPrompts;
        {
            TmainForm &form = m_fx->start();
            QVERIFY(form.startupComplete());
            QCOMPARE(dialogs.passwordPrompts, prompts + 1);
            QVERIFY(cells(tasks(form)).contains(QStringLiteral("MARKER task")));
            QVERIFY(m_fx->close());
        }

        // The recovery key, typed loosely, opens it and lets a new password be set.
        dialogs.passwordAnswers << recovery.toLower().replace(QLatin1Char('-'), QLatin1Char(' '));
        {
            TmainForm &form = m_fx->start();
            QVERIFY(form.startupComplete());
            showPasswordsTab(form);
            // No second answer is queued: having opened the data with the recovery key must be
            // enough to reach the password settings.
            QVERIFY(form.findChild<QGroupBox *>(QStringLiteral("group_PasswordProtection"))->isEnabled());
            auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_PasswordBox"));
            QTest::keyClicks(box, QStringLiteral("second"));
            QTest::keyClick(box, Qt::Key_Return, {}, -1);
            QVERIFY(m_fx->close());
        }
        // Once "second" is set, the old password must be refused.
        dialogs.passwordAnswers << QStringLiteral("first");
        QVERIFY(m_fx->start({}, false).refusedAtStart());
        QVERIFY(m_fx->close());
        dialogs.passwordAnswers << QStringLiteral("second");
        QVERIFY(m_fx->start().startupComplete());
        QVERIFY(m_fx->close());
        QCOMPARE(withMarker(files()), QStringList());
    }

    void aFlippedByteInAnEncryptedTableIsReportedAndKeptAside()
    {
        seed();
        ScriptedDialogs dialogs;
        QVERIFY(!setPassword(m_fx->start(), dialogs, QStringLiteral("pw")).isEmpty());
        QVERIFY(m_fx->close());
        const QString path = m_fx->settings(QStringLiteral("tasks.dat"));
        QByteArray damaged = BackupFixture::readFile(path);
        // Flips a single bit of the middle byte, for example 0x41 to 0x51. XOR with a nonzero
        // value always changes the byte, and the length stays the same.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x10);
        QVERIFY(BackupFixture::writeFile(path, damaged));

        // Drops the Recovery Key message from setPassword, so that first() below is the first
        // message of the new start.
        dialogs.messages.clear();
        dialogs.passwordAnswers << QStringLiteral("pw");
        TmainForm &form = m_fx->start();
        QVERIFY(!form.startupComplete());
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Damaged Files"));
        QVERIFY(dialogs.messages.first().content.contains(path + QLatin1String(" was damaged. It could not be decrypted")));
        // The pattern names tasks.dat, so the seeded planner.dat.damaged file is not counted.
        const QStringList aside = QDir(m_fx->settings()).entryList({QStringLiteral("tasks.dat.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(BackupFixture::readFile(m_fx->settings(aside[0])), damaged);
        dialogs.messageAnswers << Dialogs::ResultYes; // quit without saving
        QVERIFY(m_fx->close());
        // The copy set aside is not enough: closing must not overwrite the original with an empty
        // or partial table either.
        QCOMPARE(BackupFixture::readFile(path), damaged);
    }
    void anEarlierPasswordIsAskedForAndAnEmptiedBoxDecrypts()
    {
        seed();
        ScriptedDialogs dialogs;
        {
            // A password that only guards the window.
            TmainForm &form = m_fx->start();
            showPasswordsTab(form);
            click(form.findChild<QCheckBox *>(QStringLiteral("option_PasswordEnabled")));
            // Encryption is on by default for a new password, so this click turns it off before
            // the password is typed.
            click(form.findChild<QCheckBox *>(QStringLiteral("option_EncryptData")));
            auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_PasswordBox"));
            QTest::keyClicks(box, QStringLiteral("kept"));
            QTest::keyClick(box, Qt::Key_Return, {}, -1);
            QVERIFY(m_fx->close());
        }
        const QMap<QString, QByteArray> plain = files();
        // One less than the ten seeded: after a run and a close, one file no longer holds its
        // marker.
        QCOMPARE(withMarker(plain).size(), 9);

        // Used in order: the start, the Passwords tab, the first click on the encryption box
        // (wrong) and the second (right). The total of 4 prompts checked below confirms that
        // nothing else asked.
        dialogs.passwordAnswers << QStringLiteral("kept") << QStringLiteral("kept") << QStringLiteral("wrong") << QStringLiteral("kept");
        TmainForm &form = m_fx->start();
        showPasswordsTab(form); // asks once (the start asked first)
        auto *encrypt = form.findChild<QCheckBox *>(QStringLiteral("option_EncryptData"));
        QVERIFY(!encrypt->isChecked());
        // Only the stored password may encrypt: it is asked for.
        click(encrypt);
        QVERIFY(!encrypt->isChecked());
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("The password you have entered is incorrect. Your data stays unencrypted."));
        QCOMPARE(files(), plain);
        click(encrypt);
        QVERIFY(encrypt->isChecked());
        QCOMPARE(dialogs.passwordPrompts, 4);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Recovery Key"));
        QCOMPARE(withMarker(files()), QStringList());

        // Without a password nothing is left to encrypt with: the data is opened again.
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_PasswordBox"));
        // Typing a letter and deleting it makes Return arrive at a box that was edited and left
        // empty, which removes the password.
        QTest::keyClicks(box, QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return, {}, -1);
        QCOMPARE(files(), plain);
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("label_EncryptionState"))->text().startsWith(QLatin1String("Your data and its backups will be encrypted")));
        QVERIFY(m_fx->close());
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code compiled in the same file.
QTEST_MAIN(TestEncryptionWindow)
#include "tst_encryptionwindow.moc"
