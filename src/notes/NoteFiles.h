#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Names and lists of note files.
namespace NoteFiles {

inline const QString &untitled()
{
    static const QString name = QStringLiteral("Untitled");
    return name;
}

// For the file dialogs.
QString filter();
// The tab caption of a note: "Untitled", or the file name without its folder
// and without its last four characters (the dot and a three-letter extension).
QString displayName(const QString &path);
// Whether a name typed for Rename may become a file name.
bool isValidFileName(const QString &name);
// The name Rename stores: ".mrn" is appended unless the name already ends in it.
QString withNoteExtension(const QString &name);

// Whether bytes can be a note: RTF, or text (no NUL byte and few other control
// characters). Deciding on the first kSniffBytes of a file tells most binary files.
bool looksLikeNote(QByteArrayView bytes);
inline constexpr qint64 kSniffBytes = 64 * 1024;

// "settings/noteslist.dat": one path per line, each line ending in CR LF.
QByteArray encodeList(const QStringList &paths);
QStringList decodeList(const QByteArray &bytes);

} // namespace NoteFiles
