#include "backup/BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Backups leave only for a real trash: where none can be made, they stay where
// they are and the clean says so, instead of landing in whatever folder the
// program happened to run in.
class TestBackupTrash final : public QObject
{
    Q_OBJECT

private slots:
    void backupGoesToTheUsersTrashEvenWhenItDoesNotExistYet()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8()); // not made yet
        QTemporaryDir backups;
        QVERIFY(QFile(backups.filePath(QStringLiteral("20260101.zip"))).open(QIODevice::WriteOnly));
        QVERIFY(BackupFolder::moveToTrash(backups.filePath(QStringLiteral("20260101.zip"))));
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("share/Trash/files/20260101.zip"))));
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("share/Trash/info/20260101.zip.trashinfo"))));
    }

    void withoutATrashTheBackupStaysAndNothingIsScattered()
    {
        QTemporaryDir home;
        // The data location is a file: no trash can be made under it.
        const QString blocked = home.filePath(QStringLiteral("share"));
        QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
        qputenv("XDG_DATA_HOME", blocked.toUtf8());
        QTemporaryDir backups;
        const QString zip = backups.filePath(QStringLiteral("20260101.zip"));
        QVERIFY(QFile(zip).open(QIODevice::WriteOnly));
        const QString before = QDir::currentPath();
        QDir::setCurrent(backups.path()); // where Qt falls back to
        const bool moved = BackupFolder::moveToTrash(zip);
        QDir::setCurrent(before);
        QVERIFY(!moved);
        QVERIFY(QFile::exists(zip));
        QCOMPARE(QDir(backups.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("20260101.zip")});
    }
};

QTEST_GUILESS_MAIN(TestBackupTrash)
#include "tst_backuptrash.moc"
