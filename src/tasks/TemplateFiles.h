#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class GridTable;
class QTextDocument;

// Templates kept in the data folder's "templates/" (offered as the starting
// folder; the user may pick any place): a comment as an RTF document (".mrt")
// and a subtask list as a grid file with "Y"/"N" boxes (".mrtg"). The task
// details window uses both; any other comment editor can use the comment ones.
namespace TemplateFiles {

QString commentFilter();
QString subtaskFilter();
// A name chosen without an extension gets the template's one.
QString withExtension(const QString &path, const QString &extension);

// File level. Each returns false with *error set to the text to show.
bool writeComment(const QTextDocument *comment, const QString &path, QString *error);
std::optional<QByteArray> readComment(const QString &path, QString *error);
bool writeSubtasks(const GridTable &subtasks, const QString &path, QString *error);
// The boxes are made from "Y"/"N"; without loadDates every "Date" is emptied.
bool readSubtasks(const QString &path, bool loadDates, GridTable *subtasks, QString *error);

// The commands, asking through Dialogs. Each returns false when the user
// stopped or the file could not be written or read (the user was told).
bool createCommentTemplate(const QTextDocument *comment, const QString &folder);
// The template's bytes; asks first when the comment holds text.
std::optional<QByteArray> chooseCommentTemplate(const QString &folder, bool commentHasText);
bool createSubtaskTemplate(const GridTable &subtasks, const QString &folder);
// Always asks before the current subtasks are overwritten.
std::optional<GridTable> chooseSubtaskTemplate(const QString &folder, bool loadDates);

} // namespace TemplateFiles
