#include "core/Clock.h"
#include "core/DateText.h"
#include "core/GridFile.h"
#include "core/IniFile.h"
#include "core/PasswordVerifier.h"
#include "shell/Desktop.h"
#include "shell/NavigationWidths.h"
#include "shell/SettingsPage.h"
#include "shell/TrayIcon.h"
#include "reminders/StartupReminders.h"
#include "tasks/TaskTable.h"
#include "core/GridTable.h"
#include "core/SingleInstance.h"
#include "finance/widgets/FinanceDelegate.h"
#include "shell/TmainForm.h"
#include "shell/WindowPlacement.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

namespace {

// A desktop with or without a tray, and with or without a notification service.
class FakeDesktop final : public Desktop
{
public:
    // One recorded message, from the tray or from the notification service. Both lists share the
    // type, so the reminder test can check title, text and display time the same way whichever
    // route was taken.
    struct Notice {
        QString title;
        QString text;
        int msecs;
    };
    // The test sets these two switches before it starts the window, since the choice between tray,
    // notification and fallback is made during start-up. The remaining fields are records of what
    // the window asked for.
    bool tray = true;
    bool service = false;
    bool shown = false;
    // Borrowed, not owned: it is the menu of the window's tray icon, so it must not be used once
    // the window is gone. It keeps its last value after the icon is hidden.
    QMenu *menu = nullptr;
    QString hint;
    QList<Notice> trayMessages;
    QList<Notice> notifications;

    // Building the object makes it the current desktop and destroying it takes it out again, so a
    // test needs no call of its own. It has to exist before the window starts and to outlive it.
    FakeDesktop() { Desktop::install(this); }
    ~FakeDesktop() override { Desktop::install(nullptr); }

