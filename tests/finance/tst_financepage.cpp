/*
 * Drives the finance page, its charts, the interest calculator and the settings tabs with keys,
 * clicks and option changes, then compares what is shown with what is stored. PageFixture writes a
 * finance file into a temporary directory, loads it through FinanceStore and puts the page and the
 * tabs over the same store and Options, so a change made in one can be seen in the other. Table
 * columns run date, accounts, Total, Change, and row 0 is the newest day. Handlers for menus and
 * popups are registered before the action that opens them.
 */
#include "finance/FinanceOptions.h"
#include "support/DialogDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "finance/widgets/CalcEdit.h"
#include "finance/widgets/ChartMarks.h"
#include "finance/widgets/CalculatorPopup.h"
#include "finance/widgets/FinanceChart.h"
#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceSettingsTabs.h"
#include "finance/widgets/FinanceTableView.h"
#include "finance/widgets/TinterestForm.h"
#include "ui/widgets/OptionBinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The clock is fixed to this day, which lets the tests spell out dates and amounts in full.
const QDate kToday(2024, 3, 30);

// The page and the settings tabs over a finance file of `days` days up to today;
// account a holds (a + 1) * 10 + the day's index.
class PageFixture
{
public:
    // The steps build on each other: the clock is fixed before anything is created, the account
    // names are read before the day file is loaded, and the controls are filled before the page
    // starts up and is shown.
    explicit PageFixture(int days, const QStringList &names = {"Cash", "Bank"})
    {
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        store = std::make_unique<FinanceStore>(dir.filePath(QStringLiteral("moneyaccounts.dat")));
        IniFile file;
        // Both ends count, so ten days up to 30 March begin on 21 March.
        const QDate first = kToday.addDays(-(days - 1));
        file.setValue("Dates", "Start Date", first.toString("dd/MM/yyyy"));
        for (int a = 0; a < names.size(); ++a) {
            // With three days Cash holds 10, 11, 12 and Bank 20, 21, 22, which makes today's total
            // 34 and yesterday's 32.
            for (int d = 0; d < days; ++d)
                file.setValue(names[a], first.addDays(d).toString("dd/MM/yyyy"), QString::number((a + 1) * 10 + d));
        }
        // A section that belongs to no account; the accounts test checks that it is still in the
        // file after an account is deleted.
        file.setValue("Other", "Kept", "as it was");
        if (!file.save(store->path()))
            qFatal("cannot write the fixture");
        IniFile settings;
        settings.setValue("Money", "Number of Accounts", QString::number(names.size()));
        for (int i = 0; i < names.size(); ++i)
            settings.setValue("Money", QStringLiteral("Account %1").arg(i), names[i]);
        store->readAccounts(settings);
        if (!store->load())
            qFatal("cannot load the fixture");
        binder = std::make_unique<OptionBinder>(options);
        page = std::make_unique<FinancePage>(*store, options);
        // Programs and addresses are noted in one list instead of being started, in the order they
        // were launched.
        page->setLauncher([this](const QString &program) { launched.append(program); },
                          [this](const QUrl &url) { launched.append(url.toString()); });
        tabs = std::make_unique<FinanceSettingsTabs>(*store, options, *binder, &general, &accounts, &applications);
        binder->loadControls();
        tabs->applyLoaded();
        page->startup();
        for (QWidget *tab : {&general, &accounts, &applications})
            tab->show();
        page->resize(1000, 600);
        page->show();
        // Keyboard focus exists only in an active window, and type() sends its keys to the focus
        // widget. A window that stays inactive gives just a warning here, so a typing test may
        // fail later for that reason.
        QApplication::setActiveWindow(page.get());
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page did not become active");
        page->pageShown();
    }
    // Lets the clock go again, so that the fixed time does not outlast the fixture.
    ~PageFixture() { Clock::reset(); }

