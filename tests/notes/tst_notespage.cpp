/*
 * Drives the notes page as a user would, with clicks, keys and actions, and compares the tabs,
 * editors and find bar with the state of the workspace behind them. Each test builds a NotesPage
 * on a fresh data folder and fresh options from init, opens notes through the page's workspace,
 * and reads the result from the tab captions and the current editor. ScriptedDialogs takes the
 * messages that would otherwise wait for an answer. One test leaves the page out and compares
 * NoteTabBar with a plain QTabBar.
 */
#include "notes/NoteOptions.h"
#include "core/Options.h"
#include "support/ScriptedDialogs.h"
#include "notes/widgets/NotesPage.h"
#include "notes/NoteFiles.h"
#include "notes/NotesWorkspace.h"
#include "notes/widgets/NoteTabBar.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/RtfWriter.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TestNotesPage final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends with a slash, so that relative paths can be appended directly.
    QString m_data;
    // Replaced in init for each test. The pages are locals of the tests and hold on to these
    // options, so they are gone before the options they use are deleted.
    std::unique_ptr<Options> m_optionsOwner;
    Options *m_opts = nullptr;

    // Saves the text as RTF in the notes folder, which init has made, and returns the full path. A
    // failed write is not reported here; it shows when the test opens the file.
    QString writeNote(const QString &name, const QString &text)
    {
        QTextDocument doc;
        doc.setPlainText(text);
        const QString path = m_data + QStringLiteral("notes/") + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(RtfWriter::write(&doc));
        return path;
    }

    // The tab captions from left to right. A note with unsaved changes has a star before its name.
    static QStringList captions(const NotesPage &page)
    {
        QStringList out;
        for (int i = 0; i < page.tabs()->count(); ++i)
            out.append(page.tabs()->tabText(i));
        return out;
    }

    static void click(QTabBar *bar, int index, Qt::MouseButton button)
    {
        QTest::mouseClick(bar, button, {}, bar->tabRect(index).center());
    }

