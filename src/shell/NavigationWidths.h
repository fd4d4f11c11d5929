#pragma once

#include <QList>

// The navigation bar's widths. The flexible spacer takes what the switched-off
// elements leave, so the right-hand group stays at the window's right edge.
namespace NavigationWidths {

// In the bar's order; the first six are the component buttons, Settings last of them.
enum Element { Planner, Tasks, Diary, Notes, Finance, Settings, Print, Tools, Countdown, Calendar };

// The gap before each component button.
inline constexpr int ComponentGap = 8;

int width(Element element);
// What the elements switched off give back to the spacer, and -10 on a newer system.
int adjustment(const QList<Element> &off, bool newerSystem);
// Never below 0, however narrow the window.
int spacerWidth(int windowWidth, int adjustment);

} // namespace NavigationWidths
