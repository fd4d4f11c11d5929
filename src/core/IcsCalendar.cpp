/*
 * Turns iCalendar bytes into plain Items and Items back into bytes, with libical doing the parsing
 * and printing. Reading makes two passes: unfold and checkLines go over the raw lines first, so
 * that an error can name its line, then libical parses the same unfolded lines and itemOf copies
 * each component out. The passes are tied by order alone: the n-th event or to-do of the check
 * lends its line number to the n-th that libical returns, and read() refuses the file when the
 * counts differ. Writing runs through componentOf, which uses icalTime, icalRule and icalStatus to
 * get back to libical's types.
 */
#include "core/IcsCalendar.h"

#include <QDateTime>
#include <QRegularExpression>

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace IcsCalendar {

namespace {

// Larger files are refused before libical sees them: a calendar of decades is a few MB.
constexpr qsizetype kMaxFileSize = 64 * 1024 * 1024;

// The number is that of the physical line where the text begins, so a message points to the start
// of a property even when it is folded over several lines.
struct LogicalLine {
    int number;
    QByteArray text;
};

QList<LogicalLine> unfold(const QByteArray &bytes)
{
    QList<LogicalLine> lines;
    int number = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the one leading character is the fold mark; further blanks belong to the text. The
        // first line has nothing to continue, so it stays a line of its own and checkLines refuses
        // it for having no name.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty()) {
            lines.last().text += line.mid(1);
            continue;
        }
        // A blank line is dropped but was counted above, so the later numbers still match the
        // file.
        if (!line.trimmed().isEmpty())
            lines.append({number, line});
    }
    return lines;
}

// The property name and where its value starts (after the ':' that is not inside a quoted parameter).
bool splitLine(const QByteArray &line, QByteArray *name, QByteArray *params, QByteArray *value)
{
    // For example, DTSTART;TZID="A:B":20240105 gives the name DTSTART, the parameters ;TZID="A:B"
    // and the value 20240105. Name and parameters come out in capitals, the value as it stands.
    int i = 0;
    while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '-'))
        ++i;
    if (i == 0)
        return false;
    *name = line.left(i).toUpper();
    const int paramsStart = i;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            break;
    }
    // Reached when there is no colon or a quote is never closed. The name is already set by then,
    // so a caller has to look at the result before it uses the name.
    if (i >= line.size())
        return false;
    *params = line.mid(paramsStart, i - paramsStart).toUpper();
    *value = line.mid(i + 1);
    return true;
}

// Takes a day (20240229) or a day with a time (20240229T093000, with or without Z). The digits
// must also make a real day: 20230229 fits the pattern, but QDate turns it down.
bool readsAsDate(const QByteArray &value)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(T(\\d{2})(\\d{2})(\\d{2})Z?)?$"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(value.trimmed()));
    if (!m.hasMatch() || !QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid())
        return false;
    // 60 seconds: a leap second is a time the format allows.
    return m.captured(4).isEmpty() || (m.captured(5).toInt() < 24 && m.captured(6).toInt() < 60 && m.captured(7).toInt() <= 60);
}

QString lineError(int line, const QString &what)
{
    // The number goes in before the text, so a "%1" that the text quotes from the file is not
    // taken for a place to fill.
    return QStringLiteral("Line %1: %2").arg(line).arg(what);
}

