#include "support/DialogDriver.h"
#include "ui/widgets/MessageBoxDialogs.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

using namespace std::chrono_literals;

// The driver every window test leans on: it must act on the right window and never let a test hang.
class TestDialogDriver final : public QObject
{
    Q_OBJECT

private slots:
    // A window nobody waits for, or one that never comes, ends the wait at the
    // deadline with both named, and the exec() it blocked returns.
    void aMissedWindowFailsInTimeNamingWhatWasShown()
    {
        DialogDriver user(300ms);
        user.on<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        QEXPECT_FAIL("", "the deadline passes on purpose", Continue);
        MessageBoxDialogs dialogs;
        dialogs.message(QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Sure?"), Dialogs::Question, Dialogs::YesNo);
        QVERIFY(!user.done());
        QVERIFY2(user.report().contains(QStringLiteral("QFileDialog")), qPrintable(user.report()));
        QVERIFY2(user.report().contains(QStringLiteral("QMessageBox \"Delete\" (modal, on top)")), qPrintable(user.report()));
    }

    // Steps wait for their own window: a menu entry opening a question is answered in order.
    void stepsFollowNestedWindowsInOrder()
    {
        QMenu menu;
        QString answered;
        menu.addAction(QStringLiteral("&Remove"), &menu, [&] {
            MessageBoxDialogs dialogs;
            answered = dialogs.message(QStringLiteral("Remove"), QStringLiteral("Remove"), QStringLiteral("Sure?"), Dialogs::Question,
                                       Dialogs::YesNo) == Dialogs::ResultYes ? QStringLiteral("yes") : QStringLiteral("no");
        });
        QStringList entries;
        DialogDriver user;
        user.on<QMenu>([&](QMenu *shown) {
                entries = DialogDriver::entries(shown);
                QVERIFY(DialogDriver::choose(shown, QStringLiteral("Remove")));
            })
            .on<QMessageBox>(QStringLiteral("Remove"), [](QMessageBox *box) { DialogDriver::pressButton(box, QMessageBox::Yes); });
        menu.exec(QPoint(10, 10));
        QVERIFY_DRIVEN(user);
        QCOMPARE(entries, QStringList{QStringLiteral("&Remove")});
        QCOMPARE(answered, QStringLiteral("yes"));
        QCOMPARE(user.stepsTaken(), 2);
    }

    // A dialog opened without exec() is waited for; keys sent where the focus is
    // reach it only once it has the keyboard, which a parent's activation does not prove.
    void aWindowOpenedWithoutExecIsWaitedForAndTakesKeysOnceActive()
    {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QDialog dialog(&main);
        auto *field = new QLineEdit(&dialog);
        QString typed;
        DialogDriver user;
        user.on<QDialog>([&](QDialog *shown) {
            QVERIFY(DialogDriver::waitActive(shown));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
            typed = field->text();
            shown->accept();
        });
        dialog.open();
        QVERIFY_DRIVEN_WAIT(user);
        QCOMPARE(typed, QStringLiteral("ok"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestDialogDriver)
#include "tst_dialogdriver.moc"
