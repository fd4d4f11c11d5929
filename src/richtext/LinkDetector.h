#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Finds internet addresses in a paragraph's text: web and ftp addresses with
// or without their scheme, mailto: links and bare e-mail addresses.
class LinkDetector final
{
public:
    LinkDetector() = delete;

    struct Link {
        int start = 0;
        int length = 0;
        QUrl url;
    };

    static QList<Link> find(const QString &text);
    // The address a link's text stands for ("www.x.org" -> "http://www.x.org").
    static QUrl urlForText(const QString &text);
};
