/*
 * Joins the notes page to the program around it: its options and settings tabs, the save step at
 * exit, the print and export entries, the question about unsaved notes and the registered file
 * type. install() comes first and keeps the host that the other methods use; startup() then
 * settles the options and the file type. The page itself is made in buildPage(), so the print
 * entries and openFromOutside() call ensurePage() before they touch it, and the exit steps test
 * m_session for null. m_started holds back the reaction to option changes until startup() is done.
 */
#include "notes/widgets/NotesComponent.h"

#include "notes/NoteAssociation.h"
#include "notes/widgets/NotesPage.h"
#include "notes/widgets/NotesSettingsTabs.h"
#include "notes/NotesWorkspace.h"

#include "core/Database.h"
#include "core/Dialogs.h"
#include "core/NotesSession.h"
#include "core/Options.h"
#include "core/StoreOrder.h"
#include "reports/ReportCommands.h"
#include "reports/RichTextReport.h"
#include "reports/widgets/ReportPreview.h"
#include "notes/NoteOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <QVBoxLayout>

// Built once, on the first call, so the reference handed out stays valid. install() and startup()
// ask for the settings tabs by this caption and the tab names written out there, so a name changed
// here has to change there too.
const Component::Info &NotesComponent::info() const
{
    static const Info info{Opt::ModulesNotes,
                           QStringLiteral("Notes"),
                           QStringLiteral("button_Notes"),
                           QStringLiteral("page_Notes"),
                           QStringLiteral("SettingsNotes"),
                           QKeySequence(Qt::ALT | Qt::Key_N),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_NotesGeneral")},
                            {QStringLiteral("File Management"), QStringLiteral("TabSheet_NotesFiles")}},
                           4,
                           Opt::PasswordsNote,
                           3};
    return info;
}

void NotesComponent::install(ComponentHost &host, QWidget *page)
{
    m_host = &host;
    host.options().add(Opt::noteKeys);
    Database &db = host.database();
    m_frame = page;
    m_register = NotesSettingsTabs::build(host.settingsTab(info().caption, QStringLiteral("General")),
                                          host.settingsTab(info().caption, QStringLiteral("File Management")), host.binder(), host.options());
    // The open-notes list is written at exit between the tasks and the events.
    db.addSaveStep(StoreOrder::NotesList.saveNow, StoreOrder::NotesList.exit, [this](QString *error) { return !m_session || m_session->writeNotesList(error); });
    // Until startup() has finished, changes pass without effect: startup() may itself switch the
    // association off and then applies it once, and reacting here as well would apply it twice.
    connect(&host.options(), &Options::changed, this, [this](const OptionKey &key) {
        if (m_started && (key == Opt::GeneralFileAssociations || key == Opt::ModulesNotes))
            applyAssociation();
    });
    addPrintEntries();
}

void NotesComponent::addPrintEntries()
{
    const QString folder = m_host->database().folders().dataDir();
    Options &options = m_host->options();
    // The current note, read from its file first when it was reopened unread; null when it cannot be.
    const auto current = [this]() -> const QTextDocument * {
        ensurePage();
        NotesWorkspace *workspace = m_page->workspace();
        // The index is tested first because it is -1 when no note is open. After a failed
        // ensureLoaded() the user has been told already, so the entries end without a message of
        // their own.
        if (workspace->currentIndex() < 0 || !workspace->ensureLoaded(workspace->currentIndex()))
            return nullptr;
        return workspace->current().document;
    };
    const auto report = [this, current]() -> std::shared_ptr<Report> {
        const QTextDocument *document = current();
        if (!document)
            return nullptr;
        // current() has built the page and read the note by now, so the workspace can be asked for
        // its path and caption. An empty path gives an empty file name.
        NotesWorkspace *workspace = m_page->workspace();
        return RichTextReport::note(QFileInfo(workspace->current().path).fileName(), workspace->caption(workspace->currentIndex()), *document);
    };
    setKeyEntry(Key::Print, addPrintEntry(QStringLiteral("&Print Current Note..."), "item_PrintCurrentNote", [this, report, &options] {
        if (std::shared_ptr<Report> shown = report())
            ReportPreview::open(shown, options, m_host->dialogParent());
    }));
    setKeyEntry(Key::Export, addPrintEntry(QStringLiteral("&Export Current Note..."), "item_ExportCurrentNote", [current, folder] {
        if (const QTextDocument *document = current())
            ReportCommands::exportDocument(QStringLiteral("Export Current Note"), *document, folder);
    }));
    addPrintEntry(QStringLiteral("&Create PDF of Current Note..."), "item_PdfCurrentNote", [report, &options, folder] {
        if (std::shared_ptr<Report> made = report())
            ReportCommands::createPdf(*made, QStringLiteral("Create PDF of Current Note"), options, folder);
    });
}

