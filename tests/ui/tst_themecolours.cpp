/*
 * Checks which colour input fields and charts get for each theme, with and without the white
 * controls option. Every data row sets up fresh options and a palette with known colours, then
 * asks ThemeColours for both.
 */
#include "support/TestMain.h"

#include "core/Options.h"
#include "ui/ThemeColours.h"

#include <QPalette>
#include <QtTest>

class TestThemeColours final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldGiveFieldsTheThemesColourUnlessWhiteControlsAreOn_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("white");
        QTest::addColumn<QColor>("expected");
        // Must equal the Midlight colour set on the palette in the test below, which is where the
        // classic theme takes its field colour from.
        const QColor light3d(1, 2, 3);
        QTest::newRow("classic") << 0 << false << light3d;
        QTest::newRow("classic, white") << 0 << true << QColor(Qt::white);
        QTest::newRow("newer") << 1 << false << QColor(237, 237, 237);
        QTest::newRow("newer, white") << 1 << true << QColor(Qt::white);
    }

    void shouldGiveFieldsTheThemesColourUnlessWhiteControlsAreOn()
    {
        QFETCH(int, theme);
        QFETCH(bool, white);
        QFETCH(QColor, expected);
        Options options;
        options.setValue(Opt::GeneralCurrentTheme, theme);
        options.setValue(Opt::GeneralWhiteControls, white);
        QPalette palette;
        palette.setColor(QPalette::Midlight, QColor(1, 2, 3));
        // Light differs from Midlight, so reading the wrong palette role would fail the classic
        // rows.
        palette.setColor(QPalette::Light, QColor(9, 9, 9));
        QCOMPARE(ThemeColours::control(options, palette), expected);
        // Charts and headers ignore the white controls.
        QCOMPARE(ThemeColours::chart(ThemeColours::newer(options), palette), theme ? QColor(237, 237, 237) : QColor(1, 2, 3));
    }
};

QTEST_GUILESS_MAIN(TestThemeColours)
#include "tst_themecolours.moc"
