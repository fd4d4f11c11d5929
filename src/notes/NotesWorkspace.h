#pragma once

#include "core/NotesSession.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

// The open notes, one per tab, and the file commands on them. Each note's text
// lives in a document the view hands out (its editor's); the workspace loads,
// saves and watches it, and asks the user through the Dialogs seam. The notes
// reopened at start are read only when something first needs their text.
class NotesWorkspace final : public QObject, public NotesSession
{
    Q_OBJECT
public:
    // dataDir ends with '/': the notes folder and the open-notes list live under it.
    explicit NotesWorkspace(const QString &dataDir, QObject *parent = nullptr);
    ~NotesWorkspace() override;

    struct OpenNote {
        // None while the file of a note reopened at start is not read yet.
        QTextDocument *document = nullptr;
        QString path;
        bool changed = false;
        // Part of the file could not be shown as written: saving over it asks first.
        bool partial = false;
    };

    // The view makes each note's document (its editor's) and disposes of it when
    // the note closes. Without one, plain documents owned by the workspace are used.
    using DocumentFactory = std::function<QTextDocument *()>;
    using DocumentRelease = std::function<void(QTextDocument *)>;
    void setDocumentFactory(DocumentFactory make, DocumentRelease release);

    int count() const { return int(m_notes.size()); }
    const OpenNote &note(int index) const { return m_notes.at(index); }
    int currentIndex() const { return m_current; }
    const OpenNote &current() const { return m_notes.at(m_current); }
    int indexOf(const QTextDocument *document) const;
    QString caption(int index) const;
    QStringList paths() const;

    bool canSave() const;
    bool canRenameOrDelete() const;

    QString notesFolder() const;
    QString listPath() const;
    void setCloseOnDelete(bool on) { m_closeOnDelete = on; }

    // Above this a file asks before it is opened as a note.
    static constexpr qint64 kLargeNote = 20 * 1024 * 1024;
    // Above this the reading of a note tells its progress (path, percent; 100 when done).
    static constexpr qint64 kShowProgress = 2 * 1024 * 1024;
    using ReadProgress = std::function<void(const QString &path, int percent)>;
    void setReadProgress(ReadProgress progress) { m_readProgress = std::move(progress); }

    void setCurrentIndex(int index);
    // Reads a note reopened at start, the first time its tab is shown or its text
    // is needed. False when it cannot be had: the user was told, as opening the
    // file would tell, and its tab is closed.
    bool ensureLoaded(int index);

    void newNote();
    // Opens the pending file, else the one picked in the open dialog.
    void openNote();
    // Opens a given file: a new tab unless the current note is an unchanged
    // "Untitled"; an already open path only becomes current.
    void openFile(const QString &path);
    bool save();
    bool saveAs();
    bool saveAll();
    // False when the note stays open (cancelled, or its save did not happen).
    bool closeNote();
    // Closes another tab and keeps the current note current.
    void closeNoteAt(int index);
    void renameNote();
    void deleteNote();

    // Start-up: a tab for every listed file that still exists, their files left
    // unread; one new note when there is none.
    void reopenFromList();

    // NotesSession
    bool hasUnsavedNotes() const override;
    bool saveAllNotes() override;
    bool writeNotesList(QString *error) override;

signals:
    void noteAdded(int index);
    // A note's document now holds its file's text.
    void noteLoaded(int index);
    void noteRemoved(int index);
    // Tab change: another note became current, or the current one was (re)opened.
    void currentChanged(int index);
    void captionChanged(int index);
    // The Save, Rename and Delete commands may have changed their enabled state.
    void commandsChanged();

private:
    void markChanged(QTextDocument *document);
    // False (after telling the user) when the file is no note or the user let it be.
    bool mayOpen(const QString &path);
    // The bytes of a note file, or none after telling the user why not.
    std::optional<QByteArray> readNoteFile(const QString &path);
    QTextDocument *makeDocument();
    bool load(int index, const QString &path, const QByteArray &bytes);
    bool writeTo(int index, const QString &path);
    bool saveTo(int index, const QString &path);
    // Asks for a file name; an empty answer saves nothing.
    bool saveChosen(int index, const QString &title, const QString &folder);
    void setPathSaved(int index, const QString &path);
    // The note current stays current unless it is the one removed.
    void removeAt(int index);
    void tabChange();

    QString m_dataDir;
    QList<OpenNote> m_notes;
    int m_current = -1;
    QString m_pendingNotePath;
    bool m_closeOnDelete = false;
    ReadProgress m_readProgress;
    bool m_loading = false;
    DocumentFactory m_make;
    DocumentRelease m_release;
    // The list's bytes as last read or written; unset: no file yet.
    std::optional<QByteArray> m_listOnDisk;
};