private slots:
    void init()
    {
        pinTestEnvironment();
        m_dir = std::make_unique<QTemporaryDir>();
        m_data = m_dir->path() + QLatin1Char('/');
        QDir().mkpath(m_data + QStringLiteral("notes"));
        m_optionsOwner = std::make_unique<Options>();
        m_opts = m_optionsOwner.get();
    }

    void tabsFollowTheNotesAndTheirChanges()
    {
        // Declared before the page and therefore destroyed after it, so it is still there while
        // the page closes.
        ScriptedDialogs dialogs;
        NotesPage page(m_data, *m_opts);
        NotesWorkspace *ws = page.workspace();
        // The blank note gives up its place to the file opened next, which is why the captions
        // below list one tab and not two.
        ws->newNote();
        const QString link = writeNote(QStringLiteral("links.mrn"), QStringLiteral("see www.example.org today"));
        ws->openFile(link);
        // Lets work that waits for the event loop run, such as drawing the links, before the note
        // is checked for changes.
        QCoreApplication::processEvents();
        QCOMPARE(captions(page), QStringList{QStringLiteral("links")});
        // Drawing detected links is not an edit.
        QVERIFY(!ws->current().changed);
        auto *save = page.findChild<QAction *>(QStringLiteral("item_SaveNote"));
        auto *rename = page.findChild<QAction *>(QStringLiteral("item_RenameNote"));
        // Saving needs a changed note, renaming needs a note with a file. This one has a file and
        // no changes; the untitled note further down has neither.
        QVERIFY(!save->isEnabled());
        QVERIFY(rename->isEnabled());

        page.currentEditor()->insertPlainText(QStringLiteral("x"));
        QCOMPARE(captions(page), QStringList{QStringLiteral("*links")});
        QVERIFY(save->isEnabled());

        ws->newNote();
        QCOMPARE(captions(page), (QStringList{QStringLiteral("*links"), QStringLiteral("Untitled")}));
        QCOMPARE(page.tabs()->currentIndex(), 1);
        QVERIFY(!save->isEnabled());
        QVERIFY(!rename->isEnabled());

        // Clicking a tab makes its note current.
        page.tabs()->setCurrentIndex(0);
        QCOMPARE(ws->currentIndex(), 0);
        QVERIFY(save->isEnabled());
        // The workspace and the tabs each keep a current index; this shows that the editor used is
        // the one in the visible tab.
        QVERIFY(page.tabs()->currentWidget()->isAncestorOf(page.currentEditor()));
    }

    void tabStripMouse()
    {
        ScriptedDialogs dialogs;
        NotesPage page(m_data, *m_opts);
        page.resize(800, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        NotesWorkspace *ws = page.workspace();
        const QStringList names = {QStringLiteral("a.mrn"), QStringLiteral("b.mrn"), QStringLiteral("c.mrn")};
        ws->newNote();
        // Each file takes the blank note made just before it, not the first one. That leaves
        // Untitled, a, b, c, and closing index 0 leaves the three files.
        for (const QString &name : names) {
            ws->newNote();
            ws->openFile(writeNote(name, name));
        }
        ws->closeNoteAt(0);
        QCOMPARE(captions(page), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        ws->setCurrentIndex(2);

        QTabBar *bar = page.tabs()->tabBar();
        // Closes a tab that is not current. The note c stays current while its index moves from 2
        // to 1.
        click(bar, 0, Qt::MiddleButton);
        QCOMPARE(captions(page), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(ws->current().path, m_data + QStringLiteral("notes/c.mrn"));
        QCOMPARE(page.tabs()->currentIndex(), 1);

        // Changed while the page is open, so the option has to be looked up at the click and not
        // just when the page is built.
        m_opts->setValue(Opt::NotesCloseSwitcher, false);
        click(bar, 0, Qt::MiddleButton);
        QCOMPARE(page.tabs()->count(), 2);

        // The strip's own close button runs Close.
        emit page.tabs()->tabCloseRequested(0);
        QCOMPARE(captions(page), QStringList{QStringLiteral("c")});

        // A double click beside the tabs opens a new note.
        QTabWidget *strip = page.tabs();
        // A point near the right end of the strip, at the height of the tabs. The bar's geometry
        // is given in the strip's coordinates, so the check below can compare the two directly.
        // The bar does not cover this point, so the double click goes to the strip.
        const QPoint blank(strip->width() - 4, bar->geometry().center().y());
        QVERIFY(!bar->geometry().contains(blank));
        QTest::mouseDClick(strip, Qt::LeftButton, {}, blank);
        QCOMPARE(captions(page), (QStringList{QStringLiteral("c"), QStringLiteral("Untitled")}));
        m_opts->setValue(Opt::NotesNewSwitcher, false);
        QTest::mouseDClick(strip, Qt::LeftButton, {}, blank);
        QCOMPARE(page.tabs()->count(), 2);

        // The close button sits on the current tab and closes it.
        QToolButton *close = nullptr;
        // More than one button may carry this name, so the visible one is picked.
        for (QToolButton *button : bar->findChildren<QToolButton *>(QStringLiteral("button_CloseNoteTab"))) {
            if (button->isVisible())
                close = button;
        }
        QVERIFY(close);
        QVERIFY(bar->tabRect(1).contains(close->geometry().center()));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(captions(page), QStringList{QStringLiteral("c")});
    }

    void findBar()
    {
        ScriptedDialogs dialogs;
        NotesPage page(m_data, *m_opts);
        NotesWorkspace *ws = page.workspace();
        ws->newNote();
        page.currentEditor()->setPlainText(QStringLiteral("one apple"));
        ws->newNote();
        page.currentEditor()->setPlainText(QStringLiteral("apple two apple"));

        auto *bar = page.findChild<QWidget *>(QStringLiteral("PanelSearchNotes"));
        auto *box = page.findChild<QLineEdit *>(QStringLiteral("NoteSearch"));
        auto *next = page.findChild<QPushButton *>(QStringLiteral("button_FindNextNote"));
        auto *noMatch = page.findChild<QLabel *>(QStringLiteral("noMatchNote"));
        auto *all = page.findChild<QCheckBox *>(QStringLiteral("check_SearchAllNote"));
        auto *toggle = page.findChild<QToolButton *>(QStringLiteral("toolbutton_FindNote"));
        // isHidden and not isVisible, because the page itself is not shown in this test and none
        // of its children would count as visible.
        QVERIFY(bar->isHidden());
        toggle->click();
        QVERIFY(!bar->isHidden());
        QVERIFY(toggle->isChecked());
        QVERIFY(!next->isEnabled());

        QTest::keyClicks(box, QStringLiteral("apple"));
        QVERIFY(next->isEnabled());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(page.currentEditor()->textCursor().selectionStart(), 0);
        next->click();
        QCOMPARE(page.currentEditor()->textCursor().selectionStart(), 10);
        // "apple two apple" has matches at 0 and 10, so this third search finds nothing and the
        // notice appears.
        next->click();
        QVERIFY(!noMatch->isHidden());
        // Editing the search text takes the notice away. Typing the "e" again restores "apple",
        // but as a changed search that starts over.
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(noMatch->isHidden());
        QTest::keyClicks(box, QStringLiteral("e"));

        // Search All: past the last match of the last note, on to the first note from its start.
        all->setChecked(true);
        // The three clicks find 0, then 10, then run out of matches. The last one only moves to
        // the first note with the cursor at its start; the match at 4 in "one apple" takes one
        // more click.
        next->click();
        next->click();
        next->click();
        QCOMPARE(ws->currentIndex(), 0);
        QVERIFY(!page.currentEditor()->textCursor().hasSelection());
        QCOMPARE(page.currentEditor()->textCursor().position(), 0);
        QVERIFY(noMatch->isHidden());
        next->click();
        QCOMPARE(page.currentEditor()->textCursor().selectionStart(), 4);

        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(bar->isHidden());
        QVERIFY(!toggle->isChecked());
    }

    // Tabs reopened at start are read as they are shown: by a click, or by Search All going on to them.
    void reopenedTabsAreReadAsTheyAreShown()
    {
        ScriptedDialogs dialogs;
        const QString a = writeNote(QStringLiteral("a.mrn"), QStringLiteral("first"));
        const QString b = writeNote(QStringLiteral("b.mrn"), QStringLiteral("second"));
        const QString c = writeNote(QStringLiteral("c.mrn"), QStringLiteral("third apple"));
        const QString d = writeNote(QStringLiteral("d.mrn"), QStringLiteral("fourth"));
        // The list of open notes has to be on disk before reopenFromList reads it.
        QDir().mkpath(m_data + QStringLiteral("settings"));
        QFile list(m_data + QStringLiteral("settings/noteslist.dat"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(NoteFiles::encodeList({a, b, c, d}));
        list.close();

        NotesPage page(m_data, *m_opts);
        NotesWorkspace *ws = page.workspace();
        ws->reopenFromList();
        page.resize(800, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(captions(page), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        // The tabs have their captions already, but no file is read until the page is shown. After
        // that the current tab alone has an editor.
        QVERIFY(!page.currentEditor());
        page.setPageShown(true);
        QCOMPARE(page.currentEditor()->toPlainText(), QStringLiteral("first"));
        QVERIFY(!page.editorAt(1));

        // A file gone since the start: told at the click, its tab closed, the next one shown.
        QVERIFY(QFile::remove(b));
        // Clicking the second tab finds its file gone. Once that tab is closed, c moves to index 1
        // and is read in its place, while d at index 2 stays unread.
        click(page.tabs()->tabBar(), 1, Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Cannot open file ") + b);
        QCOMPARE(captions(page), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(ws->currentIndex(), 1);
        QCOMPARE(page.tabs()->currentIndex(), 1);
        QCOMPARE(page.currentEditor()->toPlainText(), QStringLiteral("third apple"));
        QVERIFY(page.tabs()->currentWidget()->isAncestorOf(page.currentEditor()));
        QVERIFY(!page.editorAt(2));

        // Search All from the last match goes on into a note not read yet.
        page.toggleFindBar();
        // "ou" is found in "fourth" but not in "third apple". The first search therefore moves on
        // to d, which reads it, and the second selects the match.
        QTest::keyClicks(page.findChild<QLineEdit *>(QStringLiteral("NoteSearch")), QStringLiteral("ou"));
        page.findChild<QCheckBox *>(QStringLiteral("check_SearchAllNote"))->setChecked(true);
        page.findNext();
        QCOMPARE(ws->currentIndex(), 2);
        page.findNext();
        QCOMPARE(page.currentEditor()->textCursor().selectedText(), QStringLiteral("ou"));
        QCOMPARE(page.currentEditor()->toPlainText(), QStringLiteral("fourth"));
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // The strip measures each caption once; it must lay the tabs out as Qt's own strip does.
    void noteTabsAreLaidOutAsQtLaysThemOut()
    {
        NoteTabBar notes;
        QTabBar plain;
        // Needs no delete: setTabButton makes the bar its parent.
        auto *button = new QToolButton;
        const auto side = QTabBar::ButtonPosition(plain.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &plain));
        // The plain bar gets a button of this size on its current tab, on the side the style asks
        // for. The note bar is given none here, so it must allow the same room for its current tab
        // by itself.
        button->setFixedSize(plain.style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, &plain) + 2,
                             plain.style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, &plain) + 2);
        for (QTabBar *bar : {static_cast<QTabBar *>(&notes), &plain}) {
            bar->setShape(QTabBar::RoundedSouth);
            // Bold makes the selected caption wider, so a width measured for a tab while it is not
            // selected does not hold once it is.
            bar->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
            // Too narrow for the captions: the shortened minimum sizes come into play.
            bar->setElideMode(Qt::ElideRight);
            // Without scroll buttons the six tabs have to be squeezed into the 420 pixels.
            bar->setUsesScrollButtons(false);
            bar->setFixedWidth(420);
            for (int i = 0; i < 6; ++i)
                bar->addTab(QStringLiteral("A rather long note name %1").arg(i));
            bar->setCurrentIndex(2);
            bar->show();
            QVERIFY(QTest::qWaitForWindowExposed(bar));
        }
        plain.setTabButton(2, side, button);
        const auto sameLayout = [&] {
            for (int i = 0; i < plain.count(); ++i) {
                if (notes.tabRect(i) != plain.tabRect(i) || notes.tabText(i) != plain.tabText(i))
                    return false;
            }
            return true;
        };
        QVERIFY(sameLayout());
        // Each step can make a remembered width wrong: another tab turns bold, a caption changes,
        // and the removal shifts every later tab down by one. The final width has room for the
        // full captions.
        for (QTabBar *bar : {static_cast<QTabBar *>(&notes), &plain}) {
            bar->setCurrentIndex(4);
            bar->setTabText(1, QStringLiteral("x"));
            bar->removeTab(0);
            bar->setFixedWidth(2000);
        }
        // After tab 0 is gone, the tab with the button is at index 1 and the current one at 3, so
        // the button moves along.
        plain.setTabButton(1, side, nullptr);
        plain.setTabButton(3, side, button);
        QVERIFY(sameLayout());
    }

    void openFromOutsideStartsTheNotesTimer()
    {
        ScriptedDialogs dialogs;
        // An empty folder left in the notes folder, which has to be gone once the timer has run.
        QDir().mkpath(m_data + QStringLiteral("notes/settings"));
        NotesPage page(m_data, *m_opts);
        page.workspace()->newNote();
        QSignalSpy shown(&page, &NotesPage::showRequested);
        page.openFromOutside(writeNote(QStringLiteral("x.mrn"), QStringLiteral("x")));
        QCOMPARE(page.workspace()->count(), 1);
        QVERIFY(page.notesTimer()->isActive());
        // wait looks for a signal sent from now on, so showRequested has to come later from the
        // event loop and not from within openFromOutside.
        QVERIFY(shown.wait());
        QVERIFY(!page.notesTimer()->isActive());
        QVERIFY(!QDir(m_data + QStringLiteral("notes/settings")).exists());
    }

    void linkDetectionFollowsTheOption()
    {
        NotesPage page(m_data, *m_opts);
        page.workspace()->newNote();
        page.workspace()->newNote();
        QVERIFY(page.editorAt(0)->linkDetection());
        // Both editors have to follow at once, the one in the background tab as well as the
        // current one.
        m_opts->setValue(Opt::NotesFormatURL, false);
        QVERIFY(!page.editorAt(0)->linkDetection());
        QVERIFY(!page.editorAt(1)->linkDetection());
        m_opts->setValue(Opt::NotesFormatURL, true);
    }
};

// The page and its tabs are widgets and need a QApplication, which this main creates.
QTEST_MAIN(TestNotesPage)
#include "tst_notespage.moc"
