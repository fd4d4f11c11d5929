#pragma once

#include "ui/widgets/Component.h"

class NotesPage;
class NotesSession;
class QCheckBox;

// The Notes: the note tabs over their files, the open-notes list, the question
// about unsaved notes at exit, and the note file type registered with the desktop.
class NotesComponent final : public Component
{
    Q_OBJECT
public:
    using Component::Component;

    const Info &info() const override;
    void install(ComponentHost &host, QWidget *page) override;
    // Options applied, the file type registered or removed, the notes of the last session reopened.
    void startup() override;
    void pageShown() override;
    void pageHidden() override;
    bool closeQuery(bool startupComplete) override;
    bool handleKey(Key key) override;

    // A note file from the command line or a second start.
    void openFromOutside(const QString &path);

    NotesPage *page() const { return m_page; }
    // What closing asks about; the workspace unless a test puts its own.
    void setSession(NotesSession *session) { m_session = session; }

protected:
    void buildPage() override;

private:
    void applyAssociation();
    void addPrintEntries();

    ComponentHost *m_host = nullptr;
    QWidget *m_frame = nullptr;
    NotesPage *m_page = nullptr;
    NotesSession *m_session = nullptr;
    QCheckBox *m_register = nullptr;
    bool m_started = false;
};
