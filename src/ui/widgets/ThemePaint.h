#pragma once

class QColor;
class QWidget;

// Colours a widget for the theme and keeps its text readable on them, whatever
// the desktop's palette: a dark desktop's light text never lands on a light field.
namespace ThemePaint {

// Fields: edit boxes, lists and tables, text editors.
void field(QWidget *widget, const QColor &base);
// Panels and tool bars: the background and the captions on it.
void panel(QWidget *widget, const QColor &background);

} // namespace ThemePaint
