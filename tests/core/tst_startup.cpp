#include "core/DataFolders.h"
#include "core/Database.h"
#include "core/GridFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

    void normalModeUsesThePerUserFolderAndCreatesTheTree()
    {
        QTemporaryDir program;
        const DataFolders folders = DataFolders::resolve(program.path());
        QVERIFY(!folders.isPortable());
        QCOMPARE(folders.dataDir(), m_home->path() + QStringLiteral("/Quendry/Morvane/"));
        QCOMPARE(DataFolders::caption(false), QStringLiteral("Morvane"));

        folders.createTree();
        for (const char *sub : {"settings", "settings/subtasks", "notes", "templates"})
            QVERIFY2(QDir(folders.dataPath(QLatin1String(sub))).exists(), sub);
        QVERIFY(QDir(program.path() + QStringLiteral("/holidays")).exists());
    }

    void portableModeKeepsEverythingBesideTheProgram()
    {
        QTemporaryDir program;
        writeFile(program.path() + QStringLiteral("/portable.bin"), {});
        const DataFolders folders = DataFolders::resolve(program.path());
        QVERIFY(folders.isPortable());
        QCOMPARE(folders.dataDir(), program.path() + QLatin1Char('/'));
        QCOMPARE(DataFolders::caption(true), QStringLiteral("Morvane Portable Edition"));
        folders.createTree();
        QVERIFY(QDir(program.path() + QStringLiteral("/settings")).exists());
        QVERIFY(!QDir(m_home->path() + QStringLiteral("/Quendry")).exists());
    }

    void legacyFilesAreRemovedAndOthersKept()
    {
        QTemporaryDir program;
        const DataFolders folders = DataFolders::resolve(program.path());
        folders.createTree();
        writeFile(folders.dataPath(QStringLiteral("settings/category.dat")), "x");
        writeFile(folders.dataPath(QStringLiteral("settings/spell-config.cfg")), "x");
        writeFile(folders.dataPath(QStringLiteral("settings/taskcategories.dat")), "x");
        folders.deleteLegacyFiles();
        QVERIFY(!QFile::exists(folders.dataPath(QStringLiteral("settings/category.dat"))));
        QVERIFY(!QFile::exists(folders.dataPath(QStringLiteral("settings/spell-config.cfg"))));
        QVERIFY(QFile::exists(folders.dataPath(QStringLiteral("settings/taskcategories.dat"))));
    }

    void firstRunGivesBuiltInTablesAndDefaults()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        db.folders().createTree();
        QString error;
        QVERIFY(db.loadAll(&error));
        QCOMPARE(db.taskPad.colCount(), 10);
        QCOMPARE(db.taskPad.rowCount(), 2);
        QCOMPARE(db.taskPad.fixedCols(), 4);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(db.taskPad.colWidth(c), 0);
        QCOMPARE(db.taskPad.cell(4, 0), QStringLiteral(" "));
        QCOMPARE(db.prioritiesGrid.rowCount(), 6);
        QCOMPARE(db.prioritiesGrid.cell(1, 5), QStringLiteral("Low"));
        QCOMPARE(db.statusGrid.cell(1, 7), QStringLiteral("Cancelled"));
        QCOMPARE(db.categoryGrid.cell(1, 1), QString());
        QCOMPARE(db.categoryGrid.cell(1, 6), QStringLiteral("Lesuire"));
        QCOMPARE(db.typeGrid.cell(1, 2), QStringLiteral("Shift"));
        QCOMPARE(db.diaryPad.rowCount(), 1);
        QCOMPARE(db.plannerGrid.colCount(), 15);
    }

    void oldTaskFileGainsTheHiddenColumnsAndKeepsItsCells()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        db.folders().createTree();
        writeFile(db.tablePath(db.taskPad),
                  "6,2\r\ncw 0,19\r\ncw 1,360\r\ncw 2,95\r\ncw 3,75\r\ncw 4,105\r\ncw 5,84\r\n"
                  "0,0, \r\n1,0,Task\r\n2,0,Status\r\n3,0,Date\r\n4,0,Category\r\n5,0,Priority\r\n"
                  "0,1,Y\r\n1,1,Buy milk\r\n5,1,High\r\n");
        QString error;
        QVERIFY(db.loadAll(&error));
        const QStringList titles = {"Comments", "ID", "Start Date", "End Date", " ", "Task", "Status", "Date", "Category", "Priority"};
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(db.taskPad.cell(c, 0), titles[c]);
        QCOMPARE(db.taskPad.cell(5, 1), QStringLiteral("Buy milk"));
        QCOMPARE(db.taskPad.cell(9, 1), QStringLiteral("High"));
        QCOMPARE(db.taskPad.cell(0, 1), QString());
        QCOMPARE(db.taskPad.colWidth(5), 360);

        // The upgraded table is what the next save writes, and it reloads the same.
        QVERIFY(db.saveTables(&error));
        Database again(db.folders());
        QVERIFY(again.loadAll(&error));
        QCOMPARE(again.taskPad, db.taskPad);
    }

    void startupCleansPlaceholderRows()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        db.folders().createTree();
        // Three rows, one undated: the undated one goes. Two rows: the empty one stays.
        GridTable events = Database::newEventTable();
        events.setRowCount(4);
        events.setCell(0, 1, QStringLiteral("01/02/2026"));
        events.setCell(1, 2, QStringLiteral("no date"));
        events.setCell(0, 3, QStringLiteral("03/02/2026"));
        QString error;
        QVERIFY(GridFile::save(events, db.tablePath(db.plannerGrid), &error));
        GridTable diary = Database::newDiaryTable();
        diary.setRowCount(3);
        diary.setCell(0, 1, QStringLiteral("01/02/2026"));
        diary.setCell(0, 2, QStringLiteral("02/02/2026"));
        diary.setCell(3, 2, QStringLiteral("{\\rtf1 x}"));
        QVERIFY(GridFile::save(diary, db.tablePath(db.diaryPad), &error));

        QVERIFY(db.loadAll(&error));
        QCOMPARE(db.plannerGrid.rowCount(), 3);
        QCOMPARE(db.plannerGrid.cell(0, 2), QStringLiteral("03/02/2026"));
        QCOMPARE(db.diaryPad.rowCount(), 2);
        QCOMPARE(db.diaryPad.cell(0, 1), QStringLiteral("02/02/2026"));

        GridTable two = Database::newEventTable();
        Database::removeUndatedEvents(two);
        QCOMPARE(two.rowCount(), 2);
    }

    void unreadableTableStopsTheLoadWithItsPath()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        db.folders().createTree();
        // A folder where the file should be: it exists, but cannot be read as a file (root ignores modes).
        QVERIFY(QDir().mkpath(db.tablePath(db.plannerGrid)));
        QString error;
        QVERIFY(!db.loadAll(&error));
        QCOMPARE(error, QStringLiteral("Cannot open file ") + db.tablePath(db.plannerGrid));
    }

    void saveOrderStopsAtTheFirstFailure()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        db.folders().createTree();
        QString error;
        QVERIFY(db.loadAll(&error));
        // The events file cannot be created: the tasks before it are written, the diary after it is not.
        QVERIFY(QDir().mkpath(db.tablePath(db.plannerGrid)));
        QVERIFY(!db.saveTables(&error));
        QCOMPARE(error, QStringLiteral("Cannot Create ") + db.tablePath(db.plannerGrid) + QStringLiteral("\n\rIs a directory"));
        QVERIFY(QFile::exists(db.tablePath(db.taskPad)));
        QVERIFY(QFile::exists(db.tablePath(db.statusGrid)));
        QVERIFY(!QFile::exists(db.tablePath(db.diaryPad)));
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
