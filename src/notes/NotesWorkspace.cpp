/*
 * Holds the open notes as a list of document, path and flags, with m_current as the index of the
 * one in use, and runs the open, save, rename, close and delete commands on them. Opening goes
 * through readNoteFile() and load(), saving through saveTo(), which writes the file and then
 * updates the note. A note taken from the stored list has a null document until ensureLoaded()
 * reads its file, so that must come before its text is used. Signals report the changes to the
 * view, and m_loading keeps the reader's own edits from marking a note as changed.
 */
#include "notes/NotesWorkspace.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/FileBytes.h"
#include "core/FileCipher.h"
#include "notes/NoteFiles.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTextDocument>

namespace {

const QString kCloseNote = QStringLiteral("Close Note");
const QString kRenameNote = QStringLiteral("Rename Note");
const QString kDeleteNote = QStringLiteral("Delete Note");
const QString kOpenNote = QStringLiteral("Open Note");
const QString kSaveNote = QStringLiteral("Save Note");

void warn(const QString &title, const QString &content)
{
    Dialogs::instance().message(title, title, content, Dialogs::Warning, Dialogs::Ok);
}

// The save dialog's default extension: a name typed without one becomes a note.
QString withDefaultSuffix(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1String(".mrn") : path;
}

} // namespace

NotesWorkspace::NotesWorkspace(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_dataDir(dataDir)
{
    setDocumentFactory(nullptr, nullptr);
}

NotesWorkspace::~NotesWorkspace() = default;

// An empty function selects the default, a plain document owned by the workspace and deleted on
// release. The pair has to match and be set before the first note is made, because documents that
// exist already are released by whatever function is set at that time.
void NotesWorkspace::setDocumentFactory(DocumentFactory make, DocumentRelease release)
{
    m_make = make ? std::move(make) : DocumentFactory([this] { return new QTextDocument(this); });
    m_release = release ? std::move(release) : DocumentRelease([](QTextDocument *doc) { delete doc; });
}

int NotesWorkspace::indexOf(const QTextDocument *document) const
{
    // Notes not yet read hold a null document, so without this test a null argument would match
    // the first of them.
    if (!document)
        return -1;
    for (int i = 0; i < m_notes.size(); ++i) {
        if (m_notes[i].document == document)
            return i;
    }
    return -1;
}

QString NotesWorkspace::caption(int index) const
{
    const OpenNote &n = m_notes.at(index);
    const QString name = NoteFiles::displayName(n.path);
    return n.changed ? QLatin1Char('*') + name : name;
}

QStringList NotesWorkspace::paths() const
{
    QStringList out;
    for (const OpenNote &n : m_notes)
        out.append(n.path);
    return out;
}

bool NotesWorkspace::canSave() const
{
    return m_current >= 0 && current().changed;
}

bool NotesWorkspace::canRenameOrDelete() const
{
    return m_current >= 0 && current().path != NoteFiles::untitled();
}

// Joined without a separator, here and in listPath(), so m_dataDir must end in a slash.
QString NotesWorkspace::notesFolder() const
{
    return m_dataDir + QLatin1String("notes/");
}

QString NotesWorkspace::listPath() const
{
    return m_dataDir + QLatin1String("settings/noteslist.dat");
}

// An index out of range or already current is ignored without a signal. Code that puts another
// note at the current index must therefore call tabChange() itself, as removeAt() does.
void NotesWorkspace::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_notes.size() || index == m_current)
        return;
    m_current = index;
    tabChange();
}

void NotesWorkspace::tabChange()
{
    emit currentChanged(m_current);
    emit commandsChanged();
}

QTextDocument *NotesWorkspace::makeDocument()
{
    QTextDocument *doc = m_make();
    // The document is captured rather than its index, which shifts when notes before it are
    // closed.
    connect(doc, &QTextDocument::contentsChanged, this, [this, doc] { markChanged(doc); });
    return doc;
}

void NotesWorkspace::newNote()
{
    m_notes.append({makeDocument(), NoteFiles::untitled(), false});
    // Announced before it becomes current, so the view has a tab to switch to.
    emit noteAdded(int(m_notes.size()) - 1);
    setCurrentIndex(int(m_notes.size()) - 1);
}

