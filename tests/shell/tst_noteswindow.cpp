/*
 * Drives the application's main window through its notes page with simulated clicks and keys, then
 * checks the editor and the files written to disk. Each test gets a fresh fixture, creates its
 * scripted dialogs before starting the window, and queues a file name before the step that will
 * ask for one. Menus are answered by a driver registered before the click that opens them. The
 * written RTF, text and PDF are judged by content read back from disk, so a step that merely
 * appears to work in the window still fails.
 */
#include "core/AtomicFile.h"
#include "richtext/RtfWriter.h"
#include "richtext/widgets/RichEditor.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QTextBlock>
#include <QUrl>
#include <QToolButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <optional>

namespace {

// Counts the windows of one kind shown while it lives.
class ShownWindows final : public QObject
{
public:
    // Keeps the pointer and not a copy of the text, so the name must outlive this object; a string
    // literal does.
    explicit ShownWindows(const char *className)
        : m_className(className)
    {
        // A filter on the application object sees events for every object in the main thread, so
        // dialogs created later are caught without knowing them. QObject's destructor ends the
        // filtering.
        qApp->installEventFilter(this);
    }
    // Gains one entry per Show event, so a dialog hidden and shown again appears twice.
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // inherits() compares class names up the meta-object chain, so subclasses count too. The
        // cast below holds as long as the name given is that of a widget class.
        if (event->type() == QEvent::Show && watched->inherits(m_className))
            titles << static_cast<QWidget *>(watched)->windowTitle();
        // False passes the event on; returning true would swallow it and change the behaviour
        // being watched.
        return false;
    }

private:
    const char *m_className;
};

} // namespace

