#include "finance/ChartLayout.h"

#include "support/TestMain.h"

#include <QtTest>

#include <cmath>

namespace {

// A label as wide as seven pixels a character, about what the chart's font gives.
qreal measure(const QString &text)
{
    return 7.0 * text.size();
}

// CIE L*a*b* distance of two colours (D65), the usual measure of how alike they look.
double distance(const QColor &one, const QColor &two)
{
    const auto lab = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto a = lab(one), b = lab(two);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

class TestChartLayout final : public QObject
{
    Q_OBJECT

private slots:
    void init() { pinTestEnvironment(); }

    // The step the axis takes for a range and a width, and the labels it then shows.
    void dateAxisStepAndLabels_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a week: every day, no year")
            << QDate(2026, 12, 10) << QDate(2026, 12, 16) << 500.0 << QStringList{"10/12", "11/12", "12/12", "13/12", "14/12", "15/12", "16/12"};
        QTest::newRow("a month, narrow: weekly back from the newest day")
            << QDate(2026, 11, 17) << QDate(2026, 12, 16) << 300.0 << QStringList{"18/11", "25/11", "02/12", "09/12", "16/12"};
        QTest::newRow("across new year: the year on the first day and the new year's")
            << QDate(2026, 12, 28) << QDate(2027, 1, 2) << 600.0 << QStringList{"28/12/2026", "29/12", "30/12", "31/12", "01/01/2027", "02/01"};
        QTest::newRow("a year: months, the year on the first")
            << QDate(2025, 12, 17) << QDate(2026, 12, 16) << 900.0
            << QStringList{"Jan 2026", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
        QTest::newRow("a year, narrow: every quarter")
            << QDate(2025, 12, 17) << QDate(2026, 12, 16) << 200.0 << QStringList{"Jan 2026", "Apr", "Jul", "Oct"};
        QTest::newRow("two years: January carries the year")
            << QDate(2025, 6, 1) << QDate(2027, 5, 31) << 400.0 << QStringList{"Jul 2025", "Oct", "Jan 2026", "Apr", "Jul", "Oct", "Jan 2027", "Apr"};
        QTest::newRow("within one year: month names alone")
            << QDate(2026, 3, 1) << QDate(2026, 9, 30) << 400.0 << QStringList{"Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept"};
        QTest::newRow("ten years: years") << QDate(2016, 12, 17) << QDate(2026, 12, 16) << 500.0
                                          << QStringList{"2017", "2018", "2019", "2020", "2021", "2022", "2023", "2024", "2025", "2026"};
        QTest::newRow("ten years, narrow: every second year")
            << QDate(2016, 12, 17) << QDate(2026, 12, 16) << 250.0 << QStringList{"2018", "2020", "2022", "2024", "2026"};
    }

    void dateAxisStepAndLabels()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(qreal, width);
        QFETCH(QStringList, labels);
        const ChartLayout::Step step = ChartLayout::chooseStep(first, last, width, measure);
        QStringList shown;
        QList<QDate> dates;
        for (const ChartLayout::Tick &tick : ChartLayout::ticks(first, last, step)) {
            shown << tick.label;
            dates << tick.date;
        }
        QCOMPARE(shown, labels);
        // The labels chosen never crowd each other.
        const qreal perDay = width / first.daysTo(last);
        for (int i = 1; i < dates.size(); ++i)
            QVERIFY(dates[i - 1].daysTo(dates[i]) * perDay >= (measure(labels[i - 1]) + measure(labels[i])) / 2);
    }

    void accountsAndTotalHaveColoursFarApart()
    {
        // Nine accounts, then the total in the text colour of a light and of a dark theme.
        QList<QColor> colours;
        for (int account = 0; account < 9; ++account)
            colours << ChartLayout::seriesColour(account);
        for (const QColor &total : {QColor(Qt::black), QColor(Qt::white)}) {
            for (int i = 0; i < colours.size(); ++i) {
                QVERIFY2(distance(colours[i], total) > 30, qPrintable(QStringLiteral("account %1 near the total").arg(i)));
                for (int j = i + 1; j < colours.size(); ++j)
                    QVERIFY2(distance(colours[i], colours[j]) > 25, qPrintable(QStringLiteral("accounts %1 and %2 alike").arg(i).arg(j)));
            }
        }
        // More accounts still get colours of their own.
        for (int i = 0; i < 18; ++i) {
            for (int j = i + 1; j < 18; ++j)
                QVERIFY(ChartLayout::seriesColour(i) != ChartLayout::seriesColour(j));
        }
    }

    // A year of nine series: the marks kept never cover each other and stay in the plot.
    void marksThinOutAndStayInThePlot()
    {
        const QRectF area(50, 20, 600, 300);
        QList<ChartLayout::Mark> marks;
        for (int day = 0; day < 365; ++day) {
            for (int series = 0; series < 9; ++series)
                marks.append({QPointF(area.right() - day * area.width() / 364, area.top() + series * 30 + (day % 7) * 3), QSizeF(52, 14), series});
        }
        const QList<QRectF> boxes = ChartLayout::placeMarks(marks, area);
        QCOMPARE(boxes.size(), marks.size());
        QList<QRectF> kept;
        QList<int> keptSeries;
        for (int i = 0; i < boxes.size(); ++i) {
            const QRectF &box = boxes[i];
            if (box.isNull())
                continue;
            QVERIFY2(area.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
            for (int k = 0; k < kept.size(); ++k) {
                QVERIFY(!box.intersects(kept[k]));
                // A series' own marks leave a mark's width between them.
                if (keptSeries[k] == marks[i].series)
                    QVERIFY(std::max(box.left() - kept[k].right(), kept[k].left() - box.right()) >= box.width());
            }
            kept << box;
            keptSeries << marks[i].series;
        }
        // Thinned, not gone: the newest day, first in order, keeps a mark for each series
        // that has room, and marks remain along the whole year.
        QVERIFY(kept.size() >= 9 * 3);
        QVERIFY(kept.size() < marks.size() / 10);
        QVERIFY(!boxes[0].isNull());
        QVERIFY(std::any_of(kept.cbegin(), kept.cend(), [&](const QRectF &box) { return box.left() < area.left() + 60; }));

        // A mark at the plot's edge moves in; one next to it on the same spot is left out;
        // one at the top goes below its point.
        const QList<QRectF> edge = ChartLayout::placeMarks({{QPointF(area.right(), 200), QSizeF(52, 14)},
                                                            {QPointF(area.right() - 1, 201), QSizeF(52, 14)},
                                                            {QPointF(300, area.top() + 2), QSizeF(52, 14)}},
                                                           area);
        QCOMPARE(edge[0].right(), area.right());
        QVERIFY(edge[1].isNull());
        QVERIFY(edge[2].top() > area.top() + 2);
    }
};

QTEST_GUILESS_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"
