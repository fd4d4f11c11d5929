// The zip a backup writes, read back with libzip: which files, under which names,
// byte for byte, and what a failure leaves behind.
#include "BackupFixture.h"
#include "backup/BackupArchive.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace BackupFixture;

class TestBackupArchive final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment();
        m_dir = std::make_unique<QTemporaryDir>();
        m_data = m_dir->filePath(QStringLiteral("data/"));
        m_backups = m_dir->filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(m_backups));
    }

    void zipHoldsTheDataFilesByteForByteUnderRelativeNames()
    {
        // Given files in the four folders, and files a backup must leave out
        const QMap<QString, QByteArray> kept = {
            {QStringLiteral("notes/Shopping.mrn"), "{\\rtf1 milk}"},
            {QStringLiteral("notes/\u00dcber Caf\u00e9.mrn"), "{\\rtf1 accents}"},
            {QStringLiteral("settings/settings.ini"), "[Backup]\r\nCreate=1\r\n"},
            {QStringLiteral("settings/tasks.dat"), QByteArray(300'000, 'x') + "end"},
            {QStringLiteral("settings/empty.dat"), QByteArray()},
            {QStringLiteral("settings/subtasks/12.tbl"), "2,1\r\n"},
            {QStringLiteral("templates/Weekly.mrtg"), "1,1\r\n"},
        };
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QVERIFY(writeFile(m_data + it.key(), it.value()));
        for (const char *left : {"startup.tmp", "notes/old/deep.mrn", "settings/subtasks/more/x.tbl", "holidays/uk.phf", "backups/20200101.zip"})
            QVERIFY(writeFile(m_data + QLatin1String(left), "not in the backup"));

        // When the backup is written
        const QString zip = m_backups + QStringLiteral("/20261216.zip");
        QList<int> progress;
        const BackupArchive::Result result = BackupArchive::write(m_data, zip, [&](int percent) { progress.append(percent); });

        // Then the zip holds exactly those files, deflated, with their bytes
        QCOMPARE(result.outcome, BackupArchive::Outcome::Written);
        QList<int> methods;
        const QMap<QString, QByteArray> zipped = readZip(zip, &methods);
        QCOMPARE(zipped.keys(), kept.keys());
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QVERIFY2(zipped.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(methods, QList<int>(kept.size(), ZIP_CM_DEFLATE));
        QCOMPARE(entries(m_backups), QStringList{QStringLiteral("20261216.zip")});
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 100);

        // And a second backup of the day never replaces the first
        const QByteArray first = readFile(zip);
        QVERIFY(writeFile(m_data + QStringLiteral("notes/Later.mrn"), "later"));
        QCOMPARE(BackupArchive::write(m_data, zip).outcome, BackupArchive::Outcome::Failed);
        QCOMPARE(readFile(zip), first);
        QCOMPARE(entries(m_backups), QStringList{QStringLiteral("20261216.zip")});
    }

    void dataFolderWithoutFilesGivesNoZip()
    {
        for (const char *folder : {"notes", "settings/subtasks", "templates"})
            QVERIFY(QDir().mkpath(m_data + QLatin1String(folder)));
        QVERIFY(writeFile(m_data + QStringLiteral("notes/sub/deep.mrn"), "sub-folders are not descended into"));
        const BackupArchive::Result result = BackupArchive::write(m_data, m_backups + QStringLiteral("/20261216.zip"));
        QCOMPARE(result.outcome, BackupArchive::Outcome::Empty);
        QVERIFY(entries(m_backups).isEmpty());
    }

    void failureLeavesNothingUnderTheDaysName_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << QStringLiteral("ro,size=128k") << QStringLiteral("Read-only file system");
        QTest::newRow("disk full mid-write") << QStringLiteral("size=128k") << QStringLiteral("No space left on device");
    }

    void failureLeavesNothingUnderTheDaysName()
    {
        QFETCH(QString, options);
        QFETCH(QString, reason);
        // Given a data folder larger than the disk the backups go to (random bytes do not deflate)
        QByteArray noise(600 * 1024, '\0');
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QVERIFY(writeFile(m_data + QStringLiteral("notes/Big.mrn"), noise));
        QVERIFY(writeFile(m_data + QStringLiteral("settings/settings.ini"), "[Backup]\r\n"));
        const QString folder = mountTmpfs(m_dir->filePath(QStringLiteral("mnt")), options);
        if (folder.isEmpty())
            QSKIP("mounting a tmpfs is not permitted here (needs root or CAP_SYS_ADMIN)");
        const auto unmountLater = qScopeGuard([&] { unmount(folder); });

        // When the backup is written there
        const QString zip = folder + QStringLiteral("/20261216.zip");
        const BackupArchive::Result result = BackupArchive::write(m_data, zip);

        // Then it fails with the error text and leaves no file at all, staging included
        QCOMPARE(result.outcome, BackupArchive::Outcome::Failed);
        QVERIFY2(result.error.startsWith(QStringLiteral("Cannot Create ") + zip + QStringLiteral("\n\r")), qPrintable(result.error));
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        QVERIFY(entries(folder).isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    QString m_backups;
};

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"
