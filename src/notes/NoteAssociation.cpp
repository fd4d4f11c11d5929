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
bool ensureFile(const QString &path, const QByteArray &content, bool *written)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).path()) || !AtomicFile::write(path, content))
        return false;
    *written = true;
    return true;
}

// The caches are the desktop's; a missing tool only means no refresh.
void refresh(const char *tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

} // namespace

namespace NoteAssociation {

QString mimeType()
{
    return QStringLiteral("application/x-morvane-note");
}

QString mimeFilePath()
{
    return dataHome() + QLatin1String("/mime/packages/morvane-note.xml");
}

QString desktopFilePath()
{
    return dataHome() + QLatin1String("/applications/morvane-note.desktop");
}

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

bool registerType(const QString &programPath)
{
    if (programPath.isEmpty())
        return false;
    for (const QChar c : programPath) {
        if (c.unicode() < 32)
            return false; // cannot stand on one line of a desktop entry
    }
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + mimeType().toUtf8() + "\">\n"
        "    <comment>Morvane Note</comment>\n"
        "    <glob pattern=\"*.mrn\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const QByteArray desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Morvane\n"
        "Comment=Morvane Note\n"
        "Exec=" + execLine(programPath).toUtf8() + "\n"
        "MimeType=" + mimeType().toUtf8() + ";\n"
        "NoDisplay=true\n"
        "Terminal=false\n";

    bool mimeWritten = false;
    bool desktopWritten = false;
    const bool ok = ensureFile(mimeFilePath(), mime, &mimeWritten) && ensureFile(desktopFilePath(), desktop, &desktopWritten);
    if (mimeWritten)
        refresh("update-mime-database", dataHome() + QLatin1String("/mime"));
    if (desktopWritten)
        refresh("update-desktop-database", dataHome() + QLatin1String("/applications"));
    return ok;
}

void removeType()
{
    if (QFile::remove(mimeFilePath()))
        refresh("update-mime-database", dataHome() + QLatin1String("/mime"));
    if (QFile::remove(desktopFilePath()))
        refresh("update-desktop-database", dataHome() + QLatin1String("/applications"));
}

void apply(bool optionOn, bool notesOn, bool portable, const QString &programPath)
{
    if (optionOn && notesOn && !portable)
        registerType(programPath);
    else
        removeType();
}

} // namespace NoteAssociation