    bool trayAvailable() const override { return tray; }
    void showTrayIcon(const QIcon &, const QString &h, QMenu *m) override
    {
        // Without a tray the request is still recorded but the icon does not count as shown, so
        // trayIconShown() answers false even though hint and menu are set.
        shown = tray;
        hint = h;
        menu = m;
    }
    void hideTrayIcon() override { shown = false; }
    bool trayIconShown() const override { return shown; }
    void trayMessage(const QString &title, const QString &text, int msecs) override { trayMessages.append({title, text, msecs}); }
    bool notify(const QString &title, const QString &text, int msecs) override
    {
        // A message is recorded only if the service took it. The false returned otherwise is what
        // sends the caller on to its next way of reaching the user.
        if (service)
            notifications.append({title, text, msecs});
        return service;
    }
};

// Reads the menu as a user would see it: hidden actions are left out and a separator becomes "-".
// One list comparison therefore covers texts, order and visibility together, with the & of the
// access keys still in the texts.
QStringList visibleItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a function
// that has a _data partner, so no window or desktop is carried from one row to the next.
// ScriptedDialogs is created before the window starts so that it also collects messages shown
// during start-up; an empty message list at the end means nothing unexpected popped up.
class TestDesktop final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Only the fixture is made here. A test that needs the fake desktop puts it into m_desktop
        // itself, after writing the settings and before the start.
        m_fx.emplace();
    }
    // The window goes before the desktop it was lent.
    void cleanup()
    {
        m_fx.reset();
        m_desktop.reset();
    }

    // The "off" column lists elements that are switched off; their widths add up, and the newer
    // system takes 10 off the sum. For the right-hand group that is 75 + 94 + 74 = 243, less 10 =
    // 233.
    void widthAdjustment_data()
    {
        using namespace NavigationWidths;
        QTest::addColumn<QList<int>>("off");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<int>("adjustment");
        QTest::newRow("all on, older system") << QList<int>{} << false << 0;
        QTest::newRow("all on, newer system") << QList<int>{} << true << -10;
        QTest::newRow("finance and notes off") << QList<int>{Finance, Notes} << false << 76 + 69;
        QTest::newRow("every component") << QList<int>{Planner, Tasks, Diary, Notes, Finance} << false << 78 + 69 + 64 + 69 + 76;
        QTest::newRow("right-hand group") << QList<int>{Calendar, Countdown, Tools} << true << 75 + 94 + 74 - 10;
    }
    void widthAdjustment()
    {
        QFETCH(QList<int>, off);
        QFETCH(bool, newer);
        QFETCH(int, adjustment);
        // The data table carries plain ints, so they are turned back into the enumeration that the
        // rule takes.
        QList<NavigationWidths::Element> elements;
        for (int e : off)
            elements.append(NavigationWidths::Element(e));
        QCOMPARE(NavigationWidths::adjustment(elements, newer), adjustment);
        // With Finance and Notes off the adjustment is 145, so a 925 wide window gets a spacer of
        // 925 + 145 - 771 = 299.
        QCOMPARE(NavigationWidths::spacerWidth(925, adjustment), 925 + adjustment - 771);
        // A window too narrow for the buttons must give 0 and not a negative width. Even the
        // largest adjustment in the table, 356, leaves 100 + 356 - 771 = -315, which is cut to 0.
        QCOMPARE(NavigationWidths::spacerWidth(100, adjustment), 0);
    }

    // Finance and Notes off: the spacer grows by their widths, the right-hand group keeps
    // its place at the right edge and Alt+F does nothing.
    void switchedOffComponentsWidenTheSpacer()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        // The first expected width is the rule applied to the real window: 10 off as on the newer
        // system, and 94 back because the countdown is hidden. In a window 800 wide that is 800 -
        // 10 - 771 + 94 = 113.
        auto *spacer = form.findChild<QWidget *>(QStringLiteral("spacer_Navigation"));
        auto *calendar = form.findChild<QToolButton *>(QStringLiteral("button_Calendar"));
        // The countdown is off at first.
        QCOMPARE(spacer->width(), form.width() - 10 - 771 + 94);
        // The right edge of the button in window coordinates. It is the fixed point of this test:
        // switching components off must leave it where it is, and widening the window must move it
        // by exactly the added width.
        const int rightEdge = calendar->mapTo(&form, QPoint(calendar->width(), 0)).x();
        // A margin of up to 32 pixels is allowed between button and window edge, for the spacing
        // the style puts there.
        QVERIFY2(rightEdge <= form.width() && rightEdge >= form.width() - 32, qPrintable(QString::number(rightEdge)));
        const int before = spacer->width();

        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleMoney"))->click();
        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleNotes"))->click();
        // The new width arrives through a later layout pass, so the checks retry while the event
        // loop runs. Starting from 113, the spacer should reach 113 + 76 + 69 = 258.
        QTRY_COMPARE(spacer->width(), before + 76 + 69);
        QTRY_COMPARE(calendar->mapTo(&form, QPoint(calendar->width(), 0)).x(), rightEdge);

        // The gradient style keeps the widths of the rule.
        form.findChild<QCheckBox *>(QStringLiteral("option_Hover"))->click();
        QTRY_COMPARE(calendar->mapTo(&form, QPoint(calendar->width(), 0)).x(), rightEdge);

        // Extra window width must go entirely to the spacer: 100 pixels more for the window are
        // 100 more for the spacer, and the right-hand group moves along with the edge.
        form.resize(form.width() + 100, form.height());
        QTRY_COMPARE(spacer->width(), before + 76 + 69 + 100);
        QTRY_COMPARE(calendar->mapTo(&form, QPoint(calendar->width(), 0)).x(), rightEdge + 100);

        // Shortcuts are delivered only to the active window, so the keys would be lost without
        // this wait.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const TmainForm::Page shown = form.currentPage();
        // Finance is off here, so the page must not change. Alt+D afterwards proves that shortcuts
        // do arrive, without which the first check would pass for the wrong reason.
        QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(form.currentPage(), shown);
        QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(form.currentPage(), TmainForm::PageDiary);
    }

    // The start page: the remembered one, or the "Initial Component:" when not remembering.
    void startPage_data()
    {
        // "page" is the page expected after the start and "listEnabled" tells whether the list of
        // initial components can be used, which is the case exactly when the last tab is not
        // remembered.
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("listEnabled");
        QTest::newRow("remembered notes") << QByteArray("[General]\r\nRemember Tab=1\r\nLast Tab=3\r\n") << int(TmainForm::PageNotes) << false;
        QTest::newRow("remembered settings") << QByteArray("[General]\r\nRemember Tab=1\r\nLast Tab=5\r\n") << int(TmainForm::PageSettings) << false;
        // The remembered tab 2 is the diary, which is switched off, so the settings page is
        // expected instead of another component.
        QTest::newRow("remembered but switched off")
            << QByteArray("[General]\r\nRemember Tab=1\r\nLast Tab=2\r\n[Modules]\r\nDiary=0\r\n") << int(TmainForm::PageSettings) << false;
        // Last Tab=3 is there to be ignored: with remembering off, the named component wins over
        // the stored tab.
        QTest::newRow("initial diary") << QByteArray("[General]\r\nRemember Tab=0\r\nLast Tab=3\r\nStartup Tab String=Diary\r\n")
                                       << int(TmainForm::PageDiary) << true;
        // When the named component is off, the choice falls to a component that is still on.
        // Planner is off as well, so Tasks is expected.
        QTest::newRow("initial diary switched off")
            << QByteArray("[General]\r\nRemember Tab=0\r\nStartup Tab String=Diary\r\n[Modules]\r\nDiary=0\r\nPlanner=0\r\n")
            << int(TmainForm::PageTasks) << true;
    }
    void startPage()
    {
        QFETCH(QByteArray, options);
        QFETCH(int, page);
        QFETCH(bool, listEnabled);
        writeSettings(options);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QCOMPARE(int(form.currentPage()), page);
        // Indexed by page number, so the order must match the TmainForm::Page values: 3 is the
        // notes page and its button, 5 the settings page and its button.
        const char *buttons[] = {"button_Planner", "button_Tasks", "button_Diary", "button_Notes", "button_Money", "button_Tools"};
        QVERIFY(form.findChild<QToolButton *>(QLatin1String(buttons[page]))->isChecked());
        QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("option_InitialComponent"))->isEnabled(), listEnabled);
        // Toggling the option must flip the list's state at once, whichever way it stood at the
        // start.
        form.findChild<QCheckBox *>(QStringLiteral("option_RememberTab"))->click();
        QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("option_InitialComponent"))->isEnabled(), !listEnabled);
    }

    // A window closed maximised reopens maximised over its normal size; the reset keeps
    // it maximised with the built-in size (as far as the screen has room) and the centre underneath.
    void maximisedWindowRoundTripAndReset()
    {
        ScriptedDialogs dialogs;
        {
            // The block ends the life of this reference together with the closed window; the
            // second start below gives a new one.
            TmainForm &form = m_fx->start();
            // The normal size is set before maximising, because it is this 800x600, and not the
            // maximised size, that has to end up in the settings file.
            form.resize(800, 600);
            form.showMaximized();
            QTRY_VERIFY(form.isMaximized());
            QVERIFY(m_fx->close());
        }
        // Read from disk after the close: the maximised flag and the normal size are stored side
        // by side, so neither may overwrite the other.
        IniFile ini;
        QVERIFY(ini.load(settingsPath()));
        QCOMPARE(ini.value(QStringLiteral("Form Size"), QStringLiteral("Maximized")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("Form Size"), QStringLiteral("Width")), QStringLiteral("800"));
        QCOMPARE(ini.value(QStringLiteral("Form Size"), QStringLiteral("Height")), QStringLiteral("600"));

        TmainForm &form = m_fx->start();
        QTRY_VERIFY(form.isMaximized());
        form.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->click();
        form.settingsPage()->tabs()->setCurrentWidget(form.settingsPage()->tab(1, QStringLiteral("General")));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("button_ResetWindowSize")), Qt::LeftButton);
        // The reset acts on the normal geometry underneath. Asking isMaximized() again makes sure
        // that setting that geometry has not restored the window.
        QTRY_VERIFY(form.isMaximized());
        // The test screen is 800 wide: the built-in 925x677 is narrowed to fit it, frame included.
        const QRect area = form.screen()->availableGeometry();
        // boundedTo() takes the smaller value for width and height separately, so 925 can be cut
        // down to the room on the screen while 677 is kept if it fits.
        QCOMPARE(form.normalGeometry().size(), QSize(925, 677).boundedTo(WindowPlacement::innerArea(form, form.screen()).size()));
        QVERIFY(area.contains(form.normalGeometry()));
        // Centres are whole pixels and get rounded, hence the tolerance of 2 instead of an exact
        // match.
        QVERIFY(qAbs(form.normalGeometry().center().x() - area.center().x()) <= 2);
    }

    // "Allow The Window To Be Resized And Maximized" off: a fixed window that can still be minimised.
    void windowWithoutResizingHasAFixedSize()
    {
        writeSettings("[General]\r\nWindow Resize=0\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        // Equal minimum and maximum sizes are how Qt holds a window at one size, so this
        // comparison is the test for "fixed".
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // Switching the option back on must work in the running window: the maximise button
        // returns and the size limits move apart again.
        form.findChild<QCheckBox *>(QStringLiteral("option_WindowResize"))->click();
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form.maximumWidth() > form.minimumWidth());
    }

    // Alt and a component's letter show it, only while it is switched on; Alt+S the settings.
    void altKeysShowTheComponents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page");
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(TmainForm::PagePlanner);
        QTest::newRow("Alt+T") << int(Qt::Key_T) << int(TmainForm::PageTasks);
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(TmainForm::PageDiary);
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(TmainForm::PageNotes);
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(TmainForm::PageFinance);
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(TmainForm::PageSettings);
    }
    void altKeysShowTheComponents()
    {
        QFETCH(int, key);
        QFETCH(int, page);
        // The start has to land on the settings page, because the first key press below, with the
        // component off, is expected to leave that page showing.
        writeSettings("[General]\r\nLast Tab=5\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The settings page cannot be switched off, so only the five components go through the off
        // and on again part. The list of option names has no entry for it either.
        if (page != TmainForm::PageSettings) {
            // Page numbers pick the option name, and Finance appears as "Money" in it: page 4
            // gives option_ModuleMoney.
            const QString box = QStringLiteral("option_Module") + QStringList{"Planner", "Tasks", "Diary", "Notes", "Money"}[page];
            form.findChild<QCheckBox *>(box)->click();
            // The key goes to the widget that has the focus, as a real key press would, and to the
            // window itself if nothing has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key(key), Qt::AltModifier);
            QCOMPARE(form.currentPage(), TmainForm::PageSettings);
            form.findChild<QCheckBox *>(box)->click();
            // Moves away from the page under test, so that the key has something to change. For
            // Tasks itself the next step goes on to the diary.
            form.findChild<QToolButton *>(QStringLiteral("button_Tasks"))->click();
            if (page == TmainForm::PageTasks)
                form.findChild<QToolButton *>(QStringLiteral("button_Diary"))->click();
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(int(form.currentPage()), page);
    }

    // The tray menu offers the components switched on, and follows them as they change.
    void trayMenuFollowsTheComponents()
    {
        // System Tray=1 is needed in the file before the start, because the icon is expected as
        // soon as the window is up.
        writeSettings("[General]\r\nSystem Tray=1\r\n");
        FakeDesktop &desktop = m_desktop.emplace();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(desktop.shown);
        QCOMPARE(desktop.hint, QStringLiteral("Morvane"));
        // The desktop must hold the window's own menu and not a copy; that is why later changes to
        // the components show in it without another call to showTrayIcon().
        QCOMPARE(desktop.menu, form.trayIcon()->menu());
        QCOMPARE(visibleItems(desktop.menu), QStringList({"View &Planner...", "View &Tasks...", "View &Diary...", "View &Notes...", "View &Finance...",
                                                          "View &Settings...", "-", "&Show Morvane...", "&Hide Morvane", "&Exit Morvane..."}));
        QCOMPARE(desktop.menu->defaultAction()->text(), QStringLiteral("&Show Morvane..."));

        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleDiary"))->click();
        form.findChild<QCheckBox *>(QStringLiteral("option_ModuleMoney"))->click();
        // With Diary and Finance off, the first four entries are three components and Settings.
        // The order of the remaining ones must not change.
        QCOMPARE(visibleItems(desktop.menu).mid(0, 4), QStringList({"View &Planner...", "View &Tasks...", "View &Notes...", "View &Settings..."}));

        // "View &Notes..." from the tray brings the hidden window back on that page.
        form.findChild<QAction *>(QStringLiteral("item_HideMorvane"))->trigger();
        QVERIFY(!form.isVisible());
        form.findChild<QAction *>(QStringLiteral("item_ViewNotes"))->trigger();
        QVERIFY(form.isVisible());
        QCOMPARE(form.currentPage(), TmainForm::PageNotes);
        QVERIFY(form.findChild<QToolButton *>(QStringLiteral("button_Notes"))->isChecked());

        // A left click shows it too; switching the icon off takes it away.
        form.findChild<QAction *>(QStringLiteral("item_HideMorvane"))->trigger();
        // Emits the signal that the window listens to for a click on the icon, since the fake
        // desktop has no icon to press.
        emit desktop.trayClicked();
        QVERIFY(form.isVisible());
        form.findChild<QCheckBox *>(QStringLiteral("option_SystemTray"))->click();
        QVERIFY(!desktop.shown);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The Reminders tab lists the reminders the components describe, in their order; a
    // component switched off greys its rows, and a box clicked is kept over a restart.
    void remindersTabFollowsTheComponents()
    {
        writeSettings("[General]\r\nSystem Tray=1\r\n");
        m_desktop.emplace();
        ScriptedDialogs dialogs;
        // A pointer and not a reference, because the restart below replaces the window. Widgets
        // found before the restart belong to the old window and must not be used after it.
        TmainForm *form = &m_fx->start();
        QWidget *tab = form->settingsPage()->tab(SettingsPage::General, QStringLiteral("Reminders"));
        form->showSettingsTab(tab);
        // Runs the pending layout requests now, so that the boxes have their final places before
        // they are clicked by position.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QCheckBox *> boxes = tab->findChildren<QCheckBox *>();
        QStringList captions;
        for (QCheckBox *box : std::as_const(boxes))
            captions.append(box->objectName() + u'=' + box->text());
        QCOMPARE(captions, QStringList({"option_RemindTasksDueToday=Tasks Due Today", "option_RemindTasksDueTodayStartup=Program Start",
                                        "option_RemindTasksOverdue=Tasks Overdue", "option_RemindTasksOverdueStartup=Program Start",
                                        "option_RemindEventsToday=Events From Today", "option_RemindEventsTodayStartup=Program Start",
                                        "option_RemindDiaryToday=Todays Entry Unwritten", "option_RemindDiaryTodayStartup=Program Start"}));

        // Captures the variable itself by reference, so after the restart the same lambda searches
        // the new window.
        const auto box = [&form](const char *name) { return form->findChild<QCheckBox *>(QLatin1String(name)); };
        // On the box itself: a check box answers only on its indicator and caption.
        const auto click = [](QCheckBox *target) {
            // The place to click is computed from the style: half the indicator's width plus one
            // pixel from the left, at mid height. An indicator 16 wide is hit at x = 9.
            const int indicator = target->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, target);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, target->height() / 2));
        };
        QVERIFY(box("option_RemindEventsToday")->isEnabled());
        // The "Program Start" box depends on the one before it: it stays grey until its reminder
        // is switched on, as the next clicks show.
        QVERIFY(!box("option_RemindEventsTodayStartup")->isEnabled());
        click(box("option_RemindEventsToday"));
        QVERIFY(box("option_RemindEventsToday")->isChecked());
        QVERIFY(box("option_RemindEventsTodayStartup")->isEnabled());
        click(box("option_RemindEventsTodayStartup"));

        form->showSettingsTab(form->settingsPage()->tab(SettingsPage::General, QStringLiteral("Components")));
        // The tab just shown is laid out before it is clicked, as it is before a user sees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Switching Tasks off greys the two task reminders but must leave the events reminder
        // usable, so the effect is tied to the component and not to the whole tab.
        click(box("option_ModuleTasks"));
        QVERIFY(!box("option_ModuleTasks")->isChecked());
        QVERIFY(!box("option_RemindTasksDueToday")->isEnabled());
        QVERIFY(!box("option_RemindTasksOverdue")->isEnabled());
        QVERIFY(box("option_RemindEventsToday")->isEnabled());

        form = &m_fx->restart();
        // Checks the stored file as well as the boxes, so that a value kept only in memory would
        // not pass.
        const IniFile stored = IniFile::parse(readFile(settingsPath()));
        QCOMPARE(stored.value(QStringLiteral("Reminders"), QStringLiteral("Events Today")), QStringLiteral("1"));
        QCOMPARE(stored.value(QStringLiteral("Reminders"), QStringLiteral("Events Today Startup")), QStringLiteral("1"));
        QVERIFY(box("option_RemindEventsTodayStartup")->isChecked());
        // The switched-off component has to survive the restart too, otherwise its reminder would
        // be enabled again here.
        QVERIFY(!box("option_RemindTasksDueToday")->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The tray's entries ask for the password of a protected component, as its button does.
    void trayEntryOfAProtectedComponentAsksForThePassword()
    {
        // Only the diary is marked as protected, and the file holds the value made by
        // PasswordVerifier, not the password itself.
        writeSettings("[General]\r\nSystem Tray=1\r\n[Passwords]\r\nEnabled=1\r\nMode=1\r\nDiary=1\r\nPassword="
                      + PasswordVerifier::make(QStringLiteral("pw"))->toLatin1() + "\r\n");
        FakeDesktop &desktop = m_desktop.emplace();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        form.findChild<QAction *>(QStringLiteral("item_HideMorvane"))->trigger();
        // A wrong answer first: there is one prompt, the window does come back from the tray, but
        // it shows the password page instead of the diary.
        dialogs.passwordAnswers.enqueue(QStringLiteral("guess"));
        form.findChild<QAction *>(QStringLiteral("item_ViewDiary"))->trigger();
        QCOMPARE(dialogs.passwordPrompts, 1);
        QVERIFY(form.isVisible());
        QCOMPARE(form.currentPage(), TmainForm::PagePassword);
        // A failed attempt must not lock the entry: choosing it again asks once more, and the
        // right password opens the diary.
        dialogs.passwordAnswers.enqueue(QStringLiteral("pw"));
        form.findChild<QAction *>(QStringLiteral("item_ViewDiary"))->trigger();
        QCOMPARE(form.currentPage(), TmainForm::PageDiary);
    }

    // Closing and minimising hide the window only where a tray can bring it back.
    void closeAndMinimiseToTheTray_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("closeHides");
        QTest::addColumn<bool>("minimiseHides");
        // The last two columns are the outcome: whether close() and minimising hide the window.
        // Each needs its own option, the icon option and a desktop that has a tray; the last two
        // rows take away the icon and the tray in turn while the other options stay on.
        QTest::newRow("both on") << true << QByteArray("System Tray=1\r\nSystem Tray Close=1\r\nSystem Tray Min=1\r\n") << true << true;
        QTest::newRow("close only") << true << QByteArray("System Tray=1\r\nSystem Tray Close=1\r\n") << true << false;
        QTest::newRow("minimise only") << true << QByteArray("System Tray=1\r\nSystem Tray Min=1\r\n") << false << true;
        QTest::newRow("icon off") << true << QByteArray("System Tray=0\r\nSystem Tray Close=1\r\nSystem Tray Min=1\r\n") << false << false;
        QTest::newRow("no tray on the desktop") << false << QByteArray("System Tray=1\r\nSystem Tray Close=1\r\nSystem Tray Min=1\r\n") << false << false;
    }
    void closeAndMinimiseToTheTray()
    {
        QFETCH(bool, tray);
        QFETCH(QByteArray, options);
        QFETCH(bool, closeHides);
        QFETCH(bool, minimiseHides);
        writeSettings("[General]\r\n" + options);
        // Taken before the start, so the comparison at the end shows any write made during
        // start-up or closing.
        const QByteArray settingsBefore = readFile(settingsPath());
        FakeDesktop &desktop = m_desktop.emplace();
        desktop.tray = tray;
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();

        form.showMinimized();
        // Hiding may follow the minimising after a moment, so it is waited for. bringToFront()
        // must then undo both states, hidden and minimised.
        if (minimiseHides) {
            QTRY_VERIFY(!form.isVisible());
            form.bringToFront();
            QVERIFY(!form.isMinimized());
        } else {
            // Lets the event loop run once, so that a hide already posted would take effect before
            // the window is checked for still being there.
            QTest::qWait(0);
            QVERIFY(form.isVisible());
            form.showNormal();
        }
        QVERIFY(form.isVisible());

        QSignalSpy closed(&form, &TmainForm::windowClosed);
        // close() returns false when the window refuses the close event, which is how hiding in
        // the tray looks to the caller. Either way the window is off the screen, so only the
        // return value and windowClosed tell the two apart.
        const bool accepted = form.close();
        QCOMPARE(accepted, !closeHides);
        QCOMPARE(closed.size(), closeHides ? 0 : 1);
        QCOMPARE(form.isVisible(), false);
        // Hidden in the tray, nothing is written; a real close writes the settings.
        QCOMPARE(readFile(settingsPath()) == settingsBefore, closeHides);
        // On a desktop without a tray the three dependent options are greyed although System
        // Tray=1 is set, and the tool tip gives the reason.
        if (!tray) {
            QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("option_SystemTrayClose"))->isEnabled());
            QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("option_SystemTrayMin"))->isEnabled());
            QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("option_SystemTrayStart"))->isEnabled());
            QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("option_SystemTrayStart"))->toolTip().contains(QStringLiteral("no system tray")));
        }
    }

    // "Exit Morvane..." with "Close To The System Tray" on closes and writes everything.
    void exitFromTheTraySavesEverything()
    {
        writeSettings("[General]\r\nSystem Tray=1\r\nSystem Tray Close=1\r\n");
        FakeDesktop &desktop = m_desktop.emplace();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        // The table is changed directly in the running window's database, so the text reaches
        // tasks.dat only if the exit really saves.
        GridTable &tasks = TaskTable::tables(form.database()).tasks;
        tasks.setCell(TaskTable::columnByTitle(tasks, TaskTable::Task), 1, QStringLiteral("Written at exit"));
        form.findChild<QCheckBox *>(QStringLiteral("option_WhiteControls"))->click();
        // The first close only hides. That tasks.dat does not exist yet proves that nothing was
        // saved on the way into the tray.
        QVERIFY(!form.close());
        QVERIFY(!form.isVisible());
        QVERIFY(!QFile::exists(m_fx->settings(QStringLiteral("tasks.dat"))));

        QSignalSpy closed(&form, &TmainForm::windowClosed);
        // The same window that refused close() must now close for good, with windowClosed sent
        // exactly once and both the table and the changed option on disk.
        form.findChild<QAction *>(QStringLiteral("item_ExitMorvane"))->trigger();
        QCOMPARE(closed.size(), 1);
        QVERIFY(readFile(m_fx->settings(QStringLiteral("tasks.dat"))).contains("Written at exit"));
        IniFile ini;
        QVERIFY(ini.load(settingsPath()));
        QCOMPARE(ini.value(QStringLiteral("General"), QStringLiteral("White Controls")), QStringLiteral("1"));
    }

    // A second start asks the running copy to come forward: it leaves the tray.
    void secondStartBringsTheWindowBackFromTheTray()
    {
        writeSettings("[General]\r\nSystem Tray=1\r\nSystem Tray Close=1\r\n");
        FakeDesktop &desktop = m_desktop.emplace();
        ScriptedDialogs dialogs;
        // The process number in the name keeps test runs going on side by side apart. The second
        // instance has to build the very same name to find this one.
        SingleInstance first(QStringLiteral("morvane-test-") + QString::number(QCoreApplication::applicationPid()));
        QVERIFY(first.listen());
        // The second argument leaves showing the window to the test, so the signal is connected
        // before it appears.
        TmainForm &form = m_fx->start({}, false);
        connect(&first, &SingleInstance::activateRequested, &form, &TmainForm::bringToFront);
        form.show();
        QVERIFY(!form.close());
        QVERIFY(!form.isVisible());
        // The second start is another process; here a thread, so the first one's loop can answer.
        std::atomic<int> sent = -1;
        // The result is -1 while the thread is still at work, 1 for a message delivered and 0 for
        // a failure, so finishing and succeeding can be checked separately. It is atomic because
        // two threads use it.
        std::thread secondStart([&sent] {
            SingleInstance second(QStringLiteral("morvane-test-") + QString::number(QCoreApplication::applicationPid()));
            sent = second.sendToFirst(QString()) ? 1 : 0;
        });
        // Waiting here keeps this thread's event loop running, which the first instance needs to
        // answer. Calling join() first would block that loop while the second waits for it.
        QTRY_VERIFY(sent != -1);
        secondStart.join();
        QCOMPARE(int(sent), 1);
        QTRY_VERIFY(form.isVisible());
    }

    // "Start Minimized" hides the window shortly after start, and only with the tray icon on.
    void startMinimized_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("tray icon on") << QByteArray("System Tray=1\r\nSystem Tray Start=1\r\n") << true;
        QTest::newRow("tray icon off") << QByteArray("System Tray=0\r\nSystem Tray Start=1\r\n") << false;
    }
    void startMinimized()
    {
        QFETCH(QByteArray, options);
        QFETCH(bool, hidden);
        writeSettings("[General]\r\n" + options);
        FakeDesktop &desktop = m_desktop.emplace();
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        // The timer exists in both cases; only whether it runs depends on the tray icon. The retry
        // further down covers its 250 milliseconds easily.
        auto *timer = form.findChild<QTimer *>(QStringLiteral("timer_StartMinimized"));
        QCOMPARE(timer->isActive(), hidden);
        QCOMPARE(timer->interval(), 250);
        QCOMPARE(form.findChild<QCheckBox *>(QStringLiteral("option_SystemTrayStart"))->isEnabled(), hidden);
        if (hidden)
            QTRY_VERIFY(!form.isVisible());
        else
            QVERIFY(form.isVisible());
    }

    // The start-up reminder goes to the tray, else to the desktop's notifications, else
    // to a window of its own that leaves the work usable.
    void startupReminderFindsAWayToTheUser_data()
    {
        // The first row offers both ways, to show that the tray is preferred: the notification
        // list must stay empty there.
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("service");
        QTest::newRow("tray") << true << true;
        QTest::newRow("notification service") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void startupReminderFindsAWayToTheUser()
    {
        QFETCH(bool, tray);
        QFETCH(bool, service);
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        // The clock is shared by the whole process, so the guard sets it back even when a failed
        // check leaves the function early.
        const auto resetClock = qScopeGuard([] { Clock::reset(); });
        // The one Startup key written belongs to the tasks due today, yet the expected text also
        // names the overdue task and the diary: the notice covers the reminders that are switched
        // on.
        writeSettings("[General]\r\nSystem Tray=1\r\n[Reminders]\r\nTasks Due Today=1\r\nTasks Due Today Startup=1\r\nTasks Overdue=1\r\n"
                      "Diary Today=1\r\n");
        GridTable tasks = TaskTable::newTable();
        TaskTable::upgrade(tasks);
        // Row 0 holds the titles, so three rows make two tasks: one due on the fixed day, 16
        // December, and one due on the 1st, which is overdue. These give the two counts of 1 in
        // the text.
        tasks.setRowCount(3);
        const int date = TaskTable::columnByTitle(tasks, TaskTable::Date);
        tasks.setCell(date, 1, DateText::format(QDate(2026, 12, 16)));
        tasks.setCell(date, 2, DateText::format(QDate(2026, 12, 1)));
        QFile file(m_fx->settings(QStringLiteral("tasks.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(GridFile::serialize(tasks));
        // The file must be closed before the start, so that its content is on disk when the window
        // reads it.
        file.close();

        FakeDesktop &desktop = m_desktop.emplace();
        desktop.tray = tray;
        desktop.service = service;
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        const QString text = QStringLiteral("\nThere is 1 task due today.\nThere is 1 overdue task.\nTodays diary entry is unwritten.");
        QCOMPARE(desktop.trayMessages.size(), tray ? 1 : 0);
        QCOMPARE(desktop.notifications.size(), !tray && service ? 1 : 0);
        // value(0) returns an empty notice when the list has no entry, so this line also works in
        // the row without tray and service.
        const FakeDesktop::Notice notice = tray ? desktop.trayMessages.value(0) : desktop.notifications.value(0);
        auto *window = form.findChild<QDialog *>(QStringLiteral("TremindersForm"));
        if (tray || service) {
            QCOMPARE(notice.title, QStringLiteral("Morvane Reminders"));
            QCOMPARE(notice.text, text);
            QCOMPARE(notice.msecs, 5000);
            QVERIFY(!window);
        } else {
            QVERIFY(window);
            QVERIFY(window->isVisible());
            // The reminder must not block the main window, which the click on the diary button
            // then confirms in practice.
            QVERIFY(!window->isModal());
            QCOMPARE(window->windowTitle(), QStringLiteral("Morvane Reminders"));
            // The text for tray and notification starts with a line break; in the window's label
            // it is trimmed away.
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("label_Reminders"))->text(), text.trimmed());
            // The window stays usable beside it.
            QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
            QCOMPARE(form.currentPage(), TmainForm::PageDiary);
        }
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Without tray and notifications the reminder's own window comes above the main
    // window once that is on screen, however long start-up took, for its whole time.
    void fallbackReminderIsSeenAboveTheWindowForItsWholeTime()
    {
        // With no tray and no service the reminder can only come as a window. Only the tasks
        // reminder has its Startup key written, and no task file exists, so the unwritten diary
        // entry gives it something to say.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        const auto resetClock = qScopeGuard([] { Clock::reset(); });
        writeSettings("[General]\r\nSystem Tray=1\r\n[Reminders]\r\nTasks Due Today=1\r\nTasks Due Today Startup=1\r\nDiary Today=1\r\n");
        FakeDesktop &desktop = m_desktop.emplace();
        desktop.tray = false;
        desktop.service = false;
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        // A slow start: the window shows only after what would have been the display time.
        QTest::qWait(StartupReminders::DisplayMsecs + 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The dialog may be deleted when its time is up. A QPointer turns null then, where a plain
        // pointer would dangle in the last check.
        QPointer<QDialog> window = form.findChild<QDialog *>(QStringLiteral("TremindersForm"));
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Kept above the main window by the window manager.
        QCOMPARE(window->windowHandle()->transientParent(), form.windowHandle());
        // Gone can mean hidden or deleted, so both are accepted. Four times the display time
        // leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull() || !window->isVisible(), 4 * StartupReminders::DisplayMsecs);
    }

    // Theme 1 has the fixed greys, "Use White Controls" whitens the controls at once,
    // theme 0 takes the desktop's colours; the gradient goes on every tool bar.
    void themesColourTheControls()
    {
        writeSettings("[General]\r\nCurrent Theme=1\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tasks")), Qt::LeftButton);
        auto *taskView = form.findChild<QAbstractItemView *>(QStringLiteral("taskPad"));
        QVERIFY(taskView);
        // Black text on the fixed grey 237, whatever colours the desktop has.
        QCOMPARE(taskView->palette().color(QPalette::Base), QColor(237, 237, 237));
        QCOMPARE(taskView->palette().color(QPalette::Text), QColor(Qt::black));

        form.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        form.findChild<QCheckBox *>(QStringLiteral("option_WhiteControls"))->click();
        // The task view was built before the option changed, so this checks that existing controls
        // are recoloured and not just new ones.
        QCOMPARE(taskView->palette().color(QPalette::Base), QColor(Qt::white));
        auto *taskBar = form.page(TmainForm::PageTasks)->findChild<QToolBar *>();
        QCOMPARE(taskBar->palette().color(QPalette::Window), QColor(Qt::white));

        // A page built after the change gets the colours when it is first shown.
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Diary")), Qt::LeftButton);
        auto *diary = form.findChild<QWidget *>(QStringLiteral("diaryPage"));
        QCOMPARE(diary->palette().color(QPalette::Base), QColor(Qt::white));
        auto *diaryHeader = form.findChild<QWidget *>(QStringLiteral("panel_DiaryHeader"));
        QCOMPARE(diaryHeader->palette().color(QPalette::Window), QColor(245, 245, 245));
        // The charts keep the chart colour under white controls.
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Money")), Qt::LeftButton);
        auto *chartView = form.findChild<QGraphicsView *>(QStringLiteral("Chart_FinanceValuesView"));
        QCOMPARE(chartView->backgroundBrush().color(), QColor(237, 237, 237));

        // White controls go off first, so that the colours seen after the switch come from theme 0
        // alone. There, lists and charts take the desktop's Midlight and the diary header its
        // Button colour.
        form.findChild<QCheckBox *>(QStringLiteral("option_WhiteControls"))->click();
        form.findChild<QComboBox *>(QStringLiteral("option_Theme"))->setCurrentIndex(0);
        QCOMPARE(taskView->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Midlight));
        QCOMPARE(chartView->backgroundBrush().color(), QApplication::palette().color(QPalette::Midlight));
        QCOMPARE(diaryHeader->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));

        // The bar has no style sheet until the option is clicked, so the gradient found afterwards
        // comes from the option.
        QVERIFY(taskBar->styleSheet().isEmpty());
        form.findChild<QCheckBox *>(QStringLiteral("option_Hover"))->click();
        QVERIFY(taskBar->styleSheet().contains(QStringLiteral("qlineargradient")));
        QVERIFY(form.findChild<QToolBar *>(QStringLiteral("toolbar_Navigation"))->styleSheet().contains(QStringLiteral("qlineargradient")));
    }

    // A dark desktop: every field, list and label of every page stays readable in both themes.
    void darkDesktopPaletteStaysReadable_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("white");
        QTest::newRow("theme 0") << 0 << false;
        QTest::newRow("theme 1") << 1 << false;
        QTest::newRow("theme 1, white controls") << 1 << true;
    }
    void darkDesktopPaletteStaysReadable()
    {
        QFETCH(int, theme);
        QFETCH(bool, white);
        const QPalette before = QApplication::palette();
        // The palette belongs to the application and would leak into later tests. The guard holds
        // its own copy and puts it back even if a check fails.
        const auto restore = qScopeGuard([before] { QApplication::setPalette(before); });
        // Set before the window is built, so the pages take their colours from the dark desktop
        // from the beginning.
        QApplication::setPalette(darkPalette());
        writeSettings("[General]\r\nCurrent Theme=" + QByteArray::number(theme) + "\r\nWhite Controls=" + QByteArray::number(white)
                      + "\r\n[Planner]\r\nWeekends=1\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        for (const char *button : {"button_Planner", "button_Tasks", "button_Diary", "button_Notes", "button_Money", "button_Tools"}) {
            QTest::mouseClick(form.findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
            QWidget *page = form.page(form.currentPage());
            // Findings are collected for the whole page before the check, so one failure names
            // each unreadable widget on it and not just the first.
            QStringList unreadable;
            for (QWidget *w : page->findChildren<QWidget *>()) {
                // Hidden widgets and separate windows are skipped, since the user does not see
                // them on this page.
                if (!w->isVisibleTo(page) || w->isWindow())
                    continue;
                const bool field = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QLineEdit *>(w);
                // The typical mistake this finds is a theme that sets one colour of the pair: the
                // desktop's light text, 230, on the fixed grey 237 reaches only about 1.07:1.
                if (field && contrast(w->palette().color(QPalette::Base), w->palette().color(QPalette::Text)) < 4.5)
                    unreadable << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
                // A chart's axis labels and title take its window text over its window colour.
                if (auto *chart = qobject_cast<QGraphicsView *>(w);
                    chart && contrast(chart->backgroundBrush().color(), chart->parentWidget()->palette().color(QPalette::WindowText)) < 4.5)
                    unreadable << QStringLiteral("chart ") + w->objectName();
                if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
                    // Captions are short and mostly bold: the guidelines' 3:1 for large text.
                    if (contrast(background(label), label->palette().color(QPalette::WindowText)) < 3)
                        unreadable << QStringLiteral("QLabel ") + label->objectName() + QStringLiteral(" ") + label->text();
                }
            }
            // Amounts are drawn in their own colours: as body text, 4.5:1 on the cell.
            for (auto *table : page->findChildren<QTableView *>()) {
                // Only tables drawn by the finance delegate are checked cell by cell. Others take
                // their text colour from the palette already compared above.
                auto *delegate = qobject_cast<FinanceDelegate *>(table->itemDelegate());
                if (!delegate || !table->isVisibleTo(page))
                    continue;
                const QColor cell = table->palette().color(QPalette::Base);
                for (int row = 0; row < table->model()->rowCount(); ++row) {
                    for (int col = 0; col < table->model()->columnCount(); ++col) {
                        QStyleOptionViewItem option;
                        option.palette = table->palette();
                        // Asks the delegate for the colour it would paint with, without painting.
                        // The option starts from the table's palette, so a cell the delegate
                        // leaves alone is judged by the normal text colour.
                        delegate->initStyleOption(&option, table->model()->index(row, col));
                        if (contrast(cell, option.palette.color(QPalette::Text)) < 4.5)
                            unreadable << QStringLiteral("amount %1,%2 %3 on %4").arg(row).arg(col).arg(option.palette.color(QPalette::Text).name(), cell.name());
                    }
                }
            }
            QVERIFY2(unreadable.isEmpty(), qPrintable(QLatin1String(button) + QStringLiteral(": ") + unreadable.join(QStringLiteral(", "))));
        }
    }

