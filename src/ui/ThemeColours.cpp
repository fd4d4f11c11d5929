#include "ui/ThemeColours.h"

#include "core/Options.h"

#include <QPalette>

bool ThemeColours::newer(const Options &options)
{
    return options.intValue(Opt::GeneralCurrentTheme) != 0;
}

QColor ThemeColours::control(const Options &options, const QPalette &palette)
{
    if (options.boolValue(Opt::GeneralWhiteControls))
        return Qt::white;
    return chart(newer(options), palette);
}

QColor ThemeColours::chart(bool newer, const QPalette &palette)
{
    // Midlight is what the desktop calls its light 3-D colour.
    return newer ? QColor(237, 237, 237) : palette.color(QPalette::Midlight);
}

QColor ThemeColours::header(bool newer, const QPalette &palette)
{
    return newer ? QColor(245, 245, 245) : palette.color(QPalette::Button);
}
