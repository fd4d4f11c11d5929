/*
 * Registers the note type with the desktop and checks the files written for it, then what the
 * installed desktop tools answer. init gives each test a fresh temporary home through environment
 * variables, which both NoteAssociation and the started tools go by. The tests then call
 * registerType or apply, look at the desktop, MIME and icon files, and check that they are gone
 * after removal, after a failed refresh or when the system has the type already.
 */
#include "notes/NoteAssociation.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// Registers the note type in a private home and asks the desktop's own tools
// what they make of it.
class TestNoteAssociation final : public QObject
{
    Q_OBJECT

private:
    // Has to live as long as the test runs, since the environment names folders in it. The
    // assignment in init deletes the previous home with its contents.
    std::unique_ptr<QTemporaryDir> m_home;

    // A file that cannot be opened gives a marker instead of empty bytes, so that it shows as
    // missing in a check on its contents.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Error output is merged into the answer, so a tool's complaint appears in the message of a
    // failed check. A program that does not start, or takes longer than a minute, gives "<no
    // answer>".
    static QString run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        if (!process.waitForFinished(60000))
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(process.readAll());
    }

private slots:
    void init()
    {
        pinTestEnvironment();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // Set after pinTestEnvironment, so that these values are the ones that stand. Child
        // processes inherit them, which leads gio and xdg-mime to the same private folders.
        qputenv("HOME", m_home->path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home->path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/config")).toUtf8());
    }

    void desktopResolvesTheNoteTypeToOurEntry()
    {
        // Desktops list only entries whose program is there.
        const QString program = m_home->path() + QStringLiteral("/morvane dir/morvane");
        // The folder name has a blank in it, so the Exec line works only if the path is quoted.
        QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/morvane dir")));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.close();
        // Without the execute permission the desktop would treat the program as absent and leave
        // the entry out.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QString error;
        QVERIFY2(NoteAssociation::registerType(program, &error), qPrintable(error));
        const QByteArray entry = readAll(NoteAssociation::desktopFilePath());
        QVERIFY(entry.contains("\nIcon=morvane\n"));
        QVERIFY(entry.contains("\nExec=\"" + program.toUtf8() + "\" %f\n"));

        // The icon the entry names is there, and is a picture.
        QXmlStreamReader svg(readAll(NoteAssociation::iconFilePath()));
        // The marker from readAll, "<missing>", would itself pass as a start element; it is the
        // name check below that catches an absent icon.
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QStringLiteral("svg"));

        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (gio.isEmpty() && xdgMime.isEmpty())
            QSKIP("neither gio nor xdg-mime is installed (scripts/install-deps.sh installs gio)");
        const QString note = m_home->path() + QStringLiteral("/plan.mrn");
        QFile file(note);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content starts like any RTF file, so the note type has to win by the file name
        // against what the content suggests.
        file.write("{\\rtf1 plan}");
        file.close();
        if (!gio.isEmpty()) {
            QVERIFY2(run(gio, {QStringLiteral("info"), QStringLiteral("--attributes=standard::content-type"), note})
                         .contains(NoteAssociation::mimeType()),
                     "the file manager sees a note");
            const QString answer = run(gio, {QStringLiteral("mime"), NoteAssociation::mimeType()});
            QVERIFY2(answer.contains(QStringLiteral("morvane-note.desktop")), qPrintable(answer));
        }
        if (!xdgMime.isEmpty()) {
            const QString answer = run(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), NoteAssociation::mimeType()});
            QCOMPARE(answer.trimmed(), QStringLiteral("morvane-note.desktop"));
        }

        NoteAssociation::removeType();
        QVERIFY(!QFile::exists(NoteAssociation::desktopFilePath()));
        QVERIFY(!QFile::exists(NoteAssociation::mimeFilePath()));
        QVERIFY(!QFile::exists(NoteAssociation::iconFilePath()));
    }

    // Installed from the package, the type is the system's: no second entry per user, and an old one goes.
    void aTypeTheSystemRegistersIsNotRegisteredAgainPerUser()
    {
        const QString system = m_home->path() + QStringLiteral("/system");
        // Points the system-wide data folders at a place that does not exist yet, so a package
        // really installed on this machine has no influence and the first apply writes the user's
        // entry.
        qputenv("XDG_DATA_DIRS", system.toUtf8());
        QString error;
        QVERIFY2(NoteAssociation::apply(true, true, false, QStringLiteral("/usr/bin/morvane"), &error), qPrintable(error));
        QVERIFY(QFile::exists(NoteAssociation::desktopFilePath()));

        QVERIFY(QDir().mkpath(system + QStringLiteral("/mime/packages")));
        // An empty file is enough: installedBySystem goes by its being there, not by its contents.
        QFile package(system + QStringLiteral("/mime/packages/") + NoteAssociation::systemPackageName());
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.close();
        QVERIFY(NoteAssociation::installedBySystem());
        QVERIFY2(NoteAssociation::apply(true, true, false, QStringLiteral("/usr/bin/morvane"), &error), qPrintable(error));
        QVERIFY(!QFile::exists(NoteAssociation::desktopFilePath()));
        QVERIFY(!QFile::exists(NoteAssociation::mimeFilePath()));
        // init does not set this variable, so it has to be taken back here.
        qunsetenv("XDG_DATA_DIRS");
    }

    void failedCacheRefreshIsReportedAndTriedAgainNextTime()
    {
        // A refresh tool that fails, found first on the path.
        const QString bin = m_home->path() + QStringLiteral("/bin");
        QVERIFY(QDir().mkpath(bin));
        QFile tool(bin + QStringLiteral("/update-mime-database"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        // Both signs of failure are given, a message on the error output and a non-zero exit code.
        tool.write("#!/bin/sh\necho 'cache folder is broken' >&2\nexit 3\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + path);

        QString error;
        const bool registered = NoteAssociation::registerType(QStringLiteral("/usr/bin/morvane"), &error);
        // Put back before the checks, because a failed one returns at once and would leave the
        // broken tool on the path for later tests.
        qputenv("PATH", path);
        QVERIFY(!registered);
        QVERIFY2(error.contains(QStringLiteral("update-mime-database")) && error.contains(QStringLiteral("cache folder is broken")), qPrintable(error));
        // A failed refresh must not leave the MIME file behind, or the type would look registered
        // although the cache does not know it.
        QVERIFY(!QFile::exists(NoteAssociation::mimeFilePath()));

        QVERIFY2(NoteAssociation::registerType(QStringLiteral("/usr/bin/morvane"), &error), qPrintable(error));
        QVERIFY(QFile::exists(NoteAssociation::mimeFilePath()));
    }
};

QTEST_GUILESS_MAIN(TestNoteAssociation)
#include "tst_noteassociation.moc"