private:
    static QPalette darkPalette()
    {
        // Qt derives the other roles from these two colours, button and window. The roles set
        // below replace the derived ones that the contrast checks and theme 0 depend on, Midlight
        // among them.
        QPalette p(QColor(53, 53, 53), QColor(45, 45, 45));
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(35, 35, 35));
        p.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(QPalette::Midlight, QColor(70, 70, 70));
        return p;
    }
    // The colour a widget is drawn on: the nearest one that fills its background.
    static QColor background(const QWidget *widget)
    {
        // Labels are mostly transparent, so the colour behind them belongs to some parent. The
        // walk ends at the window at the latest, which fills its own background; the application's
        // colour is the answer only when there is no widget at all.
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (w->autoFillBackground() || w->isWindow())
                return w->palette().color(w->backgroundRole());
        }
        return QApplication::palette().color(QPalette::Window);
    }
    static double contrast(const QColor &a, const QColor &b)
    {
        // The WCAG contrast ratio: each channel is made linear, the three are weighted into a
        // luminance, and the lighter one is divided by the darker. White on black gives 1.05 /
        // 0.05 = 21, the dark palette's text 230 on its base 35 about 12.6. The order of the two
        // colours does not matter.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const auto luminance = [&](const QColor &c) { return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF()); };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    QString settingsPath() const { return m_fx->settings(QStringLiteral("settings.ini")); }
    void writeSettings(const QByteArray &bytes)
    {
        // Replaces the whole file, so a test states in one go the keys it cares about. The file is
        // closed on return; call this before the window starts.
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a check for some content in it fails
        // instead of passing unnoticed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, which would take the desktop away first. That is why
    // cleanup() resets both by hand, window first.
    std::optional<MainWindowFixture> m_fx;
    std::optional<FakeDesktop> m_desktop;
};

// Supplies main() with the application object. The class with Q_OBJECT sits in this source file
// and not in a header, so its moc output has to be included after it.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
