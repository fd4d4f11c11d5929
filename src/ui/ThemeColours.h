#pragma once

#include <QColor>
#include <QString>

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

    // `preferred` when it stands out enough on `background`, else black or white,
    // whichever stands out more: a dark desktop's light text never lands on a light field.
    static QColor readableText(const QColor &background, const QColor &preferred);
    // A signal colour (today's red, a finance amount's green) kept as it is where it stands
    // out as well as body text must (4.5:1), else moved towards white or black until it does.
    static QColor readableAccent(const QColor &background, const QColor &accent);
    // A disabled caption: the text moved most of the way towards its background.
    static QColor faded(const QColor &background, const QColor &text);
    // "Use Office 2003 Style Toolbars": light gradient bars with dark captions.
    static QString gradientToolBarStyle();
};