// What libical would pass over in silence, found with the line it stands on: the file's
// form, and the values of the properties the import reads.
bool checkLines(const QList<LogicalLine> &lines, QList<int> *eventLines, QList<int> *todoLines, QStringList *summaries, QString *error)
{
    // The kinds of the parts now open, innermost last. The last one tells whose property a line
    // is: within VCALENDAR, VEVENT, VALARM a line belongs to the alarm and not to the event.
    QList<QByteArray> open;
    for (const LogicalLine &line : lines) {
        QByteArray name, params, value;
        const bool readable = splitLine(line.text, &name, &params, &value);
        // With nothing open, only BEGIN:VCALENDAR may follow. This covers the first line and also
        // what comes after a closed calendar: several calendars in a row pass, stray lines between
        // them do not.
        if (open.isEmpty() && !(readable && name == "BEGIN" && value.trimmed().toUpper() == "VCALENDAR")) {
            *error = lineError(line.number, QStringLiteral("the file is not an iCalendar file (it must begin with BEGIN:VCALENDAR)."));
            return false;
        }
        if (!readable) {
            *error = lineError(line.number, QStringLiteral("this is not an iCalendar line."));
            return false;
        }
        if (name == "BEGIN") {
            const QByteArray kind = value.trimmed().toUpper();
            if (kind == "VEVENT") {
                // Both lists grow together, so the same index in each speaks of the same event.
                eventLines->append(line.number);
                summaries->append(QString());
            }
            else if (kind == "VTODO")
                todoLines->append(line.number);
            open.append(kind);
            continue;
        }
        if (name == "END") {
            if (open.isEmpty() || open.last() != value.trimmed().toUpper()) {
                *error = lineError(line.number, QStringLiteral("END:%1 does not close the open part.").arg(QString::fromLatin1(value.trimmed())));
                return false;
            }
            open.removeLast();
            continue;
        }
        // Properties of the calendar itself and of parts such as VTIMEZONE or VALARM are not
        // tested: a DTSTART there is not the date of an event or to-do.
        if (open.isEmpty() || (open.last() != "VEVENT" && open.last() != "VTODO"))
            continue;
        // The event's own name, wherever it stands among its lines, for the messages about it.
        if (name == "SUMMARY" && open.last() == "VEVENT" && !summaries->isEmpty()) {
            // The value is taken from the raw line, so its escapes are undone here: "Tea\, then\na
            // walk" is kept as "Tea, then a walk".
            QString summary = QString::fromUtf8(value);
            summary.replace(QLatin1String("\\n"), QLatin1String(" ")).replace(QLatin1String("\\N"), QLatin1String(" "));
            static const QRegularExpression escaped(QStringLiteral("\\\\([,;\\\\])"));
            summaries->last() = summary.replace(escaped, QStringLiteral("\\1")).trimmed();
        }
        if (name == "DTSTART" || name == "DTEND" || name == "DUE" || name == "COMPLETED") {
            if (!readsAsDate(value)) {
                *error = lineError(line.number, QStringLiteral("the date \"%1\" of %2 does not read.").arg(QString::fromUtf8(value), QString::fromLatin1(name)));
                return false;
            }
        } else if (name == "RRULE") {
            // A rule fails when libical finds no frequency in it or when its UNTIL does not pass
            // the date test: FREQ=DAILY;UNTIL=20231301 is refused for its month 13.
            const icalrecurrencetype rule = icalrecurrencetype_from_string(value.constData());
            static const QRegularExpression until(QStringLiteral("UNTIL=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = until.match(QString::fromUtf8(value));
            if (rule.freq == ICAL_NO_RECURRENCE || (m.hasMatch() && !readsAsDate(m.captured(1).toLatin1()))) {
                *error = lineError(line.number, QStringLiteral("the repeat rule \"%1\" does not read.").arg(QString::fromUtf8(value)));
                return false;
            }
        }
    }
    // The innermost open part is named: a file cut off within an event reports VEVENT, not
    // VCALENDAR.
    if (!open.isEmpty()) {
        *error = QStringLiteral("The file ends inside %1: it is not complete.").arg(QString::fromLatin1(open.last()));
        return false;
    }
    return true;
}

// libical's getters answer null for a property the component lacks; turning that into an empty
// string here spares itemOf a test at each field.
QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// Brings a libical time to the reader's clock. A null or invalid time gives a null Time, which is
// how the rest of the code sees "not given".
Time localTime(const icaltimetype &t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return {};
    // A whole day has no zone and is not converted, since a shift could move it to the day before
    // or after. The invalid QTime marks it as a whole day.
    if (t.is_date)
        return {QDate(t.year, t.month, t.day), QTime()};
    if (!t.zone && !icaltime_is_utc(t)) // floating: the time where the reader is
        return {QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)};
    // The date has to come from the converted moment: 20240105T233000Z is 00:30 on 6 January for a
    // reader at UTC+1.
    const icaltimezone *zone = t.zone ? t.zone : icaltimezone_get_utc_timezone();
    const QDateTime local = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, zone)).toLocalTime();
    return {local.date(), local.time()};
}

