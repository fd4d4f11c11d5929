/*
 * Fixed-width arithmetic for the bar: adjustment() sums what is freed, and spacerWidth() turns it
 * into the spacer's size.
 */
#include "shell/NavigationWidths.h"

#include <algorithm>

namespace NavigationWidths {

int width(Element element)
{
    // Indexed by Element, so both orders must match.
    static constexpr int widths[] = {70, 61, 56, 61, 68, 68, 74, 74, 94, 75};
    return widths[element];
}

int adjustment(const QList<Element> &off, bool newerSystem)
{
    // Tasks and Print off on a newer system: -10 + (61 + 8) + 74 = 133; an 800 wide window then
    // gets a spacer of 162.
    int result = newerSystem ? -10 : 0;
    for (const Element element : off)
        result += width(element) + (element <= Settings ? ComponentGap : 0);
    return result;
}

int spacerWidth(int windowWidth, int adjustment)
{
    return std::max(0, windowWidth + adjustment - 771);
}

} // namespace NavigationWidths
