#include "richtext/widgets/ColorBox.h"
#include "richtext/LinkDetector.h"
#include "richtext/LinkOpener.h"
#include "richtext/LiveSpellChecker.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/RichTextToolBar.h"
#include "richtext/widgets/TtableForm.h"
#include "support/DialogDriver.h"
#include "support/ScriptedDialogs.h"
#include "richtext/RtfWriter.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextTable>
#include <QVBoxLayout>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextList>
#include <QToolButton>

using Style = RichTextCommands::Style;
using Alignment = RichTextCommands::Alignment;
using Numbering = RichTextCommands::Numbering;
using Mode = RichTextToolBar::Mode;

// These let the enums travel as columns of test data, where addColumn and QFETCH pass each value
// through a QVariant.
Q_DECLARE_METATYPE(Style)
Q_DECLARE_METATYPE(Numbering)
Q_DECLARE_METATYPE(Mode)

namespace {

// An editor and a toolbar of one set, attached as an owner attaches them.
struct Fixture {
    explicit Fixture(Mode mode, const RichTextToolBar::Names &names = RichTextToolBar::notesNames())
        : toolbar(mode, names, &window)
    {
        editor = new RichEditor(&window);
        toolbar.setEditor(editor);
    }

    void selectAll()
    {
        QTextCursor c = editor->textCursor();
        c.select(QTextCursor::Document);
        editor->setTextCursor(c);
    }
    void caretTo(int position)
    {
        QTextCursor c = editor->textCursor();
        c.setPosition(position);
        editor->setTextCursor(c);
    }
    QAction *action(const char *name) const
    {
        // The sets keep their names in different places: the Dialog set names the actions
        // themselves, the Page set names the tool buttons, whose default action is the one to use.
        // An unknown name gives null.
        if (toolbar.mode() == Mode::Dialog)
            return toolbar.findChild<QAction *>(QLatin1String(name));
        auto *button = toolbar.findChild<QToolButton *>(QLatin1String(name));
        return button ? button->defaultAction() : nullptr;
    }
    // Follows the pointer without a check, so the name must belong to the fixture's own set.
    bool down(const char *name) const { return action(name)->isChecked(); }

    // The order of these members matters. The toolbar takes the window as its parent and must be
    // built after it; being destroyed first, it also leaves the window's list of children before
    // the window deletes what is left there. The editor lives on the heap and is deleted by the
    // window.
    QWidget window;
    RichTextToolBar toolbar;
    RichEditor *editor = nullptr;
};

// A spelling checker with one fixed mistake, so that tests need no dictionary.
class FakeSpelling final : public LiveSpellChecker
{
public:
    QList<Range> misspelled(const QString &paragraph) const override
    {
        QList<Range> ranges;
        // Each range is a start and a length, and the search goes on one character after the last
        // hit: "teh teh" gives {0, 3} and {4, 3}.
        for (qsizetype at = paragraph.indexOf(QLatin1String("teh")); at >= 0; at = paragraph.indexOf(QLatin1String("teh"), at + 1))
            ranges.append({int(at), 3});
        return ranges;
    }
    QStringList suggestions(const QString &) const override { return {QStringLiteral("the")}; }
    bool addWord(const QString &, QString *) override { return true; }
    void ignoreAll(const QString &) override {}
};

// Receives the URLs that would otherwise go to the desktop. QDesktopServices calls the slot by its
// name as a string, so renaming open breaks the registration without a compile error.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestRichEditor final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment("en_GB"); }

