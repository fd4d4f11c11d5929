/*
 * Runs the start and save sequence of the program against throwaway directories: resolve the
 * folders, register the tables, create the tree, load, and save. XDG_DATA_HOME points to a new
 * directory for each test, so the per-user mode starts out with no files. Tests that need old,
 * untidy or unreadable data put it on disk between creating the tree and calling loadAll(). Tables
 * are registered before the first load or save, and the same accessor functions then give the
 * tests their contents.
 */
#include "core/DataFolders.h"
#include "core/Database.h"
#include "core/GridFile.h"
#include "diary/DiaryTable.h"
#include "planner/EventTable.h"
#include "support/TestMain.h"
#include "tasks/TaskTable.h"
#include "tasks/TaskTable.h"
#include "planner/EventTable.h"
#include "diary/DiaryTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Makes the parent folders first, since QFile::open() does not create them. A failing QVERIFY
// marks the test as failed but returns only from this helper, so the caller runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The tables as the components register them in the program.
void registerTables(Database &db)
{
    // The order of these calls is not the save order: the diary is registered first, yet
    // saveOrderStopsAtTheFirstFailure() expects it to be written after the events.
    DiaryTable::table(db);
    TaskTable::tables(db);
    EventTable::tables(db);
}

} // namespace

class TestStartup final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment();
        // Assigning the new directory deletes the one of the test before, so no file carries over.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
    }

    void normalModeUsesThePerUserFolderAndCreatesTheTree()
    {
        QTemporaryDir program;
        const DataFolders folders = DataFolders::resolve(program.path());
        QVERIFY(!folders.isPortable());
        // The data folder ends in a slash, and so does the portable one, so a relative path can be
        // appended directly.
        QCOMPARE(folders.dataDir(), m_home->path() + QStringLiteral("/Quendry/Morvane/"));
        QCOMPARE(DataFolders::caption(false), QStringLiteral("Morvane"));

        folders.createTree();
        for (const char *sub : {"settings", "settings/subtasks", "notes", "templates"})
            QVERIFY2(QDir(folders.dataPath(QLatin1String(sub))).exists(), sub);
        // The holidays folder lies beside the program even when the data goes to the per-user
        // folder.
        QVERIFY(QDir(program.path() + QStringLiteral("/holidays")).exists());
    }

    void portableModeKeepsEverythingBesideTheProgram()
    {
        QTemporaryDir program;
        // An empty file is enough: its presence switches the mode, not its content.
        writeFile(program.path() + QStringLiteral("/portable.bin"), {});
        const DataFolders folders = DataFolders::resolve(program.path());
        QVERIFY(folders.isPortable());
        QCOMPARE(folders.dataDir(), program.path() + QLatin1Char('/'));
        QCOMPARE(DataFolders::caption(true), QStringLiteral("Morvane Portable Edition"));
        folders.createTree();
        QVERIFY(QDir(program.path() + QStringLiteral("/settings")).exists());
        // Portable mode must leave no trace in the per-user location, not even an empty folder.
        QVERIFY(!QDir(m_home->path() + QStringLiteral("/Quendry")).exists());
    }

    void legacyFilesAreRemovedAndOthersKept()
    {
        QTemporaryDir program;
        const DataFolders folders = DataFolders::resolve(program.path());
        folders.createTree();
        writeFile(folders.dataPath(QStringLiteral("settings/category.dat")), "x");
        writeFile(folders.dataPath(QStringLiteral("settings/spell-config.cfg")), "x");
        // Has a name close to the legacy category.dat, so a loose match on the name would delete
        // it too.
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
        registerTables(db);
        db.folders().createTree();
        QString error;
        // No table file exists yet. That counts as a first run, not as an error, and the built-in
        // contents stay.
        QVERIFY(db.loadAll(&error));
        QCOMPARE(TaskTable::tables(db).tasks.colCount(), 10);
        // Row 0 holds the titles, so two rows mean the titles and one row below them.
        QCOMPARE(TaskTable::tables(db).tasks.rowCount(), 2);
        QCOMPARE(TaskTable::tables(db).tasks.fixedCols(), 4);
        // The four fixed columns are the hidden ones: a width of 0 keeps them out of sight.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(TaskTable::tables(db).tasks.colWidth(c), 0);
        // Cells are addressed column first, then row, so this is the title of column 4.
        QCOMPARE(TaskTable::tables(db).tasks.cell(4, 0), QStringLiteral(" "));
        QCOMPARE(TaskTable::tables(db).priorities.rowCount(), 6);
        QCOMPARE(TaskTable::tables(db).priorities.cell(1, 5), QStringLiteral("Low"));
        QCOMPARE(TaskTable::tables(db).statuses.cell(1, 7), QStringLiteral("Cancelled"));
        QCOMPARE(TaskTable::tables(db).categories.cell(1, 1), QString());
        QCOMPARE(TaskTable::tables(db).categories.cell(1, 6), QStringLiteral("Lesuire"));
        QCOMPARE(EventTable::tables(db).types.cell(1, 2), QStringLiteral("Shift"));
        QCOMPARE(DiaryTable::table(db).rowCount(), 1);
        QCOMPARE(EventTable::tables(db).events.colCount(), 15);
    }

    void oldTaskFileGainsTheHiddenColumnsAndKeepsItsCells()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        registerTables(db);
        db.folders().createTree();
        // The file starts with the column and row counts, here 6 and 2. Then come the widths as
        // "cw column,width" and the cells as "column,row,text". Cells that are not listed, such as
        // column 2 of row 1, stay empty.
        writeFile(db.tablePath(TaskTable::tables(db).tasks),
                  "6,2\r\ncw 0,19\r\ncw 1,360\r\ncw 2,95\r\ncw 3,75\r\ncw 4,105\r\ncw 5,84\r\n"
                  "0,0, \r\n1,0,Task\r\n2,0,Status\r\n3,0,Date\r\n4,0,Category\r\n5,0,Priority\r\n"
                  "0,1,Y\r\n1,1,Buy milk\r\n5,1,High\r\n");
        QString error;
        QVERIFY(db.loadAll(&error));
        const QStringList titles = {"Comments", "ID", "Start Date", "End Date", " ", "Task", "Status", "Date", "Category", "Priority"};
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(TaskTable::tables(db).tasks.cell(c, 0), titles[c]);
        // The four hidden columns go in front, so old column n becomes n + 4: "Buy milk" moves
        // from 1 to 5, "High" from 5 to 9, and the width 360 from column 1 to 5.
        QCOMPARE(TaskTable::tables(db).tasks.cell(5, 1), QStringLiteral("Buy milk"));
        QCOMPARE(TaskTable::tables(db).tasks.cell(9, 1), QStringLiteral("High"));
        QCOMPARE(TaskTable::tables(db).tasks.cell(0, 1), QString());
        QCOMPARE(TaskTable::tables(db).tasks.colWidth(5), 360);

        // The upgraded table is what the next save writes, and it reloads the same.
        QVERIFY(db.saveTables(&error));
        // A second Database on the same folders reads only what was saved, so equal tables prove
        // the round trip, including the added columns.
        Database again(db.folders());
        registerTables(again);
        QVERIFY(again.loadAll(&error));
        QCOMPARE(TaskTable::tables(again).tasks, TaskTable::tables(db).tasks);
    }

    void startupCleansPlaceholderRows()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        registerTables(db);
        db.folders().createTree();
        // Three rows, one undated: the undated one goes. Two rows: the empty one stays.
        GridTable events = EventTable::newTable();
        // Four rows are the titles and three events. Row 2 gets a text but no date, so it is
        // dropped on load and 03/02/2026 moves up from row 3 to row 2.
        events.setRowCount(4);
        events.setCell(0, 1, QStringLiteral("01/02/2026"));
        events.setCell(1, 2, QStringLiteral("no date"));
        events.setCell(0, 3, QStringLiteral("03/02/2026"));
        QString error;
        QVERIFY(GridFile::save(events, db.tablePath(EventTable::tables(db).events), &error));
        GridTable diary = DiaryTable::newTable();
        diary.setRowCount(3);
        // Row 1 has a date but no text in column 3, and row 2 has both. The load drops row 1, so
        // 02/02/2026 ends up in row 1.
        diary.setCell(0, 1, QStringLiteral("01/02/2026"));
        diary.setCell(0, 2, QStringLiteral("02/02/2026"));
        diary.setCell(3, 2, QStringLiteral("{\\rtf1 x}"));
        QVERIFY(GridFile::save(diary, db.tablePath(DiaryTable::table(db)), &error));

        QVERIFY(db.loadAll(&error));
        QCOMPARE(EventTable::tables(db).events.rowCount(), 3);
        QCOMPARE(EventTable::tables(db).events.cell(0, 2), QStringLiteral("03/02/2026"));
        QCOMPARE(DiaryTable::table(db).rowCount(), 2);
        QCOMPARE(DiaryTable::table(db).cell(0, 1), QStringLiteral("02/02/2026"));

        GridTable two = EventTable::newTable();
        // A new table has the titles and one empty row. That row has no date either, but it is
        // kept, so the count stays at 2.
        EventTable::removeUndatedEvents(two);
        QCOMPARE(two.rowCount(), 2);
    }

    void unreadableTableStopsTheLoadWithItsPath()
    {
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        registerTables(db);
        db.folders().createTree();
        // A folder where the file should be: it exists, but cannot be read as a file (root ignores modes).
        QVERIFY(QDir().mkpath(db.tablePath(EventTable::tables(db).events)));
        QString error;
        QVERIFY(!db.loadAll(&error));
        QCOMPARE(error, QStringLiteral("Cannot open file ") + db.tablePath(EventTable::tables(db).events));
    }

    void saveOrderStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("written before returning") << false;
        QTest::newRow("in the background") << true;
    }

    void saveOrderStopsAtTheFirstFailure()
    {
        QFETCH(bool, background);
        QTemporaryDir program;
        Database db(DataFolders::resolve(program.path()));
        registerTables(db);
        int laterSteps = 0;
        // Counts its calls and reports success each time, so laterSteps stays 0 only if the save
        // never gets this far.
        db.addSaveStep(100, -1, [&laterSteps](QString *) { return ++laterSteps > 0; });
        db.folders().createTree();
        QString error;
        // The load has to come before the folder below is made, as it would otherwise stop at that
        // folder itself.
        QVERIFY(db.loadAll(&error));
        // The events file cannot be created: the tasks before it are written, the diary and the step after it are not.
        QVERIFY(QDir().mkpath(db.tablePath(EventTable::tables(db).events)));
        if (background) {
            QStringList results;
            db.saveTablesInBackground([&results](bool ok, const QString &message) { results << (ok ? QStringLiteral("saved") : message); });
            // The save must still count as running when the call returns. QTRY_VERIFY then turns
            // the event loop until it has ended.
            QVERIFY(db.saveInProgress());
            QTRY_VERIFY(!db.saveInProgress());
            // The callback comes exactly once, for a failure too.
            QCOMPARE(results.size(), 1);
            error = results[0];
        } else {
            QVERIFY(!db.saveTables(&error));
        }
        // Both ways of saving must report the same text, with the line break as "\n\r" in just
        // that order.
        QCOMPARE(error, QStringLiteral("Cannot Create ") + db.tablePath(EventTable::tables(db).events) + QStringLiteral("\n\rIs a directory"));
        QVERIFY(QFile::exists(db.tablePath(TaskTable::tables(db).tasks)));
        QVERIFY(QFile::exists(db.tablePath(TaskTable::tables(db).statuses)));
        QVERIFY(!QFile::exists(db.tablePath(DiaryTable::table(db))));
        QCOMPARE(laterSteps, 0);
    }

private:
    // A member, so that the directory outlives init() and lasts through the test.
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
