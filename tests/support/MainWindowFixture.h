#pragma once

#include "core/Clock.h"
#include "shell/TmainForm.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One test's private home (the data folder lies in it), program folder and
// main window. The window is started and closed the way the user does it:
// shown and exposed, then closed through its close question.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const char *locale = "en_GB")
    {
        pinTestEnvironment(locale);
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QDir().mkpath(settings());
    }

    ~MainWindowFixture()
    {
        m_form.reset();
        Clock::reset();
    }

    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    QString home(const QString &relative = {}) const { return join(m_home.path() + QLatin1Char('/'), relative); }
    QString programFolder(const QString &relative = {}) const { return join(m_program.path() + QLatin1Char('/'), relative); }
    // The data folder, "<home>/Quendry/Morvane/", or a path in it.
    QString data(const QString &relative = {}) const { return join(m_home.path() + QStringLiteral("/Quendry/Morvane/"), relative); }
    // The data folder's "settings/" folder, where the tables lie, or a path in it.
    QString settings(const QString &relative = {}) const { return join(data(QStringLiteral("settings/")), relative); }

    // Builds the window over the folders; shown and exposed unless `show` is false.
    TmainForm &start(QSize size = {}, bool show = true)
    {
        m_form.reset();
        m_form = std::make_unique<TmainForm>(m_program.path());
        if (size.isValid())
            m_form->resize(size);
        if (show) {
            m_form->show();
            if (!QTest::qWaitForWindowExposed(m_form.get()))
                qWarning("MainWindowFixture: the window was never exposed");
        }
        return *m_form;
    }

    TmainForm &window() { return *m_form; }

    // Gives the window the keyboard and waits until it has it: the offscreen
    // platform does not hand activation back when a modal window closes.
    bool activate()
    {
        if (!m_form)
            return false;
        if (QApplication::activeWindow() == m_form.get())
            return true;
        m_form->activateWindow();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    bool running() const { return m_form != nullptr; }

    // Closes the window as the user does; true when it closed. A window that refused stays open.
    bool close()
    {
        if (!m_form)
            return true;
        if (!m_form->close())
            return false;
        m_form.reset();
        return true;
    }

    // Closes the window and starts it again over the same folders.
    TmainForm &restart(QSize size = {})
    {
        if (!close())
            qWarning("MainWindowFixture: the window refused to close before a restart");
        return start(size);
    }

private:
    static QString join(const QString &folder, const QString &relative) { return relative.isEmpty() ? folder : folder + relative; }

    QTemporaryDir m_home;
    QTemporaryDir m_program;
    std::unique_ptr<TmainForm> m_form;
};
