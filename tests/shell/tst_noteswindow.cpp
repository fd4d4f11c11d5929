#include "core/AtomicFile.h"
#include "richtext/RtfWriter.h"
#include "richtext/widgets/RichEditor.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QProgressDialog>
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

private:
    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestNotesWindow)
#include "tst_noteswindow.moc"
