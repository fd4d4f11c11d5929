/*
 * Sets palette colours on a widget, passing the background and the widget's current text colour to
 * ThemeColours to get the text colour used on it. Both functions ignore a null widget.
 */
#include "ui/widgets/ThemePaint.h"

#include "ui/ThemeColours.h"

#include <QPalette>
#include <QWidget>

namespace {

// Active and inactive captions take the readable colour; disabled ones stay a
// faded mix of it and the background, so a greyed command still looks greyed.
void setText(QPalette &p, QPalette::ColorRole role, const QColor &text, const QColor &background)
{
    p.setColor(QPalette::Active, role, text);
    p.setColor(QPalette::Inactive, role, text);
    p.setColor(QPalette::Disabled, role, ThemeColours::faded(background, text));
}

} // namespace

namespace ThemePaint {

void field(QWidget *widget, const QColor &base)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    const QColor text = ThemeColours::readableText(base, p.color(QPalette::Text));
    // With nothing to change, setPalette() and the palette change event it sends are skipped.
    if (p.color(QPalette::Base) == base && p.color(QPalette::Text) == text)
        return;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    QColor placeholder = text;
    placeholder.setAlpha(128);
    p.setColor(QPalette::PlaceholderText, placeholder);
    widget->setPalette(p);
}

void panel(QWidget *widget, const QColor &background)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background);
    // The Active colour is read explicitly: on a disabled widget the current group would yield the
    // faded colour set by an earlier call.
    setText(p, QPalette::WindowText, ThemeColours::readableText(background, p.color(QPalette::Active, QPalette::WindowText)), background);
    p.setColor(QPalette::Button, background);
    setText(p, QPalette::ButtonText, ThemeColours::readableText(background, p.color(QPalette::Active, QPalette::ButtonText)), background);
    widget->setPalette(p);
    // Without this a child widget does not fill its background with the Window colour.
    widget->setAutoFillBackground(true);
}

} // namespace ThemePaint