// Notes opened from outside, as the desktop hands them over.
class TestNotesWindow final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test slot, also when the test fails, so no window
    // or file state passes from one test to the next.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // A large note opens at its top with its progress shown while it is read; showing
    // its end first once laid out every line of it while the window froze.
    void aLargeNoteOpensAtItsTopShowingProgress()
    {
        QTextDocument source;
        QTextCursor c(&source);
        // Each line is about 84 characters, so 30000 of them give roughly 2.5 million, above the 2
        // MiB (2097152) checked below even before RTF markup is added. Each newline starts a new
        // block.
        for (int i = 0; i < 30000; ++i)
            c.insertText(QStringLiteral("Paragraph %1 of a long note, with enough words to fill a line or two of the page.\n").arg(i));
        const QByteArray rtf = RtfWriter::write(&source);
        QVERIFY(rtf.size() > 2 * 1024 * 1024);
        const QString path = m_fx->home(QStringLiteral("long.mrn"));
        QVERIFY(AtomicFile::write(path, rtf));

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        // Created after start() so that startup windows are not counted, and before the signal so
        // that the first progress dialog is.
        ShownWindows progress("QProgressDialog");
        // As the desktop hands a file over to the running window.
        emit form.noteFileRequested(path);
        QTRY_COMPARE(form.currentPage(), TmainForm::PageNotes);
        // Comparing the whole list also fails if the progress dialog is shown twice or under
        // another title.
        QCOMPARE(progress.titles, QStringList{QStringLiteral("Open Note")});
        // The dialog may be deleted or just hidden once loading ends; either is accepted.
        QVERIFY(!form.findChild<QProgressDialog *>(QStringLiteral("progress_OpenNote")) ||
                !form.findChild<QProgressDialog *>(QStringLiteral("progress_OpenNote"))->isVisible());
        RichEditor *editor = nullptr;
        for (RichEditor *candidate : form.findChildren<RichEditor *>()) {
            // The length test skips editors that are empty or hold a short note.
            if (candidate->isVisible() && candidate->document()->characterCount() > 1000)
                editor = candidate;
        }
        QVERIFY(editor);
        QCOMPARE(editor->textCursor().position(), 0);
        // Checked apart from the cursor, because a view can be scrolled away from a cursor that is
        // still at position 0.
        QCOMPARE(editor->verticalScrollBar()->value(), 0);
        QVERIFY(editor->document()->toPlainText().startsWith(QStringLiteral("Paragraph 0 ")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Typed in the real window: a raised "2", a nested list made with Tab, Ctrl+Y; the
    // note exported as text keeps its list markers, saved as RTF its levels and "2".
    void aNoteTypedWithListLevelsAndSuperscriptIsExportedAndSavedWhole()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        QWidget *page = form.findChild<QWidget *>(QStringLiteral("page_Notes"));
        auto *editor = page->findChild<RichEditor *>();
        QVERIFY(editor);
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        // Searches inside the notes page, so a button of the same name elsewhere in the window is
        // not picked up.
        const auto button = [&](const char *name) { return page->findChild<QToolButton *>(QLatin1String(name)); };

        QTest::keyClicks(editor, QStringLiteral("E=mc"));
        QTest::mouseClick(button("toolbutton_Superscript"), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("2"));
        // The second click turns the format off again, so the raised run holds just the "2".
        QTest::mouseClick(button("toolbutton_Superscript"), Qt::LeftButton);
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        QTest::mouseClick(button("toolbutton_Bullets"), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("fruit"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        // Pressed on the still empty second item, Tab nests it before "apple" is typed; Backtab
        // later lifts the third item back to the outer level for "bread".
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        QTest::keyClicks(editor, QStringLiteral("apple"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("bread"));
        // The text sent with a Ctrl key is its control character, the letter's place in the
        // alphabet: Z is 26 (0x1a), Y is 25 (0x19) and S is 19 (0x13).
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        // Looks at the end of the text alone, so it does not matter whether undo removes one
        // letter or the whole word.
        QVERIFY(!editor->toPlainText().endsWith(QStringLiteral("bread")));
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Y, QStringLiteral("\x19"), Qt::ControlModifier);
        QVERIFY(editor->toPlainText().endsWith(QStringLiteral("bread")));

        const QString txt = m_fx->home(QStringLiteral("note.txt"));
        dialogs.fileAnswers.enqueue(txt);
        chooseFromPrintMenu(form, QStringLiteral("&Export Current Note..."));
        QFile exported(txt);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        // Plain text drops the raising, so the formula reads "mc2". The nested item is indented by
        // two spaces and has a hollow bullet, and no newline follows the last item.
        QCOMPARE(QString::fromUtf8(exported.readAll()),
                 QStringLiteral("E=mc2\n\u2022 fruit\n  \u25e6 apple\n\u2022 bread"));

        const QString note = m_fx->home(QStringLiteral("physics.mrn"));
        dialogs.fileAnswers.enqueue(note);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QFile saved(note);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray rtf = saved.readAll();
        // The closing brace right after the "2" shows that the superscript group ends there. List
        // levels count from 0 in RTF, so \ilvl1 is the second level. On failure the whole RTF is
        // printed.
        QVERIFY2(rtf.contains("\\super 2}") && rtf.contains("\\ilvl1"), rtf.constData());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A picture inserted through the Insert menu survives saving, a restart, export as RTF
    // and a PDF of the note, in the bytes it came in.
    void aPictureInsertedThroughTheWindowSurvivesSaveRestartExportAndPdf()
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 40));
        // Draws a diagonal that wraps at the image's height: x = 250 colours the pixel at y = 50.
        for (int x = 0; x < 300; ++x)
            image.setPixelColor(x, x % 200, QColor(20, 40, 220));
        const QString png = m_fx->home(QStringLiteral("chart.png"));
        QVERIFY(image.save(png, "PNG"));
        QFile pngFile(png);
        QVERIFY(pngFile.open(QIODevice::ReadOnly));
        // The file's raw bytes are the reference, so a picture decoded and encoded again would
        // fail even with identical pixels.
        const QByteArray pngBytes = pngFile.readAll();

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        QWidget *page = form.findChild<QWidget *>(QStringLiteral("page_Notes"));
        auto *editor = page->findChild<RichEditor *>();
        QVERIFY(editor);
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("Chart: "));
        dialogs.fileAnswers.enqueue(png);
        {
            DialogDriver user;
            // A QVERIFY in this handler returns from the handler and not from the test, so the
            // test body goes on to the check after the click.
            user.on<QMenu>(QStringLiteral("menu_Insert"), [](QMenu *menu) {
                QVERIFY(DialogDriver::entries(menu).contains(QStringLiteral("&Insert Object...")));
                QVERIFY(DialogDriver::choose(menu, QStringLiteral("&Insert Object...")));
            });
            auto *insert = page->findChild<QToolButton *>(QStringLiteral("toolbutton_Insert"));
            // The drop-down arrow at the split button's right edge.
            QTest::mouseClick(insert, Qt::LeftButton, {}, QPoint(insert->width() - 3, insert->height() / 2));
            QVERIFY_DRIVEN(user);
        }
        QCOMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Insert Object")});
        QTest::keyClicks(editor, QStringLiteral(" done"));
        // Returns the bytes of the first picture, or an empty array if there is none. An inline
        // image is a fragment with an image format, whose name is the key of the resource stored
        // in the document.
        const auto pictureIn = [](const QTextDocument *doc) -> QByteArray {
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    if (it.fragment().charFormat().isImageFormat())
                        return doc->resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name())).toByteArray();
                }
            }
            return {};
        };
        QCOMPARE(pictureIn(editor->document()), pngBytes);

        const QString note = m_fx->home(QStringLiteral("chart.mrn"));
        dialogs.fileAnswers.enqueue(note);
        // The window system hands the keyboard back once the menu has gone.
        QVERIFY(m_fx->activate());
        QTRY_VERIFY(editor->hasFocus());
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QCOMPARE(dialogs.fileTitles.last(), QStringLiteral("Save Note"));
        QVERIFY(QFile::exists(note));

        // The button and editor are looked up again from the returned window; those found before
        // the restart are not used past this point.
        TmainForm &again = m_fx->restart();
        QTest::mouseClick(again.findChild<QToolButton *>(QStringLiteral("button_Notes")), Qt::LeftButton);
        RichEditor *reopened = nullptr;
        for (RichEditor *candidate : again.findChild<QWidget *>(QStringLiteral("page_Notes"))->findChildren<RichEditor *>()) {
            if (candidate->toPlainText().startsWith(QStringLiteral("Chart: ")))
                reopened = candidate;
        }
        QVERIFY(reopened);
        QCOMPARE(pictureIn(reopened->document()), pngBytes);
        // U+FFFC is the single character that stands for an inline object in a document's text, so
        // this also pins the picture's place between the typed words.
        QCOMPARE(reopened->toPlainText(), QStringLiteral("Chart: \uFFFC done"));

        const QString rtf = m_fx->home(QStringLiteral("chart-export.rtf"));
        dialogs.fileAnswers.enqueue(rtf);
        chooseFromPrintMenu(again, QStringLiteral("&Export Current Note..."));
        QFile exported(rtf);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray written = exported.readAll();
        QVERIFY(written.contains("{\\pict\\pngblip\\picw300\\pich200"));
        // The first 32 bytes become 64 lower-case hex digits, which must appear unbroken in the
        // file. The rest of the picture data is not compared here.
        QVERIFY(written.contains(pngBytes.left(32).toHex()));

        const QString pdf = m_fx->home(QStringLiteral("chart.pdf"));
        dialogs.fileAnswers.enqueue(pdf);
        chooseFromPrintMenu(again, QStringLiteral("&Create PDF of Current Note..."));
        QProcess pdfimages;
        pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // Needs the pdfimages tool on the PATH; if it cannot start, the wait returns false and the
        // test fails here. The limit is one minute.
        QVERIFY(pdfimages.waitForFinished(60000));
        const QStringList listed = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // A heading, a rule, then one line per picture: page, number, type, width, height...
        QCOMPARE(listed.size(), 3);
        // Columns are padded with runs of spaces, so empty parts are dropped. value() gives an
        // empty string for a missing column, which fails the comparison instead of reading past
        // the end.
        const QStringList columns = listed[2].split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(columns.value(2), QStringLiteral("image"));
        QCOMPARE(columns.value(3), QStringLiteral("300"));
        QCOMPARE(columns.value(4), QStringLiteral("200"));
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    // Opens the Print button's menu as the user does and clicks an entry.
    static void chooseFromPrintMenu(TmainForm &form, const QString &entry)
    {
        DialogDriver user;
        // Capturing by reference works because the driver lives no longer than this call, and the
        // entry and menu handler are used within it.
        user.on<QMenu>(QStringLiteral("Menu_Print"), [&](QMenu *menu) {
            // qFail records the failure without leaving the function, so the calling test carries
            // on to its own checks.
            if (!DialogDriver::choose(menu, entry))
                QTest::qFail(qPrintable(QStringLiteral("the menu has no \"%1\"").arg(entry)), __FILE__, __LINE__);
        });
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint")), Qt::LeftButton);
        // Catches the case where the menu did not open and the handler above had no chance to
        // report anything.
        if (!user.done())
            QTest::qFail(qPrintable(user.report()), __FILE__, __LINE__);
    }

    // Optional so that the fixture can be built and destroyed per test, while the test object
    // itself lives for the whole run.
    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestNotesWindow)
#include "tst_noteswindow.moc"
