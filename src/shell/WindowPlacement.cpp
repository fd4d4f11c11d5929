/*
 * Works out sizes and positions that keep a window and its frame on the screen. Positions are
 * frame corners, while sizes are those of the inner window, so clampedIn() converts between the
 * two with the frame's margins. centred() uses frame(), which estimates a frame not yet drawn, and
 * clamped() uses the margins as they are now.
 */
#include "shell/WindowPlacement.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace WindowPlacement {

QMargins frame(const QWidget &window)
{
    const QMargins real(window.geometry().left() - window.frameGeometry().left(), window.geometry().top() - window.frameGeometry().top(),
                        window.frameGeometry().right() - window.geometry().right(), window.frameGeometry().bottom() - window.geometry().bottom());
    // Window managers draw title bars of about two lines of the desktop's font.
    const int title = 2 * QFontMetrics(window.font()).height() + 4;
    // With a font height of 17 the title estimate is 38, so a visible window's top margin counts
    // as real from 19 up. Below that, each side gets at least the estimate.
    if (window.isVisible() && real.top() >= title / 2)
        return real;
    return QMargins(std::max(real.left(), 4), std::max(real.top(), title), std::max(real.right(), 4), std::max(real.bottom(), 4));
}

QRect innerArea(const QWidget &window, const QScreen *screen)
{
    // Without a screen, 1920 by 1080 stands in for its free area.
    return (screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080)).marginsRemoved(frame(window));
}

QSize fitted(QSize wanted, QSize minimum, const QRect &innerArea)
{
    // The order matters: the minimum is applied last and wins over a smaller area.
    return wanted.boundedTo(innerArea.size()).expandedTo(minimum);
}

namespace {

QPoint clampedIn(const QRect &innerArea, const QMargins &m, QSize size, QPoint wanted)
{
    // A window larger than the area (its minimum) keeps its title bar on screen.
    const int x = std::clamp(wanted.x() + m.left(), innerArea.left(), std::max(innerArea.left(), innerArea.right() + 1 - size.width()));
    // QRect's bottom() is the last row inside, hence the + 1. The inner std::max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    const int y = std::clamp(wanted.y() + m.top(), innerArea.top(), std::max(innerArea.top(), innerArea.bottom() + 1 - size.height()));
    return QPoint(x - m.left(), y - m.top());
}

QRect freeArea(const QScreen *screen)
{
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

} // namespace

QPoint centred(const QWidget &window, const QScreen *screen, QSize size)
{
    const QRect free = freeArea(screen);
    // On a 1920 by 1080 area with margins 4, 38, 4, 4, a window of 1912 by 1038 gets the middle 4,
    // 21, and clampedIn() moves it to 0, 0.
    const QPoint middle(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 2);
    const QMargins m = frame(window);
    return clampedIn(free.marginsRemoved(m), m, size, middle);
}

QPoint clamped(const QWidget &window, const QScreen *screen, QSize size, QPoint wanted)
{
    // No estimate here: a window without a frame yet has zero margins.
    const QMargins drawn(window.geometry().left() - window.frameGeometry().left(), window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(), window.frameGeometry().bottom() - window.geometry().bottom());
    return clampedIn(freeArea(screen).marginsRemoved(drawn), drawn, size, wanted);
}

} // namespace WindowPlacement
