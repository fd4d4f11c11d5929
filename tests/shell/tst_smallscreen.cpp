// The main window on a small screen (1024x700 free), at 1x and at 2x scale: it
// opens wholly on the screen and its named captions show whole.
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "shell/WindowPlacement.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <optional>

// Every slot here relies on main having chosen the screen before the application object was built,
// so the class means something only in the program runs that have MORVANE_TEST_SCALE set.
class TestSmallScreen final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so no window
    // state carries over from one style or test to the next.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void theScreenIsTheSmallOne()
    {
        // This guards the other tests: on a screen of another size their checks would prove
        // nothing. The size is in logical pixels, so it is the same at both scales.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 700));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qEnvironmentVariableIntValue("MORVANE_TEST_SCALE"));
    }

    // The whole window, with room for the title bar the desktop adds, lies on the
    // screen at the first start, after a restart and after "Reset Window Size & Location".
    void theWindowOpensWhollyOnTheScreen()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        verifyOnScreen(form, "first start");
        TmainForm &again = m_fx->restart();
        verifyOnScreen(again, "restart");
        // The reset button sits on the General tab of the settings, so that tab is brought up
        // first; a simulated mouse click needs a widget that is on show.
        again.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        again.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->click();
        again.settingsPage()->tabs()->setCurrentWidget(again.settingsPage()->tab(1, QStringLiteral("General")));
        QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("button_ResetWindowSize")), Qt::LeftButton);
        verifyOnScreen(again, "reset");
        // Below the window's middle: the finance chart's tools and the tables' bottoms are reachable.
        again.showComponent(TmainForm::PageFinance);
        // Hidden bars are skipped. A visible one must fit as a whole: with the screen starting at
        // 0, a bar at y 680 and 30 high would end at 710, past 700, and fail.
        for (QToolBar *bar : again.findChildren<QToolBar *>()) {
            if (bar->isVisible()) {
                const QRect onScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
                QVERIFY2(screenArea().contains(onScreen), qPrintable(bar->objectName()));
            }
        }
    }

    void namedCaptionsShowWhole_data()
    {
        QTest::addColumn<QString>("style");
        // One data row per style the running platform offers, so the number of rows differs
        // between desktops.
        for (const QString &style : QStyleFactory::keys())
            QTest::newRow(qPrintable(style)) << style;
    }

    // Captions and values the user must read show whole in every style the desktop may
    // give, at the size the window opens with: none is cut short or elided.
    void namedCaptionsShowWhole()
    {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        // The style belongs to the whole application. The guard puts the old one back even when a
        // QVERIFY below returns early, so a failing row does not disturb the next.
        const auto restore = qScopeGuard([before] { QApplication::setStyle(before); });
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        // Captions that do not fit are gathered here and judged once at the end, so a single
        // failure names them together.
        QStringList cut;

        form.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral"))->click();
        for (const QString &tab : {QStringLiteral("Components"), QStringLiteral("General")}) {
            QWidget *page = form.settingsPage()->tab(1, tab);
            if (!page)
                continue;
            // Only the current tab's contents are visible and laid out, and the test below skips
            // invisible buttons, so each tab must be made current before measuring.
            form.settingsPage()->tabs()->setCurrentWidget(page);
            for (QAbstractButton *box : page->findChildren<QAbstractButton *>()) {
                // The size hint is the width the style wants for the whole caption: a box 110 wide
                // with a hint of 120 is reported.
                if (box->isVisible() && !box->text().isEmpty() && box->width() < box->sizeHint().width())
                    cut << box->text();
            }
        }

        form.showComponent(TmainForm::PageFinance);
        auto *view = form.findChild<QTableView *>(QStringLiteral("FinanceView"));
        QVERIFY(view && view->isVisible());
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            if (view->isColumnHidden(col))
                continue;
            const QString title = view->model()->headerData(col, Qt::Horizontal).toString();
            if (view->horizontalHeader()->sectionSizeHint(col) > view->columnWidth(col))
                cut << QStringLiteral("title ") + title;
            // The first three rows serve as a sample; a table with fewer rows is checked as far as
            // it goes.
            for (int row = 0; row < std::min(view->model()->rowCount(), 3); ++row) {
                const QModelIndex cell = view->model()->index(row, col);
                // The delegate is asked how wide it would draw the cell, using the view's own font
                // and state, and that is held against the width the column gives.
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.rect = view->visualRect(cell);
                if (view->itemDelegateForIndex(cell)->sizeHint(option, cell).width() > option.rect.width())
                    cut << title + QStringLiteral(": ") + cell.data().toString();
            }
        }
        for (const char *name : {"Start", "End"}) {
            for (QDateEdit *edit : form.findChildren<QDateEdit *>()) {
                if (!edit->isVisible() || !edit->objectName().contains(QLatin1String(name)))
                    continue;
                // The text is drawn by the line edit inside the date edit, so its contents width
                // counts, not that of the outer widget. Four pixels are demanded beyond the text:
                // 70 of text needs at least 74.
                auto *line = edit->findChild<QLineEdit *>();
                const int text = line->fontMetrics().horizontalAdvance(line->text());
                if (text + 4 > line->contentsRect().width())
                    cut << edit->objectName() + QStringLiteral(" ") + line->text();
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

private:
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The frame lies on the screen, and so would a title bar the desktop adds above the window.
    static void verifyOnScreen(TmainForm &form, const char *when)
    {
        // The QVERIFY lines below return only from this helper. A failure is recorded, but the
        // calling test carries on with its next step.
        const QRect framed = form.frameGeometry();
        const QMargins frame = WindowPlacement::frame(form);
        const QString where = QStringLiteral("%1: %2,%3 %4x%5").arg(QLatin1String(when)).arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height());
        QVERIFY2(screenArea().contains(framed), qPrintable(where));
        // The frame is added to the bare window size: with 30 above and 5 below, the window may be
        // at most 665 high on 700.
        QVERIFY2(form.height() + frame.top() + frame.bottom() <= screenArea().height(), qPrintable(where));
        QVERIFY2(form.width() + frame.left() + frame.right() <= screenArea().width(), qPrintable(where));
        // Fitting the screen must not have squeezed the window below its own minimum.
        QVERIFY(form.width() >= form.minimumWidth() && form.height() >= form.minimumHeight());
    }

    std::optional<MainWindowFixture> m_fx;
};

// A screen is fixed when the program starts: each scale runs in a program of its own.
int main(int argc, char **argv)
{
    const QByteArray scale = qgetenv("MORVANE_TEST_SCALE");
    // Without the variable this is the parent, which runs no test itself and returns the number of
    // scales that failed, 0 to 2.
    if (scale.isEmpty()) {
        QCoreApplication app(argc, argv);
        int failed = 0;
        for (const char *each : {"1", "2"}) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The child inherits the rest of the environment; this one entry sends it past the
            // parent branch instead of starting children again.
            env.insert(QStringLiteral("MORVANE_TEST_SCALE"), QString::fromLatin1(each));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
            // A child that did not start, crashed or returned non-zero counts as one failure.
            if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                ++failed;
        }
        return failed;
    }
    const int dpr = scale.toInt();
    // Declared before the application so that it is destroyed after it, and the configuration file
    // exists for as long as the application runs.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    const QByteArray screens = QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                              R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                                   .arg(1024) // in logical pixels
                                   .arg(700)
                                   .arg(dpr)
                                   .toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) < 0)
        return 1;
    file.close();
    // The platform is picked while QApplication is being constructed, so this must come first,
    // with the file already written and closed.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestSmallScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_smallscreen.moc"
