#pragma once

#include <QString>

// Registers the note file type with the desktop (a shared-MIME-info type for
// "*.mrn", a desktop entry that opens it with this program, and the entry's
// icon), or removes it.
namespace NoteAssociation {

QString mimeType();
// Under the user's data location ($XDG_DATA_HOME).
QString mimeFilePath();
QString desktopFilePath();
QString iconFilePath();
// The icon name the desktop entry gives.
QString iconName();

// Writes the files that differ from what the program path needs and refreshes
// the desktop's caches for what changed, waiting for them. False, with the reason
// in *error, when the type could not be registered (a file could not be written,
// or a cache refresh failed); what it wrote is then taken away again, so that the
// next try writes and refreshes it anew.
bool registerType(const QString &programPath, QString *error = nullptr);
// Deletes the files; nothing registered is not an error.
void removeType();
// The MIME package an installed copy of the program puts in the system's data folders.
QString systemPackageName();
// True when a system data folder holds it: the type is then registered for every user.
bool installedBySystem();
// On with the option and the Notes component both on, outside portable mode and
// where no installed package registers the type already (the user's files are then removed).
// False, with the reason in *error, when registering failed.
bool apply(bool optionOn, bool notesOn, bool portable, const QString &programPath, QString *error = nullptr);

// The desktop entry's Exec value for a program path.
QString execLine(const QString &programPath);

} // namespace NoteAssociation
