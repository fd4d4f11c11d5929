#include "finance/DayKeyFormat.h"

#include <QLocale>

DayKeyFormat::DayKeyFormat(const QString &pattern)
    : m_pattern(pattern.left(MaxPatternLength))
{
    bool quoted = false;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            m_tokens.append({Kind::Literal, literal});
        literal.clear();
    };
    for (qsizetype i = 0; i < m_pattern.size();) {
        const QChar c = m_pattern[i];
        if (c == u'\'') {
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
    QString out;
    out.reserve(12);
    auto two = [&](int value) {
        if (value < 10)
            out += u'0';
        out += QString::number(value);
    };
    for (const Token &token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal: out += token.text; break;
        case Kind::Day: out += QString::number(date.day()); break;
        case Kind::Day2: two(date.day()); break;
        case Kind::Month: out += QString::number(date.month()); break;
        case Kind::Month2: two(date.month()); break;
        case Kind::Year2: two(date.year() % 100); break;
        case Kind::Year4: out += QString::number(date.year()).rightJustified(4, u'0'); break;
        }
    }
    return out;
}

QDate DayKeyFormat::parse(QStringView text) const
{
    if (!m_numeric) {
        if (m_pattern.isEmpty() || text.size() > 256)
            return {};
        return QLocale().toDate(text.toString(), m_pattern);
    }
    int day = -1;
    int month = -1;
    int year = -1;
    qsizetype pos = 0;
    auto digits = [&](int least, int most, int &into) {
        int value = 0;
        int count = 0;
        while (count < most && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
            ++count;
        }
        into = value;
        return count >= least;
    };
    for (const Token &token : m_tokens) {
        bool ok = true;
        switch (token.kind) {
        case Kind::Literal:
            ok = text.sliced(pos).startsWith(token.text);
            pos += token.text.size();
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
    if (pos != text.size() || day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}
