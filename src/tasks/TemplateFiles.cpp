/*
 * Saves and loads comment and subtask templates in two layers. The read and write functions work
 * on a given path and report failure through *error; the create and choose functions get the path
 * from a dialog and show that error to the user. The choose functions replace nothing themselves:
 * they return what was read and leave it to the caller to put it in place.
 */
#include "TemplateFiles.h"

#include "SubtaskTable.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TemplateFiles {

namespace {

const QString kCreate = QStringLiteral("Create Template");
const QString kLoad = QStringLiteral("Load Template");

QString chooseToSave(const QString &folder, const QString &filter, const QString &extension)
{
    // The folder is made first so that the dialog has a place to open in.
    QDir().mkpath(folder);
    const QString chosen = Dialogs::instance().saveFile(kCreate, folder, filter);
    // A cancelled dialog must stay an empty path: withExtension() would turn it into ".mrt", for
    // example, which the callers would take for a chosen file.
    return chosen.isEmpty() ? QString() : withExtension(chosen, extension);
}

} // namespace

QString commentFilter()
{
    return QStringLiteral("Morvane Template (*.mrt);;All Files (*)");
}

QString subtaskFilter()
{
    return QStringLiteral("Morvane Template (*.mrtg);;All Files (*)");
}

QString withExtension(const QString &path, const QString &extension)
{
    // Only the part after the last dot counts: "plan" becomes "plan.mrt", while "plan.txt" keeps
    // its own ending.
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

bool writeSubtasks(const GridTable &subtasks, const QString &path, QString *error)
{
    return GridFile::save(subtasks, path, error);
}

bool readSubtasks(const QString &path, bool loadDates, GridTable *subtasks, QString *error)
{
    // Loading into a local table leaves the caller's *subtasks untouched when the file cannot be
    // read.
    GridTable loaded;
    if (!GridFile::load(loaded, path, error))
        return false;
    SubtaskTable::upgrade(loaded);
    SubtaskTable::convertCompletionCells(loaded);
    if (!loadDates) {
        // Looked up after upgrade(), so the index fits the table as it stands by then. At -1 the
        // loop does not run; starting at row 1 keeps the titles.
        const int date = SubtaskTable::dateColumn(loaded);
        for (int row = 1; date >= 0 && row < loaded.rowCount(); ++row)
            loaded.setCell(date, row, QString());
    }
    *subtasks = loaded;
    return true;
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
    const QString path = Dialogs::instance().openFile(kLoad, folder, commentFilter());
    if (path.isEmpty())
        return std::nullopt;
    // The question comes only after a file is picked, and a comment without text skips it.
    if (commentHasText
        && !Dialogs::confirm(kLoad, QStringLiteral("Loading a template will overwrite the existing comment. Are you sure you wish to load the template?")))
        return std::nullopt;
    QString error;
    std::optional<QByteArray> bytes = readComment(path, &error);
    if (!bytes)
        Dialogs::error(error);
    return bytes;
}

bool createSubtaskTemplate(const GridTable &subtasks, const QString &folder)
{
    const QString path = chooseToSave(folder, subtaskFilter(), QStringLiteral(".mrtg"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeSubtasks(subtasks, path, &error)) {
        Dialogs::error(error);
        return false;
    }
    return true;
}

std::optional<GridTable> chooseSubtaskTemplate(const QString &folder, bool loadDates)
{
    const QString path = Dialogs::instance().openFile(kLoad, folder, subtaskFilter());
    if (path.isEmpty())
        return std::nullopt;
    if (!Dialogs::confirm(kLoad, QStringLiteral("Loading a template will overwrite the existing subtasks. Are you sure you wish to load the template?")))
        return std::nullopt;
    GridTable table;
    QString error;
    if (!readSubtasks(path, loadDates, &table, &error)) {
        Dialogs::error(error);
        return std::nullopt;
    }
    return table;
}

} // namespace TemplateFiles
