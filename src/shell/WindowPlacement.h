#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where a top-level window goes so that all of it, frame and title bar
// included, lies within the screen's free area (panels left out).
namespace WindowPlacement {

// The frame the desktop puts round the window: the real one once it has been
// framed, else room for a title bar and borders, so a window placed before it
// is shown still fits once the title bar is added.
QMargins frame(const QWidget &window);
// The screen's free area less that frame: what the window's inner size may take.
QRect innerArea(const QWidget &window, const QScreen *screen);
// `wanted`, no larger than the area, but never below `minimum`.
QSize fitted(QSize wanted, QSize minimum, const QRect &innerArea);
// The frame's corner (what move() takes) that centres a window of inner `size`
// on the screen's free area, moved as little as keeps the whole window inside.
QPoint centred(const QWidget &window, const QScreen *screen, QSize size);
// The frame's corner nearest to `wanted` (a place the user chose) that keeps a
// window of inner `size` and its frame as the desktop has drawn it on the screen.
QPoint clamped(const QWidget &window, const QScreen *screen, QSize size, QPoint wanted);

} // namespace WindowPlacement
