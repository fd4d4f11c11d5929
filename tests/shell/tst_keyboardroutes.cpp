// The navigation bar's buttons never take the focus: F10 and Alt letters are the
// keyboard's way to every one of them and to every entry of their menus.
#include "core/Clock.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QMenu>
#include <QtTest>

#include <optional>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QTest::sendKeyEvent(QTest::Click, focused(), code, text, mods);
}

} // namespace

class TestKeyboardRoutes final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fx.emplace();
        Clock::setFixed(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    }
    void cleanup() { m_fx.reset(); }

    // F10 lists every button of the bar; the Tools submenu, opened by its letter,
    // holds the window's and the Planner's commands, and a letter runs one.
    void f10ReachesEveryButtonAndTheirMenus()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = start();
        QStringList bar, tools;
        DialogDriver user;
        user.on<QMenu>(QStringLiteral("menu_Window"), [&](QMenu *menu) {
                bar = DialogDriver::entries(menu);
                QTest::keyClick(menu, Qt::Key_O, Qt::NoModifier); // T&ools
            })
            .on<QMenu>(QStringLiteral("menu_Tools"), [&](QMenu *menu) {
                tools = DialogDriver::entries(menu);
                QTest::keyClick(menu, Qt::Key_A, Qt::NoModifier); // &Always on Top
            });
        key(Qt::Key_F10);
        QVERIFY_DRIVEN_WAIT(user);
        QCOMPARE(bar, (QStringList{"&Planner", "&Tasks", "&Diary", "&Notes", "&Finance", "&Settings", "P&rint", "T&ools", "&Calendar"}));
        for (const char *entry : {"&Always on Top", "&View Settings...", "Add Public &Holidays...", "Import Events from iCalendar...",
                                  "Export Events to iCalendar..."})
            QVERIFY2(tools.contains(QLatin1String(entry)), qPrintable(tools.join(QStringLiteral(", "))));
        QTRY_VERIFY(form.options().boolValue(Opt::GeneralAlwaysOnTop));
        QCOMPARE(DialogDriver::modalWindowsShown(), QStringList());
    }

    // Alt letters open the Print and Tools menus where they are, and the calendar.
    void altLettersOpenTheMenusAndTheCalendar()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = start();
        // The offscreen platform leaves a closed menu the active window.
        const auto activate = [&form] {
            form.activateWindow();
            return QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; });
        };
        QStringList print, tools;
        DialogDriver user;
        user.on<QMenu>(QStringLiteral("Menu_Print"), [&](QMenu *menu) {
            print = DialogDriver::entries(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        key(Qt::Key_R, Qt::AltModifier, QStringLiteral("r"));
        QVERIFY_DRIVEN_WAIT(user);
        QVERIFY(!print.isEmpty());

        QVERIFY(activate());
        user.on<QMenu>(QStringLiteral("menu_Tools"), [&](QMenu *menu) {
            tools = DialogDriver::entries(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        key(Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
        QVERIFY_DRIVEN_WAIT(user);
        QVERIFY(tools.contains(QStringLiteral("&Always on Top")));

        QVERIFY(activate());
        bool calendarShown = false;
        user.on<QWidget>(QStringLiteral("TdateForm"), [&](QWidget *calendar) {
            calendarShown = calendar->isVisible();
            calendar->close();
        });
        key(Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
        QVERIFY_DRIVEN_WAIT(user);
        QVERIFY(calendarShown);
    }

private:
    TmainForm &start()
    {
        TmainForm &form = m_fx->start(QSize(1000, 750));
        if (!m_fx->activate())
            qWarning("window not active");
        form.showComponent(TmainForm::PagePlanner);
        return form;
    }

    std::optional<MainWindowFixture> m_fx;
};

QTEST_MAIN(TestKeyboardRoutes)
#include "tst_keyboardroutes.moc"
