#pragma once

#include <QImage>
#include <QList>

// The shared icon set (img_Types): 150 pictures of 16 x 16 pixels drawn at run
// time. Icon 0 is empty; every even icon is a picture of its own and the odd
// icon after it is its greyed copy, shown for delayed tasks and past events.
namespace IconSet {

constexpr int Count = 150;
constexpr int Size = 16;

// An empty image for numbers outside the set.
QImage image(int number);
const QList<QImage> &images();
// The even numbers offered by the pickers: 0, 2, ... up to the last even number in the set.
QList<int> pickable();
// The greyed copy rule for odd icons.
QImage greyed(const QImage &source);

} // namespace IconSet
