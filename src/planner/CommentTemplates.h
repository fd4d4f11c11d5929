#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QTextDocument;

// Comment templates: a comment's RTF document kept as a ".mrt" file in the data
// folder's "templates/". The event editor and the task details window share them.
namespace CommentTemplates {

QString filter();
// A name chosen without an extension gets ".mrt".
QString withDefaultExtension(const QString &path);

// "Create Template": asks for a file and writes the document there. False when
// the user cancelled or the file could not be written (the user was told).
bool create(const QTextDocument *comment, const QString &folder);
// "Load Template": asks for a file, and, when the comment holds text, whether to
// overwrite it. The file's bytes, or nothing when the user stopped or it could not be read.
std::optional<QByteArray> choose(const QString &folder, bool commentHasText);

} // namespace CommentTemplates
