#pragma once

#include "core/GridTable.h"

#include <QString>

#include <optional>

// Subtask lists kept as templates: a grid file with "Y"/"N" boxes (".mrtg").
namespace SubtaskTemplates {

QString subtaskFilter();
bool writeSubtasks(const GridTable &subtasks, const QString &path, QString *error);
// The boxes are made from "Y"/"N"; without loadDates every "Date" is emptied.
bool readSubtasks(const QString &path, bool loadDates, GridTable *subtasks, QString *error);
// The commands, asking through Dialogs; false when the user stopped or the file failed (the user was told).
bool createSubtaskTemplate(const GridTable &subtasks, const QString &folder);
// Always asks before the current subtasks are overwritten.
std::optional<GridTable> chooseSubtaskTemplate(const QString &folder, bool loadDates);

} // namespace SubtaskTemplates
