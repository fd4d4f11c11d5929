#include "core/PasswordVerifier.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/widgets/MessageBoxDialogs.h"
#include "ui/widgets/TpasswordForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <optional>

// The main window and its General settings as the user drives them.
class TestWindowSettings final : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    // The window stays on screen whichever way the option is clicked, and its
    // sizes follow: fixed while off, the usual minimum once on again.
    void resizeOptionKeepsTheWindowOnScreen()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QCheckBox *option = showSettingsTab(form, "SettingsGeneral", "General")->findChild<QCheckBox *>(QStringLiteral("option_WindowResize"));
        QVERIFY(option && option->isChecked());
        const QSize size = form.size();

        clickCheck(option);
        QVERIFY(!option->isChecked());
        QVERIFY(isOnScreen(form));
        QCOMPARE(form.minimumSize(), size);
        QCOMPARE(form.maximumSize(), size);
        QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        clickCheck(option);
        QVERIFY(option->isChecked());
        QVERIFY(isOnScreen(form));
        QCOMPARE(form.minimumSize(), QSize(790, 590));
        QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.size(), size);
    }

    // The start page is shown as a click on its button shows it: a protected
    // page asks once, before the window shows it, and its own showing step runs.
    void protectedStartPageAsksOnceBeforeItIsSeen()
    {
        writeSettings("[General]\r\nLast Tab=2\r\n[Passwords]\r\nEnabled=1\r\nMode=1\r\nDiary=1\r\nPassword="
                      + PasswordVerifier::make(QStringLiteral("pw"))->toLatin1() + "\r\n");
        MessageBoxDialogs real;
        Dialogs::setInstance(&real);
        const auto restore = qScopeGuard([] { Dialogs::setInstance(nullptr); });
        int prompts = 0;
        QStringList seenBehind;
        DialogDriver user;
        user.on<TpasswordForm>([&](TpasswordForm *prompt) {
            ++prompts;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<TmainForm *>(window); main && main->isVisible() && main->currentPage() == TmainForm::PageDiary)
                    seenBehind << QStringLiteral("the Diary page");
            }
            auto *box = prompt->findChild<QLineEdit *>(QStringLiteral("edit_Password"));
            QTest::keyClicks(box, QStringLiteral("pw"));
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        });
        TmainForm &form = m_fx->start();
        QVERIFY_DRIVEN(user);
        QCOMPARE(prompts, 1);
        QVERIFY2(seenBehind.isEmpty(), qPrintable(seenBehind.join(QLatin1Char(','))));
        QCOMPARE(form.currentPage(), TmainForm::PageDiary);
        QVERIFY(form.findChild<QToolButton *>(QStringLiteral("button_Diary"))->isChecked());
    }

    // Before the window is first shown the start page is already what a click
    // leaves: its button down and the Tools menu holding its entries.
    void startPageIsShownBeforeTheWindowIs()
    {
        writeSettings("[General]\r\nLast Tab=1\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start({}, false);
        QCOMPARE(form.currentPage(), TmainForm::PageTasks);
        QVERIFY(form.findChild<QToolButton *>(QStringLiteral("button_Tasks"))->isChecked());
        auto *tools = form.findChild<QMenu *>(QStringLiteral("menu_Tools"));
        QStringList visible;
        for (QAction *entry : tools->actions()) {
            if (entry->isVisible() && !entry->isSeparator())
                visible << entry->text();
        }
        QCOMPARE(visible.size(), 4); // "Always on Top", "View Settings..." and the two of Tasks
        QVERIFY2(visible.filter(QStringLiteral("Task"), Qt::CaseInsensitive).size() == 2, qPrintable(visible.join(QLatin1Char('|'))));
    }

    // On a new data folder the first start, the reset and every later start put the
    // window in one place: the centre of the screen's free area.
    void newDataFolderWindowStaysWhereTheFirstStartPutIt()
    {
        ScriptedDialogs dialogs;
        TmainForm &first = m_fx->start();
        const QRect area = first.screen()->availableGeometry();
        QCOMPARE(area.topLeft(), QPoint(100, 40)); // the screen the test platform was given
        const QRect placed = first.frameGeometry();
        // Centred to within the frame's border.
        const QPoint offCentre = placed.center() - area.center();
        QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3, qPrintable(rectText(placed)));
        QVERIFY(m_fx->close());

        TmainForm &second = m_fx->start();
        QCOMPARE(second.frameGeometry(), placed);
        QTest::mouseClick(showSettingsTab(second, "SettingsGeneral", "General")->findChild<QPushButton *>(QStringLiteral("button_ResetWindowSize")),
                          Qt::LeftButton);
        QCOMPARE(second.frameGeometry(), placed);
    }

    // A typed account name can be read in its box.
    void accountNameBoxShowsTheTypedName()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QWidget *tab = showSettingsTab(form, "SettingsFinance", "Accounts");
        auto *name = tab->findChild<QLineEdit *>(QStringLiteral("Edit_Money_Account_Name"));
        QVERIFY(name && name->isVisible());
        const QString typed = QStringLiteral("Household Current Account");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, typed);
        QCOMPARE(name->text(), typed);
        // The text area of the box: its width less the frame and text margins.
        const int room = name->width() - 2 * name->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        QVERIFY2(room >= name->fontMetrics().horizontalAdvance(typed), qPrintable(QStringLiteral("%1 px for %2 px").arg(room).arg(name->fontMetrics().horizontalAdvance(typed))));
    }

private:
    void writeSettings(const QByteArray &text)
    {
        QFile file(m_fx->settings(QStringLiteral("settings.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Clicks Settings, the group's button and the tab, as the user does.
    static QWidget *showSettingsTab(TmainForm &form, const char *groupButton, const QString &title)
    {
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QLatin1String(groupButton)), Qt::LeftButton);
        QTabWidget *tabs = form.settingsPage()->tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i) && tabs->tabText(i) == title) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                break;
            }
        }
        return tabs->currentWidget();
    }

    // On its box: a long row's middle may lie beyond its caption, where a click does nothing.
    static void clickCheck(QCheckBox *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    }

    static QString rectText(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

    // Mapped and shown: the window system has it, not only the widget.
    static bool isOnScreen(TmainForm &form)
    {
        return form.isVisible() && form.windowHandle() && form.windowHandle()->isVisible() && QTest::qWaitForWindowExposed(&form);
    }

    std::optional<MainWindowFixture> m_fx;
};

// One screen away from the origin with a free area as a desktop has it, larger than the
// window: positions are then measured from the area's corner, not the origin.
int main(int argc, char **argv)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({"screens": [{"name": "desk", "x": 100, "y": 40, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowsettings.moc"
