#pragma once

#include <QString>

// A task's fields as the task reports show them.
struct TaskFields {
    bool completed = false;
    QString task;
    QString status;
    QString date;
    QString category;
    QString priority;
};

// How a report shows an empty field.
inline QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}
