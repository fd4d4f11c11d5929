/*
 * Plays both sides of the handover between a running copy and a later one, using real processes.
 * The test holds the listening SingleInstance and starts its own executable as the later copy;
 * main() picks the role from the arguments, so the child sends and exits without running any
 * tests. The child's exit code, 0 or 1, carries the result of sendToFirst() back. Further tests
 * cover the data folder lock and the socket file, which need no child.
 */
#include "core/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The second instance is this same program started again with "--send NAME [PATH]".
class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_runtime.isValid());
        // Children inherit this variable, so both sides look in the same temporary directory. It
        // has to be set before a SingleInstance is made or a child is started.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    }

    void secondStartHandsOverAndTheFirstHearsIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("activate only") << QString();
        QTest::newRow("note path") << QStringLiteral("/home/u/notes/shopping list.mrn");
        // A message split at newlines, percent-decoded or cut down to Latin letters would bring
        // this path back changed.
        QTest::newRow("odd characters") << QStringLiteral("/tmp/a\nb %20 é.mrn");
    }

    void secondStartHandsOverAndTheFirstHearsIt()
    {
        QFETCH(QString, path);
        SingleInstance first(QStringLiteral("morvane-test"));
        QVERIFY(first.listen());
        QSignalSpy activated(&first, &SingleInstance::activateRequested);
        QSignalSpy opened(&first, &SingleInstance::openRequested);

        QProcess second;
        QStringList args = {QStringLiteral("--send"), QStringLiteral("morvane-test")};
        if (!path.isEmpty())
            args.append(path);
        second.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(second.waitForStarted());
        // Polling this way keeps the event loop turning. QProcess::waitForFinished() would block
        // the thread the first instance lives in while the child waits for its answer.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QCOMPARE(second.exitCode(), 0); // it found the first instance and got its answer

        QCOMPARE(activated.count(), 1);
        // A path gives both signals, an empty one only the activation, so the count above is 1 in
        // either case.
        QCOMPARE(opened.count(), path.isEmpty() ? 0 : 1);
        if (!path.isEmpty())
            QCOMPARE(opened.first().first().toString(), path);
    }

    // Opening the note may show a dialog, whose event loop runs long after the
    // second start gave up waiting: it must have had its answer before.
    void secondStartIsAnsweredBeforeTheRequestIsActedOn()
    {
        SingleInstance first(QStringLiteral("morvane-test"));
        QVERIFY(first.listen());
        QProcess second;
        bool secondHadEnded = false;
        // Connected before the spy below, so this handler runs first: the spy counts the signal
        // only after the wait in here is over, and by then secondHadEnded is settled.
        connect(&first, &SingleInstance::openRequested, this, [&second, &secondHadEnded] {
            QSignalSpy finished(&second, &QProcess::finished);
            // The state is checked first because a child that has already ended sends no further
            // finished signal, and the wait would run to its timeout.
            secondHadEnded = second.state() == QProcess::NotRunning || finished.wait(15000);
        });
        QSignalSpy opened(&first, &SingleInstance::openRequested);
        second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--send"), QStringLiteral("morvane-test"), QStringLiteral("/tmp/gone.mrn")});
        QVERIFY(second.waitForStarted());
        // Allows more than the 15 seconds the handler itself may spend waiting.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 20000);
        QVERIFY(secondHadEnded);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Still listening after the socket went away under the nested loop.
        QSignalSpy activated(&first, &SingleInstance::activateRequested);
        QProcess third;
        third.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--send"), QStringLiteral("morvane-test")});
        QTRY_VERIFY_WITH_TIMEOUT(third.state() == QProcess::NotRunning, 15000);
        QCOMPARE(third.exitCode(), 0);
        QTRY_COMPARE(activated.count(), 1);
    }

    void dataFolderLockKeepsASecondWriterOut()
    {
        QTemporaryDir data;
        SingleInstance first(QStringLiteral("morvane-test"));
        // The subfolders do not exist yet in the new temporary directory, so taking the lock has
        // to create them as well.
        QCOMPARE(first.lockDataFolder(data.path() + QStringLiteral("/Quendry/Morvane/")), SingleInstance::Lock::Taken);
        QVERIFY(QFile::exists(data.path() + QStringLiteral("/Quendry/Morvane/") + SingleInstance::lockFileName()));
        {
            // The first lock is still held by this same process, so a second object is refused
            // even without another process.
            SingleInstance second(QStringLiteral("morvane-test"));
            QCOMPARE(second.lockDataFolder(data.path() + QStringLiteral("/Quendry/Morvane/")), SingleInstance::Lock::HeldByLiveCopy);
        }
        SingleInstance elsewhere(QStringLiteral("morvane-test"));
        QCOMPARE(elsewhere.lockDataFolder(data.path() + QStringLiteral("/other/")), SingleInstance::Lock::Taken);
    }

    void socketIsReachableByTheUserOnlyAndStaleOnesAreReplaced()
    {
        {
            SingleInstance first(QStringLiteral("morvane-test"));
            QVERIFY(first.listen());
            const QFileInfo info(first.serverPath());
            QVERIFY(info.exists());
            // Masks out the read and write bits of group and others; none of the four may be set.
            QCOMPARE(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup), QFile::Permissions());
            SingleInstance second(QStringLiteral("morvane-test"));
            QVERIFY(!second.listen());
        }
        // A socket file left behind by a crashed copy must not block the next start.
        SingleInstance again(QStringLiteral("morvane-test"));
        // serverPath() is known before listen(), which lets the test put an ordinary file in the
        // way of the socket.
        QFile stale(again.serverPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(again.listen());
    }

    void noFirstInstanceMeansNoAnswer()
    {
        // No test listens under this name, so nothing can answer.
        SingleInstance lonely(QStringLiteral("morvane-nobody"));
        QVERIFY(!lonely.sendToFirst(QString(), 500));
    }

private:
    QTemporaryDir m_runtime;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three arguments are the least that make args[2] valid. The path is optional: value(3) yields
    // an empty string when it is absent, which asks for activation only.
    if (args.size() >= 3 && args[1] == QLatin1String("--send")) {
        SingleInstance instance(args[2]);
        return instance.sendToFirst(args.value(3)) ? 0 : 1;
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
