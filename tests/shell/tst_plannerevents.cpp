/*
 * Runs the real main window on a planner.dat of chosen events and checks the import of public
 * holidays, the Browse Events window, the find bar and the Events tab of the settings. A typical
 * test writes its files into the fixture's folders, queues dialog answers, starts the window and
 * then clicks and types as a user would. Menus and the browser are handled by DialogDriver
 * callbacks, which are registered before the click that opens them. Results are read from the live
 * event table, the month caption, the grid's current cell and the recorded dialogs. The clock
 * stands at 14 May 2026, which the expected captions and years rely on.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridFile.h"
#include "planner/EventTable.h"
#include "planner/widgets/DayList.h"
#include "planner/widgets/EventFindFooter.h"
#include "planner/widgets/TfilterForm.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// One row for writeEvents(). The tests fill it by position, so the order of the fields matters: a
// comment without a repeat needs {} in the fourth place. The defaults give a plain calendar entry
// that does not repeat.
struct Event {
    // May be invalid: writeEvents() then stores a text that does not parse as a date.
    QDate date;
    QString title;
    QString type = QStringLiteral("Calendar Entry");
    // Either the name of a repeat such as "Weekly", or empty. The browser test also uses "0",
    // which has to count as not repeating.
    QString repeats = {};
    QString details = {};
};

// Compared in full with the content of the message box, so every character counts, including the
// unusual \n\r\n\r between the two paragraphs.
const QString kQuestion = QStringLiteral(
    "While all attempts to make sure that the public holiday files are accurate are made, no guarantees are made to their "
    "accuracy. Please report any errors to the author via the official website. You can also send in public holidays for "
    "countries that are not present in this version.\n\r\n\rAre you sure you wish to add public holidays to the planner?");

// A comment as the event editor stores it: RTF whose markup holds words of its own.
const QString kComment = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;}\\f0\\pard Fix the teeth\\par}");

// Falls back to the active window when no widget has the focus, and gives null when there is no
// active window either.
QWidget *focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// Sends one press and one release to whatever has the focus at that moment. Tests must therefore
// put the focus in the right place first; `text` is what an edit field would insert.
void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    // A key that closes a window leaves no focus for its release: it goes where the press went.
    QPointer<QWidget> to = focused();
    QTest::sendKeyEvent(QTest::Press, to, code, text, mods);
    // The press may have destroyed the widget. The QPointer is null in that case and the release
    // is dropped.
    if (to)
        QTest::sendKeyEvent(QTest::Release, to, code, text, mods);
}

// Sends each character as the text of an unknown key, which is enough for an edit field to insert
// it and saves mapping characters to key codes. The focus is looked up again for every character.
void type(const QString &text)
{
    for (const QChar c : text)
        key(Qt::Key_unknown, Qt::NoModifier, QString(c));
}

void enter()
{
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

void escape()
{
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
}

} // namespace

// Public holidays, the event browser and the planner's find bars, on the real window.
class TestPlannerEvents final : public QObject
{
    Q_OBJECT

private:
    // Exists from init() to cleanup(); the helpers that write files or start the window need it.
    std::optional<MainWindowFixture> m_fx;

    // Call it before startWindow(). Row 0 of the table is not an event, so events[0] goes to row
    // 1, and two events make a table of three rows. The row numbers the tests expect follow from
    // the order of this list.
    void writeEvents(const QList<Event> &events)
    {
        GridTable table = EventTable::newTable();
        table.setRowCount(int(events.size()) + 1);
        for (int i = 0; i < events.size(); ++i) {
            const Event &e = events[i];
            table.setCell(EventTable::ColDate, i + 1, e.date.isValid() ? DateText::format(e.date) : QStringLiteral("not a date"));
            table.setCell(EventTable::ColTitle, i + 1, e.title);
            table.setCell(EventTable::ColDetails, i + 1, e.details);
            table.setCell(EventTable::ColType, i + 1, e.type);
            table.setCell(EventTable::ColRepeats, i + 1, e.repeats);
            // Every event gets the interval 1, whether it repeats or not.
            table.setCell(EventTable::ColInterval, i + 1, QStringLiteral("1"));
        }
        QString error;
        QVERIFY2(GridFile::save(table, m_fx->settings(QStringLiteral("planner.dat")), &error), qPrintable(error));
    }

    // Returns the full path, ready to be queued as the answer of the file dialog. The folder must
    // exist already, which init() sees to.
    QString holidayFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_fx->programFolder(QStringLiteral("holidays/") + name);
        QFile file(path);
        // QVERIFY cannot be used in a function that returns a value, so a failure is only logged
        // here and shows up later in the test's own checks.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // Starts the window and brings the Planner to the front. The fixture hands the window out by
    // reference, so the caller must not delete the returned pointer.
    TmainForm *startWindow()
    {
        TmainForm &form = m_fx->start(QSize(1000, 750));
        // Keys go to the focused widget of the active window, so this warning explains a later
        // failure of a test that types.
        if (!m_fx->activate())
            qWarning("window not active");
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Planner")), Qt::LeftButton);
        return &form;
    }

    // Looks by the day number alone, so the result belongs to whichever month is on show. Returns
    // null if no list has that day.
    static DayList *dayList(TmainForm &form, int day)
    {
        for (DayList *list : form.findChildren<DayList *>()) {
            if (list->day() == day)
                return list;
        }
        return nullptr;
    }

    // The month on show, such as "May 2026". Tests read it to see where a search or a double click
    // has led.
    static QString caption(TmainForm &form) { return form.findChild<QLabel *>(QStringLiteral("planner_Current"))->text(); }

    // A toolbar creates the button of an action itself, so the action is looked up by name and the
    // toolbar is asked for its widget. Tests need that widget as a target for mouse clicks.
    static QToolButton *toolButton(TmainForm &form, const char *action)
    {
        auto *bar = form.findChild<QToolBar *>(QStringLiteral("toolbar_Planner"));
        return qobject_cast<QToolButton *>(bar->widgetForAction(bar->findChild<QAction *>(QLatin1String(action))));
    }

    // Opens the Tools menu with the mouse and runs `act` on it while it is up.
    static void inToolsMenu(TmainForm &form, const std::function<void(QMenu *)> &act)
    {
        DialogDriver user;
        // Registered before the click below, so that the driver is ready when the menu opens.
        user.on<QMenu>([&](QMenu *menu) {
            act(menu);
            // Clicking an item closes the menu by itself; when `act` merely looks at it, it has to
            // be closed here.
            if (menu->isVisible())
                menu->close();
        });
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowTools")), Qt::LeftButton);
        QVERIFY_DRIVEN(user);
    }

    // Goes by object name, which leaves the visible text free to be checked by a test. Returns
    // null if the menu has no such item.
    static QAction *holidaysItem(QMenu *menu)
    {
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("item_AddHolidays"))
                return action;
        }
        return nullptr;
    }

    // The Planner's "Custom Lists" settings tab with its Events tab in front.
    static QTableView *showEventsTab(TmainForm &form)
    {
        form.showSettingsTab(form.settingsTab(QStringLiteral("Planner"), QStringLiteral("Custom Lists")));
        auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pagecontrol_PlannerLists"));
        tabs->setCurrentIndex(0);
        auto *grid = form.findChild<QTableView *>(QStringLiteral("plannerGrid"));
        // The cell positions used by the callers are meaningful only once the grid is really on
        // screen, so this waits for the window to be exposed.
        if (!QTest::qWaitForWindowExposed(grid->window()) || !grid->isVisible())
            qWarning("event table not shown");
        return grid;
    }

    // What the cell's delegate asks for is what the column gives, so nothing is elided or wrapped.
    static bool showsWhole(QAbstractItemView *view, const QModelIndex &cell)
    {
        // Imitates the option a view passes to its delegate: same font, same cell rectangle, and
        // 16 x 16 for an icon. The width the delegate then asks for can be compared with the width
        // of the column.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.rect = view->visualRect(cell);
        option.decorationSize = QSize(16, 16);
        const int needs = view->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
        if (needs > option.rect.width())
            qWarning("%s needs %d, has %d", qPrintable(cell.data().toString()), needs, option.rect.width());
        return needs <= option.rect.width();
    }

    // `tableRow` counts as the event table does, from 1. The model has no row for the heading, so
    // table row 3 is model row 2.
    static void clickCell(QTableView *view, int col, int tableRow, bool twice = false)
    {
        const QModelIndex index = view->model()->index(tableRow - 1, col);
        // Has to come before visualRect(), which would otherwise give a point outside the viewport
        // for a row that is scrolled away.
        view->scrollTo(index);
        // As the window system delivers them: through the window, a double click as press, release, press + double click, release.
        QWidget *window = view->window();
        // The click is sent to the window and not to the viewport, so the centre of the cell is
        // converted to window coordinates.
        const QPoint at = view->viewport()->mapTo(window, view->visualRect(index).center());
        if (twice)
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        // The expected dates depend on this locale: 1 February 2026 reads 01/02/2026.
        m_fx.emplace("en_GB");
        // Set before any window starts, so the Planner opens at May 2026 and the year fields begin
        // at 2026.
        Clock::setFixed(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
        QVERIFY(QDir().mkpath(m_fx->programFolder(QStringLiteral("holidays"))));
    }

    void cleanup() { m_fx.reset(); }

    // The shipped Germany.phf, chosen from the Tools menu, fills the new table and
    // shows each holiday on its day in red or blue with the holiday icon.
    void holidaysFromTheToolsMenuShowOnTheirDays()
    {
        // HOLIDAYS_DIR is joined to the file name by the compiler, so the build must define it as
        // a quoted string.
        QFile germany(QStringLiteral(HOLIDAYS_DIR "/Germany.phf"));
        QVERIFY(germany.open(QIODevice::ReadOnly));
        // The import reads a copy in the fixture's program folder, and the shipped file is only
        // read.
        const QString path = holidayFile(QStringLiteral("Germany.phf"), germany.readAll());
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        dialogs.fileAnswers.enqueue(path);
        auto form = startWindow();
        // A reference to the live table, so the checks after the import see the new rows without
        // fetching it again.
        const GridTable &events = EventTable::tables(form->database()).events;
        QCOMPARE(events.rowCount(), 2); // the placeholder of a new table

        inToolsMenu(*form, [](QMenu *menu) {
            QAction *item = holidaysItem(menu);
            QVERIFY(item && item->isVisible());
            QCOMPARE(item->text(), QStringLiteral("Add Public &Holidays..."));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        });
        // Waits, because the action may run only after the menu has closed. The title in the list
        // shows that the file dialog was reached, which happens after the question was answered
        // with Yes.
        QTRY_COMPARE(dialogs.fileTitles, QStringList{QStringLiteral("Add Public Holidays")});
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Add Public Holidays"));
        QCOMPARE(dialogs.messages[0].instruction, QStringLiteral("Add Public Holidays"));
        QCOMPARE(dialogs.messages[0].content, kQuestion);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Question);

        // The placeholder took the first holiday; every row is a public holiday and nothing else.
        QCOMPARE(events.cell(EventTable::ColDate, 1), QStringLiteral("01/01/2026"));
        QCOMPARE(events.cell(EventTable::ColTitle, 1), QStringLiteral("New Year's Day"));
        // Only a lower bound, as the exact number depends on the shipped file. Row 0 is counted
        // too, so this asks for at least 90 holidays.
        QVERIFY(events.rowCount() > 90);
        for (int row = 1; row < events.rowCount(); ++row) {
            QCOMPARE(events.cell(EventTable::ColType, row), QStringLiteral("Public Holiday"));
            for (int col : {EventTable::ColDetails, EventTable::ColRepeats, EventTable::ColInterval, EventTable::ColEndDate})
                QVERIFY(events.cell(col, row).isEmpty());
        }

        QCOMPARE(caption(*form), QStringLiteral("May 2026"));
        // Checks the first entry of a day in the month on show, which is why the caption is
        // compared before this is used.
        const auto shows = [&](int day, const QString &title, const QColor &color) {
            DayList *list = dayList(*form, day);
            QCOMPARE(list->entry(0).text, title);
            const EntryStyle style = list->styleOf(list->entry(0));
            QCOMPARE(style.color, color);
            QCOMPARE(style.icon, EventTable::PublicHolidayIcon);
        };
        shows(14, QStringLiteral("Ascension Day"), EntryStyle::Red);
        shows(25, QStringLiteral("Whit Monday"), EntryStyle::Blue);

        // Elsewhere the item is not offered.
        QTest::mouseClick(form->findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        // On the Tasks page the item is hidden, not removed: holidaysItem() must still find it for
        // isVisible() to be asked.
        inToolsMenu(*form, [](QMenu *menu) { QVERIFY(!holidaysItem(menu)->isVisible()); });
    }

    // The two places where the user can back out. With No the file dialog must not open at all;
    // with Yes it opens but has no queued answer, which stands for a cancel.
    void noOrCancelChangesNothing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No to the question") << false;
        QTest::newRow("file dialog cancelled") << true;
    }

    void noOrCancelChangesNothing()
    {
        QFETCH(bool, yes);
        writeEvents({{QDate(2026, 5, 3), QStringLiteral("Gym")}});
        // A usable file lies in the folder but is not queued as an answer, so nothing from it may
        // turn up in the table.
        holidayFile(QStringLiteral("A.phf"), "a,b\nc,d\ne,f\n1,5,2026,Day\n");
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(yes ? Dialogs::ResultYes : Dialogs::ResultNo);
        auto form = startWindow();
        // A copy, not a reference: it has to keep the state before the click for the comparison at
        // the end.
        const GridTable before = EventTable::tables(form->database()).events;
        // Uses the button on the Events tab, the second way to the import beside the Tools menu.
        QTest::mouseClick(showEventsTab(*form)->window()->findChild<QPushButton *>(QStringLiteral("button_AddHolidays")), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.fileTitles.size(), yes ? 1 : 0);
        QVERIFY(EventTable::tables(form->database()).events == before);
    }

    // An event still without a date (a row being typed on the Events tab) is never
    // taken for the blank row and overwritten.
    void holidaysKeepAnUndatedEvent()
    {
        writeEvents({{QDate(2026, 5, 3), QStringLiteral("Gym")}});
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        dialogs.fileAnswers.enqueue(holidayFile(QStringLiteral("A.phf"), "a,b\nc,d\ne,f\n1,5,2026,May Day\n"));
        auto form = startWindow();
        GridTable &events = EventTable::tables(form->database()).events;
        // Added straight to the live table after the start, as row 2 behind "Gym", with a title
        // and details but no date.
        const int typed = EventTable::appendEvent(events);
        events.setCell(EventTable::ColTitle, typed, QStringLiteral("Call the plumber"));
        events.setCell(EventTable::ColDetails, typed, QStringLiteral("about the boiler"));
        QTest::mouseClick(showEventsTab(*form)->window()->findChild<QPushButton *>(QStringLiteral("button_AddHolidays")), Qt::LeftButton);
        QTRY_COMPARE(dialogs.fileTitles.size(), 1);
        // Row 0, "Gym", the undated event and the new holiday make four. The holiday must
        // therefore be in row 3 and not in the undated row 2.
        QCOMPARE(events.rowCount(), 4);
        QCOMPARE(events.cell(EventTable::ColTitle, typed), QStringLiteral("Call the plumber"));
        QCOMPARE(events.cell(EventTable::ColDetails, typed), QStringLiteral("about the boiler"));
        QCOMPARE(events.cell(EventTable::ColTitle, 3), QStringLiteral("May Day"));
    }

    void aBadFileAddsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // An empty error text stands for no second message: a file with nothing after its three
        // heading lines is accepted silently.
        QTest::newRow("header only") << QByteArray("a,b\nc,d\ne,f\n") << QString();
        QTest::newRow("30 February") << QByteArray("a,b\nc,d\ne,f\n1,5,2026,Fine\n30,2,2026,Bad\n")
                                     << QStringLiteral("Line 5 of bad.phf: day 30, month 2, year 2026 is not a valid date.");
    }

    void aBadFileAddsNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        writeEvents({{QDate(2026, 5, 3), QStringLiteral("Gym")}});
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        dialogs.fileAnswers.enqueue(holidayFile(QStringLiteral("bad.phf"), bytes));
        auto form = startWindow();
        const GridTable before = EventTable::tables(form->database()).events;
        inToolsMenu(*form, [](QMenu *menu) { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(holidaysItem(menu)).center()); });
        QTRY_COMPARE(dialogs.fileTitles.size(), 1);
        // The first message is always the question; a second one is expected only when the file
        // has an error.
        QCOMPARE(dialogs.messages.size(), error.isEmpty() ? 1 : 2);
        if (!error.isEmpty()) {
            QCOMPARE(dialogs.messages[1].content, error);
            QCOMPARE(dialogs.messages[1].icon, Dialogs::Error);
        }
        QVERIFY(EventTable::tables(form->database()).events == before);
        // 1 May is the date of the valid line in the bad file, so an entry here would mean that
        // part of the file was taken over.
        QCOMPARE(dayList(*form, 1)->entry(0).text, QString());
    }

    // "Browse" lists one category's events of one year by date, repeating ones marked.
    void theBrowserListsOneTypeAndYearByDate()
    {
        // Each event tests one rule: "Autumn" is stored first but has to be listed last, "Old
        // weekly" starts in 2025 and is left out of 2026 although it repeats, "Zero repeat" gets
        // no icon, and "Broken date" is skipped. "New Year" and "Mum" belong to other categories.
        writeEvents({{QDate(2026, 9, 1), QStringLiteral("Autumn")},
                     {QDate(2026, 2, 1), QStringLiteral("Gym"), QStringLiteral("Calendar Entry"), QStringLiteral("Weekly")},
                     {QDate(2025, 12, 30), QStringLiteral("Old weekly"), QStringLiteral("Calendar Entry"), QStringLiteral("Weekly")},
                     {QDate(2026, 3, 1), QStringLiteral("Zero repeat"), QStringLiteral("Calendar Entry"), QStringLiteral("0")},
                     {QDate(), QStringLiteral("Broken date")},
                     {QDate(2027, 1, 1), QStringLiteral("New Year"), QStringLiteral("Public Holiday")},
                     {QDate(2026, 6, 1), QStringLiteral("Mum"), QStringLiteral("Birthday")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        // One reading of the browser's grid. The three lists run in parallel, with one element per
        // row.
        struct Seen {
            QStringList dates, titles;
            QList<bool> icons;
        };
        // Filled inside the callback and compared after the browser has closed.
        QList<Seen> seen;
        DialogDriver user;
        user.on<TfilterForm>([&](TfilterForm *browser) {
            // Whatever fails below, the window goes.
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closer(browser, [](QDialog *d) { d->reject(); });
            QCOMPARE(browser->windowTitle(), QStringLiteral("Browse Events"));
            // The keys below go where the keyboard focus is: in the browser once it is active.
            QVERIFY(DialogDriver::waitActive(browser));
            auto *list = browser->findChild<QTableWidget *>(QStringLiteral("Grid_Events"));
            // A cell without an item is read as an empty text and no icon, so the single empty row
            // of an empty result can be compared like any other.
            const auto read = [&] {
                Seen s;
                for (int row = 0; row < list->rowCount(); ++row) {
                    s.dates.append(list->item(row, 0) ? list->item(row, 0)->text() : QString());
                    s.titles.append(list->item(row, 1) ? list->item(row, 1)->text() : QString());
                    s.icons.append(list->item(row, 1) && !list->item(row, 1)->icon().isNull());
                }
                seen.append(s);
            };
            // The browser starts at the year of the fixed clock.
            QCOMPARE(browser->findChild<QSpinBox *>(QStringLiteral("Field_Year"))->value(), 2026);
            read();
            auto *typeBox = browser->findChild<QComboBox *>(QStringLiteral("Field_Type"));
            // key() sends to the focused widget, so the focus has to be moved before each arrow
            // key, here and for the year below.
            typeBox->setFocus();
            key(Qt::Key_Down); // "Public Holiday"
            read();
            auto *year = browser->findChild<QSpinBox *>(QStringLiteral("Field_Year"));
            year->setFocus();
            // Steps the year from 2026 to 2027, where the one public holiday of this test lies.
            key(Qt::Key_Up);
            read();
            escape();
            QVERIFY(!browser->isVisible());
        });
        QTest::mouseClick(toolButton(*form, "toolbutton_Browse"), Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QCOMPARE(seen.size(), 3);
        // In order of date, not of storage: 1 February, 1 March, 1 September.
        QCOMPARE(seen[0].dates, (QStringList{"01/02/2026", "01/03/2026", "01/09/2026"}));
        QCOMPARE(seen[0].titles, (QStringList{"Gym", "Zero repeat", "Autumn"}));
        QCOMPARE(seen[0].icons, (QList<bool>{true, false, false}));
        QCOMPARE(seen[1].titles, QStringList{QString()}); // no holiday in 2026: one empty row
        QCOMPARE(seen[2].titles, QStringList{QStringLiteral("New Year")});
        QCOMPARE(DialogDriver::modalWindowsShown(), QStringList());
    }

    // Four-digit years and list names show whole in the Events tab and the
    // browser; a date cut by a narrowed column shows whole in its tooltip.
    void datesAndListNamesShowWholeInTheEventGrids()
    {
        writeEvents({{QDate(2026, 2, 3), QStringLiteral("Gym"), QStringLiteral("Calendar Entry"), QStringLiteral("Fortnightly")},
                     {QDate(2026, 12, 28), QStringLiteral("New Year's Eve party"), QStringLiteral("Public Holiday")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        QTableView *grid = showEventsTab(*form);
        // The three columns whose contents come from a fixed form or list: date, category and
        // repeat.
        for (const int col : {EventTable::ColDate, EventTable::ColType, EventTable::ColRepeats}) {
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, col);
                QVERIFY2(showsWhole(grid, cell), qPrintable(cell.data().toString()));
            }
        }

        // The Browse button sits on the Planner's toolbar, so the settings page has to be left
        // first.
        form->showComponent(TmainForm::PagePlanner);
        // Set inside the callback and checked after the browser has closed.
        QString date, tip;
        bool fits = false;
        DialogDriver user;
        user.on<TfilterForm>([&](TfilterForm *browser) {
            const std::unique_ptr<QDialog, void (*)(QDialog *)> closer(browser, [](QDialog *d) { d->reject(); });
            auto *list = browser->findChild<QTableWidget *>(QStringLiteral("Grid_Events"));
            const QModelIndex cell = list->model()->index(0, 0);
            date = cell.data().toString();
            fits = showsWhole(list, cell);
            // Must come after `fits` was measured. At 30 pixels the date no longer fits, which is
            // the case the tooltip is for.
            list->horizontalHeader()->resizeSection(0, 30);
            const QPoint at = list->visualRect(cell).center();
            // Imitates the mouse resting on the cell. An item view handles its tooltips through
            // the viewport, so the event goes there, with the position in viewport and in screen
            // coordinates.
            QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &hover);
            // Without a visible tooltip the text stays empty and the comparison with the date
            // fails.
            tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        });
        QTest::mouseClick(toolButton(*form, "toolbutton_Browse"), Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QCOMPARE(date, QStringLiteral("03/02/2026"));
        QVERIFY(fits);
        QCOMPARE(tip, date);
    }

    // The find bar: Ctrl+F opens it; Find Next goes column by column, shows each
    // match's month, reports the end once and then starts again.
    void theFindBarStepsThroughMatchesColumnByColumn()
    {
        // "meeting" occurs in the titles of rows 2 and 3. "entry" occurs in the title of row 4
        // and, through "Calendar Entry", in the category of rows 1 to 3, which lets the order of
        // columns be told from the order of rows.
        writeEvents({{QDate(2026, 5, 10), QStringLiteral("Dentist"), QStringLiteral("Calendar Entry"), {}, kComment},
                     {QDate(2025, 1, 3), QStringLiteral("Team meeting")},
                     {QDate(2026, 7, 20), QStringLiteral("Meeting room")},
                     {QDate(2024, 2, 2), QStringLiteral("Entry hall"), QStringLiteral("Shift")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        auto *bar = form->findChild<QWidget *>(QStringLiteral("PanelSearch"));
        QVERIFY(!bar->isVisible());
        key(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(focused()->objectName(), QStringLiteral("PlannerSearch"));
        QVERIFY(toolButton(*form, "toolbutton_FindEvent")->isChecked());
        auto *noMatch = bar->findChild<QLabel *>(QStringLiteral("noMatchPlanner"));
        auto *grid = form->findChild<QTableView *>(QStringLiteral("plannerGrid"));
        // Column and table row of the current cell. The row is raised by one to match the
        // numbering of writeEvents().
        const auto current = [&] { return std::make_pair(grid->currentIndex().column(), grid->currentIndex().row() + 1); };

        type(QStringLiteral("meeting"));
        enter();
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));
        QCOMPARE(current(), std::make_pair(1, 2));
        // The click leaves the focus in the search box, so the enter() that follows still reaches
        // it.
        QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("button_PlannerFindNext")), Qt::LeftButton);
        QCOMPARE(caption(*form), QStringLiteral("July 2026"));
        QCOMPARE(current(), std::make_pair(1, 3));
        // There is no third match: the label appears and the month stays. The next Enter starts
        // over at row 2.
        enter();
        QVERIFY(noMatch->isVisible());
        QCOMPARE(caption(*form), QStringLiteral("July 2026"));
        enter();
        QVERIFY(!noMatch->isVisible());
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));

        // "Year" passes over the other years without a word.
        auto *findNext = bar->findChild<QToolButton *>(QStringLiteral("button_PlannerFindNext"));
        // Ticking the box starts a new search, limited to the clock's year. Row 2 is from 2025 and
        // is passed over, so row 3 is the first match and the press after it already reports the
        // end.
        QTest::mouseClick(bar->findChild<QCheckBox *>(QStringLiteral("check_PlannerYear")), Qt::LeftButton);
        QCOMPARE(bar->findChild<QSpinBox *>(QStringLiteral("edit_PlannerYear"))->value(), 2026);
        QTest::mouseClick(findNext, Qt::LeftButton);
        QCOMPARE(current(), std::make_pair(1, 3));
        QTest::mouseClick(findNext, Qt::LeftButton);
        QVERIFY(noMatch->isVisible());
        // Switched off again, as the next search has to reach an event of 2024.
        QTest::mouseClick(bar->findChild<QCheckBox *>(QStringLiteral("check_PlannerYear")), Qt::LeftButton);

        // Titles (column 1) come before categories (column 3), whatever the rows.
        auto *box = bar->findChild<QLineEdit *>(QStringLiteral("PlannerSearch"));
        // Brings the focus back from the check box; otherwise the typed text would not reach the
        // search field.
        QTest::mouseClick(box, Qt::LeftButton);
        box->clear();
        type(QStringLiteral("entry"));
        enter();
        // "Entry hall" in row 4 is found before "Calendar Entry" in row 1, because the whole title
        // column is searched first.
        QCOMPARE(current(), std::make_pair(1, 4));
        QCOMPARE(caption(*form), QStringLiteral("February 2024"));
        enter();
        QCOMPARE(current(), std::make_pair(3, 1));
        // Find Previous runs backwards from the end: the last row of the last column first.
        box->clear();
        // Typing the word anew begins a new search. Going on backwards from column 3, row 1 would
        // have led to the title in row 4 instead.
        type(QStringLiteral("entry"));
        QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("button_PlannerFindPrevious")), Qt::LeftButton);
        // Row 3, not row 4: the category of the last row is "Shift", which does not match.
        QCOMPARE(current(), std::make_pair(3, 3));
        QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("button_PlannerFindPrevious")), Qt::LeftButton);
        QCOMPARE(current(), std::make_pair(3, 2));

        // Esc in the box hides the bar again and lets the toolbar button up.
        escape();
        QVERIFY(!bar->isVisible());
        QVERIFY(!toolButton(*form, "toolbutton_FindEvent")->isChecked());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // For a case without a match `col` is -1 and `row` is not looked at. The rows refer to the two
    // events written by the test: 1 is "Dentist" with the RTF comment, 2 is "Team meeting" without
    // one.
    void theFindBarMatchesWholeCellsCommentTextAndEmptyCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<int>("col"); // -1: no match
        QTest::addColumn<int>("row");
        QTest::newRow("comment's own text") << "teeth" << false << int(EventTable::ColDetails) << 1;
        // The comment contains \pard and \par as commands but no "par" in its readable text, "Fix
        // the teeth".
        QTest::newRow("RTF markup is no text") << "par" << false << -1 << 0;
        QTest::newRow("font table is no text") << "Arial" << false << -1 << 0;
        // With this option the text must equal the whole cell, so "meeting" does not match "Team
        // meeting", while the full title does in any mix of capitals.
        QTest::newRow("whole words: a part is no match") << "meeting" << true << -1 << 0;
        QTest::newRow("whole words: the whole cell, any case") << "team MEETING" << true << 1 << 2;
        // Row 1 has a comment in the details column, so the first empty cell the search meets
        // there is in row 2.
        QTest::newRow("two quotes find an empty cell") << "\"\"" << false << int(EventTable::ColDetails) << 2;
    }

    void theFindBarMatchesWholeCellsCommentTextAndEmptyCells()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeWords);
        QFETCH(int, col);
        QFETCH(int, row);
        writeEvents({{QDate(2026, 3, 10), QStringLiteral("Dentist"), QStringLiteral("Calendar Entry"), {}, kComment},
                     {QDate(2025, 1, 3), QStringLiteral("Team meeting")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        QTest::mouseClick(toolButton(*form, "toolbutton_FindEvent"), Qt::LeftButton);
        auto *bar = form->findChild<QWidget *>(QStringLiteral("PanelSearch"));
        QTRY_VERIFY(bar->isVisible());
        if (wholeWords)
            QTest::mouseClick(bar->findChild<QCheckBox *>(QStringLiteral("check_PlannerWholeWords")), Qt::LeftButton);
        // Comes after the option is ticked, because that click can take the focus and type()
        // writes to whatever has it.
        bar->findChild<QLineEdit *>(QStringLiteral("PlannerSearch"))->setFocus();
        type(text);
        enter();
        auto *grid = form->findChild<QTableView *>(QStringLiteral("plannerGrid"));
        // The label has to be visible exactly when no match is expected, so it is checked in both
        // cases.
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("noMatchPlanner"))->isVisible(), col < 0);
        if (col >= 0) {
            QCOMPARE(grid->currentIndex().column(), col);
            QCOMPARE(grid->currentIndex().row() + 1, row);
            QCOMPARE(caption(*form), row == 1 ? QStringLiteral("March 2026") : QStringLiteral("January 2025"));
        } else {
            // A failed search leaves the Planner at the month of the fixed clock.
            QCOMPARE(caption(*form), QStringLiteral("May 2026"));
        }
    }

    // A change of "Whole Words" between two presses starts again from the beginning.
    void changingAnOptionStartsTheSearchAgain()
    {
        // Both titles match with and without the option, so only the starting point decides which
        // one is found.
        writeEvents({{QDate(2025, 1, 3), QStringLiteral("Gym")}, {QDate(2026, 7, 20), QStringLiteral("Gym")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        key(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
        auto *bar = form->findChild<QWidget *>(QStringLiteral("PanelSearch"));
        QTRY_VERIFY(bar->isVisible());
        type(QStringLiteral("gym"));
        enter();
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));
        // Without this click the next press would go on to July 2026. Being shown January 2025 a
        // second time proves the restart.
        QTest::mouseClick(bar->findChild<QCheckBox *>(QStringLiteral("check_PlannerWholeWords")), Qt::LeftButton);
        QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("button_PlannerFindNext")), Qt::LeftButton);
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));
    }

    // The Events tab: a double click or " Show Event" moves the month and shows
    // the Planner; its own search footer finds and highlights but leaves the month.
    void theEventsTabShowsEventsAndSearchesItself()
    {
        // The third event has a date that does not parse; it is used further down to show that
        // such a row leads nowhere.
        writeEvents({{QDate(2025, 1, 3), QStringLiteral("Team meeting")},
                     {QDate(2026, 7, 20), QStringLiteral("Meeting room")},
                     {QDate(), QStringLiteral("Broken")}});
        ScriptedDialogs dialogs;
        auto form = startWindow();
        QTableView *grid = showEventsTab(*form);
        // The top-level window around the grid. Looking up the buttons and the footer from here
        // finds them wherever they lie in it.
        QWidget *tab = grid->window();
        clickCell(grid, EventTable::ColTitle, 2, true);
        // Waits, as the change of page may follow the double click with a delay.
        QTRY_COMPARE(form->currentPage(), TmainForm::PagePlanner);
        QCOMPARE(caption(*form), QStringLiteral("July 2026"));

        showEventsTab(*form);
        // A single click makes the row current, which tells the button below which event to show.
        clickCell(grid, EventTable::ColTitle, 1);
        QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("button_ShowEvent")), Qt::LeftButton);
        QTRY_COMPARE(form->currentPage(), TmainForm::PagePlanner);
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));

        // A date that does not parse shows nothing.
        showEventsTab(*form);
        // The page stays on the settings and the caption keeps the month set by the previous step.
        clickCell(grid, EventTable::ColTitle, 3, true);
        QCOMPARE(form->currentPage(), TmainForm::PageSettings);
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));

        auto *search = tab->findChild<QPushButton *>(QStringLiteral("button_SearchEvents"));
        auto *footer = tab->findChild<EventFindFooter *>();
        QVERIFY(!footer->isVisible());
        QTest::mouseClick(search, Qt::LeftButton);
        QTRY_VERIFY(footer->isVisible());
        QVERIFY(search->isChecked());
        QCOMPARE(focused()->objectName(), QStringLiteral("edit_EventsFind"));
        type(QStringLiteral("meeting"));
        enter();
        // Row 3 was current from the double click above, yet the first match is row 1: a new
        // search begins at the top of the table and not at the current row.
        QCOMPARE(grid->currentIndex().row() + 1, 1);
        enter();
        QCOMPARE(grid->currentIndex().row() + 1, 2);
        // Unlike the Planner's find bar, two matches here have changed neither the page nor the
        // month.
        QCOMPARE(form->currentPage(), TmainForm::PageSettings);
        QCOMPARE(caption(*form), QStringLiteral("January 2025"));

        // Row 1 matches the text but is not highlighted until the box is ticked. After that both
        // matching titles are, and "Broken" in row 3 is not.
        QVERIFY(!footer->highlighted(EventTable::ColTitle, 1));
        QTest::mouseClick(footer->findChild<QCheckBox *>(QStringLiteral("check_EventsHighlight")), Qt::LeftButton);
        QVERIFY(footer->highlighted(EventTable::ColTitle, 1));
        QVERIFY(footer->highlighted(EventTable::ColTitle, 2));
        QVERIFY(!footer->highlighted(EventTable::ColTitle, 3));
        // The search button works as a switch: a second click hides the footer and releases the
        // button.
        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(!footer->isVisible());
        QVERIFY(!search->isChecked());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPlannerEvents)
#include "tst_plannerevents.moc"
