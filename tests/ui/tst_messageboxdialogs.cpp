#include "ui/widgets/MessageBoxDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The real dialogs: what the user sees and the result codes callers rely on.
class TestMessageBoxDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void pressedButtonGivesItsResult_data()
    {
        QTest::addColumn<Dialogs::Buttons>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<Dialogs::Result>("result");
        QTest::newRow("ok") << Dialogs::Buttons(Dialogs::Ok) << int(QMessageBox::Ok) << Dialogs::ResultOk;
        QTest::newRow("yes of yes/no") << Dialogs::Buttons(Dialogs::YesNo) << int(QMessageBox::Yes) << Dialogs::ResultYes;
        QTest::newRow("no of yes/no") << Dialogs::Buttons(Dialogs::YesNo) << int(QMessageBox::No) << Dialogs::ResultNo;
        QTest::newRow("cancel of yes/no/cancel") << Dialogs::Buttons(Dialogs::YesNoCancel) << int(QMessageBox::Cancel) << Dialogs::ResultCancel;
        QTest::newRow("yes of yes/no/cancel") << Dialogs::Buttons(Dialogs::YesNoCancel) << int(QMessageBox::Yes) << Dialogs::ResultYes;
        QTest::newRow("no of yes/no/cancel") << Dialogs::Buttons(Dialogs::YesNoCancel) << int(QMessageBox::No) << Dialogs::ResultNo;
    }

    void pressedButtonGivesItsResult()
    {
        QFETCH(Dialogs::Buttons, buttons);
        QFETCH(int, press);
        QFETCH(Dialogs::Result, result);
        QString instruction;
        QString content;
        int buttonCount = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            instruction = box->text();
            content = box->informativeText();
            buttonCount = int(box->buttons().size());
            box->button(QMessageBox::StandardButton(press))->click();
        });
        MessageBoxDialogs dialogs;
        const Dialogs::Result answer = dialogs.message(QStringLiteral("Exit Morvane"), QStringLiteral("Exit Morvane"),
                                                       QStringLiteral("First <paragraph>.\n\r\n\rSecond one?"), Dialogs::Question, buttons);
        QCOMPARE(answer, result);
        QCOMPARE(instruction, QStringLiteral("<b>Exit Morvane</b>"));
        // Paragraphs stay paragraphs, and the text is shown as text, not as markup.
        QCOMPARE(content, QStringLiteral("First &lt;paragraph&gt;.<br><br>Second one?"));
        QCOMPARE(buttonCount, buttons == Dialogs::Ok ? 1 : buttons == Dialogs::YesNo ? 2 : 3);
    }

    void escapeCountsAsTheCancellingAnswer()
    {
        QTimer::singleShot(0, this, [] {
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        MessageBoxDialogs dialogs;
        QCOMPARE(dialogs.message(QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Sure?"), Dialogs::Question, Dialogs::YesNo),
                 Dialogs::ResultNo);
    }

    // A name typed without an extension takes the file type's one before the
    // dialog checks for a file of that name: an existing file is never replaced unasked.
    void savingAsAnExistingNameWithoutExtensionAsksFirst()
    {
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("report.txt")));
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("kept") == 4);
        existing.close();
        // Plays the user: "report" first, No to the replace question, then "other".
        QStringList asked;
        QStringList names{QStringLiteral("report"), QStringLiteral("other")};
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                asked << box->text();
                box->button(QMessageBox::No)->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !names.isEmpty()) {
                dialog->selectFile(names.takeFirst());
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); // its question runs outside this tick
            }
        });
        user.start(20);
        MessageBoxDialogs dialogs;
        const QString path = dialogs.saveFile(QStringLiteral("Export"), folder.path(), QStringLiteral("Text Files (*.txt);;All Files (*)"));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QStringLiteral("report.txt")), qPrintable(asked.first()));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("other.txt"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("kept"));
    }
};

QTEST_MAIN(TestMessageBoxDialogs)
#include "tst_messageboxdialogs.moc"