// The order counts: portable mode turns the option off before applyAssociation() reads it, and
// m_started is set last.
void NotesComponent::startup()
{
    Options &options = m_host->options();
    if (m_host->database().folders().isPortable()) {
        options.setValue(Opt::GeneralFileAssociations, false);
        m_register->setChecked(false);
        // Disabled as well as unticked, so that the user cannot turn the association on again in
        // portable mode.
        m_register->setEnabled(false);
    }
    applyAssociation();
    NotesSettingsTabs::applyLoaded(m_host->settingsTab(info().caption, QStringLiteral("General")), options);
    m_started = true;
}

void NotesComponent::buildPage()
{
    m_page = new NotesPage(m_host->database().folders().dataDir(), m_host->options());
    (new QVBoxLayout(m_frame))->addWidget(m_page);
    // A session put in by setSession() before the page was built is kept.
    if (!m_session)
        m_session = m_page->workspace();
    connect(m_page, &NotesPage::showRequested, this, [this] { m_host->showComponent(info().moduleKey); });
    m_page->applyOptions();
    // The page's constructor has connected the workspace's signals by now; the tabs of the
    // reopened notes are made from those signals.
    m_page->workspace()->reopenFromList();
}

void NotesComponent::applyAssociation()
{
    const Options &options = m_host->options();
    QString error;
    if (!NoteAssociation::apply(options.boolValue(Opt::GeneralFileAssociations), options.boolValue(Opt::ModulesNotes),
                                m_host->database().folders().isPortable(), QCoreApplication::applicationFilePath(), &error))
        Dialogs::instance().message(QStringLiteral("File Associations"), QStringLiteral("File Associations"),
                                    QStringLiteral("Morvane note files could not be registered with the desktop, so opening one from "
                                                   "the file manager may not start Morvane.\n\r\n\r")
                                        + error,
                                    Dialogs::Warning, Dialogs::Ok);
}

void NotesComponent::pageShown()
{
    m_page->setPageShown(true);
}

void NotesComponent::pageHidden()
{
    m_page->setPageShown(false);
}

// True lets the program close. Yes gives the result of saving, so a save that fails or is
// cancelled keeps the program open; No closes without saving; Cancel stays.
bool NotesComponent::closeQuery(bool startupComplete)
{
    // A null session means the page was never built, so no note can have been changed.
    if (!startupComplete || !m_session || !m_session->hasUnsavedNotes())
        return true;
    // Stands as the answer when NotesAutoSave is on: the notes are then saved without a question.
    Dialogs::Result answer = Dialogs::ResultYes;
    if (!m_host->options().boolValue(Opt::NotesAutoSave)) {
        answer = Dialogs::instance().message(
            QStringLiteral("Exit Morvane"), QStringLiteral("Exit Morvane"),
            QStringLiteral("There are some notes that have not been saved.\n\r\n\rDo you wish to save all notes before quitting Morvane?"),
            Dialogs::Question, Dialogs::YesNoCancel);
    }
    if (answer == Dialogs::ResultYes)
        return m_session->saveAllNotes();
    return answer == Dialogs::ResultNo;
}

bool NotesComponent::handleKey(Key key)
{
    if (key != Key::Find)
        return false;
    m_page->toggleFindBar();
    return true;
}

void NotesComponent::openFromOutside(const QString &path)
{
    // If the page is built only now, the listed notes are reopened first and the given file is
    // opened after them.
    ensurePage();
    m_page->openFromOutside(path);
}
