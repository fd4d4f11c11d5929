#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

// Templates kept in the data folder's "templates/" (offered as the starting
// folder; the user may pick any place): a comment as an RTF document (".mrt").
// Every comment editor offers them; other kinds of template share the helpers.
namespace TemplateFiles {

QString commentFilter();
// A name chosen without an extension gets the template's one.
QString withExtension(const QString &path, const QString &extension);
// The save picker's choice with the extension added; empty when the user stopped.
QString chooseToSave(const QString &folder, const QString &filter, const QString &extension);
// The titles of the two template commands' questions.
QString createTitle();
QString loadTitle();

// File level. Each returns false with *error set to the text to show.
bool writeComment(const QTextDocument *comment, const QString &path, QString *error);
std::optional<QByteArray> readComment(const QString &path, QString *error);

// The commands, asking through Dialogs. Each returns false when the user
// stopped or the file could not be written or read (the user was told).
bool createCommentTemplate(const QTextDocument *comment, const QString &folder);
// The template's bytes; asks first when the comment holds text.
std::optional<QByteArray> chooseCommentTemplate(const QString &folder, bool commentHasText);

} // namespace TemplateFiles
