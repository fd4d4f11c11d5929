#include "core/Clock.h"

#include <optional>

namespace {

// Read and set on the GUI thread only.
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}

} // namespace

namespace Clock {

QDateTime now()
{
    const std::optional<QDateTime> &fixed = fixedNow();
    return fixed ? *fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime &now)
{
    fixedNow() = now;
}

void reset()
{
    fixedNow().reset();
}

} // namespace Clock
