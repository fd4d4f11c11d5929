/*
 * Puts three per-user files under the generic data folder, an icon, a MIME package and a desktop
 * entry, or takes them away. apply() picks between registerType() and removeType() from the
 * options, portable mode and installedBySystem(). registerType() builds the contents in memory,
 * passes each to ensureFile(), which tells whether it had to write, and runs refresh() only for a
 * database whose file was written. No state is kept in memory: the files on disk decide what is
 * left to do, so a second call with the same program path writes nothing and starts no tool.
 */
#include "notes/NoteAssociation.h"

#include "core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Writes only when the content differs; true when the file now holds it.
bool ensureFile(const QString &path, const QByteArray &content, bool *written, QString *error)
{
    // *written is set only after a successful write and left alone otherwise, so the caller must
    // start it at false.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QString failure;
    // If mkpath() fails, the write is not tried and failure stays empty; the message then falls
    // back to naming the path.
    if (!QDir().mkpath(QFileInfo(path).path()) || !AtomicFile::write(path, content, &failure)) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("Cannot Create ") + path : failure;
        return false;
    }
    *written = true;
    return true;
}

// A missing tool only means no refresh: the desktop may watch the folder itself.
bool refresh(const char *tool, const QString &folder, QString *error)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (program.isEmpty())
        return true;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    // A tool that cannot start, crashes, returns a nonzero code or runs longer than 30 seconds
    // counts as failed.
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    // After a timeout the tool is still running: it is killed and waited for, so that the output
    // read below is all there will be.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (error) {
        // The channels are merged above, so this holds the tool's error text too; 500 characters
        // keep the message short.
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed().left(500);
        *error = QStringLiteral("%1 %2 failed.").arg(QLatin1String(tool), folder) + (output.isEmpty() ? QString() : u' ' + output);
    }
    return false;
}

// Our own icon, so the entry never names one the desktop may lack.
const char kIcon[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
    "  <path d=\"M10 4h20l10 10v30H10z\" fill=\"#fdf6c3\" stroke=\"#7a6a22\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n"
    "  <path d=\"M30 4v10h10\" fill=\"#eee0a0\" stroke=\"#7a6a22\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n"
    "  <path d=\"M16 22h18M16 28h18M16 34h12\" stroke=\"#4d6488\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n"
    "</svg>\n";

} // namespace

namespace NoteAssociation {

// Written both into the MIME package and into the desktop entry's MimeType; the two must agree for
// the desktop to pair the files with the program.
QString mimeType()
{
    return QStringLiteral("application/x-morvane-note");
}

QString systemPackageName()
{
    return QStringLiteral("org.quendry.Morvane.xml");
}

QString mimeFilePath()
{
    return dataHome() + QLatin1String("/mime/packages/morvane-note.xml");
}

QString desktopFilePath()
{
    return dataHome() + QLatin1String("/applications/morvane-note.desktop");
}

// Names the icon file as well as the entry's Icon value, so the icon theme lookup finds the file
// written here.
QString iconName()
{
    return QStringLiteral("morvane");
}

QString iconFilePath()
{
    return dataHome() + QLatin1String("/icons/hicolor/scalable/apps/") + iconName() + QLatin1String(".svg");
}

// Turns a path into a quoted argument followed by %f, which the desktop replaces with the file to
// open. The path /opt/a$b/50% first becomes "/opt/a\$b/50%" and ends as "/opt/a\\$b/50%%" %f. The
// backslashes are doubled after the quoting so that those added by it are doubled too, and a
// backslash in the path itself ends as four. The %f is added last, or its percent sign would be
// doubled as well.
QString execLine(const QString &programPath)
{
    // Quoted argument rules of desktop entries, then the string escapes of the file itself.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(u'\\', QLatin1String("\\\\"));
    quoted.replace(u'%', QLatin1String("%%"));
    return quoted + QLatin1String(" %f");
}

bool registerType(const QString &programPath, QString *error)
{
    if (programPath.isEmpty()) {
        if (error)
            *error = QStringLiteral("The program's path is not known.");
        return false;
    }
    // A line break in the path would end the Exec line and start another one in the entry, so
    // control characters are refused before anything is written.
    for (const QChar c : programPath) {
        if (c.unicode() < 32) {
            if (error)
                *error = QStringLiteral("The program's path cannot stand in a desktop entry: ") + programPath;
            return false;
        }
    }
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + mimeType().toUtf8() + "\">\n"
        "    <comment>Morvane Note</comment>\n"
        "    <glob pattern=\"*.mrn\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    // NoDisplay keeps the entry out of the application menus while it can still open files.
    const QByteArray desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Morvane\n"
        "Comment=Morvane Note\n"
        "Icon=" + iconName().toUtf8() + "\n"
        "Exec=" + execLine(programPath).toUtf8() + "\n"
        "MimeType=" + mimeType().toUtf8() + ";\n"
        "NoDisplay=true\n"
        "Terminal=false\n";

    // Each flag also covers a file that existed with other content: taking back deletes such a
    // file and does not restore the earlier content.
    bool iconWritten = false;
    bool mimeWritten = false;
    bool desktopWritten = false;
    // Half a registration would look complete to the next try, which writes and
    // refreshes only what differs: a failure takes back what this one wrote.
    const auto takeBack = [&] {
        if (iconWritten)
            QFile::remove(iconFilePath());
        if (mimeWritten)
            QFile::remove(mimeFilePath());
        if (desktopWritten)
            QFile::remove(desktopFilePath());
        return false;
    };
    // The chain stops at the first failure, so the flags of the files not reached stay false and
    // takeBack() leaves those files alone.
    if (!ensureFile(iconFilePath(), kIcon, &iconWritten, error) || !ensureFile(mimeFilePath(), mime, &mimeWritten, error)
        || !ensureFile(desktopFilePath(), desktop, &desktopWritten, error))
        return takeBack();
    if (mimeWritten && !refresh("update-mime-database", dataHome() + QLatin1String("/mime"), error))
        return takeBack();
    if (desktopWritten && !refresh("update-desktop-database", dataHome() + QLatin1String("/applications"), error))
        return takeBack();
    return true;
}

// Each file goes before its refresh, so the tool rebuilds its database without it. A tool runs
// only if a file was really deleted, which makes the call cheap when nothing is registered; a
// failed refresh is not reported.
void removeType()
{
    if (QFile::remove(mimeFilePath()))
        refresh("update-mime-database", dataHome() + QLatin1String("/mime"), nullptr);
    if (QFile::remove(desktopFilePath()))
        refresh("update-desktop-database", dataHome() + QLatin1String("/applications"), nullptr);
    QFile::remove(iconFilePath());
}

bool installedBySystem()
{
    // The user's own folder comes first in the list; the system's folders follow.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &folder : folders) {
        if (folder != dataHome() && QFile::exists(folder + QLatin1String("/mime/packages/") + systemPackageName()))
            return true;
    }
    return false;
}

bool apply(bool optionOn, bool notesOn, bool portable, const QString &programPath, QString *error)
{
    // An installed package registers the type for everyone: a second, per-user entry would only compete with it.
    if (optionOn && notesOn && !portable && !installedBySystem())
        return registerType(programPath, error);
    // Reached as soon as one condition does not hold, so switching the option off and installing a
    // system package both clear the user's files.
    removeType();
    return true;
}

} // namespace NoteAssociation
