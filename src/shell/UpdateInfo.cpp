/*
 * Turns the downloaded INI text into an UpdateInfo, taking the values from the section named after
 * the running version and using defaults for missing keys.
 */
#include "shell/UpdateInfo.h"

#include "core/IniFile.h"

QString UpdateInfo::sectionFor(const QString &version)
{
    QString section = QStringLiteral("Morvane");
    for (const QChar c : version) {
        if (c.isDigit())
            section += c;
    }
    return section;
}

UpdateInfo UpdateInfo::read(const QByteArray &ini, const QString &section, const QString &defaultUrl)
{
    const IniFile file = IniFile::parse(ini);
    UpdateInfo info;
    // Only a lower-case "yes" offers an update, spaces around it ignored; a missing section or key
    // means no.
    info.available = file.value(section, QStringLiteral("available"), QStringLiteral("no")).trimmed() == QLatin1String("yes");
    info.version = file.value(section, QStringLiteral("version"), QStringLiteral("0"));
    info.date = file.value(section, QStringLiteral("date"), QStringLiteral("unknown"));
    info.changes = file.value(section, QStringLiteral("changes"),
                              QStringLiteral("No changes are listed in the updates file for this new version."));
    // Without an address in the file, the caller's default is used.
    info.url = file.value(section, QStringLiteral("url"), defaultUrl);
    return info;
}