Time propertyTime(icalcomponent *item, icalproperty_kind kind)
{
    icalproperty *p = icalcomponent_get_first_property(item, kind);
    if (!p)
        return {};
    // Reading the value instead of calling a getter for one property lets this function serve
    // DTSTART, DUE, RECURRENCE-ID and the others, whether they hold a day or a moment.
    icaltimetype t = icalvalue_get_datetimedate(icalproperty_get_value(p));
    if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        const char *id = icalparameter_get_tzid(tzid);
        // The file's own zone definitions are looked up from the top of the tree; libical's
        // built-in zones are asked only when that finds nothing.
        icalcomponent *top = item;
        while (icalcomponent_get_parent(top))
            top = icalcomponent_get_parent(top);
        icaltimezone *zone = icalcomponent_get_timezone(top, id);
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(id);
        // This only labels the time with its zone; the hours move in localTime. With a zone found
        // in neither place the label stays null, and the time is then read as floating.
        t = icaltime_set_timezone(&t, zone);
    }
    return localTime(t);
}

// The day of a date-valued property (EXDATE, RDATE) in the reader's zone, its TZID applied.
QDate dateOf(icalproperty *p, icaltimetype t)
{
    // The zone has to be applied before the time of day is cut off: 23:30 on 10 January in New
    // York is already 11 January for a reader in Berlin. A null time comes back as an invalid
    // date, which the callers test for.
    if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        const char *id = icalparameter_get_tzid(tzid);
        icalcomponent *top = icalproperty_get_parent(p);
        while (top && icalcomponent_get_parent(top))
            top = icalcomponent_get_parent(top);
        icaltimezone *zone = top ? icalcomponent_get_timezone(top, id) : nullptr;
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(id);
        t = icaltime_set_timezone(&t, zone);
    }
    return localTime(t).date;
}

// Copies one of libical's BY arrays up to its end mark, or up to size when the array is full.
// Passing positions says that the values are days with their place encoded.
QList<int> listOf(const short *values, int size, QList<int> *positions = nullptr)
{
    QList<int> list;
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (positions) {
            // Days: libical counts Sunday as 1; here Monday is.
            const int day = int(icalrecurrencetype_day_day_of_week(values[i]));
            // For the last Friday libical holds -14: the day part is 6 and the position -1, so 5
            // goes into the list and -1 beside it. Both lists grow by one each time and keep the
            // same length.
            positions->append(icalrecurrencetype_day_position(values[i]));
            list.append(day == 1 ? 7 : day - 1);
        } else {
            list.append(values[i]);
        }
    }
    return list;
}

