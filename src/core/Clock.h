#pragma once

#include <QDate>
#include <QDateTime>

// "Now" and "today" for the whole program; tests pin them.
namespace Clock {

QDateTime now();
QDate today();

void setFixed(const QDateTime &now); // tests only
void reset();

} // namespace Clock
