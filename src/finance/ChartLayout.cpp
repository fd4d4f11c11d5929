/*
 * Works out chart geometry and colours from its arguments alone, keeping no state between calls.
 * For the date axis, chooseStep tries each step through ticks, which takes its days from tickDates
 * and its text from labelFormat, and measures whether neighbouring labels collide. A caller that
 * draws the axis passes the chosen step to ticks again with the same range, so that it gets the
 * labels that were measured. Series colours and mark placement are independent of the axis.
 */
#include "finance/ChartLayout.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Room between two date labels, in pixels.
const qreal kLabelGap = 10;

// Month ticks are counted from January, so a three-month step from 15 February goes to 1 March and
// then on to 1 April. The loop must end, since January fits any step. A five-year step from 10 May
// 2023 starts at 2024 and moves on to 1 January 2025.
QDate firstTickOnOrAfter(const QDate &first, ChartLayout::Step step)
{
    if (step.unit == ChartLayout::Unit::Month) {
        QDate date(first.year(), first.month(), 1);
        if (date < first)
            date = date.addMonths(1);
        while ((date.month() - 1) % step.count != 0)
            date = date.addMonths(1);
        return date;
    }
    int year = first.year() + (first.month() == 1 && first.day() == 1 ? 0 : 1);
    while (year % step.count != 0)
        ++year;
    return QDate(year, 1, 1);
}

} // namespace

const QList<ChartLayout::Step> &ChartLayout::steps()
{
    static const QList<Step> list = {{Unit::Day, 1},   {Unit::Day, 2},   {Unit::Day, 7},   {Unit::Day, 14},  {Unit::Month, 1},
                                     {Unit::Month, 2}, {Unit::Month, 3}, {Unit::Month, 6}, {Unit::Year, 1},  {Unit::Year, 2},
                                     {Unit::Year, 5},  {Unit::Year, 10}, {Unit::Year, 20}, {Unit::Year, 50}, {Unit::Year, 100}};
    return list;
}

QString ChartLayout::labelFormat(Step step, bool withYear)
{
    switch (step.unit) {
    case Unit::Day:
        return withYear ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM");
    case Unit::Month:
        return withYear ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM");
    case Unit::Year:
        break;
    }
    return QStringLiteral("yyyy");
}

QList<QDate> ChartLayout::tickDates(const QDate &first, const QDate &last, Step step)
{
    QList<QDate> dates;
    // A step count below 1 is refused because the loops below would never advance.
    if (!first.isValid() || !last.isValid() || last < first || step.count < 1)
        return dates;
    if (step.unit == Unit::Day) {
        // Walks backwards but prepends, so the result is still oldest first. From 1 to 10 March, a
        // seven-day step gives 3 and 10 March.
        for (QDate date = last; date >= first; date = date.addDays(-step.count))
            dates.prepend(date);
        return dates;
    }
    for (QDate date = firstTickOnOrAfter(first, step); date.isValid() && date <= last;
         date = step.unit == Unit::Month ? date.addMonths(step.count) : date.addYears(step.count))
        dates.append(date);
    return dates;
}

QList<ChartLayout::Tick> ChartLayout::ticks(const QDate &first, const QDate &last, Step step)
{
    const bool spansYears = first.year() != last.year();
    const QLocale locale;
    QList<Tick> list;
    for (const QDate &date : tickDates(first, last, step)) {
        // The first tick counts as a new year. Daily ticks from 30 December 2023 read 30/12/2023,
        // 31/12, 01/01/2024, while a range within one year shows no year on day or month labels.
        const bool newYear = list.isEmpty() || list.last().date.year() != date.year();
        list.append({date, locale.toString(date, labelFormat(step, spansYears && newYear))});
    }
    return list;
}

ChartLayout::Step ChartLayout::chooseStep(const QDate &first, const QDate &last, qreal width, const std::function<qreal(const QString &)> &measure)
{
    // At least 1, so a range of a single day does not divide by zero below.
    const qint64 days = std::max<qint64>(1, first.daysTo(last));
    for (const Step &step : steps()) {
        const QList<Tick> list = ticks(first, last, step);
        bool fits = true;
        for (int i = 1; i < list.size() && fits; ++i) {
            const qreal apart = width * qreal(list[i - 1].date.daysTo(list[i].date)) / qreal(days);
            // Labels are taken as centred on their ticks, so each pair needs half of both widths
            // plus the gap. With 300 pixels for 10 days and labels 36 wide, daily ticks are 30
            // apart and fail the needed 46, while two-day ticks are 60 apart and fit.
            fits = apart >= (measure(list[i - 1].label) + measure(list[i].label)) / 2 + kLabelGap;
        }
        if (fits)
            return step;
    }
    return steps().last();
}

QColor ChartLayout::seriesColour(int account)
{
    // Strong hues first, then their paler partners; none is near black, white or grey.
    static const QRgb colours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b, 0xe377c2, 0xbcbd22, 0x17becf,
                                   0xaec7e8, 0xffbb78, 0x98df8a, 0xff9896, 0xc5b0d5, 0xc49c94, 0xf7b6d2, 0xdbdb8d, 0x9edae5};
    constexpr int count = int(std::size(colours));
    // A negative account takes the first colour. Past the table, account 18 gets hue 17 and
    // account 19 gets hue 154.
    const int n = std::max(0, account);
    if (n < count)
        return QColor(colours[n]);
    // More accounts than that: hues a golden angle apart.
    return QColor::fromHsv(int(std::fmod(17 + (n - count) * 137.508, 360.0)), 200, 200);
}

// Greedy in the order given: a mark once kept is never moved or dropped for a later one. Every
// mark adds exactly one entry to the result, null when left out, so indexes match those of
// `marks`.
QList<QRectF> ChartLayout::placeMarks(const QList<Mark> &marks, const QRectF &area, qreal gap)
{
    QList<QRectF> placed;
    placed.reserve(marks.size());
    QList<QRectF> kept;
    QList<int> keptSeries;
    for (const Mark &mark : marks) {
        // An oversized mark must go before the clamps below, whose lower bound would otherwise
        // exceed the upper one.
        if (mark.size.width() > area.width() || mark.size.height() > area.height() || !area.contains(mark.at)) {
            placed.append(QRectF());
            continue;
        }
        QRectF box(QPointF(), mark.size);
        // The box ends gap + 3 pixels above the point. With a gap of 2, a point at y 100 and a
        // height of 12, it spans 83 to 95.
        box.moveCenter(QPointF(mark.at.x(), mark.at.y() - gap - mark.size.height() / 2 - 3));
        if (box.top() < area.top())
            box.moveTop(mark.at.y() + gap + 3);
        box.moveLeft(std::clamp(box.left(), area.left(), area.right() - box.width()));
        box.moveTop(std::clamp(box.top(), area.top(), area.bottom() - box.height()));
        const QRectF room = box.adjusted(-gap, -gap, gap, gap);
        // Reaches one box width to each side and over the full height of the area, so marks of one
        // series keep apart sideways even when their heights differ. A box from 100 to 130 claims
        // 70 to 160.
        const QRectF ownRoom = box.adjusted(-box.width(), -area.height(), box.width(), area.height());
        bool crowded = false;
        for (int k = 0; k < kept.size() && !crowded; ++k)
            crowded = room.intersects(kept[k]) || (keptSeries[k] == mark.series && ownRoom.intersects(kept[k]));
        if (crowded) {
            placed.append(QRectF());
            continue;
        }
        kept.append(box);
        keptSeries.append(mark.series);
        placed.append(box);
    }
    return placed;
}
