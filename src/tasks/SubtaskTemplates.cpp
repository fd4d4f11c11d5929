/*
 * Saves subtask lists as template files and reads them back. The plain read and write functions
 * report failure through *error, and the two commands add the file dialogs and show that text to
 * the user. Cancelling returns the same value as a failure, but without a message. A chosen
 * template is handed back to the caller and not put into any list here.
 */
#include "tasks/SubtaskTemplates.h"

#include "tasks/SubtaskTable.h"

#include "core/Dialogs.h"
#include "core/GridFile.h"
#include "richtext/TemplateFiles.h"

namespace SubtaskTemplates {

QString subtaskFilter()
{
    return QStringLiteral("Morvane Template (*.mrtg);;All Files (*)");
}

bool writeSubtasks(const GridTable &subtasks, const QString &path, QString *error)
{
    return GridFile::save(subtasks, path, error);
}

bool readSubtasks(const QString &path, bool loadDates, GridTable *subtasks, QString *error)
{
    // *subtasks is assigned only after everything has succeeded, so a failed read leaves it
    // untouched.
    GridTable loaded;
    if (!GridFile::load(loaded, path, error))
        return false;
    SubtaskTable::upgrade(loaded);
    SubtaskTable::convertCompletionCells(loaded);
    if (!loadDates) {
        const int date = SubtaskTable::dateColumn(loaded);
        // Row 0 is skipped to keep the column's title, and a table without a date column skips the
        // loop altogether.
        for (int row = 1; date >= 0 && row < loaded.rowCount(); ++row)
            loaded.setCell(date, row, QString());
    }
    *subtasks = loaded;
    return true;
}

bool createSubtaskTemplate(const GridTable &subtasks, const QString &folder)
{
    const QString path = TemplateFiles::chooseToSave(folder, subtaskFilter(), QStringLiteral(".mrtg"));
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
    const QString path = Dialogs::instance().openFile(TemplateFiles::loadTitle(), folder, subtaskFilter());
    if (path.isEmpty())
        return std::nullopt;
    // Asked before the file is read, so a refusal costs nothing and shows no file error.
    if (!Dialogs::confirm(TemplateFiles::loadTitle(), QStringLiteral("Loading a template will overwrite the existing subtasks. Are you sure you wish to load the template?")))
        return std::nullopt;
    GridTable table;
    QString error;
    if (!readSubtasks(path, loadDates, &table, &error)) {
        Dialogs::error(error);
        return std::nullopt;
    }
    return table;
}

} // namespace SubtaskTemplates
