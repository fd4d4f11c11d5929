#pragma once

#include <QUrl>

// Opens a clicked link with the desktop's handler. Only internet addresses are
// opened: a link whose text is a path or a program is never run.
class LinkOpener final
{
public:
    LinkOpener() = delete;

    static bool isOpenable(const QUrl &url);
    // False when refused or when the desktop could not open it.
    static bool open(const QUrl &url);
};
