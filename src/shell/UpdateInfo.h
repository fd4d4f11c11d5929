#pragma once

#include <QByteArray>
#include <QString>

// What the update file says to this version: only its own section is read, and
// the server's file alone decides whether an update is offered.
struct UpdateInfo {
    bool available = false;
    QString version;
    QString date;
    QString changes;
    QString url;

    // "Morvane" followed by the digits of the version, "1.5.3" giving "Morvane153".
    static QString sectionFor(const QString &version);
    static UpdateInfo read(const QByteArray &ini, const QString &section, const QString &defaultUrl);
};
