#include "core/DateCache.h"

#include "core/DateText.h"

namespace {

// Edits add texts over a long session; the tables themselves never need this many.
constexpr qsizetype kLimit = 200'000;

} // namespace

QDate DateCache::parse(const QString &text)
{
    const auto found = m_dates.constFind(text);
    if (found != m_dates.constEnd())
        return *found;
    if (m_dates.size() >= kLimit)
        m_dates.clear();
    const QDate date = DateText::parse(text);
    m_dates.insert(text, date);
    return date;
}

void DateCache::validate()
{
    const QString pattern = DateText::shortPattern();
    if (pattern != m_pattern) {
        m_dates.clear();
        m_pattern = pattern;
    }
}
