/*
 * Types amounts key by key into the finance table of a running main window and checks what comes
 * of them. Each data row runs on a new fixture and goes one of two ways: the cell shows the amount
 * in its own format, or it keeps £0.00 and one message gives the reason. ScriptedDialogs is set up
 * before the window starts and collects the messages, so an accepted amount can also be checked
 * for having raised none.
 */
#include "core/Clock.h"
#include "finance/FinanceStore.h"
#include "finance/widgets/FinanceComponent.h"
#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceTableView.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QtTest>

#include <optional>

// Amounts typed into the finance table as the user types them: what the table
// itself shows is taken back, anything else is refused with a reason, never
// silently changed into another amount.
class TestFinanceEntry final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx.emplace();
        Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    }
    void cleanup() { m_fx.reset(); }

    // The typed text may hold only Latin-1 characters, since each is sent with toLatin1(): £ is
    // U+00A3 and gets through, while one outside that range would become 0.
    void typedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::addColumn<QString>("told");
        QTest::newRow("plain") << "42.5" << "£42.50" << QString();
        QTest::newRow("negative in brackets, as shown") << "(12.50)" << "(£12.50)" << QString();
        QTest::newRow("symbol and thousands") << "£1,234.50" << "£1,234.50" << QString();
        QTest::newRow("minus sign") << "-3" << "(£3.00)" << QString();
        QTest::newRow("exponent") << "1e3" << QString() << "\"1e3\" is not a valid amount.";
        QTest::newRow("letters") << "12abc" << QString() << "\"12abc\" is not a valid amount.";
    }

    void typedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QApplication::setActiveWindow(&form);
        // Without an active window QApplication::focusWidget() can be null, and the keys below
        // would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
        FinanceTableView *view = form.component<FinanceComponent>()->page()->view();
        QAbstractItemModel *model = view->model();
        // Column 0 is the date, so column 1 is the first account.
        view->setCurrentIndex(model->index(0, 1));
        view->setFocus();
        // The first key opens the editor; each goes where the focus is, with its text.
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        if (shown.isEmpty()) {
            QTRY_COMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages[0].content, told);
            QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("£0.00"));
        } else {
            QTRY_COMPARE(model->index(0, 1).data().toString(), shown);
            QVERIFY(dialogs.messages.isEmpty());
        }
    }

private:
    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestFinanceEntry)
#include "tst_financeentry.moc"
