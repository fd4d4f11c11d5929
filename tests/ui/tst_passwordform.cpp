/*
 * Opens the password prompt four times, types the same text and closes it in a different way each
 * time. The typing and closing run as a DialogDriver step inside exec(), so the step is registered
 * first. Afterwards typed() must return the text, whichever way the prompt was closed.
 */
#include "support/DialogDriver.h"
#include "ui/widgets/TpasswordForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The prompt gives its text back however it was closed: the check decides, not the button.
class TestPasswordForm final : public QObject
{
    Q_OBJECT

private slots:
    void answerIsTheTextWhateverEndsThePrompt_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Continue") << "continue";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
    }

    void answerIsTheTextWhateverEndsThePrompt()
    {
        QFETCH(QString, close);
        TpasswordForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Password Protection"));
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_Password"));
        // Checked before typing: the field must hide its characters.
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        DialogDriver user;
        // Enter and Escape are sent to the text field itself; the other two values click the
        // button of that name. The space in the text shows that it comes back untrimmed.
        user.on<TpasswordForm>([&](TpasswordForm *shown) {
            QTest::keyClicks(box, QStringLiteral("pw 1"));
            // With the text X11 sends for each key.
            if (close == QLatin1String("enter"))
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
            else if (close == QLatin1String("escape"))
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
            else
                DialogDriver::click(shown->findChild<QPushButton *>(close == QLatin1String("continue") ? QStringLiteral("button_Continue")
                                                                                                      : QStringLiteral("button_Cancel")));
        });
        // The result code is ignored on purpose, as it differs between accepting and cancelling
        // while typed() must not.
        form.exec();
        QVERIFY_DRIVEN(user);
        QCOMPARE(form.typed(), QStringLiteral("pw 1"));
    }
};

QTEST_MAIN(TestPasswordForm)
#include "tst_passwordform.moc"
