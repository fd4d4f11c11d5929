#include "core/Clock.h"
#include "support/ScriptedDialogs.h"
#include "finance/widgets/FinanceChart.h"
#include "finance/widgets/FinanceComponent.h"
#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceTableView.h"
#include "shell/TmainForm.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The Finance page as the user reaches it in the main window.
class TestFinanceWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pinTestEnvironment();
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        m_home = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->path().toUtf8());
        m_data = m_home->path() + QStringLiteral("/Quendry/Morvane/");
    }
    void cleanup() { Clock::reset(); }

    void amountTypedTodayComesBackAfterARestartAndIsCharted()
    {
        ScriptedDialogs dialogs;
        {
            TmainForm form(m_program->path());
            QVERIFY(form.startupComplete());
            form.show();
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
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(model->index(0, 1).data().toString(), QStringLiteral("£42.50"));
            QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("£42.50"));
            QVERIFY(form.close());
        }
        QVERIFY(QFile::exists(m_data + QStringLiteral("settings/moneyaccounts.dat")));

        TmainForm again(m_program->path());
        again.show();
        // The last component shown comes back with the amount in the table and on the chart.
        QCOMPARE(again.currentPage(), TmainForm::PageFinance);
        FinancePage *page = again.component<FinanceComponent>()->page();
        QCOMPARE(page->view()->model()->index(0, 1).data().toString(), QStringLiteral("£42.50"));
        QCOMPARE(page->valuesChart()->series(QStringLiteral("Cash"))->at(0).y(), 42.5);
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_program;
    QString m_data;
};

QTEST_MAIN(TestFinanceWindow)
#include "tst_financewindow.moc"
