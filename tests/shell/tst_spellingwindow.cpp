/*
 * Drives the main window through its spelling features, from enabled commands and live underlining
 * to the spelling dialog, and also covers resetting column widths and opening the settings of the
 * shown component. Each test gets a new fixture and an empty system dictionary folder, so a test
 * that needs a dictionary installs one before it starts the window. Menus and spelling windows
 * that open during a test are answered by handlers registered beforehand on a DialogDriver, while
 * message boxes are answered and recorded through ScriptedDialogs. The results are then read back
 * from the editor, the tables, the options or the custom dictionary file.
 */
#include "core/GridTable.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "notes/widgets/NotesComponent.h"
#include "notes/widgets/NotesPage.h"
#include "planner/EventTable.h"
#include "richtext/SpellDictionary.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/TspellForm.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskTable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The build must define the macro as a string literal; installDictionary copies its two files from
// this folder.
const QString Fixtures = QStringLiteral(MORVANE_SPELLING_FIXTURES);

// Looks in the editor's extra selections, not in the document's own formats. The end of a mark is
// exclusive: for "quik" in "the quik fox" the mark runs from 4 to 8, so 4 to 7 count as underlined
// and 8 does not.
bool underlined(const QTextEdit *editor, int position)
{
    for (const QTextEdit::ExtraSelection &mark : editor->extraSelections()) {
        if (position >= mark.cursor.selectionStart() && position < mark.cursor.selectionEnd()
            && mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            return true;
    }
    return false;
}

// The toolbar button that shows an action.
QToolButton *buttonOf(QAction *action)
{
    // An action may be shown in menus as well as on a toolbar, so other objects are passed over.
    // The result is null when no tool button shows it.
    for (QObject *object : action->associatedObjects()) {
        if (auto *button = qobject_cast<QToolButton *>(object))
            return button;
    }
    return nullptr;
}

// Searches the whole tree below the parent. It gives null when the name is missing or belongs to
// another type, and many callers use the result at once, so a renamed widget ends the run with a
// crash rather than a failed check.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestSpellingWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx.emplace();
        // The old folder is removed only when the next one replaces it here. cleanup leaves it
        // alone, so it outlasts the window that was using it.
        m_system = std::make_unique<QTemporaryDir>();
        // Only the test's own dictionaries are ever found.
        SpellDictionary::setSystemFolder(m_system->path());
    }
    void cleanup() { m_fx.reset(); }

    void noDictionaryLeavesEverySpellingCommandDisabled()
    {
        // installDictionary is deliberately absent: with the system folder empty as well, there is
        // no dictionary to find.
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        showTasks(form);
        QVERIFY(!child<QAction>(&form, "toolbutton_Spelling")->isEnabled());
        QVERIFY(!child<QAction>(&form, "item_Spelling")->isEnabled());
        QVERIFY(!child<QCheckBox>(&form, "option_Spelling")->isEnabled());
        QVERIFY(!child<QPushButton>(&form, "button_SpellingOptions")->isEnabled());
        QVERIFY(!child<QPushButton>(&form, "button_CustomDictionary")->isEnabled());
        QVERIFY(!child<QCheckBox>(&form, "option_ContextCheck")->isEnabled());
    }

    void switchingSpellingOffDisablesItsCommandsAndOnAgainEnables()
    {
        installDictionary();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        showTasks(form);
        auto *option = child<QCheckBox>(&form, "option_Spelling");
        QVERIFY(option->isEnabled() && option->isChecked());
        // Actions and widgets share only QObject as a base, so the list holds that type and the
        // state is read through the "enabled" property both have.
        const QList<QObject *> commands = {child<QAction>(&form, "toolbutton_Spelling"), child<QAction>(&form, "item_Spelling"),
                                           child<QCheckBox>(&form, "option_ContextCheck"),
                                           child<QPushButton>(&form, "button_SpellingOptions"),
                                           child<QPushButton>(&form, "button_CustomDictionary")};
        for (QObject *command : commands)
            QVERIFY2(command->property("enabled").toBool(), qPrintable(command->objectName()));
        QTest::mouseClick(child<QToolButton>(&form, "button_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "SettingsGeneral"), Qt::LeftButton);
        form.settingsPage()->tabs()->setCurrentWidget(form.settingsPage()->tab(SettingsPage::General, QStringLiteral("General")));
        QVERIFY(option->isVisible());
        // A check box reacts only over its indicator and caption. The default click goes to the
        // centre, which can lie beyond the caption in a wide box, so the click is placed near the
        // left edge.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        QVERIFY(!form.options().boolValue(Opt::GeneralSpelling));
        for (QObject *command : commands)
            QVERIFY2(!command->property("enabled").toBool(), qPrintable(command->objectName()));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        for (QObject *command : commands)
            QVERIFY2(command->property("enabled").toBool(), qPrintable(command->objectName()));
    }

    // Typing a wrong word in a note underlines it; the context menu's "Add to
    // Dictionary" takes it into the custom dictionary at once and for good.
    void noteUnderlinesAsYouTypeAndTheMenuAddsTheWord()
    {
        installDictionary();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(child<QToolButton>(&form, "button_Notes"), Qt::LeftButton);
        RichEditor *editor = form.component<NotesComponent>()->page()->currentEditor();
        QVERIFY(editor);
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("the quik fox"));
        // The mark may arrive only after events have been processed, so this waits for it.
        // Position 5 is inside "quik" and position 0 inside "the", which must stay unmarked.
        QTRY_VERIFY(underlined(editor, 5));
        QVERIFY(!underlined(editor, 0));

        QTextCursor word(editor->document());
        // Position 6 falls between the "u" and the "i" of "quik", so the point taken from it lies
        // within the misspelt word.
        word.setPosition(6);
        const QPoint at = editor->cursorRect(word).center();
        QMenu *shown = nullptr;
        QStringList captions;
        DialogDriver user;
        // The captions are copied while the menu is open, before the choice closes it. A QVERIFY
        // in here leaves only the handler, not the test.
        user.on<QMenu>([&](QMenu *menu) {
            shown = menu;
            for (QAction *action : menu->actions())
                captions.append(action->text());
            QVERIFY(DialogDriver::choose(menu, QStringLiteral("Add to Dictionary")));
        });
        QTest::mousePress(editor->viewport(), Qt::RightButton, {}, at);
        // A press sent by QTest reaches the widget as a mouse event only, so the request for the
        // context menu is built and sent by hand, at the same point in widget and screen
        // coordinates.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
        QApplication::sendEvent(editor->viewport(), &request);
        QTest::mouseRelease(editor->viewport(), Qt::RightButton, {}, at);
        // The menu pops up without a loop of its own: the test's loop turns until it is answered.
        QTRY_VERIFY2_WITH_TIMEOUT(user.done(), qPrintable(user.report()), 30000);
        QCOMPARE(shown, editor->contextMenu());
        // Only the first three entries are compared, the suggestion for "quik" and the two
        // commands after it; whatever follows them is free to change.
        QCOMPARE(captions.mid(0, 3), (QStringList{QStringLiteral("quick"), QStringLiteral("Add to Dictionary"), QStringLiteral("Ignore All")}));
        QVERIFY(!shown->isVisible());
        QTRY_VERIFY(!underlined(editor, 5));
        QFile custom(m_fx->settings(QStringLiteral("custom.adu")));
        QVERIFY(custom.open(QIODevice::ReadOnly));
        // The comparison is byte for byte: the word as typed and one line feed, with nothing
        // before or after.
        QCOMPARE(custom.readAll(), QByteArray("quik\n"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void noteSpellingButtonRunsTheDialog()
    {
        installDictionary();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(child<QToolButton>(&form, "button_Notes"), Qt::LeftButton);
        RichEditor *editor = form.component<NotesComponent>()->page()->currentEditor();
        editor->setPlainText(QStringLiteral("teh quik fox\nthe quik dog"));
        QStringList seen;
        DialogDriver user;
        // The handler must be in place before the click that opens the window. It deals with both
        // words in one go, because after a change the same window moves on to the next
        // misspelling.
        user.on<TspellForm>([&](TspellForm *window) {
            seen.append(child<QLineEdit>(window, "edit_ChangeTo")->text());
            DialogDriver::click(child<QPushButton>(window, "button_Change")); // teh -> the
            seen.append(child<QLineEdit>(window, "edit_ChangeTo")->text());
            // "quik" stands in both paragraphs. Changing all of them leaves nothing to stop at in
            // the second, so two answers finish the check and the completion message follows.
            DialogDriver::click(child<QPushButton>(window, "button_ChangeAll")); // quik -> quick, everywhere
        });
        QTest::mouseClick(child<QToolButton>(&form, "toolbutton_SpellCheck"), Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QCOMPARE(seen, (QStringList{QStringLiteral("the"), QStringLiteral("quick")}));
        QCOMPARE(editor->toPlainText(), QStringLiteral("the quick fox\nthe quick dog"));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().content, QStringLiteral("The spelling check is complete."));
    }

    // The task table's check walks the task cells, moving the selection to each.
    void taskTableCheckWalksTheCells()
    {
        installDictionary();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        GridTable &tasks = TaskTable::tables(form.database()).tasks;
        const int task = TaskTable::columnByTitle(tasks, TaskTable::Task);
        // Row 0 of the table holds the column titles, so a count of 4 makes room for three tasks,
        // in rows 1 to 3.
        tasks.setRowCount(4);
        tasks.setCell(task, 1, QStringLiteral("Buy milk"));
        tasks.setCell(task, 2, QStringLiteral("Write reprot"));
        tasks.setCell(task, 3, QStringLiteral("Buy mlik"));
        form.show();
        showTasks(form);
        auto *view = child<QAbstractItemView>(&form, "taskPad");
        QList<int> rows;
        QString suggested;
        DialogDriver user;
        user.on<TspellForm>([&](TspellForm *window) {
            // The view does not count the title row: table row 2 is row 1 in the view, and adding
            // 1 turns it back into the table's number.
            rows.append(view->currentIndex().row() + 1);
            suggested = child<QLineEdit>(window, "edit_ChangeTo")->text();
            DialogDriver::click(child<QPushButton>(window, "button_Change"));
            rows.append(view->currentIndex().row() + 1);
            // The replacement is typed in, so the result does not hang on which suggestion is
            // offered first for "mlik".
            child<QLineEdit>(window, "edit_ChangeTo")->setText(QStringLiteral("milk"));
            DialogDriver::click(child<QPushButton>(window, "button_Change"));
        });
        // The name belongs to an action, which cannot be clicked with the mouse, so the button
        // showing it is looked up.
        QToolButton *spelling = buttonOf(child<QAction>(&form, "toolbutton_Spelling"));
        QVERIFY(spelling);
        QTest::mouseClick(spelling, Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QCOMPARE(suggested, QStringLiteral("report"));
        // Row 1 is spelt correctly and must be passed without a stop.
        QCOMPARE(rows, (QList<int>{2, 3}));
        QCOMPARE(TaskTable::text(tasks, TaskTable::Task, 2), QStringLiteral("Write report"));
        QCOMPARE(TaskTable::text(tasks, TaskTable::Task, 3), QStringLiteral("Buy milk"));
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // The task table is the live checker's too: a misspelt task gets the red wave.
    void taskCellsShowTheWavyLineWhileContextualCheckingIsOn()
    {
        installDictionary();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        GridTable &tasks = TaskTable::tables(form.database()).tasks;
        const int task = TaskTable::columnByTitle(tasks, TaskTable::Task);
        tasks.setRowCount(3);
        tasks.setCell(task, 1, QStringLiteral("Buy mlik"));
        tasks.setCell(task, 2, QStringLiteral("Buy milk"));
        form.show();
        showTasks(form);
        auto *view = child<QAbstractItemView>(&form, "taskPad");
        // Takes a table row, counted with the title row, and paints just that task cell into an
        // image. Only pixels of exactly full red count, so blended edges are left out and the
        // number tells whether there is a wave, not how long it is.
        const auto redPixels = [&](int row) {
            const QRect cell = view->visualRect(view->model()->index(row - 1, task));
            const QImage image = view->viewport()->grab(cell).toImage();
            int red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    red += image.pixel(x, y) == qRgb(255, 0, 0);
            }
            return red;
        };
        QVERIFY(redPixels(1) > 0);
        // The correctly spelt row is the control: it shows that the red counted in row 1 comes
        // from the misspelling and not from the cell's ordinary drawing.
        QCOMPARE(redPixels(2), 0);
        form.options().setValue(Opt::TasksContextCheck, false);
        // Each call paints the cell afresh, so the changed option shows at once without waiting
        // for a repaint.
        QCOMPARE(redPixels(1), 0);
    }

    void resetColumnSizesAsksAndSetsTheBuiltInWidths()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        GridTable &tasks = TaskTable::tables(form.database()).tasks;
        GridTable &events = EventTable::tables(form.database()).events;
        GridTable &categories = TaskTable::tables(form.database()).categories;
        for (int col = 0; col < tasks.colCount(); ++col) {
            // Columns of width 0 are left at 0; the others get a width that none of the expected
            // values below shares.
            if (tasks.colWidth(col) > 0)
                tasks.setColWidth(col, 33);
        }
        events.setColWidth(1, 12);
        // Arguments are column, then row, so this overwrites the title of column 3. The check for
        // "Type" further down proves that a reset restores titles as well as widths.
        events.setCell(3, 0, QStringLiteral("Kind"));
        categories.setColWidth(1, 7);
        QTest::mouseClick(child<QToolButton>(&form, "button_Tools"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&form, "SettingsGeneral"), Qt::LeftButton);
        form.settingsPage()->tabs()->setCurrentWidget(form.settingsPage()->tab(SettingsPage::General, QStringLiteral("General")));
        auto *reset = child<QPushButton>(&form, "button_ResetColumns");
        QVERIFY(reset && reset->isVisible());

        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        dialogs.messageAnswers.enqueue(Dialogs::ResultNo);
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().title, QStringLiteral("Reset Column Sizes"));
        QCOMPARE(dialogs.messages.first().content, QStringLiteral("Are you sure you wish to reset the column sizes in all of the grids?"));
        // After a No the altered width must still be there.
        QCOMPARE(events.colWidth(1), 12);

        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(tasks.colWidth(TaskTable::completionColumn(tasks)), 19); // the box column, titled blank
        const QList<QPair<QString, int>> taskWidths = {{QStringLiteral("Task"), 495}, {QStringLiteral("Status"), 95},
                                                        {QStringLiteral("Date"), 75}, {QStringLiteral("Category"), 105},
                                                        {QStringLiteral("Priority"), 84}, {QStringLiteral("Comments"), 0},
                                                        {QStringLiteral("ID"), 0}, {QStringLiteral("Start Date"), 0},
                                                        {QStringLiteral("End Date"), 0}};
        // Task columns are found by title, so the check does not depend on their order, whereas
        // the event widths below are compared by position: column 1 goes from 12 to 243.
        for (const auto &[title, width] : taskWidths)
            QCOMPARE(tasks.colWidth(TaskTable::columnByTitle(tasks, title)), width);
        const QList<int> eventWidths = {80, 243, 270, 55, 60, 60, 70};
        for (int col = 0; col < eventWidths.size(); ++col)
            QCOMPARE(events.colWidth(col), eventWidths[col]);
        QCOMPARE(events.cell(3, 0), QStringLiteral("Type"));
        QCOMPARE(categories.colWidth(0), 50);
        QCOMPARE(categories.colWidth(1), 788);
        // This width was not altered above, so the line checks only the final value, not that the
        // reset brought it back.
        QCOMPARE(TaskTable::tables(form.database()).statuses.colWidth(1), 788);
    }

    void viewSettingsOpensTheShownComponentsGroup()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(child<QToolButton>(&form, "button_Notes"), Qt::LeftButton);
        // The action takes its target from the page on show, which is why Notes is opened first.
        child<QAction>(&form, "item_ViewSettings")->trigger();
        QCOMPARE(form.currentPage(), TmainForm::PageSettings);
        SettingsPage *settings = form.settingsPage();
        QCOMPARE(settings->currentGroup(), settings->group(QStringLiteral("Notes")));
        QCOMPARE(settings->tabs()->tabText(settings->tabs()->currentIndex()), QStringLiteral("General"));
        QVERIFY(child<QPushButton>(&form, "SettingsNotes")->font().bold());
    }

private:
    // Call this before starting the window, and once per test: QFile::copy refuses to overwrite,
    // so a second call fails. The trailing slash in the folder name matters, as file names are
    // appended directly. A failed check leaves only this helper, and the test goes on without a
    // dictionary.
    void installDictionary()
    {
        const QString folder = m_fx->programFolder(QStringLiteral("dictionary/"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/en_GB.aff"), folder + QStringLiteral("en_GB.aff")));
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/en_GB.dic"), folder + QStringLiteral("en_GB.dic")));
    }

    // Also confirms that the page really changed, since the tests go on to use widgets of the task
    // page; as in the helper above, a failure here does not stop the caller.
    static void showTasks(TmainForm &form)
    {
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        QCOMPARE(form.currentPage(), TmainForm::PageTasks);
    }

    std::optional<MainWindowFixture> m_fx;
    // QTemporaryDir deletes its folder when destroyed, so this must be held for as long as the
    // dictionary search may look there.
    std::unique_ptr<QTemporaryDir> m_system;
};

QTEST_MAIN(TestSpellingWindow)
#include "tst_spellingwindow.moc"
