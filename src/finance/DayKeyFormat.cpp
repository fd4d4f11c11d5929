/*
 * Turns dates into day keys and back through a pattern compiled once by the constructor. For a
 * numeric pattern, format and parse walk the same token list, so a new token kind needs a case in
 * both. One unsupported letter run switches the whole pattern to QLocale, and the tokens are then
 * ignored. On either path, parse returns a null date for text that does not match or a year out of
 * range.
 */
#include "finance/DayKeyFormat.h"

#include "core/DateText.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

DayKeyFormat::DayKeyFormat(const QString &pattern)
    : m_pattern(pattern.left(MaxPatternLength))
{
    bool quoted = false;
    QString literal;
    // Gathers neighbouring literal characters into one token. It must run before each field is
    // added, or the separators would land after it.
    auto flush = [&] {
        if (!literal.isEmpty())
            m_tokens.append({Kind::Literal, literal});
        literal.clear();
    };
    for (qsizetype i = 0; i < m_pattern.size();) {
        const QChar c = m_pattern[i];
        if (c == u'\'') {
            // Tested before the quote state flips, since a doubled quote stands for one quote
            // character both inside and outside quoted text.
            if (i + 1 < m_pattern.size() && m_pattern[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || !c.isLetter()) {
            literal += c;
            ++i;
            continue;
        }
        // The length of a run of one letter picks the field: "dd/MM/yyyy" gives Day2, "/", Month2,
        // "/", Year4. Runs such as "MMM" or "yyy" have no token and clear m_numeric.
        qsizetype run = 0;
        while (i < m_pattern.size() && m_pattern[i] == c) {
            ++run;
            ++i;
        }
        flush();
        if (c == u'd' && run <= 2)
            m_tokens.append({run == 1 ? Kind::Day : Kind::Day2, {}});
        else if (c == u'M' && run <= 2)
            m_tokens.append({run == 1 ? Kind::Month : Kind::Month2, {}});
        else if (c == u'y' && (run == 2 || run == 4))
            m_tokens.append({run == 2 ? Kind::Year2 : Kind::Year4, {}});
        else
            m_numeric = false;
    }
    flush();
    if (m_pattern.isEmpty())
        m_numeric = false;
}

QString DayKeyFormat::format(const QDate &date) const
{
    if (!date.isValid())
        return {};
    if (!m_numeric)
        return QLocale().toString(date, m_pattern);
    // Written into one small buffer: a save formats a key for every day.
    // No field writes more than twice the pattern letters it stands for.
    char16_t buffer[MaxPatternLength * 4];
    qsizetype size = 0;
    // Zeros go in front of the sign, as the plain number form did: two-digit fields
    // take one below 10, four-digit years fill up to four characters.
    auto number = [&](int value, int width) {
        char16_t digits[12];
        qsizetype count = 0;
        // Negated as unsigned, because negating the lowest int directly would overflow.
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            digits[count++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            digits[count++] = u'-';
        // Year 44 comes out as 0044 and year -44 as 0-44. Width 1 never pads, as there is always
        // one digit.
        qsizetype zeros = width == 2 ? (value < 10 ? 1 : 0) : std::max<qsizetype>(0, width - count);
        for (; zeros > 0; --zeros)
            buffer[size++] = u'0';
        // The digits were stored lowest first with the sign last, so they are copied out
        // backwards.
        while (count)
            buffer[size++] = digits[--count];
    };
    for (const Token &token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            std::memcpy(buffer + size, token.text.constData(), size_t(token.text.size()) * sizeof(char16_t));
            size += token.text.size();
            break;
        case Kind::Day: number(date.day(), 1); break;
        case Kind::Day2: number(date.day(), 2); break;
        case Kind::Month: number(date.month(), 1); break;
        case Kind::Month2: number(date.month(), 2); break;
        case Kind::Year2: number(date.year() % 100, 2); break;
        case Kind::Year4: number(date.year(), 4); break;
        }
    }
    return QString(reinterpret_cast<const QChar *>(buffer), size);
}

QDate DayKeyFormat::parse(QStringView text) const
{
    if (!m_numeric) {
        if (m_pattern.isEmpty() || text.size() > 256)
            return {};
        const QDate date = QLocale().toDate(text.toString(), m_pattern);
        return DateText::inRange(date) ? date : QDate();
    }
    // -1 stands for a field the pattern does not have. With "MM/yyyy" the day stays -1 and the
    // check after the loop refuses the text, so such a pattern can write keys but not read them.
    int day = -1;
    int month = -1;
    int year = -1;
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    // Takes ASCII digits up to `most` and moves p past them. Day and month accept one or two
    // digits whatever the pattern, so "7" and "07" both match d and dd.
    auto digits = [&](int least, int most, int &into) {
        int value = 0;
        int count = 0;
        while (count < most && p < end && p->unicode() >= u'0' && p->unicode() <= u'9') {
            value = value * 10 + (p->unicode() - u'0');
            ++p;
            ++count;
        }
        into = value;
        return count >= least;
    };
    for (const Token &token : m_tokens) {
        bool ok = true;
        switch (token.kind) {
        case Kind::Literal:
            // The length is compared first, so std::equal cannot read past the end of the text.
            ok = end - p >= token.text.size() && std::equal(p, p + token.text.size(), token.text.constData());
            p += ok ? token.text.size() : 0;
            break;
        case Kind::Day:
        case Kind::Day2: ok = digits(1, 2, day); break;
        case Kind::Month:
        case Kind::Month2: ok = digits(1, 2, month); break;
        case Kind::Year2:
            ok = digits(2, 2, year);
            year = year < 50 ? 2000 + year : 1900 + year;
            break;
        case Kind::Year4: ok = digits(4, 4, year); break;
        }
        if (!ok)
            return {};
    }
    // Text left over after the last token is refused here too.
    if (p != end || day < 1 || month < 1 || month > 12 || year < DateText::MinYear || year > DateText::MaxYear)
        return {};
    // Worked out here rather than by QDate(y, m, d): a load reads a key for every day.
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return {};
    // Julian day number, with the year counted from March so that a leap day falls at its end;
    // January and February become months 10 and 11 of the year before. For 1 March 2000, a is 0, y
    // is 6800 and m is 0, which gives 2451605.
    const int a = (14 - month) / 12;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}
