#include "ui/widgets/TpasswordForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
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
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QTimer::singleShot(0, &form, [&] {
            QTest::keyClicks(box, QStringLiteral("pw 1"));
            if (close == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (close == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(form.findChild<QPushButton *>(close == QLatin1String("continue") ? QStringLiteral("button_Continue")
                                                                                                  : QStringLiteral("button_Cancel")),
                                  Qt::LeftButton);
        });
        form.exec();
        QCOMPARE(form.typed(), QStringLiteral("pw 1"));
    }
};

QTEST_MAIN(TestPasswordForm)
#include "tst_passwordform.moc"