    void shouldFlipOnlyTheChosenStyle_data()
    {
        QTest::addColumn<Style>("style");
        QTest::newRow("bold") << Style::Bold;
        QTest::newRow("italic") << Style::Italic;
        QTest::newRow("underline") << Style::Underline;
        QTest::newRow("strike-through") << Style::StrikeOut;
    }
    void shouldFlipOnlyTheChosenStyle()
    {
        QFETCH(Style, style);
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("word"));
        f.selectAll();
        // Every other style on first, so a flip that resets them shows.
        for (Style other : {Style::Bold, Style::Italic, Style::Underline, Style::StrikeOut}) {
            if (other != style)
                f.editor->toggleStyle(other);
        }
        // At this point the other three styles are on and the tested one is off. After the flip,
        // the tested one must be on and the others must equal this snapshot.
        const auto before = f.editor->formatState();
        f.editor->toggleStyle(style);
        auto after = f.editor->formatState();
        QVERIFY(RichTextCommands::hasStyle(f.editor->textCursor(), style));
        QCOMPARE(after.bold, style == Style::Bold ? true : before.bold);
        QCOMPARE(after.italic, style == Style::Italic ? true : before.italic);
        QCOMPARE(after.underline, style == Style::Underline ? true : before.underline);
        QCOMPARE(after.strikeOut, style == Style::StrikeOut ? true : before.strikeOut);
        f.editor->toggleStyle(style);
        QVERIFY(!RichTextCommands::hasStyle(f.editor->textCursor(), style));
    }

    void shouldToggleStylesWithCtrlKeysAndShowThemOnThePageSet()
    {
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("word"));
        f.selectAll();
        QTest::keyClick(f.editor, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(f.editor, Qt::Key_U, Qt::ControlModifier);
        // The shortcuts may only format: a letter typed by Ctrl+B or Ctrl+U would have replaced
        // the selected word.
        QCOMPARE(f.editor->toPlainText(), QStringLiteral("word"));
        QVERIFY(f.editor->formatState().bold);
        QVERIFY(f.editor->formatState().underline);
        QVERIFY(f.down("toolbutton_Bold"));
        QVERIFY(f.down("toolbutton_Underline"));
        QVERIFY(!f.down("toolbutton_Italics"));
        QTest::keyClick(f.editor, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(f.down("toolbutton_Justify"));
    }

    void shouldApplyOnlySizesAboveFiveFromTheSizeList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("6 is the smallest") << "6" << 6;
        // An ignored entry leaves the text at its starting size, which is why 10 is the expected
        // value in this and the following rows.
        QTest::newRow("5 ignored") << "5" << 10;
        QTest::newRow("0 ignored") << "0" << 10;
        QTest::newRow("negative ignored") << "-3" << 10;
        QTest::newRow("not a number") << "big" << 10;
        QTest::newRow("fraction ignored") << "10.5" << 10;
    }
    void shouldApplyOnlySizesAboveFiveFromTheSizeList()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("word"));
        f.selectAll();
        f.editor->applySizeText(text);
        QCOMPARE(f.editor->formatState().pointSize, expected);
    }

    void shouldOfferTheSizesOfThePageSetAndShowOddSizes()
    {
        Fixture f(Mode::Page);
        auto *sizes = f.toolbar.findChild<QComboBox *>(QStringLiteral("toolbutton_Size"));
        QVERIFY(sizes);
        QCOMPARE(sizes->count(), 17);
        QCOMPARE(sizes->itemText(0), QStringLiteral("8"));
        QCOMPARE(sizes->itemText(16), QStringLiteral("72"));
        QCOMPARE(sizes->currentText(), QStringLiteral("10"));
        f.editor->setPlainText(QStringLiteral("word"));
        f.selectAll();
        // 15 is not among the 17 listed sizes, but the box must show the size in use. It takes in
        // an extra entry for it and drops that once a listed size such as 36 is current.
        f.editor->applyPointSize(15);
        QCOMPARE(sizes->currentText(), QStringLiteral("15"));
        f.editor->applyPointSize(36);
        QCOMPARE(sizes->currentText(), QStringLiteral("36"));
        QCOMPARE(sizes->count(), 17); // the odd entry went again
    }

    void shouldStopTheDialogSizeButtonsAtTheLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("limit");
        // Both rows start one step from the limit, so a single press reaches it and must disable
        // the button. The buttons go down to 5, a size that the size list refuses.
        QTest::newRow("up to 72") << 71 << "Action_IncreaseSize" << 72;
        QTest::newRow("down to 5") << 6 << "Action_DecreaseSize" << 5;
    }
    void shouldStopTheDialogSizeButtonsAtTheLimits()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, limit);
        Fixture f(Mode::Dialog);
        f.editor->setPlainText(QStringLiteral("word"));
        f.selectAll();
        f.editor->applyPointSize(start);
        QAction *action = f.action(button.toLatin1().constData());
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(f.editor->formatState().pointSize, limit);
        QVERIFY(!action->isEnabled());
        // Called directly (a shortcut would), it still refuses to pass the limit.
        QVERIFY(!(limit == 72 ? f.editor->increaseSize() : f.editor->decreaseSize()));
        QCOMPARE(f.editor->formatState().pointSize, limit);
    }

    void shouldSwitchNumberingAsEachSetDoes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Numbering>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Numbering>("expected");
        // The sets part ways on a list that already has roman numbers or letters. In the Page set
        // the number button counts as pressed and takes the numbering off; in the Dialog set it
        // changes a roman list to arabic and removes only arabic numbers.
        QTest::newRow("page numbers on plain") << Mode::Page << Numbering::None << "toolbutton_Numbers" << Numbering::Arabic;
        QTest::newRow("page numbers on roman: off") << Mode::Page << Numbering::UpperRoman << "toolbutton_Numbers" << Numbering::None;
        QTest::newRow("page numbers on letters: off") << Mode::Page << Numbering::LowerLetters << "toolbutton_Numbers" << Numbering::None;
        QTest::newRow("page numbers on bullets") << Mode::Page << Numbering::Bullet << "toolbutton_Numbers" << Numbering::Arabic;
        QTest::newRow("page bullets on bullets: off") << Mode::Page << Numbering::Bullet << "toolbutton_Bullets" << Numbering::None;
        QTest::newRow("page bullets on numbers") << Mode::Page << Numbering::Arabic << "toolbutton_Bullets" << Numbering::Bullet;
        QTest::newRow("dialog number list on roman: arabic") << Mode::Dialog << Numbering::LowerRoman << "Action_NumberList" << Numbering::Arabic;
        QTest::newRow("dialog number list on arabic: off") << Mode::Dialog << Numbering::Arabic << "Action_NumberList" << Numbering::None;
        QTest::newRow("dialog bullet list on plain") << Mode::Dialog << Numbering::None << "Action_BulletList" << Numbering::Bullet;
    }
    void shouldSwitchNumberingAsEachSetDoes()
    {
        QFETCH(Mode, mode);
        QFETCH(Numbering, start);
        QFETCH(QString, button);
        QFETCH(Numbering, expected);
        Fixture f(mode);
        // Two paragraphs are needed to see that the whole selection changes and that both end up
        // in one list.
        f.editor->setPlainText(QStringLiteral("one\ntwo"));
        f.selectAll();
        if (start != Numbering::None)
            f.editor->applyNumbering(start);
        f.action(button.toLatin1().constData())->trigger();

        const auto state = f.editor->formatState();
        QCOMPARE(state.numbering, expected);
        // A new list is indented by 18 points, and taking the list away must return the paragraph
        // to 0.
        QCOMPARE(state.leftIndent, expected == Numbering::None ? 0.0 : 18.0);
        const QTextBlock second = f.editor->document()->lastBlock();
        QCOMPARE(RichTextCommands::state(QTextCursor(second)).numbering, expected);
        if (expected != Numbering::None)
            QCOMPARE(second.textList(), f.editor->document()->firstBlock().textList()); // one list, numbered on
        const bool dialog = mode == Mode::Dialog;
        QCOMPARE(f.down(dialog ? "Action_BulletList" : "toolbutton_Bullets"), expected == Numbering::Bullet);
        // The number button is down for a numbered kind and up for bullets and plain text, so the
        // two list buttons are not down together.
        QCOMPARE(f.down(dialog ? "Action_NumberList" : "toolbutton_Numbers"), RichTextCommands::isNumbered(expected));
    }

    void shouldPutTheIndentAtZeroWhenBulletsGo()
    {
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("point"));
        f.editor->toggleBullets();
        QTextBlockFormat wide;
        // Margins in the document are pixels, while formatState reports points, hence the
        // conversion. At 54 points the indent is three times that of a new list: removing the
        // bullets must set it to 0, as taking off 18 would leave 36.
        wide.setLeftMargin(RichTextCommands::pointsToPixels(54));
        f.editor->textCursor().mergeBlockFormat(wide);
        QCOMPARE(f.editor->formatState().leftIndent, 54.0);
        f.editor->toggleBullets();
        QCOMPARE(f.editor->formatState().numbering, Numbering::None);
        QCOMPARE(f.editor->formatState().leftIndent, 0.0);
        QVERIFY(!f.editor->document()->firstBlock().textList());
    }

    void shouldShowJustifyAsCenterOnlyInTheDialogSet()
    {
        // The Dialog set has buttons for left, centre and right only. Justified text, which can
        // still arrive from elsewhere, is therefore shown by the centre button, while the Page set
        // has a button of its own for it.
        Fixture page(Mode::Page);
        Fixture dialog(Mode::Dialog);
        for (Fixture *f : {&page, &dialog}) {
            f->editor->setPlainText(QStringLiteral("text"));
            f->editor->applyAlignment(Alignment::Justify);
        }
        QVERIFY(page.down("toolbutton_Justify"));
        QVERIFY(!page.down("toolbutton_Center"));
        QVERIFY(dialog.down("Action_Center"));
        QVERIFY(!dialog.down("Action_Left"));
        dialog.action("Action_Right")->trigger();
        QCOMPARE(dialog.editor->formatState().alignment, Alignment::Right);
        QVERIFY(dialog.down("Action_Right"));
    }

    void shouldShowBlackForAutomaticColourAndKeepColourChoicesHonest()
    {
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("plain red"));
        QTextCursor red = f.editor->textCursor();
        // Positions 6 to 9 are the word "red". The caret is later put at 8, inside it, and at 2,
        // inside "plain", to see the colour box follow.
        red.setPosition(6);
        red.setPosition(9, QTextCursor::KeepAnchor);
        f.editor->setTextCursor(red);
        f.editor->applyColor(QColor(255, 0, 0));
        auto *box = f.toolbar.findChild<ColorBox *>(QStringLiteral("toolbutton_Color"));
        QVERIFY(box);
        f.caretTo(8);
        QCOMPARE(box->color(), QColor(255, 0, 0));
        f.caretTo(2);
        // Text without a colour of its own has no colour to report, and the box shows black for
        // it.
        QCOMPARE(box->color(), QColor(Qt::black));

        // The window-text colour is the automatic colour, not a fixed one.
        f.editor->setTextCursor(red);
        f.editor->applyColor(f.editor->automaticColor());
        // An invalid colour means that none is set. The text then follows the palette, where a
        // stored black would stay black on a dark background.
        QVERIFY(!f.editor->formatState().color.isValid());
    }

    void shouldDropControlCharactersTypedWithCtrl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << "\r";
        QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << "\r";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << "\t";
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << "\r";
    }
    void shouldDropControlCharactersTypedWithCtrl()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        RichEditor editor;
        editor.setPlainText(QStringLiteral("ab"));
        QTextCursor c = editor.textCursor();
        c.setPosition(1);
        editor.setTextCursor(c);
        // Built by hand so that the event carries the control character as its text. The caret
        // stands between a and b, so a character or paragraph break let through would split the
        // word.
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
        QApplication::sendEvent(&editor, &press);
        QCOMPARE(editor.toPlainText(), QStringLiteral("ab"));
        QCOMPARE(editor.document()->blockCount(), 1);
    }

    // The counterpart of the Ctrl cases: without the modifier the same two keys do write. Outside
    // lists and tables Tab is an ordinary character.
    void shouldInsertATabForTabAndAParagraphForEnter()
    {
        RichEditor editor;
        QTest::keyClicks(&editor, QStringLiteral("a"));
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QStringLiteral("b"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("a\t\nb"));
    }

    void shouldFindInternetAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("urls");
        // The full stop ends the sentence, not the address, and is left out although a URL may
        // contain one.
        QTest::newRow("web address ending a sentence") << "See https://example.org/a?b=1." << QStringList{"https://example.org/a?b=1"};
        // An address without a scheme gets one: www becomes http, and further down ftp.example.net
        // becomes ftp and an e-mail address mailto.
        QTest::newRow("www without scheme") << "at www.example.com, today" << QStringList{"http://www.example.com"};
        QTest::newRow("in brackets") << "(http://example.org/x)" << QStringList{"http://example.org/x"};
        // A closing bracket belongs to the address only if the address also opened it. Here it
        // stays, while in the row above it closes the bracket around the link and is dropped.
        QTest::newRow("brackets inside") << "http://en.example.org/Foo_(bar)" << QStringList{"http://en.example.org/Foo_(bar)"};
        QTest::newRow("e-mail") << "write to ann.lee+x@mail.example.co.uk!" << QStringList{"mailto:ann.lee+x@mail.example.co.uk"};
        QTest::newRow("ftp") << "ftp.example.net and ftp://files.example.net/p" << QStringList{"ftp://ftp.example.net", "ftp://files.example.net/p"};
        QTest::newRow("mailto") << "mailto:bob@example.com" << QStringList{"mailto:bob@example.com"};
        // Local paths, programs and file URLs must not become links, as a click on one would ask
        // the desktop to run or open something on this machine.
        QTest::newRow("paths and programs are not links") << "/usr/bin/xterm C:\\tools\\run.exe file:///etc/passwd" << QStringList{};
        QTest::newRow("bare scheme") << "type http:// here" << QStringList{};
        QTest::newRow("word with dot") << "end.of sentence" << QStringList{};
    }
    void shouldFindInternetAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, urls);
        QStringList found;
        for (const LinkDetector::Link &link : LinkDetector::find(text))
            found.append(link.url.toString());
        QCOMPARE(found, urls);
    }

    void shouldOpenOnlyInternetSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("https") << "https://example.org/" << true;
        QTest::newRow("ftp") << "ftp://example.org/f" << true;
        QTest::newRow("mailto") << "mailto:a@example.org" << true;
        QTest::newRow("file") << "file:///usr/bin/xterm" << false;
        QTest::newRow("a path") << "/usr/bin/xterm" << false;
        QTest::newRow("a program") << "xterm -e sh" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The scheme alone is not enough: this one is allowed, but the URL names no host and is
        // refused.
        QTest::newRow("http without host") << "http:///etc/passwd" << false;
    }
    void shouldOpenOnlyInternetSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        UrlCatcher catcher;
        // Refused schemes get the handler too. Should one be let through, the catcher records it
        // and nothing is started on the machine that runs the tests.
        const QStringList schemes{"http", "https", "ftp", "mailto", "file", "javascript", ""};
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        const bool result = LinkOpener::open(QUrl(url, QUrl::TolerantMode));
        // The handlers come off before the first comparison. A failed QCOMPARE returns at once,
        // and the handlers would then point to a catcher that no longer exists.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(result, opened);
        // Checks what was really passed on as well as the returned value, since either could be
        // wrong without the other.
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
    }

    void shouldReportAClickOnADetectedLinkOnlyWhileDetecting()
    {
        RichEditor editor;
        editor.resize(400, 200);
        editor.show();
        // Clicks are aimed by screen position, so the window must be shown and laid out before
        // cursorRect means anything.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setPlainText(QStringLiteral("see www.example.com now"));
        QSignalSpy spy(&editor, &RichEditor::linkActivated);
        QTextCursor c(editor.document());
        c.setPosition(10);
        // cursorRect is the thin caret between two characters; two pixels to the right of it the
        // click lands on the letter itself.
        const QPoint onLink = editor.cursorRect(c).center() + QPoint(2, 0);
        c.setPosition(1);
        const QPoint offLink = editor.cursorRect(c).center() + QPoint(2, 0);

        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, offLink);
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, onLink);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUrl(), QUrl(QStringLiteral("http://www.example.com")));
        // A click with Ctrl held must not report the link, so the count stays at 1.
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
        QCOMPARE(spy.count(), 1);

        editor.setLinkDetection(false);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, onLink);
        QCOMPARE(spy.count(), 1);
        // linkAt has to agree with the clicks: with detection off there is no link at this place.
        QVERIFY(!editor.linkAt(onLink).isValid());
    }

    void shouldReportExplicitLinksWhoseTargetTheOpenerRefuses()
    {
        RichEditor editor;
        editor.resize(400, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Detection is off, so the click can only come from the anchor stored in the document,
        // whose visible text says nothing about its target.
        editor.setLinkDetection(false);
        editor.setHtml(QStringLiteral("<p>run <a href=\"file:///usr/bin/xterm\">this</a></p>"));
        QTextCursor c(editor.document());
        c.setPosition(5);
        const QPoint onLink = editor.cursorRect(c).center() + QPoint(2, 0);
        QSignalSpy spy(&editor, &RichEditor::linkActivated);
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, onLink);
        QCOMPARE(spy.count(), 1);
        const QUrl url = spy.at(0).at(0).toUrl();
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        // The editor reports the link whatever its scheme, and LinkOpener is what refuses it.
        // Whoever receives linkActivated must go through that check before opening anything.
        QVERIFY(!LinkOpener::isOpenable(url));
    }

    void shouldDrawLinksAndSpellingWithoutChangingTheDocument()
    {
        RichEditor editor;
        editor.setPlainText(QStringLiteral("teh site www.example.com"));
        // Clears the flag that the set-up may have left, so that a change made by drawing marks
        // would show.
        editor.document()->setModified(false);
        QSignalSpy changed(&editor, &QTextEdit::textChanged);
        FakeSpelling spelling;
        editor.setLiveSpellChecker(&spelling);
        // Switching off and on again makes the marks be removed and drawn anew, with the checks
        // below covering both.
        editor.setLinkDetection(false);
        editor.setLinkDetection(true);

        QCOMPARE(changed.count(), 0);
        QVERIFY(!editor.document()->isModified());
        QVERIFY(!editor.document()->isUndoAvailable());
        bool misspelt = false;
        bool link = false;
        // The two kinds of marks live outside the document's own formats: spelling in the editor's
        // extra selections, links in the formats of the paragraph's layout. That is why neither
        // touches the undo history or the modified flag.
        for (const QTextEdit::ExtraSelection &mark : editor.extraSelections())
            misspelt |= mark.cursor.selectionStart() == 0 && mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline;
        for (const QTextLayout::FormatRange &range : editor.document()->firstBlock().layout()->formats())
            link |= range.start == 9 && range.length == 15 && range.format.fontUnderline();
        QVERIFY(misspelt);
        QVERIFY(link);
        // Nothing drawn reaches the saved text.
        QVERIFY(!editor.rtf().contains("HYPERLINK"));

        // Taking the checker away must clear its marks at once. It is a local declared after the
        // editor and is destroyed before it, so it has to be detached while both exist.
        editor.setLiveSpellChecker(nullptr);
        QVERIFY(editor.extraSelections().isEmpty());
    }

    void shouldLoadRtfAsAFreshUnmodifiedDocument()
    {
        RichEditor source;
        source.setPlainText(QStringLiteral("kept bold"));
        source.selectAll();
        source.toggleStyle(Style::Bold);

        RichEditor editor;
        // Typing first leaves an undo step and a modified document, both of which loading has to
        // clear; otherwise an undo could bring the old note back.
        QTest::keyClicks(&editor, QStringLiteral("old"));
        editor.loadRtf(source.rtf());
        QCOMPARE(editor.toPlainText(), QStringLiteral("kept bold"));
        QVERIFY(editor.formatState().bold);
        QVERIFY(!editor.document()->isModified());
        QVERIFY(!editor.document()->isUndoAvailable());

        // Bytes that are not RTF are taken as plain text and replace the content just the same.
        editor.loadRtf(QByteArrayLiteral("just text"));
        QCOMPARE(editor.toPlainText(), QStringLiteral("just text"));
    }

    void shouldCopyRichTextAndPasteItPlainOnRequest()
    {
        RichEditor from;
        from.setPlainText(QStringLiteral("bold"));
        from.selectAll();
        from.toggleStyle(Style::Bold);
        from.copy();
        const QMimeData *clip = QApplication::clipboard()->mimeData();
        // The failure message lists the formats on the clipboard, to show what was offered
        // instead.
        QVERIFY2(clip->hasFormat(QStringLiteral("text/rtf")), qPrintable(clip->formats().join(u',')));

        RichEditor rich;
        rich.paste();
        QCOMPARE(rich.toPlainText(), QStringLiteral("bold"));
        QTextCursor c(rich.document());
        c.setPosition(2);
        QVERIFY(RichTextCommands::state(c).bold);

        RichEditor plain;
        QVERIFY(plain.pasteFormats().contains(RichEditor::PasteFormat::PlainText));
        // Reads the same clipboard as the paste above, so the missing bold comes from the chosen
        // format and not from what was copied.
        plain.pasteAs(RichEditor::PasteFormat::PlainText);
        QCOMPARE(plain.toPlainText(), QStringLiteral("bold"));
        c = QTextCursor(plain.document());
        c.setPosition(2);
        QVERIFY(!RichTextCommands::state(c).bold);
    }

    void shouldEnableTheContextMenuItemsByState()
    {
        // The clipboard outlives a single test, and an earlier one may have filled it; the paste
        // items can be disabled only when it is empty.
        QApplication::clipboard()->clear();
        RichEditor editor;
        QMenu *menu = editor.contextMenu();
        // Finds an item by its caption, ampersand included, and gives null for an unknown one. The
        // loop below checks every caption first, so the later calls can use the result directly.
        auto item = [menu](const char *text) {
            for (QAction *a : menu->actions()) {
                if (a->text() == QLatin1String(text))
                    return a;
            }
            return static_cast<QAction *>(nullptr);
        };
        const QStringList captions{"&Undo", "&Redo", "&Copy", "C&ut", "&Paste", "Paste Special...", "&Delete", "&Select All"};
        for (const QString &caption : captions)
            QVERIFY2(item(caption.toLatin1().constData()), qPrintable(caption));

        // The menu does not follow the editor by itself in this test: each change of text,
        // selection or clipboard is followed by this call before the items are looked at.
        editor.updateContextMenu();
        for (const char *off : {"&Undo", "&Redo", "&Copy", "C&ut", "&Delete", "&Paste", "Paste Special..."})
            QVERIFY2(!item(off)->isEnabled(), off);
        QVERIFY(item("&Select All")->isEnabled());

        QTest::keyClicks(&editor, QStringLiteral("abc"));
        editor.selectAll();
        editor.updateContextMenu();
        for (const char *on : {"&Undo", "&Copy", "C&ut", "&Delete"})
            QVERIFY2(item(on)->isEnabled(), on);
        item("&Copy")->trigger();
        editor.updateContextMenu();
        QVERIFY(item("&Paste")->isEnabled());
        item("&Delete")->trigger();
        QCOMPARE(editor.toPlainText(), QString());
    }

    void shouldInsertASymbolInFrontOfTheCaretInItsOwnFont()
    {
        RichEditor editor;
        editor.setPlainText(QStringLiteral("ab"));
        QTextCursor c = editor.textCursor();
        c.setPosition(1);
        editor.setTextCursor(c);
        // With nothing selected these two set the format for text to come. The symbol has to take
        // the size from it, but not the bold.
        editor.toggleStyle(Style::Bold);
        editor.applyPointSize(14);
        const QString font = QStringLiteral("DejaVu Serif");
        editor.insertSymbol(U'\u00a9', font);
        editor.insertSymbol(U'\u00ae', font);
        // Both symbols go in at position 1 and the caret stays there, so the later one stands in
        // front of the earlier one.
        QCOMPARE(editor.toPlainText(), QStringLiteral("a\u00ae\u00a9b"));
        QCOMPARE(editor.textCursor().position(), 1);
        QVERIFY(!editor.textCursor().hasSelection());
        QTextCursor probe(editor.document());
        probe.setPosition(3); // the first symbol, now behind the second
        const auto state = RichTextCommands::state(probe);
        QCOMPARE(state.fontName, font);
        QCOMPARE(state.pointSize, 14);
        QVERIFY(!state.bold);

        editor.insertSymbol(0x07, font); // a control code is no symbol
        // Still the four characters from before: the control code neither went in nor replaced
        // anything.
        QCOMPARE(editor.toPlainText().size(), 4);
    }

    void shouldInsertDateTextOnALineOfItsOwn()
    {
        RichEditor editor;
        editor.setPlainText(QStringLiteral("ab"));
        QTextCursor c = editor.textCursor();
        c.setPosition(1);
        editor.setTextCursor(c);
        // The two flags ask for a line break before and after the date. Both breaks and the text
        // have to form one undo step, as the last check shows.
        editor.insertDateText(QStringLiteral("5/03/2012"), true, true);
        QCOMPARE(editor.toPlainText(), QStringLiteral("a\n5/03/2012\nb"));
        editor.document()->undo();
        QCOMPARE(editor.toPlainText(), QStringLiteral("ab")); // one step
    }

    void shouldNameEachSetsControls_data()
    {
        QTest::addColumn<bool>("diary");
        QTest::newRow("notes") << false;
        QTest::newRow("diary") << true;
    }
    void shouldNameEachSetsControls()
    {
        QFETCH(bool, diary);
        const RichTextToolBar::Names names = diary ? RichTextToolBar::diaryNames() : RichTextToolBar::notesNames();
        RichTextToolBar toolbar(Mode::Page, names);
        // Adds the spelling button, which the list of names below includes, so this call has to
        // come before the search.
        toolbar.insertSpellingButton();
        for (const QString &name : {names.bold, names.italics, names.underline, names.strike, names.superscript,
                                    names.subscript, names.bullets, names.numbers, names.levelDown, names.levelUp,
                                    names.left, names.center, names.right, names.justify, names.spelling, names.table,
                                    names.picture})
            QVERIFY2(toolbar.findChild<QToolButton *>(name), qPrintable(name));
        // Font, size and colour are looked up as combo boxes, so the colour box must remain one
        // for this search to find it.
        for (const QString &name : {names.font, names.size, names.color})
            QVERIFY2(toolbar.findChild<QComboBox *>(name), qPrintable(name));
        QCOMPARE(toolbar.findChild<QToolButton *>(names.bullets)->toolTip(), QStringLiteral("Bullet Points"));
        if (diary)
            QCOMPARE(names.center, QStringLiteral("toolbutton_DiaryCentre"));

        RichTextToolBar dialog(Mode::Dialog);
        const QStringList actions{"Action_Bold", "Action_Italics", "Action_Underline", "Action_StrikeThrough",
                                  "Action_Superscript", "Action_Subscript",
                                  "Action_IncreaseSize", "Action_DecreaseSize", "Action_BulletList", "Action_NumberList",
                                  "Action_ListLevelDown", "Action_ListLevelUp",
                                  "Action_Left", "Action_Center", "Action_Right", "Action_Table",
                                  "Action_InsertPicture"};
        QStringList shown;
        for (QAction *a : dialog.actions()) {
            if (!a->isSeparator() && !a->objectName().isEmpty())
                shown.append(a->objectName());
        }
        // Compares the order as well as the names, so moving a button in the bar fails here.
        // Separators and unnamed actions were left out above.
        QCOMPARE(shown, actions);
        QVERIFY(dialog.findChild<ColorBox *>(QStringLiteral("Button_Color")));
        QCOMPARE(dialog.spellingAction()->objectName(), QStringLiteral("Action_CheckSpelling"));
    }

    void shouldRaiseAndLowerTextInEachSetAndWriteIt_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("superscript");
        QTest::addColumn<QString>("subscript");
        QTest::newRow("page set") << Mode::Page << "toolbutton_Superscript" << "toolbutton_Subscript";
        QTest::newRow("dialog set") << Mode::Dialog << "Action_Superscript" << "Action_Subscript";
    }
    void shouldRaiseAndLowerTextInEachSetAndWriteIt()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, superscript);
        QFETCH(QString, subscript);
        Fixture f(mode);
        f.editor->setPlainText(QStringLiteral("x2 H2O"));
        // Selects by position: in "x2 H2O" the first 2 is the range 1 to 2 and the second is 4 to
        // 5.
        const auto select = [&](int from, int to) {
            QTextCursor c = f.editor->textCursor();
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            f.editor->setTextCursor(c);
        };
        select(1, 2);
        f.action(qPrintable(superscript))->trigger();
        QVERIFY(f.down(qPrintable(superscript)));
        QVERIFY(!f.down(qPrintable(subscript)));
        select(4, 5);
        // The new selection is still level text, so the button that was down a moment ago has to
        // come up without being pressed.
        QVERIFY(!f.down(qPrintable(superscript)));
        f.action(qPrintable(subscript))->trigger();
        QVERIFY(f.down(qPrintable(subscript)));
        // One excludes the other.
        f.action(qPrintable(superscript))->trigger();
        QVERIFY(f.down(qPrintable(superscript)));
        QVERIFY(!f.down(qPrintable(subscript)));
        // Ends on subscript after the change to superscript, so the RTF below must show only the
        // last choice for this digit.
        f.action(qPrintable(subscript))->trigger();

        const QByteArray rtf = f.editor->rtf();
        // The closing brace directly after the digit shows that the raised or lowered run ends
        // there and does not take in the text that follows.
        QVERIFY2(rtf.contains("\\super 2}") && rtf.contains("\\sub 2}"), rtf.constData());
        RichEditor back;
        back.loadRtf(rtf);
        QTextCursor probe(back.document());
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
        probe.setPosition(5);
        QCOMPARE(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
        // Position 6 reads the O, which must be back on the line after the lowered 2 at position
        // 5.
        probe.setPosition(6);
        QCOMPARE(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
    }

    // X11 sends Ctrl+Y with the character 0x19.
    void shouldRedoWithCtrlYAsWithCtrlShiftZ()
    {
        RichEditor editor;
        QTest::keyClicks(&editor, QStringLiteral("abc"));
        // The events carry the control character as their text. If that character were typed, it
        // would count as a new edit, and a new edit discards the steps that could be redone.
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        QCOMPARE(editor.toPlainText(), QString());
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Y, QStringLiteral("\x19"), Qt::ControlModifier);
        QCOMPARE(editor.toPlainText(), QStringLiteral("abc"));
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.toPlainText(), QStringLiteral("abc"));
    }

    void shouldChangeAListItemsLevelWithTabShiftTabAndTheToolbar()
    {
        Fixture f(Mode::Page);
        f.editor->setPlainText(QStringLiteral("one\ntwo\nthree"));
        // Levels exist only in lists, so the button is disabled for plain paragraphs and comes on
        // with the bullets.
        QVERIFY(!f.action("toolbutton_ListLevelDown")->isEnabled());
        f.selectAll();
        f.editor->toggleBullets();
        QVERIFY(f.action("toolbutton_ListLevelDown")->isEnabled());
        const auto block = [&](int n) { return f.editor->document()->findBlockByNumber(n); };
        // Tab inside an item's text is a tab; at its start it moves the item a level deeper.
        f.caretTo(block(1).position() + 1);
        QTest::sendKeyEvent(QTest::Click, f.editor, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        // The literal reads t, a tab, then wo: the caret stood behind the first letter.
        QCOMPARE(block(1).text(), QStringLiteral("t\two"));
        f.editor->undo();
        f.caretTo(block(1).position());
        QTest::sendKeyEvent(QTest::Click, f.editor, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        QCOMPARE(block(1).text(), QStringLiteral("two"));
        // A deeper level is a list of its own with a wider margin and a different marker, not a
        // property of the item within the outer list.
        QVERIFY(block(1).textList() && block(1).textList() != block(0).textList());
        QVERIFY(block(1).blockFormat().leftMargin() > block(0).blockFormat().leftMargin());
        QCOMPARE(block(1).textList()->format().style(), QTextListFormat::ListCircle);
        // The item below joins the nested list when it moves there too.
        f.caretTo(block(2).position());
        f.action("toolbutton_ListLevelDown")->trigger();
        // Two neighbouring items on the same level must share one list, or numbering on that level
        // would start again with each item.
        QCOMPARE(block(2).textList(), block(1).textList());

        // Written as a nested level and read back so.
        RichEditor back;
        back.loadRtf(f.editor->rtf());
        QVERIFY(f.editor->rtf().contains("\\ilvl1"));
        const QTextBlock nested = back.document()->findBlockByNumber(1);
        QVERIFY(nested.textList() && nested.textList() != back.document()->begin().textList());
        QCOMPARE(nested.blockFormat().leftMargin(), block(1).blockFormat().leftMargin());

        // Shift+Tab (Backtab) brings an item back into the outer list, from anywhere in it.
        f.caretTo(block(2).position() + 2);
        QTest::sendKeyEvent(QTest::Click, f.editor, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        QCOMPARE(block(2).textList(), block(0).textList());
        // Items count from zero. "two" is in the nested list and does not count here, so "three"
        // is the second item of the outer list.
        QCOMPARE(block(2).textList()->itemNumber(block(2)), 1);
        QCOMPARE(block(2).blockFormat().leftMargin(), block(0).blockFormat().leftMargin());
        // Up from the outermost level does nothing.
        f.action("toolbutton_ListLevelUp")->trigger();
        QCOMPARE(block(2).textList(), block(0).textList());
    }

    // The font box shows the face the editor draws; where the default face is missing
    // that is another face, and the note must be written with the face shown.
    void shouldWriteANewNoteInTheFontTheBoxShows()
    {
        Fixture f(Mode::Page);
        QTest::keyClicks(f.editor, QStringLiteral("x"));
        // Brings the toolbar up to date with the editor, so the font name is read after the typing
        // has been taken into account.
        f.toolbar.sync();
        const QString shown = f.toolbar.findChild<QComboBox *>(QStringLiteral("toolbutton_Font"))->currentText();
        // QFontInfo tells which family is really used, while the font itself only tells which one
        // was asked for.
        QCOMPARE(shown, QFontInfo(f.editor->font()).family());
        const QByteArray rtf = f.editor->rtf();
        QVERIFY2(rtf.contains("\\fcharset0 " + shown.toLatin1() + ";}"), rtf.constData());
    }

    // The marker is drawn in the paragraph's own format: it must be the text's, not the default.
    void shouldDrawListMarkersAtTheSizeOfTheirText()
    {
        RichEditor editor;
        editor.setPlainText(QStringLiteral("big item"));
        editor.selectAll();
        editor.applyPointSize(24);
        editor.toggleBullets();
        // Reads the format of the paragraph, not that of its text, because the paragraph's is the
        // one the marker is drawn with.
        QCOMPARE(editor.document()->begin().charFormat().fontPointSize(), 24.0);
        editor.loadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li720\\f0\\fs40 read item\\par}");
        const QTextBlock read = editor.document()->begin();
        QVERIFY(read.textList());
        // RTF gives font sizes in half points, so \\fs40 is 20 points.
        QCOMPARE(read.charFormat().fontPointSize(), 20.0);
        QCOMPARE(read.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    }

    // The table menu builds a table through the Insert Table window; Tab walks the cells
    // (adding a row past the last), the menu adds and deletes rows and columns.
    void shouldBuildAndEditTablesFromTheTableMenu()
    {
        Fixture f(Mode::Page);
        auto *layout = new QVBoxLayout(&f.window);
        layout->addWidget(&f.toolbar);
        layout->addWidget(f.editor);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTest::keyClicks(f.editor, QStringLiteral("Above"));
        auto *button = f.toolbar.findChild<QToolButton *>(QStringLiteral("toolbutton_Table"));
        QVERIFY(button);
        const auto useMenu = [&](const QString &item, const std::function<void(QMenu *)> &look = {}) {
            // Set up before the click, so that the handler is in place when the menu opens. The
            // optional look runs first, while the menu is still open and its items can be checked.
            DialogDriver user;
            user.on<QMenu>(QStringLiteral("menu_Table"), [&](QMenu *menu) {
                if (look)
                    look(menu);
                QVERIFY(DialogDriver::choose(menu, item));
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY_DRIVEN(user);
        };
        {
            DialogDriver user;
            user.on<QMenu>(QStringLiteral("menu_Table"), [](QMenu *menu) {
                // The caret is in plain text, so a row cannot be inserted yet. Inside a table it
                // is the other way round, and inserting a table is what is disabled.
                QVERIFY(!menu->findChild<QAction *>(QStringLiteral("item_InsertRow"))->isEnabled());
                QVERIFY(DialogDriver::choose(menu, QStringLiteral("item_InsertTable")));
            });
            user.on<TtableForm>([](TtableForm *form) {
                QCOMPARE(form->windowTitle(), QStringLiteral("Insert Table"));
                form->findChild<QSpinBox *>(QStringLiteral("Field_Rows"))->setValue(1);
                form->findChild<QSpinBox *>(QStringLiteral("Field_Columns"))->setValue(2);
                DialogDriver::click(form->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY_DRIVEN(user);
        }
        // Asked anew on each use, since the caret can leave the table and the table itself is
        // deleted at the end.
        const auto table = [&] { return f.editor->textCursor().currentTable(); };
        QVERIFY(table());
        QCOMPARE(table()->rows(), 1);
        QCOMPARE(table()->columns(), 2);
        const auto tab = [&](bool back = false) {
            QTest::sendKeyEvent(QTest::Click, f.editor, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? QString() : QStringLiteral("\t"),
                                back ? Qt::ShiftModifier : Qt::NoModifier);
        };
        QTest::keyClicks(f.editor, QStringLiteral("a"));
        tab();
        QTest::keyClicks(f.editor, QStringLiteral("b"));
        tab(); // past the last cell: a new row
        QCOMPARE(table()->rows(), 2);
        QTest::keyClicks(f.editor, QStringLiteral("c"));
        // From the first cell of the second row, Shift+Tab goes back to the last cell of the row
        // above: row 0, column 1.
        tab(true);
        QCOMPARE(table()->cellAt(f.editor->textCursor()).row(), 0);
        QCOMPARE(table()->cellAt(f.editor->textCursor()).column(), 1);
        QVERIFY(!f.editor->toPlainText().contains(u'\t'));

        useMenu(QStringLiteral("item_InsertColumn"), [](QMenu *menu) {
            QVERIFY(!menu->findChild<QAction *>(QStringLiteral("item_InsertTable"))->isEnabled());
        });
        QCOMPARE(table()->columns(), 3);
        // Each column has one width entry, so inserting a column has to add an entry and deleting
        // one has to remove it.
        QCOMPARE(table()->format().columnWidthConstraints().size(), 3);
        useMenu(QStringLiteral("item_InsertRow"));
        QCOMPARE(table()->rows(), 3);
        // The row holding c was row 1 and is now row 2, so the new row went in above it.
        QCOMPARE(table()->cellAt(2, 0).firstCursorPosition().block().text(), QStringLiteral("c"));

        RichEditor back;
        back.loadRtf(f.editor->rtf());
        QTextTable *read = nullptr;
        for (auto it = back.document()->rootFrame()->begin(); !it.atEnd(); ++it)
            read = read ? read : qobject_cast<QTextTable *>(it.currentFrame());
        QVERIFY(read);
        QCOMPARE(read->rows(), 3);
        QCOMPARE(read->columns(), 3);
        // b is still at row 0, column 1 after both insertions: the new column went to the right of
        // the caret's cell and the new row below it.
        QCOMPARE(read->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("b"));
        // Widths must come back exactly, without drift, as each save and load would otherwise
        // change the table a little.
        QCOMPARE(read->format().columnWidthConstraints(), table()->format().columnWidthConstraints());

        useMenu(QStringLiteral("item_DeleteColumn"));
        QCOMPARE(table()->columns(), 2);
        QCOMPARE(table()->format().columnWidthConstraints().size(), 2);
        useMenu(QStringLiteral("item_DeleteRow"));
        QCOMPARE(table()->rows(), 2);
        // Deleting a row is a single undo step, which returns the table to three rows for the loop
        // below.
        f.editor->undo();
        QCOMPARE(table()->rows(), 3);
        // The last row takes the table with it; the caret stays in the text.
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.editor->deleteTableRow());
        QVERIFY(!table());
        // Outside a table the call changes nothing and says so by returning false.
        QVERIFY(!f.editor->deleteTableRow());
        // Trimmed because empty paragraphs around the place of the table may remain.
        QCOMPARE(f.editor->toPlainText().trimmed(), QStringLiteral("Above"));
    }

    // PNG and JPEG go in as they are, other kinds as PNG; drawing them changes nothing
    // of what is written; a picture wider than the text shrinks to it; bytes that are
    // no picture are refused with a word.
    void shouldInsertPicturesKeepingPngAndJpegBytes()
    {
        // Far wider than the text, so the shrinking shows; the one-pixel GIF below covers the
        // opposite case, a picture that must keep its size.
        QImage image(1000, 500, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 30));
        const auto encoded = [&](const char *kind) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, kind);
            return bytes;
        };
        const QByteArray jpeg = encoded("JPG");
        // Qt writes no GIF: a one-pixel red one, by hand.
        const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ff0000000000"
                                                   "2c0000000001000100000202440100" "3b");
        const QByteArray bmp = encoded("BMP");
        QVERIFY(!jpeg.isEmpty() && !gif.isEmpty() && !bmp.isEmpty());

        RichEditor editor;
        editor.resize(400, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(editor.insertPicture(jpeg));
        QVERIFY(editor.insertPicture(gif));
        QVERIFY(editor.insertPicture(bmp));
        // Drawn from the kept bytes, decoded once for all paints.
        const QImage shown = editor.viewport()->grab().toImage();
        // This point lies inside the first picture, the JPEG. Its green of 10, 120, 30 is tested
        // with some room, since JPEG and scaling both shift colours.
        const QColor inside = shown.pixelColor(60, 60);
        QVERIFY2(inside.green() > 90 && inside.red() < 50 && inside.blue() < 70, qPrintable(inside.name()));
        // Paints a second time before writing, so the RTF below is checked after repeated drawing.
        editor.viewport()->grab();
        const QByteArray rtf = editor.rtf();
        QCOMPARE(rtf.count("{\\pict\\jpegblip"), 1);
        // The GIF and the BMP, both turned into PNG.
        QCOMPARE(rtf.count("{\\pict\\pngblip"), 2);
        // Finding the first 48 bytes unchanged, as hex digits, shows that the JPEG was stored as
        // given and not encoded again.
        QVERIFY(rtf.contains(jpeg.left(48).toHex()));
        // Sizes are in twips, 15 to a pixel: 624 times 15 is 9360 and 312 times 15 is 4680. It
        // counts two, as the JPEG and the BMP have the same size.
        QCOMPARE(rtf.count("\\picwgoal9360\\pichgoal4680"), 2); // 624 x 312 pixels: the text's width
        QVERIFY(rtf.contains("\\picw1\\pich1\\picwgoal15\\pichgoal15"));

        ScriptedDialogs dialogs;
        // The bytes begin like a GIF, so a look at the signature would accept them; only trying to
        // decode them shows that there is no picture.
        QVERIFY(!editor.insertPicture(QByteArray("GIF89a but not really")));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].content.contains(QStringLiteral("not a picture")));
    }

    void shouldFollowTheEditorItIsAttachedTo()
    {
        Fixture f(Mode::Page);
        RichEditor other(&f.window);
        other.setPlainText(QStringLiteral("x"));
        other.selectAll();
        other.toggleStyle(Style::Italic);
        f.toolbar.setEditor(&other);
        // Attaching alone has to bring the buttons up to date, before anything happens in the new
        // editor.
        QVERIFY(f.down("toolbutton_Italics"));
        f.action("toolbutton_Bold")->trigger();
        QVERIFY(other.formatState().bold);
        // The first editor still exists in the same window, so a connection left over from it
        // would show here.
        QVERIFY(!f.editor->formatState().bold);
        f.editor->toggleStyle(Style::StrikeOut); // the detached editor no longer drives the buttons
        QVERIFY(!f.down("toolbutton_Strike"));
    }
};

QTEST_MAIN(TestRichEditor)
#include "tst_richeditor.moc"
