#pragma once

#include <QString>

// What closing the program needs from the notes workspace.
class NotesSession
{
public:
    virtual ~NotesSession() = default;
    virtual bool hasUnsavedNotes() const = 0;
    // Saves every open note in tab order; false when one stays unsaved (cancelled or failed).
    virtual bool saveAllNotes() = 0;
    // "settings/noteslist.dat": the files of the open notes, one per line.
    virtual bool writeNotesList(QString *error) = 0;
};
