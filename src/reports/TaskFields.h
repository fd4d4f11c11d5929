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
