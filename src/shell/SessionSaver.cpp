/*
 * Runs the saves by hand, by timer and at exit. saveNow() gathers the components' edits and writes
 * tables in the background; closeQuery() asks each component, then loops over writeEverything()
 * until it succeeds or the user decides. m_startupComplete gates both paths: while it is false,
 * they show a message instead of writing. The timer is created idle, and applyAutoSave() starts it
 * once the options are known.
 */
#include "shell/SessionSaver.h"

#include "core/AtomicFile.h"
#include "core/Database.h"
#include "core/Dialogs.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "ui/widgets/Component.h"

#include <QTimer>

#include <utility>

// The component list is held by reference: it must outlive this object, and components added to it
// later take part as well.
SessionSaver::SessionSaver(Database &db, Options &options, IniFile &settings, const QList<Component *> &components, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_options(options)
    , m_settings(settings)
    , m_components(components)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timer_AutoSave"));
    connect(m_timer, &QTimer::timeout, this, &SessionSaver::autoSaveTick);
}

void SessionSaver::saveNow()
{
    if (!m_startupComplete) {
        Dialogs::instance().message(QStringLiteral("Save Database Now"), QStringLiteral("Nothing is saved in this session"),
                                    QStringLiteral("Morvane could not read all of its data at start. Saving now would replace "
                                                   "the files it could not read, so this session is read-only."),
                                    Dialogs::Warning, Dialogs::Ok);
        return;
    }
    // Edits still held by the components go in first, or the save would miss them.
    for (Component *component : m_components)
        component->storeEdits();
    m_db.saveTablesInBackground([this](bool ok, const QString &error) {
        if (ok)
            emit saved();
        else
            Dialogs::error(error);
    });
}

void SessionSaver::autoSaveTick()
{
    if (m_startupComplete) {
        saveNow();
        return;
    }
    // The reason is given once; a message every few minutes would only get in the way.
    if (std::exchange(m_refusalShown, true))
        return;
    Dialogs::instance().message(QStringLiteral("Auto Save"), QStringLiteral("Auto save writes nothing in this session"),
                                QStringLiteral("Morvane could not read all of its data at start. Saving would replace "
                                               "the files it could not read, so this session is read-only."),
                                Dialogs::Warning, Dialogs::Ok);
}

// Relies on the caller having checked m_startupComplete, as closeQuery() does. Data goes before
// settings, so a failed data save leaves the settings file untouched.
bool SessionSaver::writeEverything(QString *error)
{
    for (Component *component : m_components)
        component->finishEditing();
    if (!m_db.saveForExit(error))
        return false;
    // Must run before writeTo(), or what this step puts into the options would miss the file.
    if (m_beforeSettingsWrite)
        m_beforeSettingsWrite();
    m_options.writeTo(m_settings);
    // Written only when the text differs from the file's, such as after a moved window.
    QByteArray text = m_settings.serialize();
    // An unset m_settingsOnDisk equals no text, so a settings file that did not exist is written.
    if (text == m_settingsOnDisk)
        return true;
    if (!AtomicFile::write(m_db.folders().dataPath(QStringLiteral("settings/settings.ini")), text, error))
        return false;
    // Updated after a successful write alone; after a failure the texts still differ, and a retry
    // writes again.
    m_settingsOnDisk = std::move(text);
    return true;
}

bool SessionSaver::closeQuery()
{
    // The first component to refuse ends the closing, and the rest are not asked.
    for (Component *component : m_components) {
        if (!component->closeQuery(m_startupComplete))
            return false;
    }
    if (!m_startupComplete) {
        // Exit writes nothing after a failed start; closing must not look like saving.
        return Dialogs::instance().message(QStringLiteral("Exit Morvane"), QStringLiteral("Quit without saving?"),
                                           QStringLiteral("Morvane could not read all of its data at start, so nothing "
                                                          "from this session will be saved."),
                                           Dialogs::Question, Dialogs::YesNo)
            == Dialogs::ResultYes;
    }
    // Retry repeats all the exit writes, not just the failed one. Close gives up the changes and
    // lets the window go; any other answer keeps it open.
    for (;;) {
        QString error;
        if (writeEverything(&error))
            return true;
        const Dialogs::Result answer = Dialogs::instance().message(
            QStringLiteral("Exit Morvane"), QStringLiteral("Your data could not be saved"),
            error + QStringLiteral("\n\r\n\rRetry once the cause is fixed, quit without saving (changes since the last save are lost), or cancel to keep working."),
            Dialogs::Error, Dialogs::RetryCloseCancel);
        if (answer == Dialogs::ResultClose)
            return true;
        if (answer != Dialogs::ResultRetry)
            return false;
    }
}

void SessionSaver::applyAutoSave()
{
    const bool on = m_options.boolValue(Opt::BackupAutosave);
    // Minutes to milliseconds: 10 gives 600000. On a running timer setInterval() already applies
    // the new period, so start() below is for a stopped one.
    m_timer->setInterval(m_options.intValue(Opt::BackupAutosaveMinutes) * 60000);
    if (!on)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

// A timer that was off stays off afterwards; one that was running starts a full new interval.
void SessionSaver::withoutAutoSave(const std::function<void()> &work)
{
    const bool running = m_timer->isActive();
    m_timer->stop();
    work();
    if (running)
        m_timer->start();
}

// Holds until applyAutoSave() finds the option on and starts the timer again.
void SessionSaver::stop()
{
    m_timer->stop();
}
