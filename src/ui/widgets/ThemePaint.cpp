#include "ui/widgets/ThemePaint.h"

#include "ui/ThemeColours.h"

#include <QPalette>
#include <QWidget>

namespace ThemePaint {

void field(QWidget *widget, const QColor &base)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    const QColor text = ThemeColours::readableText(base, p.color(QPalette::Text));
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
    p.setColor(QPalette::WindowText, ThemeColours::readableText(background, p.color(QPalette::WindowText)));
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::ButtonText, ThemeColours::readableText(background, p.color(QPalette::ButtonText)));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace ThemePaint
