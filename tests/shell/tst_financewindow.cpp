/*
 * Runs the main window twice on one fixture to check that an amount entered in the first run is
 * saved and shown again in the second. The first run opens the Finance page with Alt+F, types 42.5
 * into today's row and closes; the second has to come back on that page without a key press, with
 * the amount in the table and in the chart. The fixture, and with it the settings folder, has to
 * last through both runs.
 */
#include "core/Clock.h"
#include "finance/widgets/FinanceChart.h"
#include "finance/widgets/FinanceComponent.h"
#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceTableView.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineSeries>
#include <QToolButton>
#include <QtTest>

#include <optional>

// The Finance page as the user reaches it in the main window.
class TestFinanceWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx.emplace();
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    }
    void cleanup() { m_fx.reset(); }

    void amountTypedTodayComesBackAfterARestartAndIsCharted()
    {
        // Declared outside the block so that it spans both runs; the last check then covers
        // messages from either.
        ScriptedDialogs dialogs;
        {
            TmainForm &form = m_fx->start();
            QVERIFY(form.startupComplete());
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
            QCOMPARE(form.currentPage(), TmainForm::PageFinance);

            // A first start has the two accounts at nothing for today.
            FinanceTableView *view = form.component<FinanceComponent>()->page()->view();
            QAbstractItemModel *model = view->model();
            QStringList titles;
            for (int col = 0; col < model->columnCount(); ++col)
                titles << model->headerData(col, Qt::Horizontal).toString();
            QCOMPARE(titles, QStringList({"Date", "Cash", "Bank", "Total", "Change"}));
            QCOMPARE(model->rowCount(), 1);
            QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("£0.00"));

            view->setCurrentIndex(model->index(0, 1));
            view->setFocus();
            for (const char c : {'4', '2', '.', '5'})
                QTest::keyClick(QApplication::focusWidget(), c);
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            QTRY_COMPARE(model->index(0, 1).data().toString(), QStringLiteral("£42.50"));
            // Column 3 is Total: 42.50 for Cash plus 0.00 for Bank.
            QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("£42.50"));
            // The form, view and model belong to the first run and must not be used once it is
            // closed; the block ends here, and their names with it.
            QVERIFY(m_fx->close());
        }
        QVERIFY(QFile::exists(m_fx->settings(QStringLiteral("moneyaccounts.dat"))));

        TmainForm &again = m_fx->start();
        // The last component shown comes back with the amount in the table and on the chart.
        QCOMPARE(again.currentPage(), TmainForm::PageFinance);
        FinancePage *page = again.component<FinanceComponent>()->page();
        QCOMPARE(page->view()->model()->index(0, 1).data().toString(), QStringLiteral("£42.50"));
        // One day of data gives one point, at(0). The chart holds the bare number, not the text
        // with its currency sign.
        QCOMPARE(page->valuesChart()->series(QStringLiteral("Cash"))->at(0).y(), 42.5);
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestFinanceWindow)
#include "tst_financewindow.moc"
