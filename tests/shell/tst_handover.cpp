#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// Runs the built program twice, as a desktop would, each in a private data
// and runtime folder.
class TestHandover final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QTemporaryDir m_files;

    QString dataPath(const QString &relative) const { return m_home.path() + QStringLiteral("/Quendry/Morvane/") + relative; }
    QString socketPath() const { return m_runtime.path() + QStringLiteral("/morvane-%1.socket").arg(uint(::getuid())); }

    void prepare(QProcess &process, const QStringList &args, const QString &workingDir = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(MORVANE_PROGRAM));
        process.setArguments(args);
        if (!workingDir.isEmpty())
            process.setWorkingDirectory(workingDir);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    QString writeNote(const QString &name) const
    {
        const QString path = m_files.path() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("{\\rtf1\\ansi " + name.toUtf8() + "}");
        return path;
    }

    QStringList notesList() const
    {
        QFile file(dataPath(QStringLiteral("settings/noteslist.dat")));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no list>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }

    // SIGTERM closes the window the normal way, which writes everything.
    static void closeNormally(QProcess &process)
    {
        process.terminate();
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Every file under the data folder with its size and time, to see that nothing was written.
    QStringList dataFolderState() const
    {
        QStringList state;
        QDirIterator it(dataPath(QString()), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            state << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
        }
        state.sort();
        return state;
    }

    void startFirst(QProcess &first, const QStringList &args = {}) const
    {
        prepare(first, args);
        first.start();
        QVERIFY(first.waitForStarted());
        // A socket file may be left from a copy that died: wait for a live listener.
        QTRY_VERIFY_WITH_TIMEOUT(listening(), 30000);
    }

    bool listening() const
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        return probe.waitForConnected(1000);
    }

    void activateOnly() const
    {
        QProcess start;
        prepare(start, {});
        start.start();
        QVERIFY(start.waitForFinished(30000));
        QCOMPARE(start.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_runtime.isValid() && m_files.isValid());
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void cleanup()
    {
        QDir(m_home.path() + QStringLiteral("/Quendry")).removeRecursively();
    }

    void secondStartHandsItsFileToTheFirst()
    {
        const QString note = writeNote(QStringLiteral("handed.mrn"));
        QProcess first;
        startFirst(first);

        // A relative name is resolved in the folder the second start ran in.
        for (int i = 0; i < 2; ++i) {
            QProcess second;
            prepare(second, {QStringLiteral("handed.mrn")}, m_files.path());
            second.start();
            QVERIFY(second.waitForFinished(30000));
            QCOMPARE(second.exitCode(), 0);
        }
        QProcess activateOnly;
        prepare(activateOnly, {});
        activateOnly.start();
        QVERIFY(activateOnly.waitForFinished(30000));
        QCOMPARE(activateOnly.exitCode(), 0);
        // Nothing was written by the second starts, nor yet by the first.
        QVERIFY(!QFile::exists(dataPath(QStringLiteral("settings/settings.ini"))));
        QCOMPARE(first.state(), QProcess::Running);

        closeNormally(first);
        // Once, in the first instance's initial "Untitled" tab.
        QCOMPARE(notesList(), QStringList{note});
        QVERIFY(QFile::exists(dataPath(QStringLiteral("settings/settings.ini"))));
    }

    // The first copy shows "Cannot open file" for a handed-over name; the second
    // start must have its answer by then, and the box closing later harms nothing.
    void handOverOfAFileThatCannotBeOpened()
    {
        QProcess first;
        startFirst(first);
        QProcess second;
        prepare(second, {m_files.path() + QStringLiteral("/missing.mrn")});
        second.start();
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        activateOnly();
        QCOMPARE(first.state(), QProcess::Running);
        // SIGTERM turns the error box down first, then closes the window and writes.
        closeNormally(first);
        QVERIFY(QFile::exists(dataPath(QStringLiteral("settings/settings.ini"))));
    }

    void stoppedFirstCopyKeepsTheDataFolderToItself()
    {
        const QString note = writeNote(QStringLiteral("waiting.mrn"));
        QProcess first;
        startFirst(first);
        activateOnly(); // answered from the event loop: start-up is over
        QCOMPARE(::kill(pid_t(first.processId()), SIGSTOP), 0);
        const QStringList before = dataFolderState();
        QVERIFY(before.join(QLatin1Char('\n')).contains(QStringLiteral("morvane.lock")));

        QProcess second;
        prepare(second, {note});
        second.setProcessChannelMode(QProcess::SeparateChannels);
        second.start();
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains("Morvane is already running but does not respond."), 30000);
        second.terminate(); // the message box is turned down as by the user
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(dataFolderState(), before);

        // Woken again, the first copy answers as before.
        QCOMPARE(::kill(pid_t(first.processId()), SIGCONT), 0);
        activateOnly();

        // A copy that died leaves its lock and socket behind: the next start takes both over.
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QVERIFY(QFile::exists(dataPath(QStringLiteral("morvane.lock"))));
        QProcess next;
        startFirst(next);
        activateOnly();
        QCOMPARE(next.state(), QProcess::Running);
        closeNormally(next);
        QVERIFY(QFile::exists(dataPath(QStringLiteral("settings/settings.ini"))));
    }

    // A first copy busy for longer than one hand-over waits (a start-up reading much data)
    // is waited for, and gets the request, instead of being called unresponsive.
    void busyFirstCopyIsWaitedFor()
    {
        QProcess first;
        startFirst(first);
        activateOnly();
        QCOMPARE(::kill(pid_t(first.processId()), SIGSTOP), 0);
        QProcess second;
        prepare(second, {});
        second.setProcessChannelMode(QProcess::SeparateChannels);
        second.start();
        QVERIFY(second.waitForStarted());
        QTest::qWait(8000);
        QCOMPARE(::kill(pid_t(first.processId()), SIGCONT), 0);
        const bool finished = second.waitForFinished(30000);
        const QByteArray said = second.readAllStandardError();
        if (!finished)
            second.kill();
        QVERIFY2(finished, said.constData());
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(!said.contains("does not respond"), said.constData());
        QCOMPARE(first.state(), QProcess::Running);
        closeNormally(first);
    }

    // Portable copies in two folders keep two sets of data: both run, each in its own folder.
    void portableCopiesInTwoFoldersRunSideBySide()
    {
        QTemporaryDir folders;
        QList<QString> copies;
        for (const char *name : {"one", "two"}) {
            const QString folder = folders.filePath(QLatin1String(name));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::copy(QStringLiteral(MORVANE_PROGRAM), folder + QStringLiteral("/morvane")));
            QFile marker(folder + QStringLiteral("/portable.bin"));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            copies << folder;
        }
        QProcess first;
        QProcess second;
        QProcess *processes[] = {&first, &second};
        for (int i = 0; i < 2; ++i) {
            prepare(*processes[i], {});
            processes[i]->setProgram(copies[i] + QStringLiteral("/morvane"));
            processes[i]->start();
            QVERIFY(processes[i]->waitForStarted());
            // Its own data folder locked: this copy went past the hand-over and started.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copies[i] + QStringLiteral("/morvane.lock")) || processes[i]->state() != QProcess::Running, 30000);
            QCOMPARE(processes[i]->state(), QProcess::Running);
        }
        closeNormally(second);
        closeNormally(first);
        for (const QString &folder : std::as_const(copies))
            QVERIFY(QFile::exists(folder + QStringLiteral("/settings/settings.ini")));
        // Nothing went to the per-user data folder.
        QVERIFY(!QFile::exists(dataPath(QStringLiteral("settings/settings.ini"))));
    }

    void ownArgumentOpensAfterTheSavedNotes()
    {
        const QString saved = writeNote(QStringLiteral("saved.mrn"));
        const QString given = writeNote(QStringLiteral("given.mrn"));
        QDir().mkpath(dataPath(QStringLiteral("settings")));
        QFile list(dataPath(QStringLiteral("settings/noteslist.dat")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write((saved + QStringLiteral("\r\nUntitled\r\n")).toUtf8());
        list.close();

        QProcess first;
        startFirst(first, {given});
        closeNormally(first);
        QCOMPARE(notesList(), (QStringList{saved, given}));
    }
};

QTEST_GUILESS_MAIN(TestHandover)
#include "tst_handover.moc"
