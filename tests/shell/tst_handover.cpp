#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Runs the built program twice, as a desktop would, each in a private data
// and runtime folder.
class tst_Handover final : public QObject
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
        prepare(first, {});
        first.start();
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath()), 30000);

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
        prepare(first, {given});
        first.start();
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath()), 30000);
        closeNormally(first);
        QCOMPARE(notesList(), (QStringList{saved, given}));
    }
};

QTEST_GUILESS_MAIN(tst_Handover)
#include "tst_handover.moc"
