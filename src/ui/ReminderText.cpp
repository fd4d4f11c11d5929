/*
 * Fills the pattern's places in one arg() call; 0 takes the plural, as in "are", "0", "tasks".
 */
#include "ui/ReminderText.h"

namespace ReminderText {

QString count(int n, const char *noun, const char *pattern)
{
    return QString::fromLatin1(pattern).arg(n == 1 ? QStringLiteral("is") : QStringLiteral("are"), QString::number(n),
                                           QLatin1String(noun) + (n == 1 ? QString() : QStringLiteral("s")));
}

} // namespace ReminderText
