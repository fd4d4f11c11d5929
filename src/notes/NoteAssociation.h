#pragma once

#include <QString>

// Registers the note file type with the desktop (a shared-MIME-info type for
// "*.mrn" and a desktop entry that opens it with this program), or removes it.
namespace NoteAssociation {

QString mimeType();
// Under the user's data location ($XDG_DATA_HOME).
QString mimeFilePath();
QString desktopFilePath();

// Writes both files when they differ from what the program path needs; the
// desktop's caches are refreshed when something changed. False when nothing
// could be registered (no path, or a file could not be written).
bool registerType(const QString &programPath);
// Deletes both files; nothing registered is not an error.
void removeType();
// On with the option and the Notes component both on, outside portable mode.
void apply(bool optionOn, bool notesOn, bool portable, const QString &programPath);

// The desktop entry's Exec value for a program path.
QString execLine(const QString &programPath);

} // namespace NoteAssociation
