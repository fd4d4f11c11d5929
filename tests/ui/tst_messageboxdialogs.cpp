/*
 * Runs the real message and file dialogs and checks what they show and what they return. message()
 * and saveFile() block until their window closes, so each case first registers its steps with a
 * DialogDriver, which acts on the windows as they appear. The steps copy what they see into local
 * variables, and the checks follow once the call has returned. QVERIFY_DRIVEN comes before the
 * checks on those variables, since they mean little if a step did not run.
 */
#include "support/DialogDriver.h"
#include "ui/widgets/MessageBoxDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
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
        DialogDriver user;
        // Text and button count are read while the box is on screen, before the press that ends
        // message() and with it the box's use.
        user.on<QMessageBox>([&](QMessageBox *box) {
            instruction = box->text();
            content = box->informativeText();
            buttonCount = int(box->buttons().size());
            DialogDriver::pressButton(box, press);
        });
        MessageBoxDialogs dialogs;
        const Dialogs::Result answer = dialogs.message(QStringLiteral("Exit Morvane"), QStringLiteral("Exit Morvane"),
                                                       QStringLiteral("First <paragraph>.\n\r\n\rSecond one?"), Dialogs::Question, buttons);
        QVERIFY_DRIVEN(user);
        // The button pressed is a Qt code, the answer one of the Dialogs results, so this checks
        // the translation between the two.
        QCOMPARE(answer, result);
        QCOMPARE(instruction, QStringLiteral("<b>Exit Morvane</b>"));
        // Paragraphs stay paragraphs, and the text is shown as text, not as markup.
        QCOMPARE(content, QStringLiteral("First &lt;paragraph&gt;.<br><br>Second one?"));
        // One button for Ok, two for YesNo, three for YesNoCancel: a box must not offer an answer
        // its caller did not ask for.
        QCOMPARE(buttonCount, buttons == Dialogs::Ok ? 1 : buttons == Dialogs::YesNo ? 2 : 3);
    }

    void escapeCountsAsTheCancellingAnswer()
    {
        DialogDriver user;
        user.on<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        MessageBoxDialogs dialogs;
        // This box has no Cancel button, so Escape has to come back as ResultNo rather than as a
        // result the caller did not offer.
        QCOMPARE(dialogs.message(QStringLiteral("Delete"), QStringLiteral("Delete"), QStringLiteral("Sure?"), Dialogs::Question, Dialogs::YesNo),
                 Dialogs::ResultNo);
        QVERIFY_DRIVEN(user);
    }

    // What the user reads: the characters typed, a whole title and only the buttons a box has.
    void boxShowsItsTextAndTitleAsTheyAre_data()
    {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("content");
        QTest::newRow("quotes under a heading") << QStringLiteral("Amount Too Large") << QStringLiteral("The amount \"999999999999999\" is too large.");
        QTest::newRow("ampersand under a heading") << QStringLiteral("Delete") << QStringLiteral("Delete \"Bills & <Rent>\"?");
        QTest::newRow("without a heading") << QString() << QStringLiteral("Delete \"Bills & <Rent>\"?");
    }

    void boxShowsItsTextAndTitleAsTheyAre()
    {
        QFETCH(QString, instruction);
        QFETCH(QString, content);
        const QString title = QStringLiteral("Delete The Selected Event Category From The List");
        QString shown;
        int width = 0;
        Qt::WindowFlags flags;
        DialogDriver user;
        user.on<QMessageBox>([&](QMessageBox *box) {
            // These are the object names Qt gives the labels of a message box. Without an
            // instruction the content moves up into the main label; with one it sits in the
            // informative label below.
            const QString labelName = instruction.isEmpty() ? QStringLiteral("qt_msgbox_label") : QStringLiteral("qt_msgbox_informativelabel");
            if (auto *label = box->findChild<QLabel *>(labelName)) {
                QTextDocument document;
                // Repeats the label's own choice between markup and plain text, so that shown
                // holds what the user reads. Escaped text such as "&lt;Rent&gt;" reads as "<Rent>"
                // in a label that renders markup, but would show its entities in a plain one.
                if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                    document.setHtml(label->text());
                else
                    document.setPlainText(label->text());
                shown = document.toPlainText();
            }
            width = box->width();
            flags = box->windowFlags();
            DialogDriver::pressButton(box, QMessageBox::Ok);
        });
        MessageBoxDialogs dialogs;
        QCOMPARE(dialogs.message(title, instruction, content, Dialogs::Warning, Dialogs::Ok), Dialogs::ResultOk);
        QVERIFY_DRIVEN(user);
        QCOMPARE(shown, content);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // The title is much longer than the content, so a box sized by its content alone would cut
        // it off. The width must exceed the title in bold by more than 64 pixels.
        QVERIFY2(width > QFontMetrics(titleFont).horizontalAdvance(title) + 64, qPrintable(QString::number(width)));
        // Without the customise hint the window manager adds minimise and maximise buttons.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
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
        const auto typeName = [](const QString &name) {
            // name is captured by value because the step runs later, inside saveFile(), when the
            // string passed to typeName no longer exists.
            return [name](QFileDialog *dialog) {
                dialog->selectFile(name);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept"); // the Save button
            };
        };
        DialogDriver user;
        // Three steps in the order the windows come up. No returns the user to the file dialog,
        // which then takes the second name.
        user.on<QFileDialog>(typeName(QStringLiteral("report")))
            .on<QMessageBox>([&](QMessageBox *box) {
                asked << box->text();
                DialogDriver::pressButton(box, QMessageBox::No);
            })
            .on<QFileDialog>(typeName(QStringLiteral("other")));
        MessageBoxDialogs dialogs;
        const QString path = dialogs.saveFile(QStringLiteral("Export"), folder.path(), QStringLiteral("Text Files (*.txt);;All Files (*)"));
        QVERIFY_DRIVEN(user);
        // Just one question: "report" became report.txt, which exists, while "other" became
        // other.txt, which does not.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QStringLiteral("report.txt")), qPrintable(asked.first()));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("other.txt"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        // The old content shows that neither the refused name nor the second attempt touched the
        // file.
        QCOMPARE(existing.readAll(), QByteArray("kept"));
    }
};

QTEST_MAIN(TestMessageBoxDialogs)
#include "tst_messageboxdialogs.moc"
