/*
 * Starts the main window on generated finance data and checks that its charts can be read on
 * screen, in the PDF and in an exported picture. openFinance writes settings and amounts into the
 * fixture's folder, starts the program on them and returns the Finance page, or null when it isn't
 * reached, so a test has to check the pointer first. Both files are built from kAccounts and so
 * agree on the names, and the data end on kToday, the day init() sets the clock to.
 */
#include "core/Clock.h"
#include "finance/widgets/ChartMarks.h"
#include "finance/widgets/FinanceChart.h"
#include "finance/widgets/FinanceComponent.h"
#include "finance/widgets/FinancePage.h"
#include "shell/TmainForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <optional>

namespace {

// Order matters: financeText gives index 4, the credit card, a negative level. With Total added by
// seriesTitles() these eight make the nine series the tests count on.
const QStringList kAccounts = {"Cash", "Bank", "Savings", "Shares", "Credit Card", "Pension", "Loan", "Car"};
const QDate kToday(2026, 12, 16);

// A failed QVERIFY marks the test as failed but returns only from this helper, so the caller
// carries on. The file is closed on return, before the program is started.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray settingsText(bool marks)
{
    QByteArray text = "[General]\r\nAuto Save=0\r\n\r\n[Money]\r\nMarks=" + QByteArray(marks ? "1" : "0")
        + "\r\nNumber of Accounts=" + QByteArray::number(kAccounts.size()) + "\r\n";
    for (int i = 0; i < kAccounts.size(); ++i)
        text += "Account " + QByteArray::number(i) + "=" + kAccounts[i].toUtf8() + "\r\nComment " + QByteArray::number(i) + "=\r\n";
    return text;
}

// Eight accounts over `days` days up to today, each wandering around its own level (the card below 0).
QByteArray financeText(int days)
{
    // Today counts as one of the days, so 365 days start on 17 December 2025 and 3652 on 17
    // December 2016.
    const QDate first = kToday.addDays(1 - days);
    QByteArray text = "[Dates]\r\nStart Date=" + first.toString(QStringLiteral("dd/MM/yyyy")).toUtf8() + "\r\nDate Format=dd/MM/yyyy\r\n";
    for (int a = 0; a < kAccounts.size(); ++a) {
        text += "\r\n[" + kAccounts[a].toUtf8() + "]\r\n";
        const double level = a == 4 ? -400 : 150.0 * (a + 1);
        for (int d = 0; d < days; ++d) {
            // The sine swings 60 either way, shifted by 13 days from one account to the next, and
            // the drift adds 0.3 a day. By the last of 365 days the drift is 109.2, so the card
            // reaches at most -400 + 60 + 109.2 = -230.8 in that year.
            const double amount = level + 60 * std::sin((d + 13 * a) / 9.0) + 0.3 * d;
            text += first.addDays(d).toString(QStringLiteral("dd/MM/yyyy")).toUtf8() + "=" + QByteArray::number(amount, 'f', 2) + "\r\n";
        }
    }
    return text;
}

// Opens the Print button's menu and chooses `entry`.
void choosePrintEntry(TmainForm &form, const QString &entry)
{
    DialogDriver user;
    user.on<QMenu>(QStringLiteral("Menu_Print"), [&](QMenu *menu) {
        if (!DialogDriver::choose(menu, entry))
            QTest::qFail(qPrintable(QStringLiteral("the menu has no \"%1\"").arg(entry)), __FILE__, __LINE__);
    });
    QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_ShowPrint")), Qt::LeftButton);
    if (!user.done())
        QTest::qFail(qPrintable(user.report()), __FILE__, __LINE__);
}

} // namespace

// The finance charts with a year or more of eight accounts, at the window's first size.
class TestFinanceCharts final : public QObject
{
    Q_OBJECT

private:
    std::optional<MainWindowFixture> m_fx;

    // Both files have to be in place before start(). QVERIFY can't be used in a function that
    // returns a value, so null tells the caller that start-up or the page change failed.
    FinancePage *openFinance(int days, bool marks = true)
    {
        writeFile(m_fx->settings(QStringLiteral("settings.ini")), settingsText(marks));
        writeFile(m_fx->settings(QStringLiteral("moneyaccounts.dat")), financeText(days));
        TmainForm &form = m_fx->start();
        if (!form.startupComplete())
            return nullptr;
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Money")), Qt::LeftButton);
        return form.currentPage() == TmainForm::PageFinance ? form.component<FinanceComponent>()->page() : nullptr;
    }

