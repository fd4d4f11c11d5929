/*
 * Checks a month view that sits on a real planner and database, with the clock fixed in May 2024.
 * Before each test, init writes one weekly event and one diary date straight into the tables and
 * only then builds the view. The tests reach labels, day lists and buttons by object name and
 * compare their texts, or run the menu commands and read the outcome from the tables, the signals
 * and a replaced editor callback.
 */
#include "planner/PlannerOptions.h"
#include "planner/widgets/DayList.h"
#include "planner/EventTable.h"
#include "planner/widgets/MonthView.h"
#include "planner/Planner.h"

#include "core/Clock.h"
#include "core/DataFolders.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Options.h"
#include "support/TestMain.h"
#include "diary/DiaryTable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestMonthView final : public QObject
{
    Q_OBJECT

private:
    // Declared first so that it is destroyed last: the folder is removed only after the objects
    // that were built on it are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Options> m_options;
    std::unique_ptr<Planner> m_planner;
    std::unique_ptr<MonthView> m_view;

    QAction *item(const char *name) const { return m_view->contextMenu()->findChild<QAction *>(QLatin1String(name)); }

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
        m_db = std::make_unique<Database>(DataFolders::resolve(m_dir.path()));
        m_options = std::make_unique<Options>();
        m_planner = std::make_unique<Planner>(*m_db, *m_options);
        m_planner->diary = &DiaryTable::table(*m_db);
        m_planner->startup();
        GridTable &events = EventTable::tables(*m_db).events;
        // Cells are addressed by column, then row, and row 1 takes the first event. These seven
        // cells make an event that starts on Tuesday 7 May and comes round again on the 14th, 21st
        // and 28th.
        const QStringList row = {"07/05/2024", "Gym", "", "Calendar Entry", "Weekly", "1", ""};
        for (int col = 0; col < 7; ++col)
            events.setCell(col, 1, row[col]);
        DiaryTable::table(*m_db).setRowCount(2);
        DiaryTable::table(*m_db).setCell(0, 1, QStringLiteral("14/05/2024"));
        m_view = std::make_unique<MonthView>(*m_planner, *m_db, *m_options);
        m_view->resize(900, 650);
        m_view->refresh(true);
    }

    void cleanup()
    {
        // The view goes first, while the planner, database and options it was built on still
        // exist.
        m_view.reset();
        Clock::reset();
    }

    void shouldShowTheMonthWithItsEntriesAndDiaryMarks()
    {
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_Current"))->text(), QStringLiteral("May 2024"));
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_Sunday"))->text(), QStringLiteral("Sunday"));
        // 1 May 2024 is a Wednesday: cell 3.
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_R1C4DE"))->text(), QStringLiteral("1"));
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_R1C1DE"))->text(), QString());
        // Object names count cells from 1, while dayList() counts from 0. With 1 May in cell 3,
        // day 21 is named planner_24 but is reached as dayList(23).
        const DayList *tuesday = m_view->findChild<DayList *>(QStringLiteral("planner_%1").arg(3 + 21));
        QCOMPARE(tuesday->day(), 21);
        QCOMPARE(tuesday->entry(0).text, QStringLiteral("Gym"));
        QCOMPARE(tuesday->entry(0).occurrence, QStringLiteral("21/05/2024"));
        QCOMPARE(m_view->findChild<QToolButton *>(QStringLiteral("diary_%1").arg(3 + 14))->toolTip(), QStringLiteral("Show Diary Entry"));
        QCOMPARE(m_view->findChild<QToolButton *>(QStringLiteral("diary_%1").arg(3 + 15))->toolTip(), QStringLiteral("Create Diary Entry"));

        // The label keeps its object name whichever weekday it shows. Its text is read before any
        // refresh, the day numbers after one. With Monday first, Wednesday 1 May moves from column
        // 4 to column 3.
        m_options->setValue(Opt::PlannerMonday, true);
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_Sunday"))->text(), QStringLiteral("Monday"));
        m_view->refresh(true);
        QCOMPARE(m_view->findChild<QLabel *>(QStringLiteral("planner_R1C3DE"))->text(), QStringLiteral("1"));
    }

    void shouldOfferTheCommandsOfTheRowRightClicked()
    {
        DayList *withEvent = m_view->dayList(3 + 20);
        // Row 0 of 21 May is an occurrence of Gym. The row chosen here is also the one
        // deleteCurrentEvent(), which takes no argument, acts on below.
        m_view->prepareMenu(withEvent, 0);
        QVERIFY(item("item_EditEvent")->isVisible());
        QCOMPARE(item("item_EditEvent")->text(), QStringLiteral("Edit Event..."));
        QVERIFY(item("item_DeleteEvent")->isVisible());
        QVERIFY(!item("item_DeleteTask")->isVisible());
        QVERIFY(item("item_AddEventDated")->isVisible());
        QVERIFY(!item("item_AddEvent")->isVisible());

        // Deleting from an occurrence removes the whole weekly event.
        m_options->setValue(Opt::PlannerDeleteWarning, false);
        m_view->deleteCurrentEvent();
        m_view->restoreMenu();
        QVERIFY(m_view->dayList(3 + 6)->entry(0).text.isEmpty());

        // Cell 0 is the Sunday before 1 May, so it has no day to date an event from, and -1 means
        // that no row was clicked.
        m_view->prepareMenu(m_view->dayList(0), -1);
        QVERIFY(!item("item_EditEvent")->isVisible());
        QVERIFY(item("item_AddEvent")->isVisible());
        QVERIFY(!item("item_AddEventDated")->isVisible());
    }

    void shouldAddADatedEventFromTheCurrentDay()
    {
        QList<int> opened;
        m_planner->openEventEditor = [&](int row, bool, const QDate &) { opened << row; };
        // Index 12 is 10 May. Gym already fills row 1, so the new event is expected in row 2.
        m_view->prepareMenu(m_view->dayList(3 + 9), -1);
        m_view->addDatedEvent();
        QCOMPARE(opened, QList<int>{2});
        QCOMPARE(EventTable::tables(*m_db).events.cell(EventTable::ColDate, 2), QStringLiteral("10/05/2024"));
    }

    void shouldAskForTheDiaryDayOfAnIcon()
    {
        QSignalSpy requested(m_view.get(), &MonthView::diaryDayRequested);
        m_view->findChild<QToolButton *>(QStringLiteral("diary_%1").arg(3 + 14))->click();
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested[0][0].toDate(), QDate(2024, 5, 14));
    }
};

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
