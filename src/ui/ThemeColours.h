#pragma once

#include <QColor>

class Options;
class QPalette;

// The colours the two themes give fields, charts and headers. The classic theme
// takes them from the desktop's palette, the newer one has fixed greys.
class ThemeColours final
{
public:
    static bool newer(const Options &options);
    // Editable fields and comment boxes; "White Controls" whitens them in both themes.
    static QColor control(const Options &options, const QPalette &palette);
    static QColor chart(bool newer, const QPalette &palette);
    static QColor header(bool newer, const QPalette &palette);
};