// An end mark in the first place means that the rule does not have this part.
bool anyOf(const short *values)
{
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

Rule ruleOf(const icalrecurrencetype &r)
{
    Rule rule;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        rule.freq = Rule::Freq::Daily;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        rule.freq = Rule::Freq::Weekly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        rule.freq = Rule::Freq::Monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        rule.freq = Rule::Freq::Yearly;
        break;
    // HOURLY, MINUTELY and SECONDLY end up here.
    default:
        rule.freq = Rule::Freq::Other;
        break;
    }
    rule.interval = r.interval > 0 ? r.interval : 1;
    rule.count = r.count;
    // An UNTIL given as a moment becomes the reader's day before it is stored, in the same zone as
    // the start and the excluded days.
    if (!icaltime_is_null_time(r.until))
        rule.until = localTime(r.until).date;
    rule.byDay = listOf(r.by_day, ICAL_BY_DAY_SIZE, &rule.byDayPosition);
    rule.byMonthDay = listOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    rule.byMonth = listOf(r.by_month, ICAL_BY_MONTH_SIZE);
    rule.bySetPos = listOf(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    if (anyOf(r.by_second) || anyOf(r.by_minute) || anyOf(r.by_hour) || anyOf(r.by_year_day) || anyOf(r.by_week_no))
        rule.otherParts = true;
    return rule;
}

// A component without STATUS reads as None; a value not listed here, such as CONFIRMED or
// TENTATIVE, becomes Other.
Item::Status statusOf(icalproperty_status status)
{
    switch (status) {
    case ICAL_STATUS_NONE:
        return Item::Status::None;
    case ICAL_STATUS_NEEDSACTION:
        return Item::Status::NeedsAction;
    case ICAL_STATUS_INPROCESS:
        return Item::Status::InProcess;
    case ICAL_STATUS_COMPLETED:
        return Item::Status::Completed;
    case ICAL_STATUS_CANCELLED:
        return Item::Status::Cancelled;
    default:
        return Item::Status::Other;
    }
}

// Copies all it needs out of the component, so the Item stays valid after read() has freed
// libical's tree.
Item itemOf(icalcomponent *c, int line)
{
    Item item;
    item.line = line;
    item.uid = text(icalcomponent_get_uid(c));
    item.summary = text(icalcomponent_get_summary(c));
    item.description = text(icalcomponent_get_description(c));
    // The property may be repeated and may hold several names: "Work, Home" and then "Travel" give
    // three categories, trimmed.
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY)) {
        for (const QString &name : text(icalproperty_get_categories(p)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            item.categories.append(name.trimmed());
    }
    item.start = propertyTime(c, ICAL_DTSTART_PROPERTY);
    item.end = propertyTime(c, ICAL_DTEND_PROPERTY);
    item.recurrenceId = propertyTime(c, ICAL_RECURRENCEID_PROPERTY);
    item.location = text(icalcomponent_get_location(c));
    for (icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
        ++item.alarms;
    item.due = propertyTime(c, ICAL_DUE_PROPERTY);
    item.completed = propertyTime(c, ICAL_COMPLETED_PROPERTY);
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RELATEDTO_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_RELATEDTO_PROPERTY)) {
        // RELATED-TO without a RELTYPE means the parent. Child and sibling links are passed over,
        // and of several parents the last one stays.
        icalparameter *type = icalproperty_get_first_parameter(p, ICAL_RELTYPE_PARAMETER);
        if (!type || icalparameter_get_reltype(type) == ICAL_RELTYPE_PARENT)
            item.relatedTo = text(icalproperty_get_relatedto(p));
    }
    item.status = statusOf(icalcomponent_get_status(c));
    // Values out of range are brought to the nearest limit: a priority of 12 becomes 9, a
    // percentage of 140 becomes 100. Without the property the field keeps its default, so a
    // percentage of 0 can be told from none.
    if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY))
        item.priority = std::clamp(icalproperty_get_priority(p), 0, 9);
    if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY))
        item.percent = std::clamp(icalproperty_get_percentcomplete(p), 0, 100);
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY))
        item.rules.append(ruleOf(icalproperty_get_rrule(p)));
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        // A date that does not resolve is left out, so the list holds valid days only.
        if (const QDate day = dateOf(p, icalproperty_get_exdate(p)); day.isValid())
            item.exDates.append(day);
    }
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        // An RDATE holds either a time or a period, and the other one is null. Of a period just
        // the first day is kept, and the flag records that its length was lost.
        if (!icaltime_is_null_time(value.time)) {
            if (const QDate day = dateOf(p, value.time); day.isValid())
                item.rDates.append(day);
        } else if (!icalperiodtype_is_null_period(value.period)) {
            item.periodDates = true;
            if (const QDate day = dateOf(p, value.period.start); day.isValid())
                item.rDates.append(day);
        }
    }
    return item;
}

// Freeing a component frees its children as well, so a ComponentPtr may hold the root of a tree
// only; pointers to the parts inside are borrowed.
struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// A Time without a clock part becomes a DATE value, one with a clock part a DATE-TIME without a
// zone. A caller that means UTC has to set the zone itself, as componentOf does for COMPLETED.
icaltimetype icalTime(const Time &time)
{
    icaltimetype t = time.time.isValid() ? icaltime_null_time() : icaltime_null_date();
    t.year = time.date.year();
    t.month = time.date.month();
    t.day = time.date.day();
    if (time.time.isValid()) {
        t.hour = time.time.hour();
        t.minute = time.time.minute();
        t.second = time.time.second();
    }
    return t;
}

// One slot is kept for the end mark, without which a reader of the array would run on: an array of
// size 4 takes at most three values, and the rest are dropped.
void fillArray(short *target, const QList<int> &values, int size)
{
    int i = 0;
    for (; i < values.size() && i < size - 1; ++i)
        target[i] = short(values[i]);
    target[i] = ICAL_RECURRENCE_ARRAY_MAX;
}

