// Backups seen from the main window: the day's zip at start, the automatic clean,
// and the backup manager reached through the settings page.
#include "backup/BackupFixture.h"
#include "backup/BackupFolder.h"
#include "backup/widgets/TbackupsCleanForm.h"
#include "core/Clock.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

#include <sys/stat.h>

using namespace BackupFixture;

// Every test starts and closes the main window through the fixture, possibly several times on one
// data folder, and then inspects the files left on disk.
class TestBackups final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx.emplace();
        // The clock is fixed before any window starts, because the zip is named after the day: 16
        // December 2026 gives 20261216.zip.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        m_data = m_fx->data();
        m_backups = m_fx->data(QStringLiteral("backups/"));
    }
    // Runs after a failed test as well, so the next init begins with a new fixture.
    void cleanup() { m_fx.reset(); }

    void eachDaysFirstStartZipsTheDataFolder()
    {
        ScriptedDialogs dialogs;
        // A first start has nothing to back up yet.
        {
            TmainForm &form = m_fx->start({}, false);
            QVERIFY(form.startupComplete());
            QVERIFY(BackupFolder::list(m_backups).isEmpty());
            QVERIFY(m_fx->close());
        }
        QVERIFY(writeFile(m_data + QStringLiteral("notes/Plans.mrn"), "{\\rtf1 plans}"));
        QVERIFY(writeFile(m_data + QStringLiteral("templates/Call.mrt"), "{\\rtf1 call}"));
        // Taken before the second start, so the zip is compared with the folder as that start
        // found it.
        const QMap<QString, QByteArray> files = dataFiles();
        // The test has not written this file itself. Its presence shows that settings are among
        // the files the zip has to contain.
        QVERIFY(files.contains(QStringLiteral("settings/settings.ini")));

        {
            TmainForm &form = m_fx->start({}, false);
            QVERIFY(form.startupComplete());
            QCOMPARE(BackupFolder::list(m_backups), QStringList{QStringLiteral("20261216.zip")});
            // Compares whole maps of names and bytes, so a missing, extra or altered file in the
            // zip fails alike.
            QCOMPARE(readZip(m_backups + QStringLiteral("20261216.zip")), files);
            QVERIFY(m_fx->close());
        }
        // The inode identifies the file behind the name, so a zip deleted and made anew would
        // normally show, even with equal contents.
        const ino_t first = inode(m_backups + QStringLiteral("20261216.zip"));
        // The same day again: the day's backup stands.
        m_fx->start({}, false);
        QVERIFY(m_fx->close());
        QCOMPARE(inode(m_backups + QStringLiteral("20261216.zip")), first);
        // The next day brings its own.
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        m_fx->start({}, false);
        QVERIFY(m_fx->close());
        // The new day adds a zip and leaves the earlier one in place.
        QCOMPARE(BackupFolder::list(m_backups), (QStringList{QStringLiteral("20261216.zip"), QStringLiteral("20261217.zip")}));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void automaticCleanAtStartKeepsTheFiveNewest_data()
    {
        QTest::addColumn<int>("backups");
        // Seven backups are two too many; five sit exactly on the limit and must all survive.
        QTest::newRow("seven") << 7;
        QTest::newRow("five") << 5;
    }

    void automaticCleanAtStartKeepsTheFiveNewest()
    {
        QFETCH(int, backups);
        ScriptedDialogs dialogs;
        QStringList names;
        for (int i = 0; i < backups; ++i) {
            // Starting at 10 keeps the day at two digits. Seven backups run from 20260110.zip to
            // 20260116.zip, so name order is also date order.
            names.append(QStringLiteral("202601%1.zip").arg(i + 10));
            QVERIFY(writeFile(m_backups + names.last(), "zip"));
        }
        // Must be written before the start that reads it. Create=0 keeps the day's own zip from
        // being made, which would otherwise join the list and upset the count of five.
        QVERIFY(writeFile(m_data + QStringLiteral("settings/settings.ini"), "[Backup]\r\nCreate=0\r\n[Backups]\r\nClean Backups=1\r\n"));
        QVERIFY(m_fx->start({}, false).startupComplete());
        // With seven names, mid(2) leaves 20260112.zip to 20260116.zip; with five, mid(0) leaves
        // them all.
        QCOMPARE(BackupFolder::list(m_backups), names.mid(backups - 5));
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(m_fx->close());
    }

    void managerFromTheSettingsPageDeletesAndMakesTheDaysBackup()
    {
        ScriptedDialogs dialogs;
        // Gives this start something to back up, so the manager opens with one zip already there.
        QVERIFY(writeFile(m_data + QStringLiteral("notes/Plans.mrn"), "{\\rtf1 plans}"));
        TmainForm &form = m_fx->start();
        QCOMPARE(BackupFolder::list(m_backups), QStringList{QStringLiteral("20261216.zip")});
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
        auto *manage = form.findChild<QPushButton *>(QStringLiteral("Button_Clean"));
        QVERIFY(manage && manage->isVisible());
        QCOMPARE(manage->text(), QStringLiteral("Manage Backup Files"));

        QStringList seen;
        DialogDriver user;
        // The handler has to be registered before the click on the manage button, because it
        // operates the manager while that window is open.
        user.on<TbackupsCleanForm>([&](TbackupsCleanForm *manager) {
            // Reads the label afresh at every call, so each entry in the list reflects the count
            // after the step before it.
            const auto count = [manager] { return manager->findChild<QLabel *>(QStringLiteral("label_BackupCount"))->text(); };
            seen << count();
            auto *manual = manager->findChild<QPushButton *>(QStringLiteral("button_ManualBackup"));
            DialogDriver::click(manual); // refused: there is one for today
            auto *list = manager->findChild<QListWidget *>(QStringLiteral("list_BackupFiles"));
            // Item views take mouse events on their viewport, and visualItemRect is given in its
            // coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            // The answer has to be queued before the click that raises the question.
            dialogs.messageAnswers << Dialogs::ResultYes;
            DialogDriver::click(manager->findChild<QPushButton *>(QStringLiteral("button_DeleteBackup")));
            seen << count();
            // The same button that was refused above now works, since today's zip is gone.
            DialogDriver::click(manual); // the backup window runs and closes itself
            seen << count();
            DialogDriver::click(manager->findChild<QPushButton *>(QStringLiteral("button_Close")));
        });
        QTest::mouseClick(manage, Qt::LeftButton);
        QVERIFY_DRIVEN(user);

        QCOMPARE(seen, (QStringList{QStringLiteral("1 Backup Files"), QStringLiteral("0 Backup Files"), QStringLiteral("1 Backup Files")}));
        // One message is the refusal and the other the question before deleting; the backup that
        // succeeds shows none.
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Perform Manual Backup"));
        QCOMPARE(dialogs.messages[1].title, QStringLiteral("Delete Backup File"));
        // Deleting moves the zip to the trash in the fixture's home, so the old file is there
        // while a new one of the same name stands in the backups folder.
        QVERIFY(QFileInfo::exists(m_fx->home(QStringLiteral("Trash/files/20261216.zip"))));
        QCOMPARE(readZip(m_backups + QStringLiteral("20261216.zip")).value(QStringLiteral("notes/Plans.mrn")), QByteArray("{\\rtf1 plans}"));
        QCOMPARE(DialogDriver::modalWindowsShown(), QStringList());
        QVERIFY(m_fx->close());
    }

private:
    // What a backup should hold: the files directly in the four folders.
    QMap<QString, QByteArray> dataFiles() const
    {
        QMap<QString, QByteArray> files;
        // entryList does not descend into folders, so settings/subtasks needs an entry of its own.
        // Keys are relative paths such as "notes/Plans.mrn", the form in which the zip's entries
        // are read back.
        for (const char *folder : {"notes", "settings", "settings/subtasks", "templates"}) {
            for (const QString &name : QDir(m_data + QLatin1String(folder)).entryList(QDir::Files))
                files.insert(QLatin1String(folder) + QLatin1Char('/') + name, readFile(m_data + QLatin1String(folder) + QLatin1Char('/') + name));
        }
        return files;
    }
    // Gives 0 when the file can't be examined, for instance because it does not exist.
    static ino_t inode(const QString &path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }

    // Optional so that init can build a fixture for each test and cleanup can destroy it at a
    // definite moment.
    std::optional<MainWindowFixture> m_fx;
    // Both paths end in a slash, as names are appended to them directly.
    QString m_data;
    QString m_backups;
};

QTEST_MAIN(TestBackups)
#include "tst_backups.moc"
