#pragma once

#include <QLocale>
#include <QTimeZone>

// Pins what a test may otherwise inherit from the machine.
inline void pinTestEnvironment(const char *locale = "en_GB")
{
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
}
