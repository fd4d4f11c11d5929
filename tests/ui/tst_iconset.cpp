/*
 * Checks the built-in icon set as a whole: its size, its pictures and what lies outside it. Icons
 * come in pairs, an even number for the coloured picture and the next odd number for its greyed
 * copy, and number 0 is blank. The cases walk the even and odd numbers separately and compare
 * pixels.
 */
#include "support/TestMain.h"

#include "ui/IconSet.h"

#include <QSet>
#include <QtTest>

class TestIconSet final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void shouldHoldAHundredAndFiftyIconsOfSixteenPixels()
    {
        QCOMPARE(IconSet::images().size(), 150);
        for (const QImage &img : IconSet::images())
            QCOMPARE(img.size(), QSize(16, 16));
        QCOMPARE(IconSet::pickable().size(), 75);
        // The even numbers from 0 to 148 make 75 icons, so the greyed copies are not offered for
        // picking.
        QCOMPARE(IconSet::pickable().last(), 148);
    }

    void shouldDrawADistinctPictureForEveryEvenIconButTheFirst()
    {
        const auto opaquePixels = [](const QImage &img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qAlpha(img.pixel(x, y)) > 0;
            return n;
        };
        QCOMPARE(opaquePixels(IconSet::image(0)), 0);
        QSet<QByteArray> seen;
        for (int n = 2; n < IconSet::Count; n += 2) {
            const QImage img = IconSet::image(n);
            QVERIFY2(opaquePixels(img) >= 20, qPrintable(QString::number(n)));
            // The length is passed because pixel data contains zero bytes. QByteArray copies the
            // bytes, so the entry in the set stays valid after img is gone.
            const QByteArray bytes(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
            QVERIFY2(!seen.contains(bytes), qPrintable(QStringLiteral("icon %1 repeats an earlier one").arg(n)));
            seen.insert(bytes);
        }
    }

    void shouldFollowEachEvenIconWithItsGreyedCopy()
    {
        for (int n = 1; n < IconSet::Count; n += 2) {
            const QImage grey = IconSet::image(n);
            QCOMPARE(grey, IconSet::greyed(IconSet::image(n - 1)));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb px = grey.pixel(x, y);
                    QVERIFY(qRed(px) == qGreen(px) && qGreen(px) == qBlue(px));
                    // Greying may make a pixel fainter but must not make it more opaque than its
                    // source.
                    QVERIFY(qAlpha(px) <= qAlpha(IconSet::image(n - 1).pixel(x, y)));
                }
            }
        }
    }

    void shouldGiveAnEmptyPictureOutsideTheSet()
    {
        // One below the first number, one past the last, and one far beyond.
        for (int n : {-1, 150, 1000}) {
            const QImage img = IconSet::image(n);
            QCOMPARE(img.size(), QSize(16, 16));
            QCOMPARE(qAlpha(img.pixel(8, 8)), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestIconSet)
#include "tst_iconset.moc"
