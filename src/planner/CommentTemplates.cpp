/*
 * Saves a comment as an RTF template and reads a template's bytes back, with the user picking the
 * file each time. Either path ends at the first cancelled dialog or failure, and failures are
 * reported here, so callers need no message of their own.
 */
#include "CommentTemplates.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CommentTemplates {

QString filter()
{
    return QStringLiteral("Morvane Template (*.mrt);;All Files (*)");
}

QString withDefaultExtension(const QString &path)
{
    // "plan" becomes "plan.mrt", while "plan.rtf" is kept as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".mrt") : path;
}

bool create(const QTextDocument *comment, const QString &folder)
{
    QDir().mkpath(folder);
    const QString chosen = Dialogs::instance().saveFile(QStringLiteral("Create Template"), folder, filter());
    if (chosen.isEmpty())
        return false;
    QString error;
    if (!AtomicFile::write(withDefaultExtension(chosen), RtfWriter::write(comment), &error)) {
        Dialogs::error(error);
        return false;
    }
    return true;
}

std::optional<QByteArray> choose(const QString &folder, bool commentHasText)
{
    const QString chosen = Dialogs::instance().openFile(QStringLiteral("Load Template"), folder, filter());
    if (chosen.isEmpty())
        return std::nullopt;
    // Asked only after a file is picked, so cancelling the file dialog never raises the overwrite
    // question.
    if (commentHasText
        && !Dialogs::confirm(QStringLiteral("Load Template"),
                             QStringLiteral("Loading a template will overwrite the existing comment. Are you sure you wish to load the template?")))
        return std::nullopt;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("Cannot open file ") + chosen);
        return std::nullopt;
    }
    // An empty file gives an empty array, which is distinct from nullopt.
    return file.readAll();
}

} // namespace CommentTemplates