void NotesWorkspace::markChanged(QTextDocument *document)
{
    if (m_loading)
        return;
    const int index = indexOf(document);
    // Only the first edit after a load or save goes further; later ones change neither caption nor
    // commands.
    if (index < 0 || m_notes[index].changed)
        return;
    m_notes[index].changed = true;
    emit captionChanged(index);
    if (index == m_current)
        emit commandsChanged();
}

void NotesWorkspace::openFile(const QString &path)
{
    m_pendingNotePath = path;
    openNote();
}

void NotesWorkspace::openNote()
{
    // Taking the path also empties the member, so the next call without one shows the dialog
    // again.
    QString path = std::exchange(m_pendingNotePath, QString());
    if (path.isEmpty()) {
        path = Dialogs::instance().openFile(QStringLiteral("Open Note"), notesFolder(), NoteFiles::filter());
        if (path.isEmpty())
            return;
    }
    // A file that is open already is just shown. Paths are compared as text, so two spellings of
    // one file count as two.
    for (int i = int(m_notes.size()) - 1; i >= 0; --i) {
        if (m_notes[i].path == path) {
            setCurrentIndex(i);
            return;
        }
    }
    // Read before any tab is made, so a file that cannot be read leaves no empty tab behind.
    const std::optional<QByteArray> bytes = readNoteFile(path);
    if (!bytes)
        return;

    // An untouched untitled note in the current tab is filled instead of leaving it beside the
    // opened file. A named note gets a new tab here, an edited untitled one below; a note just
    // made is unchanged, so at most one is added.
    if (m_current < 0 || current().path != NoteFiles::untitled())
        newNote();
    if (current().changed)
        newNote();
    load(m_current, path, *bytes);
    // The current index may be the same as before, in which case no signal has told the view about
    // the new content.
    tabChange();
}

