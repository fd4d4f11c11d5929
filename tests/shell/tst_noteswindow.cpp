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
#include <QProgressDialog>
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
    explicit ShownWindows(const char *className)
        : m_className(className)
    {
        qApp->installEventFilter(this);
    }
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->inherits(m_className))
            titles << static_cast<QWidget *>(watched)->windowTitle();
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
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // A large note opens at its top with its progress shown while it is read; showing
    // its end first once laid out every line of it while the window froze.
    void aLargeNoteOpensAtItsTopShowingProgress()
    {
        QTextDocument source;
        QTextCursor c(&source);
        for (int i = 0; i < 30000; ++i)
            c.insertText(QStringLiteral("Paragraph %1 of a long note, with enough words to fill a line or two of the page.\n").arg(i));
        const QByteArray rtf = RtfWriter::write(&source);
        QVERIFY(rtf.size() > 2 * 1024 * 1024);
        const QString path = m_fx->home(QStringLiteral("long.mrn"));
        QVERIFY(AtomicFile::write(path, rtf));

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        ShownWindows progress("QProgressDialog");
        // As the desktop hands a file over to the running window.
        emit form.noteFileRequested(path);
        QTRY_COMPARE(form.currentPage(), TmainForm::PageNotes);
        QCOMPARE(progress.titles, QStringList{QStringLiteral("Open Note")});
        QVERIFY(!form.findChild<QProgressDialog *>(QStringLiteral("progress_OpenNote")) ||
                !form.findChild<QProgressDialog *>(QStringLiteral("progress_OpenNote"))->isVisible());
        RichEditor *editor = nullptr;
        for (RichEditor *candidate : form.findChildren<RichEditor *>()) {
            if (candidate->isVisible() && candidate->document()->characterCount() > 1000)
                editor = candidate;
        }
        QVERIFY(editor);
        QCOMPARE(editor->textCursor().position(), 0);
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
        const auto button = [&](const char *name) { return page->findChild<QToolButton *>(QLatin1String(name)); };

        QTest::keyClicks(editor, QStringLiteral("E=mc"));
        QTest::mouseClick(button("toolbutton_Superscript"), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("2"));
        QTest::mouseClick(button("toolbutton_Superscript"), Qt::LeftButton);
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        QTest::mouseClick(button("toolbutton_Bullets"), Qt::LeftButton);
        QTest::keyClicks(editor, QStringLiteral("fruit"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        QTest::keyClicks(editor, QStringLiteral("apple"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("bread"));
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        QVERIFY(!editor->toPlainText().endsWith(QStringLiteral("bread")));
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Y, QStringLiteral("\x19"), Qt::ControlModifier);
        QVERIFY(editor->toPlainText().endsWith(QStringLiteral("bread")));

        const QString txt = m_fx->home(QStringLiteral("note.txt"));
        dialogs.fileAnswers.enqueue(txt);
        chooseFromPrintMenu(form, QStringLiteral("&Export Current Note..."));
        QFile exported(txt);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(exported.readAll()),
                 QStringLiteral("E=mc2\n\u2022 fruit\n  \u25e6 apple\n\u2022 bread"));

        const QString note = m_fx->home(QStringLiteral("physics.mrn"));
        dialogs.fileAnswers.enqueue(note);
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
        QFile saved(note);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray rtf = saved.readAll();
        QVERIFY2(rtf.contains("\\super 2}") && rtf.contains("\\ilvl1"), rtf.constData());
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    // Opens the Print button's menu as the user does and clicks an entry.
    static void chooseFromPrintMenu(TmainForm &form, const QString &entry)
    {
        DialogDriver user;
        user.on<QMenu>(QStringLiteral("Menu_Print"), [&](QMenu *menu) {
            if (!DialogDriver::choose(menu, entry))
                QTest::qFail(qPrintable(QStringLiteral("the menu has no \"%1\"").arg(entry)), __FILE__, __LINE__);
        });
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint")), Qt::LeftButton);
        if (!user.done())
            QTest::qFail(qPrintable(user.report()), __FILE__, __LINE__);
    }

    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestNotesWindow)
#include "tst_noteswindow.moc"
