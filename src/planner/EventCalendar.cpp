#include "planner/EventCalendar.h"

#include "planner/EventTable.h"
#include "planner/Recurrence.h"

#include "core/DateText.h"
#include "core/GridTable.h"
#include "core/IcsCalendar.h"
#include "richtext/RtfPlainText.h"

#include <QCryptographicHash>
#include <QHash>

#include <optional>

namespace EventCalendar {

namespace {

using IcsCalendar::Rule;
using Kind = Recurrence::Kind;

// A "Quarterly" event repeats every four months.
constexpr int kQuarterMonths = 4;

struct Repeat {
    Kind kind = Kind::None;
    int interval = 1;
    QDate end;
    bool kept = true;
};

// The days a monthly rule of ours lands on when the start's day is past the 28th: the
// month's last day when it is shorter, as "the last of 28..day" says.
QList<int> clampedDays(int day)
{
    QList<int> days;
    for (int d = 28; d <= day; ++d)
        days.append(d);
    return days;
}

bool sameDayEachMonth(const Rule &rule, const QDate &start)
{
    if (rule.byMonthDay.isEmpty() && rule.bySetPos.isEmpty())
        return true;
    if (rule.bySetPos.isEmpty())
        return rule.byMonthDay == QList<int>{start.day()} && start.day() <= 28;
    return rule.bySetPos == QList<int>{-1} && start.day() > 28 && rule.byMonthDay == clampedDays(start.day());
}

Repeat repeatOf(const IcsCalendar::Item &item)
{
    Repeat repeat;
    if (item.rules.isEmpty())
        return repeat;
    const QDate start = item.start.date;
    const Rule &rule = item.rules.first();
    const bool plainDays = rule.byMonthDay.isEmpty() && rule.byMonth.isEmpty() && rule.bySetPos.isEmpty();
    repeat.kept = false;
    if (item.rules.size() > 1 || item.extraDates || rule.otherParts)
        return repeat;
    switch (rule.freq) {
    case Rule::Freq::Daily:
        if (plainDays && rule.byDay.isEmpty())
            repeat = {Kind::Days, rule.interval, {}, true};
        break;
    case Rule::Freq::Weekly:
        if (plainDays && (rule.byDay.isEmpty() || rule.byDay == QList<int>{start.dayOfWeek()})) {
            if (rule.interval == 1)
                repeat = {Kind::Weekly, 1, {}, true};
            else if (rule.interval == 2)
                repeat = {Kind::Fortnightly, 1, {}, true};
            else
                repeat = {Kind::Days, 7 * rule.interval, {}, true};
        }
        break;
    case Rule::Freq::Monthly:
        if (rule.byDay.isEmpty() && rule.byMonth.isEmpty() && sameDayEachMonth(rule, start) && (rule.interval == 1 || rule.interval == kQuarterMonths))
            repeat = {rule.interval == 1 ? Kind::Monthly : Kind::Quarterly, 1, {}, true};
        break;
    case Rule::Freq::Yearly: {
        const bool leapDay = start.month() == 2 && start.day() == 29;
        const bool sameMonth = rule.byMonth.isEmpty() || rule.byMonth == QList<int>{start.month()};
        const bool sameDay = (rule.byMonthDay.isEmpty() && rule.bySetPos.isEmpty() && !leapDay)
            || (rule.byMonthDay == QList<int>{start.day()} && rule.bySetPos.isEmpty() && !leapDay)
            || (leapDay && rule.byMonthDay == QList<int>{28, 29} && rule.bySetPos == QList<int>{-1});
        if (rule.interval == 1 && rule.byDay.isEmpty() && sameMonth && sameDay)
            repeat = {Kind::Yearly, 1, {}, true};
        break;
    }
    case Rule::Freq::Other:
        break;
    }
    if (!repeat.kept)
        return {Kind::None, 1, {}, false};
    if (rule.until.isValid()) {
        repeat.end = rule.until;
    } else if (rule.count > 0) {
        // The last of `count` days, the start being the first; found ten years at a time.
        const Recurrence recurrence(start, repeat.kind, repeat.interval);
        QDate last = start;
        int left = rule.count - 1;
        for (QDate from = start.addDays(1); left > 0;) {
            const QList<QDate> dates = recurrence.occurrencesIn(from, from.addYears(10));
            if (dates.isEmpty())
                break;
            if (dates.size() >= left) {
                last = dates[left - 1];
                break;
            }
            left -= int(dates.size());
            last = dates.last();
            from = last.addDays(1);
        }
        repeat.end = last;
    }
    return repeat;
}

QString repeatsText(Kind kind)
{
    switch (kind) {
    case Kind::Days:
        return QStringLiteral("Days");
    case Kind::Weekly:
        return QStringLiteral("Weekly");
    case Kind::Fortnightly:
        return QStringLiteral("Fortnightly");
    case Kind::Monthly:
        return QStringLiteral("Monthly");
    case Kind::Quarterly:
        return QStringLiteral("Quarterly");
    case Kind::Yearly:
        return QStringLiteral("Yearly");
    default:
        return QString();
    }
}

QString categoryOf(const QStringList &names, const GridTable &types, QStringList *unknown)
{
    const QList<EventTable::Category> choices = EventTable::categoryChoices(types);
    QString found;
    for (const QString &name : names) {
        bool known = false;
        for (const EventTable::Category &choice : choices) {
            if (choice.name.compare(name, Qt::CaseInsensitive) == 0) {
                known = true;
                if (found.isEmpty())
                    found = choice.name;
                break;
            }
        }
        if (!known)
            unknown->append(name);
    }
    return found.isEmpty() ? EventTable::CalendarEntry : found;
}

std::optional<Rule> ruleOf(const Recurrence &recurrence)
{
    Rule rule;
    const QDate start = recurrence.start();
    switch (recurrence.kind()) {
    case Kind::Days:
        rule.freq = Rule::Freq::Daily;
        rule.interval = recurrence.interval();
        break;
    case Kind::Weekly:
    case Kind::Fortnightly:
        rule.freq = Rule::Freq::Weekly;
        rule.interval = recurrence.kind() == Kind::Weekly ? 1 : 2;
        break;
    case Kind::Monthly:
    case Kind::Quarterly:
        rule.freq = Rule::Freq::Monthly;
        rule.interval = recurrence.kind() == Kind::Monthly ? 1 : kQuarterMonths;
        if (start.day() > 28) {
            rule.byMonthDay = clampedDays(start.day());
            rule.bySetPos = {-1};
        }
        break;
    case Kind::Yearly:
        rule.freq = Rule::Freq::Yearly;
        if (start.month() == 2 && start.day() == 29) {
            rule.byMonth = {2};
            rule.byMonthDay = {28, 29};
            rule.bySetPos = {-1};
        }
        break;
    default:
        return std::nullopt;
    }
    rule.until = recurrence.end();
    return rule;
}

} // namespace

bool read(const QByteArray &bytes, const GridTable &types, Import *import, QString *error)
{
    IcsCalendar::Calendar calendar;
    if (!IcsCalendar::read(bytes, &calendar, error))
        return false;
    Import read;
    for (const IcsCalendar::Item &item : std::as_const(calendar.events)) {
        if (item.start.isNull()) {
            *error = QStringLiteral("Line %1: the event \"%2\" has no start date.").arg(item.line).arg(item.summary);
            return false;
        }
        const Repeat repeat = repeatOf(item);
        QString title = item.summary;
        if (item.start.time.isValid())
            title = item.start.time.toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + title;
        QStringList unknown;
        const QString type = categoryOf(item.categories, types, &unknown);
        QString comment = item.description;
        if (!unknown.isEmpty())
            comment += (comment.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("Categories: ") + unknown.join(QStringLiteral(", "));
        QStringList cells(EventTable::ColEndDate + 1);
        cells[EventTable::ColDate] = DateText::format(item.start.date);
        cells[EventTable::ColTitle] = title;
        cells[EventTable::ColDetails] = RtfPlainText::toCell(comment);
        cells[EventTable::ColType] = type;
        cells[EventTable::ColRepeats] = repeatsText(repeat.kind);
        cells[EventTable::ColInterval] = QString::number(repeat.interval);
        cells[EventTable::ColEndDate] = repeat.end.isValid() ? DateText::format(repeat.end) : QString();
        read.rows.append(cells);
        if (!item.rules.isEmpty() || item.extraDates)
            ++read.repeating;
        if (!repeat.kept)
            ++read.firstOnly;
    }
    *import = std::move(read);
    return true;
}

QString summary(const Import &import)
{
    const auto count = [](qsizetype n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QString text = count(import.rows.size(), "event", "events");
    if (import.repeating > 0)
        text += QStringLiteral(", %1 of them repeating").arg(import.repeating);
    if (import.firstOnly > 0)
        text += QStringLiteral("; %1 cannot be kept exactly and will be imported as %2 first occurrence")
                    .arg(count(import.firstOnly, "repeat rule", "repeat rules"), QLatin1String(import.firstOnly == 1 ? "its" : "their"));
    return text;
}

void append(GridTable &events, const Import &import)
{
    for (const QStringList &cells : import.rows) {
        const int row = EventTable::rowForNewEvent(events);
        for (int col = 0; col < cells.size() && col < events.colCount(); ++col)
            events.setCell(col, row, cells[col]);
    }
}

QByteArray write(const GridTable &events)
{
    QList<IcsCalendar::Item> items;
    QHash<QByteArray, int> seen;
    for (int row = 1; row < events.rowCount(); ++row) {
        const Recurrence recurrence = Recurrence::fromRow(events, row);
        if (!recurrence.start().isValid())
            continue;
        IcsCalendar::Item item;
        item.start = {recurrence.start(), QTime()};
        item.summary = events.cell(EventTable::ColTitle, row);
        item.description = RtfPlainText::fromCell(events.cell(EventTable::ColDetails, row));
        const QString type = events.cell(EventTable::ColType, row);
        if (!type.isEmpty())
            item.categories = {type};
        if (recurrence.repeats()) {
            if (const std::optional<Rule> rule = ruleOf(recurrence))
                item.rules = {*rule};
        }
        // The same event exported again keeps its UID; equal events are told apart by their order.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int col = EventTable::ColDate; col <= EventTable::ColEndDate; ++col) {
            hash.addData(events.cell(col, row).toUtf8());
            hash.addData(QByteArrayView("\x1f", 1));
        }
        const QByteArray digest = hash.result().toHex().left(20);
        const int n = ++seen[digest];
        item.uid = QString::fromLatin1(digest) + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral("@morvane");
        items.append(item);
    }
    return IcsCalendar::write(items, {});
}

} // namespace EventCalendar
