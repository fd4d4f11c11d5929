#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class Component;
class Database;
class IniFile;
class Options;
class QTimer;

// Saving and closing: "Save Database Now", the auto-save timer and the exit
// writes with their questions, in one place so each file has one writer.
class SessionSaver final : public QObject
{
    Q_OBJECT
public:
    SessionSaver(Database &db, Options &options, IniFile &settings, const QList<Component *> &components, QObject *parent);

    // The settings file's text as read at start; unset: there was none.
    void setSettingsOnDisk(std::optional<QByteArray> text) { m_settingsOnDisk = std::move(text); }
    // Until the start has read everything, nothing is written: a save would replace
    // the files it could not read.
    void setStartupComplete(bool complete) { m_startupComplete = complete; }
    // The window's own state put into the options just before the settings are written.
    void setBeforeSettingsWrite(std::function<void()> step) { m_beforeSettingsWrite = std::move(step); }

    // Returns while the changed tables are written in the background; saved() follows,
    // or the error is shown.
    void saveNow();
    // The exit writes, in order; false with *error set when one failed.
    bool writeEverything(QString *error);
    // The components' questions, then the exit writes with a retry; false keeps the window open.
    bool closeQuery();
    // The timer follows its two options.
    void applyAutoSave();
    // Runs `work` with the auto-save held: a save replacing files while a backup reads them would mix two states.
    void withoutAutoSave(const std::function<void()> &work);
    void stop();

signals:
    void saved();

private:
    void autoSaveTick();

    Database &m_db;
    Options &m_options;
    IniFile &m_settings;
    const QList<Component *> &m_components;
    std::optional<QByteArray> m_settingsOnDisk;
    std::function<void()> m_beforeSettingsWrite;
    QTimer *m_timer = nullptr;
    bool m_startupComplete = false;
    bool m_refusalShown = false;
};