    static QStringList seriesTitles() { return kAccounts + QStringList{QStringLiteral("Total")}; }

private slots:
    void init()
    {
        m_fx.emplace();
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }
    void cleanup() { m_fx.reset(); }

    // Both charts, a year and ten years: every series named in a legend the user can see,
    // each in a colour of its own, marks that neither overlap nor leave the plot, and a
    // date axis of a few labels that carry the year.
    void chartsStayReadable_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("chart");
        // A label that has to be on the axis: January 2026 lies inside the year of data, and 2020
        // inside the ten years, where a label is the year alone.
        QTest::addColumn<QString>("aLabel");
        QTest::newRow("a year of values") << 365 << 0 << "Jan 2026";
        QTest::newRow("a year of changes") << 365 << 1 << "Jan 2026";
        QTest::newRow("ten years of values") << 3652 << 0 << "2020";
    }

    void chartsStayReadable()
    {
        QFETCH(int, days);
        QFETCH(int, chart);
        QFETCH(QString, aLabel);
        FinancePage *page = openFinance(days);
        QVERIFY(page);
        TmainForm &form = m_fx->window();
        auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("PageControl_FinanceChart"));
        tabs->setCurrentIndex(chart);
        FinanceChart *shown = chart == 0 ? page->valuesChart() : page->changesChart();
        QTRY_VERIFY(shown->isVisible());
        QCOMPARE(shown->series().size(), 9);

        // The legend: one visible entry per series, within the window, named after it and
        // showing the series' colour.
        QList<QColor> colours;
        for (const QString &title : seriesTitles()) {
            QCheckBox *box = shown->legendBox(title);
            QVERIFY2(box, qPrintable(title));
            // isVisible() stays true for a box that is scrolled or clipped out of sight; an empty
            // visibleRegion() reveals that.
            QTRY_VERIFY2(box->isVisible() && !box->visibleRegion().isEmpty(), qPrintable(title + QStringLiteral(" is not shown")));
            const QRect onWindow(box->mapTo(&form, QPoint(0, 0)), box->size());
            QVERIFY2(form.rect().contains(onWindow), qPrintable(title + QStringLiteral(" lies outside the window")));
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(title + QStringLiteral(" is cut short")));
            const QColor colour = shown->series(title)->color();
            QCOMPARE(box->icon().pixmap(12, 12).toImage().pixelColor(6, 6), colour);
            for (const QColor &other : std::as_const(colours))
                QVERIFY2(other != colour, qPrintable(title + QStringLiteral(" shares its colour")));
            colours << colour;
        }

        // Marks: some shown, none over another, none outside the plot.
        const QRectF plot = shown->chart()->plotArea();
        const QList<ChartMarks::Placed> marks = shown->marks()->placed();
        // At least as many marks as series, and fewer than about a tenth of the points: 9 series
        // over 365 days make 3285 points, so the count has to stay below 328.
        QVERIFY(marks.size() >= 9);
        QVERIFY(marks.size() < 9 * days / 10);
        for (int i = 0; i < marks.size(); ++i) {
            QVERIFY2(plot.contains(marks[i].box), qPrintable(marks[i].text));
            // Each pair is tested once. Boxes that merely touch pass, because QRectF::intersects()
            // wants a shared area.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!marks[i].box.intersects(marks[j].box), qPrintable(marks[i].text + QStringLiteral(" over ") + marks[j].text));
        }

        // The date axis: a few labels, no more than a dozen, the year on them.
        auto *axis = qobject_cast<QCategoryAxis *>(shown->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        const QStringList labels = axis->categoriesLabels();
        // Thirteen leaves room for a label per month: 17 December 2025 to 16 December 2026 touches
        // 13 calendar months.
        QVERIFY2(labels.size() >= 3 && labels.size() <= 13, qPrintable(labels.join(u',')));
        QVERIFY2(labels.contains(aLabel), qPrintable(labels.join(u',')));
        QVERIFY(!axis->labelsTruncated());
    }

    // The PDF draws both charts with their legends, marks no larger than the axis
    // labels and nothing past the page's margin.
    void financePdfKeepsMarksToScaleAndWithinTheMargin()
    {
        SKIP_WITHOUT_PDF_TOOLS();
        FinancePage *page = openFinance(365);
        QVERIFY(page);
        ScriptedDialogs dialogs;
        const QString pdf = m_fx->home(QStringLiteral("finance.pdf"));
        dialogs.fileAnswers.enqueue(pdf);
        choosePrintEntry(m_fx->window(), QStringLiteral("&Create PDF of Finance Details..."));
        QVERIFY(QFile::exists(pdf));
        QVERIFY(dialogs.messages.isEmpty());

        // The margin is 28.35 points, less half a point of tolerance, so on A4 a word may lie
        // between 27.85 and 567.43 across and between 27.85 and 814.04 down.
        const qreal margin = 10 / 25.4 * 72 - 0.5; // 10 mm, in points
        const QSizeF a4(595.28, 841.89);
        for (int p = 1; p <= 2; ++p) {
            const QList<PdfTools::Word> words = PdfTools::pageWords(pdf, p);
            QString text;
            QList<qreal> amountHeights;
            for (const PdfTools::Word &word : words) {
                const QString where = QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6")
                                          .arg(p)
                                          .arg(word.text)
                                          .arg(word.left)
                                          .arg(word.top)
                                          .arg(word.right)
                                          .arg(word.bottom);
                QVERIFY2(word.left >= margin && word.top >= margin && word.right <= a4.width() - margin && word.bottom <= a4.height() - margin,
                         qPrintable(where));
                // The space marks the end of each word, so the search below for "Car " isn't
                // satisfied by "Card ".
                text += word.text + u' ';
                if (word.text.contains(u'\u00a3'))
                    amountHeights << word.bottom - word.top;
            }
            // The left axis labels and the marks are the amounts on the page.
            QVERIFY2(amountHeights.size() > 12, qPrintable(text));
            const auto [low, high] = std::minmax_element(amountHeights.cbegin(), amountHeights.cend());
            // With the smallest amount 8 points high, one of 10 still passes and one of 10.1
            // fails.
            QVERIFY2(*high <= *low * 1.25, qPrintable(QStringLiteral("page %1: amounts from %2 to %3 high").arg(p).arg(*low).arg(*high)));
            for (const QString &title : seriesTitles()) {
                for (const QString &word : title.split(u' '))
                    QVERIFY2(text.contains(word + u' '), qPrintable(QStringLiteral("page %1 names no %2").arg(p).arg(title)));
            }
        }
    }

    // The exported picture carries the legend: a swatch of every series' colour.
    void exportedPictureHasTheLegend()
    {
        FinancePage *page = openFinance(365, false);
        QVERIFY(page);
        ScriptedDialogs dialogs;
        const QString path = m_fx->home(QStringLiteral("chart.png"));
        dialogs.fileAnswers.enqueue(path);
        choosePrintEntry(m_fx->window(), QStringLiteral("&Export Finance Chart..."));
        // Read straight away, so the export has to be complete when choosePrintEntry returns. A
        // missing file and one that can't be decoded both give a null image.
        const QImage image(path);
        QVERIFY(!image.isNull());
        // Looks for an 8 by 8 block of exactly this colour, position by position from the top
        // left. A thinner chart line of the same colour doesn't count. For a picture under 8
        // pixels wide or high no position fits and the answer is false.
        const auto hasSwatch = [&image](const QColor &colour) {
            for (int y = 0; y + 8 <= image.height(); ++y) {
                for (int x = 0; x + 8 <= image.width(); ++x) {
                    bool solid = true;
                    for (int dy = 0; dy < 8 && solid; ++dy) {
                        for (int dx = 0; dx < 8 && solid; ++dx)
                            solid = image.pixelColor(x + dx, y + dy) == colour;
                    }
                    if (solid)
                        return true;
                }
            }
            return false;
        };
        for (QLineSeries *series : page->valuesChart()->series())
            QVERIFY2(hasSwatch(series->color()), qPrintable(series->name()));
    }
};

QTEST_MAIN(TestFinanceCharts)
#include "tst_financecharts.moc"