icalrecurrencetype icalRule(const Rule &rule)
{
    icalrecurrencetype r;
    // Clearing puts the end mark into all BY arrays, so the parts that are not filled below count
    // as not given.
    icalrecurrencetype_clear(&r);
    switch (rule.freq) {
    case Rule::Freq::Daily:
        r.freq = ICAL_DAILY_RECURRENCE;
        break;
    case Rule::Freq::Weekly:
        r.freq = ICAL_WEEKLY_RECURRENCE;
        break;
    case Rule::Freq::Monthly:
        r.freq = ICAL_MONTHLY_RECURRENCE;
        break;
    case Rule::Freq::Yearly:
    case Rule::Freq::Other:
        r.freq = ICAL_YEARLY_RECURRENCE;
        break;
    }
    // libical keeps the interval in a short: 40000 is written as 32767, and 0 as 1.
    r.interval = short(std::clamp(rule.interval, 1, 32767));
    r.count = rule.count;
    if (rule.until.isValid())
        r.until = icalTime({rule.until, QTime()});
    QList<int> days;
    for (int i = 0; i < rule.byDay.size(); ++i) {
        // libical: Sunday is 1, the position is encoded with the day.
        const int day = rule.byDay[i] % 7 + 1;
        // A position list shorter than the day list reads as 0 here, which means no position.
        const int position = rule.byDayPosition.value(i);
        // The reverse of listOf: the second Monday (1 and 2) becomes 2 + 16 = 18, the last Friday
        // (5 and -1) becomes -(6 + 8) = -14.
        days.append(position < 0 ? -(day + 8 * -position) : day + 8 * position);
    }
    fillArray(r.by_day, days, ICAL_BY_DAY_SIZE);
    fillArray(r.by_month_day, rule.byMonthDay, ICAL_BY_MONTHDAY_SIZE);
    fillArray(r.by_month, rule.byMonth, ICAL_BY_MONTH_SIZE);
    fillArray(r.by_set_pos, rule.bySetPos, ICAL_BY_SETPOS_SIZE);
    return r;
}

// None and Other have no value to write; componentOf leaves STATUS out for both.
icalproperty_status icalStatus(Item::Status status)
{
    switch (status) {
    case Item::Status::NeedsAction:
        return ICAL_STATUS_NEEDSACTION;
    case Item::Status::InProcess:
        return ICAL_STATUS_INPROCESS;
    case Item::Status::Completed:
        return ICAL_STATUS_COMPLETED;
    case Item::Status::Cancelled:
        return ICAL_STATUS_CANCELLED;
    default:
        return ICAL_STATUS_NONE;
    }
}

