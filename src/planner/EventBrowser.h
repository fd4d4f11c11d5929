#pragma once

#include <QDate>
#include <QList>
#include <QString>

class GridTable;

// The event browser's list: the events of one category whose start date falls
// in one year, sorted by date. A repeating event is listed once, at its start.
namespace EventBrowser {

struct Row {
    QString date; // as the table holds it
    QString title;
    bool repeats = false;
    int eventRow = 0;
};

QList<Row> list(const GridTable &events, const QString &type, int year);

} // namespace EventBrowser