    FinanceTableView *view() const { return page->view(); }
    // Takes the column first, the reverse of the model's index(row, column); the other helpers
    // here follow the same order.
    QModelIndex cell(int col, int row) const { return view()->model()->index(row, col); }
    QString text(int col, int row) const { return cell(col, row).data().toString(); }
    void select(int col, int row) const { view()->setCurrentIndex(cell(col, row)); }
    // A right click on a cell, as the window layer passes it on: a context menu request.
    void rightClick(int col, int row) const
    {
        const QPoint at = view()->visualRect(cell(col, row)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
    }
    QString stored(const QString &account, const QDate &day) const
    {
        // Gives the text as the store keeps it, with all its digits, where text() gives the
        // formatted cell: 12.344 against £12.34.
        return store->storedText(store->columnOf(account), store->rowOf(day));
    }

    // Each key goes where the keyboard focus is, as typing does.
    static void type(const QString &keys)
    {
        // The focus widget is looked up again for each key, because the first key can open a cell
        // editor that takes the focus and must receive the rest. Characters have to be in Latin-1.
        for (QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // The letter must be lower case: 'z' gives 26, the control character of Ctrl+Z.
    static void ctrl(QWidget *to, Qt::Key key, char letter)
    {
        // X11 sends the control character as the key's text.
        QTest::sendKeyEvent(QTest::Click, to, key, QString(QChar(letter - 'a' + 1)), Qt::ControlModifier);
    }
    template <typename T>
    T *find(const char *name) const
    {
        // The page is searched before the tabs, so a name present in both finds the page's widget.
        // An unknown name gives nullptr, which most callers use without a check.
        for (const QWidget *root : {static_cast<const QWidget *>(page.get()), &general, &accounts, &applications}) {
            if (T *w = root->findChild<T *>(QLatin1String(name)))
                return w;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the tabs and the page go before the binder, store
    // and options they were given, and the directory with the file goes last.
    QTemporaryDir dir;
    Options options;
    std::unique_ptr<FinanceStore> store;
    std::unique_ptr<OptionBinder> binder;
    std::unique_ptr<FinancePage> page;
    QWidget general;
    QWidget accounts;
    QWidget applications;
    std::unique_ptr<FinanceSettingsTabs> tabs;
    QStringList launched;
};

} // namespace

class TestFinancePage final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row, not once for the class, so each starts from
    // the same locale.
    void init() { pinTestEnvironment("en_GB"); }

    void dateColumnShowsTheWholeFourDigitYear()
    {
        PageFixture f(3);
        // A desktop font larger than the one the built-in width was made for.
        QFont font = f.view()->font();
        font.setPointSize(14);
        f.view()->setFont(font);
        // The refresh comes after the font change, so the width checked below is the one in force
        // once the larger font is set.
        f.page->findChild<QToolButton *>(QStringLiteral("ToolButton_RefreshDisplay"))->click();
        QFont bold = font;
        bold.setBold(true);
        const QString date = f.text(0, 0);
        QCOMPARE(date, QStringLiteral("30/03/2024"));
        // Measured in bold, which usually needs more room than the regular face. The comparison is
        // strict, so a column exactly as wide as the text fails too.
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(date) < f.view()->columnWidth(0), qPrintable(QString::number(f.view()->columnWidth(0))));
    }

    void typingIntoTodaysCellStoresEveryDigitAndUndoRedoCopyFollow()
    {
        PageFixture f(3);
        QCOMPARE(f.view()->model()->rowCount(), 3);
        QCOMPARE(f.text(0, 0), QStringLiteral("30/03/2024"));
        QCOMPARE(f.text(1, 0), QStringLiteral("£12.00"));
        f.select(1, 0);
        f.view()->setFocus();
        // Three decimals on purpose: the store must keep 12.344 while the cells show two places.
        f.type(QStringLiteral("12.344"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        // The editor may hand over its value through the event loop, so the first check waits; the
        // ones after it can then compare at once.
        QTRY_COMPARE(f.text(1, 0), QStringLiteral("£12.34"));
        QCOMPARE(f.stored("Cash", kToday), QStringLiteral("12.344"));
        // 12.344 + 22 = 34.344, and less yesterday's 32 that leaves 2.344; both are rounded only
        // for display.
        QCOMPARE(f.text(3, 0), QStringLiteral("£34.34")); // Total
        QCOMPARE(f.text(4, 0), QStringLiteral("£2.34"));  // Change from yesterday's £32.00
        // Each edit rebuilds the chart: its series are made anew.
        const auto newest = [&f](const char *title) { return f.page->valuesChart()->series(QLatin1String(title))->at(0).y(); };
        // Point 0 is the newest day. The chart takes the amount rounded to two decimals, 12.34,
        // not the stored 12.344.
        QCOMPARE(newest("Cash"), 12.34);
        QCOMPARE(newest("Total"), 34.34);

        f.ctrl(f.view(), Qt::Key_Z, 'z');
        QCOMPARE(f.text(1, 0), QStringLiteral("£12.00"));
        // Undo brings back the original text 12, not a reformatted 12.00, and redo below brings
        // back all three decimals.
        QCOMPARE(f.stored("Cash", kToday), QStringLiteral("12"));
        QCOMPARE(f.text(3, 0), QStringLiteral("£34.00"));
        QCOMPARE(newest("Cash"), 12.0);
        f.ctrl(f.view(), Qt::Key_Y, 'y');
        QCOMPARE(f.stored("Cash", kToday), QStringLiteral("12.344"));
        QCOMPARE(f.text(1, 0), QStringLiteral("£12.34"));

        // Total cannot be edited but can be copied, and the clipboard gets the text as shown,
        // currency sign included.
        f.select(3, 0);
        f.ctrl(f.view(), Qt::Key_C, 'c');
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("£34.34"));
    }

    void contextMenuOffersUndoAndRedoAsTheyApply()
    {
        PageFixture f(3);
        QMenu *menu = f.page->contextMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("menu_Money"));
        auto *undo = menu->findChild<QAction *>(QStringLiteral("menu_MoneyUndo"));
        auto *redo = menu->findChild<QAction *>(QStringLiteral("menu_MoneyRedo"));
        // Writing through the model makes one edit to undo, without opening an editor.
        QVERIFY(f.view()->model()->setData(f.cell(2, 0), QStringLiteral("5")));
        DialogDriver user;
        // A failing QVERIFY in this lambda leaves the lambda alone, not the test function; the
        // driven wait after the right click is what the test itself goes by.
        user.on<QMenu>(QStringLiteral("menu_Money"), [&](QMenu *shown) {
            QVERIFY(undo->isEnabled());
            QVERIFY(!redo->isEnabled());
            QVERIFY(DialogDriver::choose(shown, QStringLiteral("menu_MoneyUndo")));
        });
        f.rightClick(2, 0);
        QVERIFY_DRIVEN_WAIT(user);
        user.on<QMenu>(QStringLiteral("menu_Money"), [&](QMenu *shown) {
            QVERIFY(!undo->isEnabled());
            QVERIFY(redo->isEnabled()); // after stepping back there is something to redo
            // Escape closes the menu without choosing Redo, so the cell must still show the 22
            // that undo restored.
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        f.rightClick(2, 0);
        QVERIFY_DRIVEN_WAIT(user);
        QVERIFY(!menu->isVisible());
        QCOMPARE(f.text(2, 0), QStringLiteral("£22.00"));
    }

    void calculatorDropsDownFromTheKeyboard()
    {
        PageFixture f(3);
        f.select(1, 0);
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_F2);
        auto *editor = qobject_cast<CalcEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // The editor opens with the bare number, without the currency sign the cell shows.
        QCOMPARE(editor->text(), QStringLiteral("12.00"));
        CalculatorPopup *popup = editor->calculator();
        QString display;
        DialogDriver user;
        user.on<CalculatorPopup>([&](CalculatorPopup *shown) {
            QCOMPARE(shown, popup);
            // The keys go to whatever has the focus, so this also checks that the open popup took
            // it from the editor.
            f.type(QStringLiteral("2*3"));
            // The display is saved here and compared after the popup has closed. A failed
            // comparison at this point would leave the handler before Return is pressed.
            display = shown->display();
            QTest::keyClick(shown, Qt::Key_Return);
        });
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        QVERIFY_DRIVEN_WAIT(user);
        // Before Return the display shows the second operand, 3. Return works out 2*3 and puts
        // 6.00 into the editor, and a further Return in the editor stores it as 6.
        QCOMPARE(display, QStringLiteral("3"));
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("6.00"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(f.text(1, 0), QStringLiteral("£6.00"));
        QCOMPARE(f.stored("Cash", kToday), QStringLiteral("6"));
    }

    void calculatorKeysWork_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        // No operator precedence: 2+3 is 5, times 4 is 20, where the usual rules would give 14.
        QTest::newRow("chain left to right") << "2+3x4=" << "20.00";
        // C drops the 9, so the sum is 7-10.
        QTest::newRow("clear starts again") << "9C7-10=" << "-3.00";
        QTest::newRow("division keeps four decimals") << "10/3=" << "3.3333";
        QTest::newRow("a point starts a fraction") << ".5+1=" << "1.50";
    }
    void calculatorKeysWork()
    {
        QFETCH(QString, keys);
        QFETCH(QString, result);
        CalcEdit edit;
        // The edit starts at 4 so that a leftover shows up: the first key has to replace that
        // value, not add to it.
        edit.setValue(4);
        edit.showCalculator();
        for (QChar c : keys)
            edit.calculator()->press(c);
        // The closing = is enough to carry the result into the edit; no Return is sent.
        QCOMPARE(edit.text(), result);
    }

    void editingFollowsTheRowsAndRefusesWhatCannotBeHeld()
    {
        PageFixture f(3);
        ScriptedDialogs dialogs;
        // Only today's account cells, until advanced editing is on.
        QVERIFY(f.cell(1, 0).flags() & Qt::ItemIsEditable);
        QVERIFY(!(f.cell(1, 1).flags() & Qt::ItemIsEditable));
        QVERIFY(!(f.cell(3, 0).flags() & Qt::ItemIsEditable));
        auto *advanced = f.find<QToolButton>("ToolButton_AdvancedEdit");
        QVERIFY(advanced->isHidden());
        // Turning the option on brings the button out at once; the older rows are checked for
        // editing after the button has been clicked.
        f.options.setValue(Opt::MoneyAdvancedEdit, true);
        QVERIFY(!advanced->isHidden());
        advanced->click();
        QVERIFY(f.cell(1, 1).flags() & Qt::ItemIsEditable);
        // Total and Change are worked out, so advanced editing must not open them.
        QVERIFY(!(f.cell(4, 1).flags() & Qt::ItemIsEditable));

        // Yesterday's Total and Change at once; today's Change after Refresh Display.
        QVERIFY(f.view()->model()->setData(f.cell(1, 1), QStringLiteral("100")));
        // Yesterday becomes 100 + 21 = 121, and the day before was 10 + 20 = 30, hence a change of
        // 91. Today's change still reads 34 - 32 = 2 until the refresh makes it 34 - 121 = -87.
        QCOMPARE(f.text(3, 1), QStringLiteral("£121.00"));
        QCOMPARE(f.text(4, 1), QStringLiteral("£91.00"));
        QCOMPARE(f.text(4, 0), QStringLiteral("£2.00"));
        f.find<QToolButton>("ToolButton_RefreshDisplay")->click();
        QCOMPARE(f.text(4, 0), QStringLiteral("(£87.00)")); // en_GB's negative currency form
        QCOMPARE(f.cell(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));

        f.select(2, 0);
        f.view()->setFocus();
        f.type(QStringLiteral("999999999999999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The warning can arrive after Return has been handled, so the test waits for it. The
        // refused amount must leave both the stored text and the cell at 22.
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        QVERIFY(dialogs.messages[0].content.contains(QStringLiteral("too large")));
        QCOMPARE(f.stored("Bank", kToday), QStringLiteral("22"));
        QCOMPARE(f.text(2, 0), QStringLiteral("£22.00"));
    }

    void pickersAndResetChooseTheDaysShown()
    {
        PageFixture f(10);
        QDateEdit *start = f.page->startPicker();
        QDateEdit *end = f.page->endPicker();
        QCOMPARE(start->date(), QDate(2024, 3, 21));
        QCOMPARE(end->date(), kToday);
        QCOMPARE(f.view()->model()->rowCount(), 10);

        start->setFocus();
        // Up and Down step the current section, so the day has to be selected or the month or year
        // could move instead.
        start->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(start, Qt::Key_Up);
        QTest::keyClick(start, Qt::Key_Up);
        // Two steps move the start from 21 to 23 March, and 23 to 30 March are eight days.
        QCOMPARE(f.view()->model()->rowCount(), 8);
        // The pickers limit each other to keep at least two days: a start on the 23rd allows an
        // end from the 24th, and the end on the 29th below allows a start up to the 28th.
        QCOMPARE(end->minimumDate(), QDate(2024, 3, 24));
        end->setFocus();
        end->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(end, Qt::Key_Down);
        QCOMPARE(f.view()->model()->rowCount(), 7);
        QCOMPARE(f.text(0, 0), QStringLiteral("29/03/2024"));
        QCOMPARE(start->maximumDate(), QDate(2024, 3, 28));

        QTest::mouseClick(f.find<QToolButton>("ToolButton_ResetDates"), Qt::LeftButton);
        QCOMPARE(f.view()->model()->rowCount(), 10);

        // "Set Date Range To The Last" 7 "Days": the newest seven days, the pickers disabled.
        f.find<QSpinBox>("Option_SetDays")->setValue(7);
        QVERIFY(!f.find<QSpinBox>("Option_SetDays")->isEnabled());
        QTest::mouseClick(f.find<QCheckBox>("Option_SetRange"), Qt::LeftButton);
        QVERIFY(f.find<QSpinBox>("Option_SetDays")->isEnabled());
        QCOMPARE(f.view()->model()->rowCount(), 7);
        // Row 6 is the oldest of the seven days, 30 March less six.
        QCOMPARE(f.text(0, 6), QStringLiteral("24/03/2024"));
        QVERIFY(!start->isEnabled());
        QVERIFY(!f.find<QToolButton>("ToolButton_ResetDates")->isEnabled());
        auto *bar = f.find<QWidget>("Panel_Toolbar_FinanceView");
        QVERIFY(!bar->isHidden());
        QTest::mouseClick(f.find<QCheckBox>("Option_HideRange"), Qt::LeftButton);
        QVERIFY(bar->isHidden());

        // With the fixed range on, the start date saved is the first day of that range, 24 March,
        // not the 21st that the reset had brought back.
        f.page->storeOptions();
        QCOMPARE(f.options.dateValue(Opt::MoneyStartDate), QDate(2024, 3, 24));
    }

    void fewerThanThreeDaysDisableTheRangeControls()
    {
        PageFixture f(2);
        QVERIFY(!f.page->startPicker()->isEnabled());
        // The pickers show the days the table shows, never a day past today.
        QCOMPARE(f.page->startPicker()->date(), kToday.addDays(-1));
        QCOMPARE(f.page->endPicker()->date(), kToday);
        // A second page in the same test, for a file of a single day, where start and end fall
        // together. The checks after it turn back to f, the page with two days.
        PageFixture first(1);
        QCOMPARE(first.page->startPicker()->date(), kToday);
        QCOMPARE(first.page->endPicker()->date(), kToday);
        QVERIFY(!f.find<QToolButton>("ToolButton_ResetDates")->isEnabled());
        QVERIFY(!f.find<QCheckBox>("Option_SetRange")->isEnabled());
        QVERIFY(!f.find<QCheckBox>("Option_SetChartRange")->isEnabled());
    }

    void chartsFollowTheTableAndRememberHiddenSeries()
    {
        PageFixture f(30, {"Cash", "Bank", "Card"});
        FinanceChart *values = f.page->valuesChart();
        // Three accounts and Total. Series names count from 0, so Total is number 3.
        QCOMPARE(values->series().size(), 4);
        QCOMPARE(values->series().last()->name(), QStringLiteral("Total"));
        QCOMPARE(values->series().last()->objectName(), QStringLiteral("SeriesBasic3"));
        QCOMPARE(values->series().first()->count(), 30);

        // The number of days is set first, so ticking the box goes straight to seven points.
        f.options.setValue(Opt::MoneySetChartRangeDays, 7);
        QTest::mouseClick(f.find<QCheckBox>("Option_SetChartRange"), Qt::LeftButton);
        QCOMPARE(values->series().first()->count(), 7);

        QCheckBox *total = values->legendBox(QStringLiteral("Total"));
        QVERIFY(total);
        QTRY_VERIFY(total->width() > 10); // laid out
        QTest::mouseClick(total, Qt::LeftButton, {}, QPoint(6, total->height() / 2)); // on the box itself
        QVERIFY(!values->series(QStringLiteral("Total"))->isVisible());
        // Hiding one series writes the state of the others as well: Cash is stored as 1 although
        // its box was not touched.
        QCOMPARE(f.store->document().value("Chart Basic", "Total"), QStringLiteral("0"));
        QCOMPARE(f.store->document().value("Chart Basic", "Cash"), QStringLiteral("1"));
        // The rebuilt chart has to take the hidden state from the document. The chart is fetched
        // from the page again afterwards, as the earlier pointer may no longer be the one in use.
        f.page->build();
        QVERIFY(!f.page->valuesChart()->series(QStringLiteral("Total"))->isVisible());

        // The changes chart: every day but the oldest, whatever the chart range.
        auto *tabs = f.find<QTabWidget>("PageControl_FinanceChart");
        tabs->setCurrentIndex(1);
        FinanceChart *changes = f.page->changesChart();
        // A change needs the day before it, so thirty days give 29 points. The range of seven set
        // above does not apply here.
        QCOMPARE(changes->series().first()->count(), 29);
        QCOMPARE(changes->series().last()->at(0).y(), 3.0); // each account gains 1 a day

        // Marks on every n-th point; none while marks are off.
        f.options.setValue(Opt::MoneyMarksFrequency, 10);
        // Four series with three marks each: 29 points at one in ten, rounded up, make three.
        QCOMPARE(changes->marks()->markCount(), 4 * 3);
        QTest::mouseClick(f.find<QCheckBox>("Option_ShowMarks"), Qt::LeftButton);
        QCOMPARE(changes->marks()->markCount(), 0);
        QVERIFY(!f.find<QSpinBox>("Option_MarkDays")->isEnabled());
    }

    void interestCalculatorWorksOverEveryDayAndGivesTheRangeBack()
    {
        PageFixture f(10);
        // The range is cut to three days first, so that the form has something to widen and the
        // page something to restore.
        f.options.setValue(Opt::MoneySetRangeDays, 3);
        f.options.setValue(Opt::MoneySetRange, true);
        QCOMPARE(f.view()->model()->rowCount(), 3);
        DialogDriver user;
        user.on<TinterestForm>([&](TinterestForm *form) {
            QCOMPARE(f.page->findChild<TinterestForm *>(), form);
            QCOMPARE(form->windowTitle(), QStringLiteral("Interest Calculator"));
            // While the form is open the sheet holds all ten days, not the three shown before.
            QCOMPARE(f.page->sheet().rowCount(), 10);

            // Selecting the old text lets the typed digits replace it.
            form->initial()->selectAll();
            QTest::keyClicks(form->initial(), QStringLiteral("1000"));
            form->findChild<QSpinBox *>(QStringLiteral("Edit_Term"))->setValue(365);
            // Simple interest at 6.65 % would be 66.50. The expected figure matches daily
            // compounding: 1000 * (1 + 0.0665 / 365)^365 is about 1068.75.
            QCOMPARE(form->earned()->text(), QStringLiteral("£68.75"));
            QCOMPARE(form->invested()->text(), QStringLiteral("£1,000.00"));

            form->tabs()->setCurrentIndex(1);
            auto *account = form->findChild<QComboBox *>(QStringLiteral("Edit_Account"));
            QCOMPARE(account->itemText(account->count() - 1), QStringLiteral("Total"));
            account->setCurrentIndex(account->count() - 1);
            form->findChild<QSpinBox *>(QStringLiteral("Edit_Term2"))->setValue(1);
            // Two days counted: today's 49 and yesterday's 47 at 6.65 % for a day each.
            QCOMPARE(form->earned()->text(), QStringLiteral("£0.02"));
            QCOMPARE(form->invested()->text(), QStringLiteral("-"));

            QTest::keyClick(form, Qt::Key_Escape);
        });
        QTest::mouseClick(f.find<QToolButton>("ToolButton_InterestCalculator"), Qt::LeftButton);
        QVERIFY_DRIVEN_WAIT(user);
        // The range returns once the form has closed, which may take a turn of the event loop.
        QTRY_COMPARE(f.view()->model()->rowCount(), 3);
        // The entries are kept although the form was left with Escape.
        QCOMPARE(f.store->document().value("Interest Calculator", "Initial"), QStringLiteral("1000"));
        QCOMPARE(f.store->document().value("Interest Calculator", "Active Tab"), QStringLiteral("1"));
    }

    void accountsAreAddedRenamedAndDeletedOnTheAccountsTab()
    {
        PageFixture f(3);
        ScriptedDialogs dialogs;
        auto *name = f.find<QLineEdit>("Edit_Money_Account_Name");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Savings"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(f.tabs->names()->count(), 3);
        QCOMPARE(f.tabs->names()->currentRow(), 2);
        // Columns 1 to 3 now hold Cash, Bank and Savings, with Total moved along by one. The new
        // account has no amounts yet, and its cells read £0.00.
        QCOMPARE(f.page->sheet().title(3), QStringLiteral("Savings"));
        QCOMPARE(f.text(3, 1), QStringLiteral("£0.00"));

        // Differs from Cash in case alone and must still count as taken. The box is not cleared
        // first: it has to be empty after the last Return, or the name would be Savingscash and no
        // message would come.
        QTest::keyClicks(name, QStringLiteral("cash"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("There is already an account with that name."));
        QVERIFY(name->text().isEmpty());
        QCOMPARE(f.tabs->names()->count(), 3);

        // Selecting a name selects the same row of the other lists.
        f.tabs->names()->setCurrentRow(0);
        QCOMPARE(f.find<QListWidget>("Option_Money_Websites")->currentRow(), 0);
        // The answer is queued before the click, because the rename asks for the new name while
        // the click is being handled.
        dialogs.inputAnswers.enqueue(QStringLiteral("Wallet"));
        QTest::mouseClick(f.find<QPushButton>("button_RenameAccount"), Qt::LeftButton);
        QCOMPARE(f.tabs->names()->item(0)->text(), QStringLiteral("Wallet"));
        QCOMPARE(f.page->sheet().title(1), QStringLiteral("Wallet"));
        // The renamed account keeps the amounts Cash had.
        QCOMPARE(f.text(1, 0), QStringLiteral("£12.00"));

        f.tabs->names()->setCurrentRow(1);
        QTest::mouseClick(f.find<QPushButton>("button_MoveUp"), Qt::LeftButton);
        QCOMPARE(f.tabs->names()->item(0)->text(), QStringLiteral("Bank"));
        // The selection moves with the account, so the delete below hits Bank, now in row 0.
        QCOMPARE(f.tabs->names()->currentRow(), 0);

        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QTest::mouseClick(f.find<QPushButton>("button_DeleteAccount"), Qt::LeftButton);
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Delete Account"));
        QCOMPARE(f.tabs->names()->count(), 2);
        QCOMPARE(f.page->sheet().title(1), QStringLiteral("Wallet"));
        // Read afresh from disk, this shows that the deletion has already been saved, without any
        // call to store it.
        IniFile disk;
        QVERIFY(disk.load(f.store->path()));
        QVERIFY(disk.keys(QStringLiteral("Bank")).isEmpty());
        QCOMPARE(disk.value("Other", "Kept"), QStringLiteral("as it was"));

        auto *website = f.find<QLineEdit>("Edit_Money_Website_Name");
        website->setText(QStringLiteral("https://bank.example/"));
        QTest::keyClick(website, Qt::Key_Return);
        QCOMPARE(f.find<QListWidget>("Option_Money_Websites")->item(0)->text(), QStringLiteral("https://bank.example/"));
    }

    void websiteOpensOnlyWebAddresses()
    {
        PageFixture f(3);
        auto *website = f.find<QToolButton>("ToolButton_Website");
        f.options.setValue(Opt::MoneyWebsite, "file:///etc/passwd");
        // The address is judged when the button is clicked, so the file address can sit in the
        // option but nothing is launched.
        website->click();
        QVERIFY(f.launched.isEmpty());
        f.options.setValue(Opt::MoneyWebsite, "https://search.example/");
        website->click();
        QCOMPARE(f.launched, QStringList{"https://search.example/"});

        // Accounts count from 0 here, so this is Bank. Having a website is not enough for a menu:
        // the dropdown option must be on too.
        f.store->updateWebsite(1, QStringLiteral("https://bank.example/"));
        QVERIFY(!website->menu());
        f.options.setValue(Opt::MoneyShowDropdown, true);
        QVERIFY(website->menu());
        DialogDriver user;
        user.on<QMenu>(QStringLiteral("menu_Websites"), [](QMenu *menu) {
            const QList<QAction *> items = menu->actions();
            QCOMPARE(items.size(), 1);
            QCOMPARE(items[0]->text(), QStringLiteral("Bank Website..."));
            QVERIFY(DialogDriver::choose(menu, QStringLiteral("Bank Website...")));
        });
        // The arrow beside the button drops the menu down; the button itself launches.
        QStyleOptionToolButton option;
        option.initFrom(website);
        // initFrom() fills in only the general part of the option. Without the sub-controls and
        // features set by hand the style would not know to reserve room for the arrow.
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
        const QRect arrow = website->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, website);
        // The centre of an empty rectangle would miss the arrow, and the click could land on the
        // button itself.
        QVERIFY(!arrow.isEmpty());
        QTest::mouseClick(website, Qt::LeftButton, {}, arrow.center());
        QVERIFY_DRIVEN(user);
        // The menu entry opens the account's own address, not the one in the website option.
        QCOMPARE(f.launched.last(), QStringLiteral("https://bank.example/"));

        auto *program = f.find<QLineEdit>("Option_CalcProg");
        program->setFocus();
        program->setText(QStringLiteral("c:\\windows\\system32\\calc.exe"));
        // setText() does not count as typing; Return is what ends the edit and stores the program.
        // Field and option must then agree on a replacement for the Windows path.
        QTest::keyClick(program, Qt::Key_Return);
        QCOMPARE(f.options.textValue(Opt::MoneyCalculatorProgram), program->text());
        QVERIFY(!program->text().contains(QStringLiteral("windows")));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestFinancePage)
#include "tst_financepage.moc"