std::optional<QByteArray> NotesWorkspace::readNoteFile(const QString &path)
{
    if (!mayOpen(path))
        return std::nullopt;
    QString error;
    std::optional<QByteArray> bytes = FileBytes::read(path, &error);
    if (!bytes) {
        Dialogs::error(error);
        return std::nullopt;
    }
    // Tested again on the whole content: mayOpen() lets an encrypted file pass and sees no more
    // than the first 64 KB of the others.
    if (!NoteFiles::looksLikeNote(*bytes)) {
        warn(kOpenNote, QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.").arg(path));
        return std::nullopt;
    }
    return bytes;
}

// Reads the file of a note that has only a path so far; a note with a document returns at once. On
// false for a valid index the note has been removed, and the index now stands for another note, so
// the caller must stop using it.
bool NotesWorkspace::ensureLoaded(int index)
{
    if (index < 0 || index >= m_notes.size())
        return false;
    if (m_notes[index].document)
        return true;
    const QString path = m_notes[index].path;
    const std::optional<QByteArray> bytes = readNoteFile(path);
    if (!bytes) {
        // As an open that fails: no tab. Nothing was read, so nothing is lost.
        removeAt(index);
        return false;
    }
    m_notes[index].document = makeDocument();
    load(index, path, *bytes);
    if (index == m_current)
        emit commandsChanged();
    return true;
}

bool NotesWorkspace::mayOpen(const QString &path)
{
    // The start tells a binary file at once, before a large one is read whole.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // reading it reports why
    const QByteArray start = file.read(NoteFiles::kSniffBytes);
    // A note kept encrypted in the data folder is told apart once it is opened.
    if (!FileCipher::looksEncrypted(start) && !NoteFiles::looksLikeNote(start)) {
        warn(kOpenNote, QStringLiteral("The file %1 is neither text nor rich text, so it cannot be opened as a note.").arg(path));
        return false;
    }
    const qint64 size = file.size();
    if (size <= kLargeNote)
        return true;
    // Counted in units of 1024 * 1024 bytes and rounded: 157286400 bytes are shown as 150.
    const QString megabytes = QLocale().toString(double(size) / (1024 * 1024), 'f', 0);
    return Dialogs::instance().message(kOpenNote, kOpenNote,
                                       QStringLiteral("The file %1 is %2 MB large. Opening it as a note may take a long time and much memory."
                                                      "\n\r\n\rDo you wish to open it anyway?").arg(path, megabytes),
                                       Dialogs::Question, Dialogs::YesNo)
        == Dialogs::ResultYes;
}

// Replaces the content of an existing, non-null document and makes path its file. Slots on the
// signals sent here must not add or remove notes, since n refers into m_notes and is used after
// them.
bool NotesWorkspace::load(int index, const QString &path, const QByteArray &bytes)
{
    OpenNote &n = m_notes[index];
    // Filling the document fires contentsChanged, which would otherwise mark the note as changed.
    m_loading = true;
    RtfReader::Progress progress;
    if (m_readProgress && bytes.size() > kShowProgress) {
        // Whole percent, rounded down: 150 of 400 gives 37. The lower bound of 1 avoids a division
        // by zero.
        progress = [this, &path](qint64 done, qint64 total) { m_readProgress(path, int(done * 100 / std::max<qint64>(total, 1))); };
    }
    QStringList notKept;
    n.partial = !RtfReader::read(bytes, n.document, progress, &notKept);
    // Sent even if the reader gave up early, so a progress display comes to its end.
    if (progress)
        m_readProgress(path, 100);
    // Otherwise undo could take the user back to the state before the file was read.
    n.document->clearUndoRedoStacks();
    n.document->setModified(false);
    m_loading = false;
    n.path = path;
    n.changed = false;
    emit captionChanged(index);
    emit noteLoaded(index);
    if (n.partial)
        warn(kOpenNote, QStringLiteral("Part of the note %1 could not be shown as it was written. The note does not keep:\n\r\n\r%2"
                                       "\n\r\n\rYou will be asked before the note is saved over this file.")
                            .arg(path, QStringLiteral("\u2022 ") + notKept.join(QStringLiteral("\n\u2022 "))));
    return true;
}

// Writes rich text whatever the extension of the path, and needs a document that has been read.
bool NotesWorkspace::writeTo(int index, const QString &path)
{
    QString error;
    if (!AtomicFile::write(path, RtfWriter::write(m_notes[index].document), &error)) {
        Dialogs::error(error);
        return false;
    }
    return true;
}

void NotesWorkspace::setPathSaved(int index, const QString &path)
{
    OpenNote &n = m_notes[index];
    n.path = path;
    n.changed = false;
    // The file now holds just what is shown, so later saves need no question.
    n.partial = false;
    n.document->setModified(false);
    emit captionChanged(index);
    emit commandsChanged();
}

// True also when there is nothing to save; false when the user cancels or the write fails, and the
// note then stays changed.
bool NotesWorkspace::save()
{
    if (m_current < 0 || !current().changed)
        return true;
    if (current().path == NoteFiles::untitled())
        return saveChosen(m_current, QStringLiteral("Save Note"), notesFolder());
    return saveTo(m_current, current().path);
}

bool NotesWorkspace::saveAs()
{
    // Save As is allowed on an unchanged note, which may not have been read yet, and writing needs
    // its document.
    if (!ensureLoaded(m_current))
        return false;
    const QString folder = current().path == NoteFiles::untitled() ? QString() : QFileInfo(current().path).path();
    return saveChosen(m_current, QStringLiteral("Save Note As"), folder);
}

bool NotesWorkspace::saveChosen(int index, const QString &title, const QString &folder)
{
    const QString path = Dialogs::instance().saveFile(title, folder, NoteFiles::filter());
    // A cancelled dialog gives an empty path and counts as not saved.
    return !path.isEmpty() && saveTo(index, withDefaultSuffix(path));
}

bool NotesWorkspace::saveTo(int index, const QString &path)
{
    // Only writing over the file that was read in part is asked about; saving under another path
    // leaves that file as it was.
    const OpenNote &n = m_notes[index];
    if (n.partial && path == n.path
        && Dialogs::instance().message(kSaveNote, kSaveNote,
                                       QStringLiteral("The note %1 was not shown whole when it was opened. Saving it replaces the file "
                                                      "with what is shown now, and what could not be shown is lost."
                                                      "\n\r\n\rDo you wish to save it anyway?").arg(path),
                                       Dialogs::Question, Dialogs::YesNo)
               != Dialogs::ResultYes)
        return false;
    if (!writeTo(index, path))
        return false;
    setPathSaved(index, path);
    return true;
}

bool NotesWorkspace::saveAll()
{
    const int remembered = m_current;
    bool allSaved = true;
    for (int i = 0; i < m_notes.size(); ++i) {
        // An unchanged note has nothing to save; passing it over leaves one never shown unread.
        if (!m_notes[i].changed)
            continue;
        // save() works on the current note, so each one is made current first; this also shows the
        // user which note a dialog is about. A note that is not saved does not stop the others.
        setCurrentIndex(i);
        if (!save())
            allSaved = false;
    }
    setCurrentIndex(remembered);
    return allSaved;
}

bool NotesWorkspace::closeNote()
{
    if (m_current < 0)
        return false;
    if (current().changed) {
        const Dialogs::Result answer = Dialogs::instance().message(
            kCloseNote, kCloseNote,
            QStringLiteral("The note you are closing has unsaved changes.\n\r\n\rDo you wish to save your changes before closing it?"),
            Dialogs::Question, Dialogs::YesNoCancel);
        if (answer == Dialogs::ResultYes) {
            save();
            // The flag shows whether the save went through: after a cancelled dialog or a failed
            // write it is still set, and the note stays open.
            if (current().changed)
                return false;
        } else if (answer != Dialogs::ResultNo) {
            return false;
        }
    }
    removeAt(m_current);
    return true;
}

void NotesWorkspace::closeNoteAt(int index)
{
    if (index < 0 || index >= m_notes.size())
        return;
    if (index == m_current) {
        closeNote();
        return;
    }
    // A note never shown is unchanged: it closes without a question and without being read.
    if (!m_notes[index].document) {
        removeAt(index);
        return;
    }
    const int remembered = m_current;
    // closeNote() acts on the current note, and its question should be asked with that note in
    // view.
    setCurrentIndex(index);
    const bool closed = closeNote();
    // Goes back to the note that was current. Closing index 1 while 3 was current moves that note
    // to 2; closing index 4 leaves it at 3.
    setCurrentIndex(closed && index < remembered ? remembered - 1 : remembered);
}

void NotesWorkspace::removeAt(int index)
{
    const bool wasCurrent = index == m_current;
    QTextDocument *doc = m_notes.takeAt(index).document;
    // Cut off first, so a change signal during the release cannot reach markChanged().
    if (doc)
        disconnect(doc, nullptr, this, nullptr);
    // The next note moves into the place of the one removed, or the last one is taken: removing
    // index 3 of four notes makes 2 current. Removing a note before the current one lowers
    // m_current by one.
    if (wasCurrent)
        m_current = m_notes.isEmpty() ? -1 : qMin(index, int(m_notes.size()) - 1);
    else if (index < m_current)
        --m_current;
    // Sent once the list and m_current agree again but while the document still exists, so the
    // view can let go of it.
    emit noteRemoved(index);
    if (doc)
        m_release(doc);
    // The list is never left empty here. If another note took the current place the index may be
    // the same number, so the change is announced directly.
    if (m_notes.isEmpty())
        newNote();
    else if (wasCurrent)
        tabChange();
}

// Moves the file only and does not touch the text, so a note that was never read can be renamed
// without loading it.
void NotesWorkspace::renameNote()
{
    if (!canRenameOrDelete())
        return;
    if (current().changed) {
        const Dialogs::Result answer = Dialogs::instance().message(
            kRenameNote, kRenameNote,
            QStringLiteral("You can only rename a note that has no unsaved changes.\n\r\n\rDo you wish to save the changes to the note and continue renaming it?"),
            Dialogs::Question, Dialogs::YesNo);
        if (answer != Dialogs::ResultYes) {
            warn(kRenameNote, QStringLiteral("You can only rename a note if it has no unsaved changes."));
            return;
        }
        // A save that failed was reported; renaming the old file now would leave the edits behind.
        if (!save())
            return;
    }
    const int index = m_current;
    const QFileInfo info(current().path);
    const std::optional<QString> name = Dialogs::instance().inputText(kRenameNote, QStringLiteral("Please enter the new filename:"), info.fileName());
    if (!name)
        return;
    if (!NoteFiles::isValidFileName(*name)) {
        warn(kRenameNote, QStringLiteral("The file name you have entered is not valid."));
        return;
    }
    // The new file stays in its folder. "plan" becomes "plan.mrn", and "plan.rtf" becomes
    // "plan.rtf.mrn".
    const QString newPath = info.path() + QLatin1Char('/') + NoteFiles::withNoteExtension(*name);
    const QFileInfo target(newPath);
    // exists() follows links and is false for one whose target is gone, hence the second test.
    // Entering the present full name ends here too.
    if (target.exists() || target.isSymLink()) {
        warn(kRenameNote, QStringLiteral("There is already a note with that name."));
        return;
    }
    // A failed move is told, and the note keeps the file it really has.
    if (!QFile::rename(info.filePath(), newPath)) {
        warn(kRenameNote, QStringLiteral("The note could not be renamed."));
        return;
    }
    m_notes[index].path = newPath;
    emit captionChanged(index);
}

void NotesWorkspace::deleteNote()
{
    if (!canRenameOrDelete())
        return;
    if (Dialogs::instance().message(kDeleteNote, kDeleteNote, QStringLiteral("Are you sure you wish to delete the current note?"),
                                    Dialogs::Question, Dialogs::YesNo)
        != Dialogs::ResultYes)
        return;
    // The text outlives the file: it must be read before the file goes.
    if (!ensureLoaded(m_current))
        return;
    const int index = m_current;
    QFile::remove(m_notes[index].path);
    // The text stays so that it can be saved again.
    m_notes[index].path = NoteFiles::untitled();
    // With no file behind it the text counts as unsaved, so it can be saved and closing it asks
    // first.
    m_notes[index].changed = true;
    m_notes[index].partial = false;
    emit captionChanged(index);
    tabChange();
    // The note was just marked changed, so this asks about saving, and Cancel keeps the tab.
    if (m_closeOnDelete)
        closeNote();
}

// Fills an empty workspace from the stored list, skipping untitled, empty and repeated lines and
// files that are gone. It must run before other notes are opened, since index 0 is made current.
// Without a usable entry it starts with a new note.
void NotesWorkspace::reopenFromList()
{
    QStringList listed;
    if (std::optional<QByteArray> bytes = FileBytes::read(listPath())) {
        // Kept as read, before any line is dropped, so writeNotesList() compares with the stored
        // list and writes when entries have gone.
        m_listOnDisk = std::move(bytes);
        QSet<QString> seen;
        for (const QString &line : NoteFiles::decodeList(*m_listOnDisk)) {
            if (line == NoteFiles::untitled() || line.isEmpty() || seen.contains(line) || !QFileInfo(line).isFile())
                continue;
            seen.insert(line);
            listed.append(line);
        }
    }
    if (listed.isEmpty()) {
        newNote();
        return;
    }
    // Each file is read when its tab is first shown; until then the note is unchanged.
    for (const QString &path : std::as_const(listed)) {
        m_notes.append({nullptr, path, false});
        emit noteAdded(int(m_notes.size()) - 1);
    }
    m_current = 0;
    tabChange();
}

bool NotesWorkspace::hasUnsavedNotes() const
{
    for (const OpenNote &n : m_notes) {
        if (n.changed)
            return true;
    }
    return false;
}

bool NotesWorkspace::saveAllNotes()
{
    return saveAll();
}

bool NotesWorkspace::writeNotesList(QString *error)
{
    QByteArray list = NoteFiles::encodeList(paths());
    // Nothing is written while the list matches the one last read or written. Untitled notes are
    // in it as well and are skipped on reopening.
    if (list == m_listOnDisk)
        return true;
    if (!AtomicFile::write(listPath(), list, error))
        return false;
    // Updated only after a successful write, so a failed one is tried again by the next call.
    m_listOnDisk = std::move(list);
    return true;
}