// The caller owns the component returned; write() passes it on to the calendar. The properties
// added here belong to the component.
icalcomponent *componentOf(const Item &item, icalcomponent_kind kind)
{
    icalcomponent *c = icalcomponent_new(kind);
    // libical copies the string, so the temporary UTF-8 bytes may go at the end of the statement.
    // The other text properties below rely on this too.
    icalcomponent_add_property(c, icalproperty_new_uid(item.uid.toUtf8().constData()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    if (!item.start.isNull())
        icalcomponent_add_property(c, icalproperty_new_dtstart(icalTime(item.start)));
    // item.end is taken as the last day itself: 3 May to 5 May is written with DTEND 6 May, and 3
    // May without an end with 4 May. read() fills item.end with DTEND as it stands, so the two
    // meanings differ by a day.
    if (kind == ICAL_VEVENT_COMPONENT && !item.start.isNull() && !item.start.time.isValid()) {
        // A whole-day event ends at the start of the day after its last.
        const QDate after = (item.end.isNull() || item.end.date <= item.start.date ? item.start.date : item.end.date).addDays(1);
        icalcomponent_add_property(c, icalproperty_new_dtend(icalTime({after, QTime()})));
    }
    if (!item.recurrenceId.isNull())
        icalcomponent_add_property(c, icalproperty_new_recurrenceid(icalTime(item.recurrenceId)));
    if (!item.due.isNull())
        icalcomponent_add_property(c, icalproperty_new_due(icalTime(item.due)));
    if (!item.completed.isNull()) {
        // The format wants a moment in UTC: noon where the user is keeps the day.
        const QDateTime noon = QDateTime(item.completed.date, QTime(12, 0)).toUTC();
        // At UTC+9, noon on 5 January is written as 03:00 UTC on the same day, where midnight
        // would fall on the 4th. The hours are converted already, so setting the zone only marks
        // them as UTC.
        icaltimetype t = icalTime({noon.date(), noon.time()});
        t = icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
        icalcomponent_add_property(c, icalproperty_new_completed(t));
    }
    icalcomponent_add_property(c, icalproperty_new_summary(item.summary.toUtf8().constData()));
    if (!item.description.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_description(item.description.toUtf8().constData()));
    for (const QString &category : item.categories)
        icalcomponent_add_property(c, icalproperty_new_categories(category.toUtf8().constData()));
    if (item.status != Item::Status::None && item.status != Item::Status::Other)
        icalcomponent_add_property(c, icalproperty_new_status(icalStatus(item.status)));
    // A priority of 0 means undefined and is left out, but 0 percent is a real value: only a
    // negative percentage is not written.
    if (item.priority > 0)
        icalcomponent_add_property(c, icalproperty_new_priority(item.priority));
    if (item.percent >= 0)
        icalcomponent_add_property(c, icalproperty_new_percentcomplete(item.percent));
    if (!item.relatedTo.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_relatedto(item.relatedTo.toUtf8().constData()));
    for (const Rule &rule : item.rules)
        icalcomponent_add_property(c, icalproperty_new_rrule(icalRule(rule)));
    for (const QDate &day : item.exDates)
        icalcomponent_add_property(c, icalproperty_new_exdate(icalTime({day, QTime()})));
    for (const QDate &day : item.rDates) {
        // The struct starts uninitialised, so both members must be set; the null period says that
        // the time is the one to use.
        icaldatetimeperiodtype value;
        value.time = icalTime({day, QTime()});
        value.period = icalperiodtype_null_period();
        icalcomponent_add_property(c, icalproperty_new_rdate(value));
    }
    if (!item.location.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_location(item.location.toUtf8().constData()));
    return c;
}

} // namespace

bool read(const QByteArray &bytes, Calendar *calendar, QString *error)
{
    if (bytes.size() > kMaxFileSize) {
        *error = QStringLiteral("The file is too large to be a calendar (%1 MB).").arg(bytes.size() / (1024 * 1024));
        return false;
    }
    // The byte order mark has to go, or the first line would not start with a property name and
    // the check would refuse the file.
    QByteArray data = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // libical is given a C string and would stop at the first zero byte, losing the rest without a
    // word.
    if (data.contains('\0')) {
        *error = QStringLiteral("The file is not an iCalendar file: it holds binary data.");
        return false;
    }
    QList<int> eventLines, todoLines;
    QStringList summaries;
    const QList<LogicalLine> lines = unfold(data);
    if (lines.isEmpty()) {
        *error = QStringLiteral("The file is empty.");
        return false;
    }
    if (!checkLines(lines, &eventLines, &todoLines, &summaries, error))
        return false;

    // libical is handed the lines as unfolded here: a folded line left blank ends its
    // property early there, and the properties after it are lost.
    QByteArray unfolded;
    for (const LogicalLine &line : lines)
        unfolded += line.text + "\r\n";
    const ComponentPtr root(icalparser_parse_string(unfolded.constData()));
    if (!root) {
        *error = QStringLiteral("The file could not be read as an iCalendar file.");
        return false;
    }
    QList<icalcomponent *> calendars;
    // A single calendar comes back as the root itself; several come under a wrapping component,
    // whose children are then gathered.
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root.get());
    } else {
        for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    // Filled aside and moved to the caller only at the end, so that no failure on the way leaves
    // half a calendar behind.
    Calendar read;
    for (icalcomponent *cal : calendars) {
        for (icalcomponent *c = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); c; c = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            // The number of events read so far is the index of this one, so the line and the
            // summary have to be looked up before the append.
            Item item = itemOf(c, eventLines.value(read.events.size()));
            if (item.summary.isEmpty())
                item.summary = summaries.value(read.events.size());
            read.events.append(item);
        }
        for (icalcomponent *c = icalcomponent_get_first_component(cal, ICAL_VTODO_COMPONENT); c; c = icalcomponent_get_next_component(cal, ICAL_VTODO_COMPONENT))
            read.todos.append(itemOf(c, todoLines.value(read.todos.size())));
    }
    // The check counts each BEGIN, while the loops above visit only the direct children of a
    // calendar. An event nested in another one makes the counts differ, and the line numbers given
    // out by order would then be wrong.
    if (read.events.size() != eventLines.size() || read.todos.size() != todoLines.size()) {
        *error = QStringLiteral("The file could not be read as an iCalendar file: some of its events or tasks are not where the format allows them.");
        return false;
    }
    *calendar = std::move(read);
    return true;
}

QByteArray write(const QList<Item> &events, const QList<Item> &todos)
{
    const ComponentPtr cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Morvane//Morvane//EN"));
    // The calendar takes over each component, and freeing cal frees them all.
    for (const Item &item : events)
        icalcomponent_add_component(cal.get(), componentOf(item, ICAL_VEVENT_COMPONENT));
    for (const Item &item : todos)
        icalcomponent_add_component(cal.get(), componentOf(item, ICAL_VTODO_COMPONENT));
    // This form of the call gives memory that the caller must free, hence the copy into a
    // QByteArray first.
    char *text = icalcomponent_as_ical_string_r(cal.get());
    const QByteArray out(text);
    std::free(text);
    return out;
}

} // namespace IcsCalendar
