/*
 * Picks control, chart and header colours from the options and the palette, and works out text
 * colours that stay legible on a given background. control() lets the white option win and
 * otherwise hands over to chart(), where the theme decides between a fixed grey and the palette.
 * The legibility functions share contrast(), built on luminance(), and aim for a ratio of 4.5.
 */
#include "ui/ThemeColours.h"

#include "core/Options.h"

#include <QPalette>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    // Sorting the two makes the order of the arguments irrelevant; the ratio runs from 1 for equal
    // colours to 21 for black and white.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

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

QColor ThemeColours::readableText(const QColor &background, const QColor &preferred)
{
    if (preferred.isValid() && contrast(background, preferred) >= 4.5)
        return preferred;
    return contrast(background, Qt::black) >= contrast(background, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ThemeColours::readableAccent(const QColor &background, const QColor &accent)
{
    // Black and white contrast equally with a background of luminance about 0.18, so below that
    // white is the better direction.
    const QColor towards = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor colour = accent;
    // Each step blends from the original accent, not from the last result, and stops at the first
    // that reaches 4.5. Step 10 is pure black or white.
    for (int step = 1; step <= 10 && contrast(background, colour) < 4.5; ++step) {
        const double t = step / 10.0;
        colour = QColor::fromRgbF(accent.redF() + (towards.redF() - accent.redF()) * t, accent.greenF() + (towards.greenF() - accent.greenF()) * t,
                                  accent.blueF() + (towards.blueF() - accent.blueF()) * t);
    }
    return colour;
}

QColor ThemeColours::faded(const QColor &background, const QColor &text)
{
    // Moves 55 percent of the way to the background: black text on white becomes a grey of 0.55.
    const auto mix = [](double a, double b) { return a + (b - a) * 0.55; };
    return QColor::fromRgbF(mix(text.redF(), background.redF()), mix(text.greenF(), background.greenF()), mix(text.blueF(), background.blueF()));
}

QString ThemeColours::gradientToolBarStyle()
{
    return QStringLiteral("QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 #FCFDFE, stop:0.5 #E3EFFF, stop:1 #C4DAFA); } "
                          "QToolBar QToolButton, QToolBar QLabel { color: #000000; } "
                          "QToolBar QToolButton:disabled, QToolBar QLabel:disabled { color: #8A929C; }");
}
