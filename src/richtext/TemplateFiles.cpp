/*
 * Saves a comment as an RTF template and loads one back, with the user choosing the file. The two
 * commands, createCommentTemplate() and chooseCommentTemplate(), get a path from a picker, hand it
 * to the file-level functions and show their error text in a dialog. Those lower functions report
 * only through their result and *error, so they can be used without any dialog.
 */
#include "richtext/TemplateFiles.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TemplateFiles {

QString createTitle()
{
    return QStringLiteral("Create Template");
}

QString loadTitle()
{
    return QStringLiteral("Load Template");
}

QString chooseToSave(const QString &folder, const QString &filter, const QString &extension)
{
    // Creates the folder if needed, so that the picker can open in it.
    QDir().mkpath(folder);
    const QString chosen = Dialogs::instance().saveFile(createTitle(), folder, filter);
    return chosen.isEmpty() ? QString() : withExtension(chosen, extension);
}

QString commentFilter()
{
    return QStringLiteral("Morvane Template (*.mrt);;All Files (*)");
}

QString withExtension(const QString &path, const QString &extension)
{
    // The extension is passed with its dot: "note" becomes "note.mrt", while "note.txt" stays as
    // chosen.
    return QFileInfo(path).suffix().isEmpty() ? path + extension : path;
}

bool writeComment(const QTextDocument *comment, const QString &path, QString *error)
{
    return AtomicFile::write(path, RtfWriter::write(comment), error);
}

std::optional<QByteArray> readComment(const QString &path, QString *error)
{
    return FileBytes::read(path, error);
}

bool createCommentTemplate(const QTextDocument *comment, const QString &folder)
{
    const QString path = chooseToSave(folder, commentFilter(), QStringLiteral(".mrt"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeComment(comment, path, &error)) {
        Dialogs::error(error);
        return false;
    }
    return true;
}

std::optional<QByteArray> chooseCommentTemplate(const QString &folder, bool commentHasText)
{
    const QString path = Dialogs::instance().openFile(loadTitle(), folder, commentFilter());
    if (path.isEmpty())
        return std::nullopt;
    // Asked after the file is picked but before it is read, so cancelling the picker raises no
    // question and refusing leaves the comment alone.
    if (commentHasText
        && !Dialogs::confirm(loadTitle(), QStringLiteral("Loading a template will overwrite the existing comment. Are you sure you wish to load the template?")))
        return std::nullopt;
    QString error;
    std::optional<QByteArray> bytes = readComment(path, &error);
    if (!bytes)
        Dialogs::error(error);
    // Empty after a failed read too; the caller need not report it again. Putting the bytes into
    // the comment is left to the caller.
    return bytes;
}

} // namespace TemplateFiles
