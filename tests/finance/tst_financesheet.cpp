#include "core/Clock.h"
#include "core/IniFile.h"
#include "finance/FinanceCharts.h"
#include "finance/FinanceRange.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate kToday(2024, 3, 30);

IniFile settingsWith(const QStringList &names)
{
    IniFile settings;
    settings.setValue(QStringLiteral("Money"), QStringLiteral("Number of Accounts"), QString::number(names.size()));
    for (int i = 0; i < names.size(); ++i)
        settings.setValue(QStringLiteral("Money"), QStringLiteral("Account %1").arg(i), names[i]);
    return settings;
}

} // namespace

class TestFinanceSheet final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // days of data up to today; account a holds (a + 1) * 10 + day index on each day.
    std::unique_ptr<FinanceStore> makeStore(int days, const QStringList &names = {"Cash", "Bank"})
    {
        auto store = std::make_unique<FinanceStore>(m_dir.filePath(QStringLiteral("moneyaccounts.dat")));
        IniFile file;
        const QDate first = kToday.addDays(-(days - 1));
        file.setValue("Dates", "Start Date", first.toString("dd/MM/yyyy"));
        for (int a = 0; a < names.size(); ++a) {
            for (int d = 0; d < days; ++d)
                file.setValue(names[a], first.addDays(d).toString("dd/MM/yyyy"), QString::number((a + 1) * 10 + d));
        }
        if (!file.save(store->path()))
            qFatal("cannot write the fixture");
        store->readAccounts(settingsWith(names));
        if (!store->load())
            qFatal("cannot load the fixture");
        return store;
    }

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }
    void cleanup() { Clock::reset(); }

    void buildShowsTheRangeNewestFirstWithTotalAndChange()
    {
        auto store = makeStore(10);
        FinanceRange range(store->firstDay(), store->lastDay());
        range.setLastDays(7);
        FinanceSheet sheet(*store);
        sheet.build(range.start(), range.end());

        QCOMPARE(sheet.rowCount(), 7);
        QCOMPARE(sheet.columnCount(), 5);
        QCOMPARE(sheet.title(3), QStringLiteral("Total"));
        QCOMPARE(sheet.title(4), QStringLiteral("Change"));
        QCOMPARE(sheet.text(0, 0), QStringLiteral("30/03/2024"));
        QCOMPARE(sheet.text(0, 6), QStringLiteral("24/03/2024"));
        QCOMPARE(sheet.text(1, 0), QStringLiteral("£19.00"));
        QCOMPARE(sheet.text(3, 0), QStringLiteral("£48.00"));
        QCOMPARE(sheet.text(4, 0), QStringLiteral("£2.00"));
        QCOMPARE(sheet.text(4, 6), QStringLiteral("£0.00")); // the oldest day shown has no change
        QCOMPARE(sheet.row(0).trend, FinanceSheet::Trend::Up);
        QCOMPARE(sheet.row(6).trend, FinanceSheet::Trend::Unchanged);
        QCOMPARE(sheet.dateHint(0), QStringLiteral("Saturday, 30 March 2024"));

        range.reset();
        sheet.build(range.start(), range.end());
        QCOMPARE(sheet.rowCount(), 10);
    }

    void oneDayHasNoChangeAndAnUnchangedMark()
    {
        auto store = makeStore(1);
        FinanceSheet sheet(*store);
        sheet.build(store->firstDay(), store->lastDay());
        QCOMPARE(sheet.rowCount(), 1);
        QCOMPARE(sheet.value(sheet.changeColumn(), 0), 0);
        QCOMPARE(sheet.row(0).trend, FinanceSheet::Trend::Unchanged);
        QVERIFY(!FinanceRange::controlsEnabled(store->dayCount()));
    }

    // Yesterday Cash 10 and Bank 20; today's amounts from the row.
    void cellColours_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("col"); // 1 Cash, 3 Total, 4 Change
        QTest::addColumn<QColor>("colour");
        const QColor red(0xFF, 0, 0);
        const QColor green(0, 0x80, 0);
        const QColor black(0, 0, 0);
        QTest::newRow("negative amount") << "-5" << "21" << 1 << red;
        QTest::newRow("zero amount") << "0" << "21" << 1 << green;
        QTest::newRow("unreadable amount counts as 0") << "abc" << "21" << 1 << green;
        QTest::newRow("zero total") << "-21" << "21" << 3 << green;
        QTest::newRow("zero change") << "10" << "20" << 4 << black;
        QTest::newRow("negative change") << "9" << "20" << 4 << red;
        QTest::newRow("positive change") << "11" << "20" << 4 << green;
    }
    void cellColours()
    {
        QFETCH(QString, cash);
        QFETCH(QString, bank);
        QFETCH(int, col);
        QFETCH(QColor, colour);
        auto store = makeStore(2);
        store->setStoredText(1, 2, cash);
        store->setStoredText(2, 2, bank);
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        QCOMPARE(sheet.colour(col, 0), colour);
    }

    void editRulesAndPictures()
    {
        auto store = makeStore(3, {"cash", "Bank"});
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        QVERIFY(sheet.canEdit(1, 0, false));
        QVERIFY(!sheet.canEdit(1, 1, false));
        QVERIFY(sheet.canEdit(2, 2, true));
        QVERIFY(!sheet.canEdit(0, 0, true));
        QVERIFY(!sheet.canEdit(sheet.totalColumn(), 0, true));
        QVERIFY(!sheet.canEdit(sheet.changeColumn(), 0, true));
        QVERIFY(sheet.isBold(2, 0) && sheet.isBold(0, 1) && sheet.isBold(3, 2) && !sheet.isBold(1, 1));
        QCOMPARE(sheet.headerPicture(1), FinanceSheet::HeaderPicture::Cash);
        QCOMPARE(sheet.headerPicture(2), FinanceSheet::HeaderPicture::Account);
        QCOMPARE(sheet.headerPicture(4), FinanceSheet::HeaderPicture::Sum);
        QCOMPARE(sheet.columnWidth(1, false), 100);
        sheet.setAccountWidths({120, 80});
        QCOMPARE(sheet.columnWidth(2, false), 80);
        QCOMPARE(sheet.columnWidth(4, true), 0);
    }

    void editStoresEveryDigitAndUndoPutsTheStoredAmountBack()
    {
        auto store = makeStore(3);
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        QCOMPARE(sheet.text(3, 1), QStringLiteral("£32.00"));
        QCOMPARE(sheet.text(4, 0), QStringLiteral("£2.00"));

        // Yesterday, with advanced editing: its Total and Change follow at once, today's Change waits.
        QVERIFY(sheet.edit(1, 1, 123440));
        QCOMPARE(sheet.text(1, 1), QStringLiteral("£12.34"));
        QCOMPARE(store->storedText(1, 2), QStringLiteral("12.344"));
        QCOMPARE(sheet.text(3, 1), QStringLiteral("£33.34"));
        QCOMPARE(sheet.text(4, 1), QStringLiteral("£3.34"));
        QCOMPARE(sheet.text(4, 0), QStringLiteral("£2.00"));
        QCOMPARE(sheet.row(0).trend, FinanceSheet::Trend::Up);

        QVERIFY(sheet.edit(2, 0, -1000000));
        QCOMPARE(sheet.row(0).trend, FinanceSheet::Trend::Down);
        QVERIFY(sheet.canUndo());
        sheet.undo();
        QCOMPARE(store->storedText(2, 3), QStringLiteral("22"));
        QCOMPARE(sheet.text(3, 0), QStringLiteral("£34.00"));
        sheet.undo();
        QCOMPARE(store->storedText(1, 2), QStringLiteral("11"));
        QCOMPARE(sheet.text(1, 1), QStringLiteral("£11.00"));
        QCOMPARE(sheet.text(3, 1), QStringLiteral("£32.00"));
        QVERIFY(!sheet.canUndo());
        sheet.redo();
        QCOMPARE(store->storedText(1, 2), QStringLiteral("12.344"));
        QCOMPARE(sheet.text(3, 1), QStringLiteral("£33.34"));
        QVERIFY(sheet.canRedo());

        sheet.build({}, {}); // the undo list belongs to the table shown
        QVERIFY(!sheet.canUndo() && !sheet.canRedo());
        QCOMPARE(sheet.text(4, 0), QStringLiteral("£0.66"));
    }

    void undoKeepsAHundredSteps()
    {
        auto store = makeStore(1);
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        for (int i = 1; i <= 150; ++i)
            sheet.edit(1, 0, i * MoneyScale);
        int steps = 0;
        while (sheet.canUndo()) {
            sheet.undo();
            ++steps;
        }
        QCOMPARE(steps, FinanceSheet::UndoLimit);
        QCOMPARE(store->storedText(1, 1), QStringLiteral("50"));
    }

    void totalsSaturateInsteadOfWrapping()
    {
        auto store = makeStore(1);
        store->setStoredText(1, 1, QStringLiteral("922337203685477"));
        store->setStoredText(2, 1, QStringLiteral("922337203685477"));
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        QCOMPARE(sheet.value(sheet.totalColumn(), 0), std::numeric_limits<Money>::max());
    }

    void rangeLimitsAndLastDays()
    {
        FinanceRange range(QDate(2024, 3, 1), kToday);
        range.setLastDays(50);
        QCOMPARE(range.start(), QDate(2024, 3, 1)); // never before the first day
        range.setLastDays(7);
        QCOMPARE(range.start(), QDate(2024, 3, 24));
        QCOMPARE(range.end(), kToday);
        QCOMPARE(range.endMinimum(), QDate(2024, 3, 25));
        QCOMPARE(range.startMaximum(), QDate(2024, 3, 29));
        range.setStart(kToday);
        QCOMPARE(range.start(), QDate(2024, 3, 29));
        QVERIFY(FinanceRange::toolbarHidden(true, true));
        QVERIFY(!FinanceRange::toolbarHidden(true, false));
    }

    void chartsFollowTheTable()
    {
        auto store = makeStore(30, {"Cash", "Bank", "Card"});
        FinanceSheet sheet(*store);
        sheet.build({}, {});
        const QList<FinanceCharts::Series> values = FinanceCharts::values(sheet, true, 7);
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[3].title, QStringLiteral("Total"));
        QCOMPARE(values[3].name, QStringLiteral("SeriesBasic3"));
        QCOMPARE(values[0].points.size(), 7);
        QCOMPARE(values[0].points[0].date, kToday);
        QCOMPARE(values[0].points[0].units, 39.0);
        QCOMPARE(values[0].points[0].label, QStringLiteral("30/03/2024"));

        const QList<FinanceCharts::Series> changes = FinanceCharts::changes(sheet);
        QCOMPARE(changes[1].name, QStringLiteral("SeriesChange1"));
        QCOMPARE(changes[3].points.size(), 29);
        QCOMPARE(changes[3].points[0].units, moneyToUnits(sheet.value(sheet.changeColumn(), 0)));
        QCOMPARE(FinanceCharts::markText(-12.5), QStringLiteral("(£12.50)"));

        auto one = makeStore(1);
        FinanceSheet single(*one);
        single.build({}, {});
        QCOMPARE(FinanceCharts::values(single, false, 7)[0].points.size(), 1);
        QCOMPARE(FinanceCharts::changes(single)[0].points.size(), 0);
    }

    void hiddenSeriesAreRememberedAcrossRuns()
    {
        auto store = makeStore(2);
        QVERIFY(FinanceCharts::isShown(store->document(), FinanceCharts::Chart::Values, "Total"));
        FinanceCharts::setShown(store->document(), FinanceCharts::Chart::Values, "Total", false);
        QVERIFY(store->save());

        FinanceStore next(store->path());
        next.readAccounts(settingsWith({"Cash", "Bank"}));
        QVERIFY(next.load());
        QVERIFY(!FinanceCharts::isShown(next.document(), FinanceCharts::Chart::Values, "Total"));
        QVERIFY(FinanceCharts::isShown(next.document(), FinanceCharts::Chart::Changes, "Total"));
    }
};

QTEST_GUILESS_MAIN(TestFinanceSheet)
#include "tst_financesheet.moc"
