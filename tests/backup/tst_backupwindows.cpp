// The backup window and the backup manager on small folders, answers scripted.
#include "BackupFixture.h"
#include "backup/widgets/TbackupForm.h"
#include "backup/widgets/TbackupsCleanForm.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QUrl>

using namespace BackupFixture;

namespace {

// Drives the real forms with simulated clicks and keys, then checks both what they show and what
// is on disk. Each test starts from a fixed date and new temporary folders, loads its dialog
// answers into ScriptedDialogs before the click that asks for them, and afterwards compares the
// recorded messages with the files left behind. The recorder here takes the place of the desktop's
// file opener, so viewing a backup starts no other program.
class UrlRecorder final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with this name and parameter: QDesktopServices finds it at run time from
    // the string "open".
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestBackupWindows final : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every test function and again for every data row, so no row sees the
    // files of the one before.
    void init()
    {
        pinTestEnvironment();
        // The day's zip takes its name from this date, which is why the tests can expect
        // 20261216.zip.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        // Assigning a new QTemporaryDir destroys the previous one, and that removes its folder
        // from disk.
        m_home = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        // The home trash lies below XDG_DATA_HOME, so deleted backups land in Trash/files under
        // m_home, where the tests look for them, and not in the trash of whoever runs the tests.
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
        m_backups = m_home->filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(m_backups));
    }
    // Runs after a failed or skipped test too, so the fixed date never leaks into the next one.
    void cleanup() { Clock::reset(); }

    void backupWindowWritesTheZipAndClosesItself()
    {
        ScriptedDialogs dialogs;
        Database db(DataFolders::resolve(m_program->path()));
        QVERIFY(writeFile(db.folders().dataPath(QStringLiteral("settings/settings.ini")), "[Backup]\r\n"));
        TbackupForm form(db, m_backups, Clock::today());
        QCOMPARE(form.windowTitle(), QStringLiteral("Creating Backup File"));
        form.open();
        // Runs the event loop until the form reports that it is done, or fails on a timeout; the
        // backup need not be finished when open() returns.
        QTRY_VERIFY(form.isDone());
        QVERIFY(!form.isVisible());
        QCOMPARE(form.findChild<QProgressBar *>(QStringLiteral("progress_Backup"))->value(), 100);
        QCOMPARE(readZip(m_backups + QStringLiteral("/20261216.zip")).keys(), QStringList{QStringLiteral("settings/settings.ini")});
        QVERIFY(dialogs.messages.isEmpty());
    }

    void backupWindowReportsAFailureAndWaitsForTheUser_data()
    {
        // Picks how the folder is made unusable: true mounts a read-only disk, false puts a plain
        // file where the parent folder would have to be.
        QTest::addColumn<bool>("mount");
        QTest::newRow("folder cannot be made") << false;
        QTest::newRow("read-only folder") << true;
    }

    void backupWindowReportsAFailureAndWaitsForTheUser()
    {
        QFETCH(bool, mount);
        ScriptedDialogs dialogs;
        Database db(DataFolders::resolve(m_program->path()));
        QVERIFY(writeFile(db.folders().dataPath(QStringLiteral("notes/a.mrn")), "{\\rtf1 a}"));
        QString folder = m_home->filePath(QStringLiteral("blocked/backups"));
        if (mount) {
            folder = mountTmpfs(m_home->filePath(QStringLiteral("mnt")), QStringLiteral("ro,size=128k"));
            if (folder.isEmpty())
                QSKIP("mounting a tmpfs is not permitted here (needs root or CAP_SYS_ADMIN)");
        } else {
            QVERIFY(writeFile(m_home->filePath(QStringLiteral("blocked")), "a file where the folder should be"));
        }
        // Declared after the skip, so it never runs for a mount that failed, and before the form,
        // so the form is destroyed first and the unmount comes last. It also runs when a check
        // returns early.
        const auto unmountLater = qScopeGuard([&] {
            if (mount)
                unmount(folder);
        });

        TbackupForm form(db, folder, Clock::today());
        form.open();
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Error);
        // Only the start is compared, because the cause of the failure differs between the two
        // rows.
        QVERIFY2(dialogs.messages[0].content.startsWith(QStringLiteral("Cannot Create ") + folder), qPrintable(dialogs.messages[0].content));
        // The window stays until the user closes it, and nothing bears the day's name.
        QVERIFY(form.isVisible());
        QVERIFY(!form.isDone());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/20261216.zip")));
        // Without the mount there is no such folder to list.
        if (mount)
            QVERIFY(entries(folder).isEmpty());
        auto *close = form.findChild<QPushButton *>(QStringLiteral("button_Close"));
        QVERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    // The number cleaned is whatever exceeds five: 7 - 5 = 2, 6 - 5 = 1, and 0 for five or fewer.
    void managerCountsAndCleansKeepingTheFiveNewest_data()
    {
        QTest::addColumn<int>("backups");
        QTest::addColumn<int>("cleaned");
        QTest::newRow("seven: two go") << 7 << 2;
        QTest::newRow("six: one goes") << 6 << 1;
        QTest::newRow("five: clean off") << 5 << 0;
        QTest::newRow("none: clean off") << 0 << 0;
    }

    void managerCountsAndCleansKeepingTheFiveNewest()
    {
        QFETCH(int, backups);
        QFETCH(int, cleaned);
        ScriptedDialogs dialogs;
        QStringList names;
        for (int i = 0; i < backups; ++i) {
            // Dates three days apart, 20260101, 20260104 and so on, make names that sort by age,
            // so the front of the list holds the oldest.
            names.append(QDate(2026, 1, 1).addDays(i * 3).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip"));
            QVERIFY(writeFile(m_backups + QLatin1Char('/') + names.last(), "zip"));
        }
        // Not a backup, but its space is counted.
        QVERIFY(writeFile(m_backups + QStringLiteral("/notes.txt"), QByteArray(3 * 1024 * 1024 - 300 * 1024, 'n')));
        Options options;
        options.setValue(Opt::BackupsDirectory, m_backups);
        TbackupsCleanForm manager(options, {});
        manager.show();

        QCOMPARE(manager.files(), names);
        QCOMPARE(label(manager, "label_BackupCount"), QStringLiteral("%1 Backup Files").arg(backups));
        // The text file has 3,145,728 - 307,200 = 2,838,528 bytes and the zips add three each.
        // That is about 2.7 MB, so the label shows a rounded figure, not a truncated one.
        QCOMPARE(label(manager, "label_BackupSize"), QStringLiteral("3 MB Used Disk Space"));
        auto *clean = manager.findChild<QPushButton *>(QStringLiteral("button_CleanBackups"));
        auto *oldest = manager.findChild<QSpinBox *>(QStringLiteral("spin_OldestBackups"));
        QCOMPARE(clean->isEnabled(), cleaned > 0);
        QCOMPARE(oldest->isEnabled(), cleaned > 0);
        QCOMPARE(manager.findChild<QPushButton *>(QStringLiteral("button_DeleteBackup"))->isEnabled(), false);
        if (cleaned == 0)
            return;
        // The limit keeps the user from choosing so many that one of the five newest would go.
        QCOMPARE(oldest->maximum(), cleaned);
        QCOMPARE(oldest->value(), cleaned);

        // No: nothing goes. Yes: the oldest go to the trash and the five newest stay.
        dialogs.messageAnswers << Dialogs::ResultNo << Dialogs::ResultYes;
        QTest::mouseClick(clean, Qt::LeftButton);
        QCOMPARE(manager.files(), names);
        QTest::mouseClick(clean, Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].title, QStringLiteral("Clean Backup Files"));
        QCOMPARE(dialogs.messages[1].content, QStringLiteral("Are you sure you wish to delete the %1 oldest backup files?").arg(cleaned));
        // With seven backups, mid(2) drops 20260101 and 20260104 and leaves the other five in
        // order.
        QCOMPARE(manager.files(), names.mid(cleaned));
        QCOMPARE(label(manager, "label_BackupCount"), QStringLiteral("5 Backup Files"));
        QVERIFY(!clean->isEnabled());
        for (const QString &name : names.first(cleaned))
            QVERIFY2(QFileInfo::exists(m_home->filePath(QStringLiteral("Trash/files/")) + name), qPrintable(name));
    }

    void managerMovesTheBackupsWhenTheFolderChanges()
    {
        ScriptedDialogs dialogs;
        const QStringList names = {QStringLiteral("20261201.zip"), QStringLiteral("20261202.zip")};
        for (const QString &name : names)
            QVERIFY(writeFile(m_backups + QLatin1Char('/') + name, name.toLatin1()));
        const QString moved = m_home->filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeFile(moved + QStringLiteral("/20261202.zip"), "already there"));
        Options options;
        options.setValue(Opt::BackupsDirectory, m_backups);
        TbackupsCleanForm manager(options, {});
        manager.show();

        dialogs.fileAnswers << moved;
        dialogs.messageAnswers << Dialogs::ResultYes;
        QTest::mouseClick(manager.findChild<QToolButton *>(QStringLiteral("button_BackupLocation")), Qt::LeftButton);
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Please select the location that is to be used for Morvane Backup Files.")});
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Do you want to move all of the existing backups to the new location?"));
        QCOMPARE(manager.folder(), moved);
        // Both names are listed, but 20261202.zip is the file that was already in the new folder,
        // as the contents below show.
        QCOMPARE(manager.files(), names);
        // A file of the same name there is never replaced: the one it would have met stays behind.
        QCOMPARE(readFile(moved + QStringLiteral("/20261201.zip")), QByteArray("20261201.zip"));
        QCOMPARE(readFile(moved + QStringLiteral("/20261202.zip")), QByteArray("already there"));
        QCOMPARE(entries(m_backups), QStringList{QStringLiteral("20261202.zip")});

        // Escape closes it, and the folder is kept.
        QTest::keyClick(&manager, Qt::Key_Escape);
        QVERIFY(!manager.isVisible());
        QCOMPARE(options.textValue(Opt::BackupsDirectory), moved);
    }

    void managerDeletesViewsAndBacksUpOncePerDay()
    {
        ScriptedDialogs dialogs;
        QVERIFY(writeFile(m_backups + QStringLiteral("/20261201.zip"), "old"));
        Options options;
        options.setValue(Opt::BackupsDirectory, m_backups);
        int made = 0;
        // Stands in for the real backup: it counts its calls and writes the day's zip, which the
        // second click must find.
        TbackupsCleanForm manager(options, [&](const QString &folder) {
            ++made;
            writeFile(folder + QStringLiteral("/20261216.zip"), "today");
        });
        manager.show();
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        // The handler is global to the program and points at the local recorder. This guard is
        // declared after the recorder, so it unsets the handler before the recorder is destroyed.
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

        auto *manual = manager.findChild<QPushButton *>(QStringLiteral("button_ManualBackup"));
        QTest::mouseClick(manual, Qt::LeftButton);
        QCOMPARE(made, 1);
        // The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(manager.files(), (QStringList{QStringLiteral("20261201.zip"), QStringLiteral("20261216.zip")}));
        QTest::mouseClick(manual, Qt::LeftButton);
        QCOMPARE(made, 1);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("A backup file has already been created for today. If you want to recreate "
                                                             "the backup file, please delete the existing one first."));

        auto *list = manager.findChild<QListWidget *>(QStringLiteral("list_BackupFiles"));
        // Item views take mouse events on their viewport, and visualItemRect gives its position in
        // viewport coordinates. Item 0 is the older backup, 20261201.zip.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(manager.findChild<QPushButton *>(QStringLiteral("button_ViewBackup")), Qt::LeftButton);
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(m_backups + QStringLiteral("/20261201.zip"))});

        auto *remove = manager.findChild<QPushButton *>(QStringLiteral("button_DeleteBackup"));
        QVERIFY(remove->isEnabled());
        dialogs.messageAnswers << Dialogs::ResultYes;
        QTest::mouseClick(remove, Qt::LeftButton);
        // Takes the last message because the warning from the second manual backup is still
        // recorded before it.
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to delete the selected backup file?"));
        QCOMPARE(manager.files(), QStringList{QStringLiteral("20261216.zip")});
        QVERIFY(QFileInfo::exists(m_home->filePath(QStringLiteral("Trash/files/20261201.zip"))));
        // The selection went with the deleted file, so there is nothing left to delete until
        // another is chosen.
        QVERIFY(!remove->isEnabled());
    }

private:
    // The name must be the object name of a QLabel inside the form, since the result is used
    // without a null check.
    static QString label(const QWidget &form, const char *name) { return form.findChild<QLabel *>(QLatin1String(name))->text(); }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_program;
    // Lies inside m_home, on the same disk as the trash, so a deleted backup goes to that trash.
    QString m_backups;
};

// Widgets need a QApplication, which this macro creates and the guiless one does not.
QTEST_MAIN(TestBackupWindows)
#include "tst_backupwindows.moc"
