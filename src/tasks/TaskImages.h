#pragma once

#include <QImage>

// The task image list's own ten pictures: the six column header icons, the
// comment, subtask and both markers, and the percent-complete icon. Images 10
// onward of the list are the shared icon set, so list icon n is image n + 10.
namespace TaskImages {

enum Image { Completion, TaskHeader, StatusHeader, DateHeader, CategoryHeader, PriorityHeader, CommentMarker, SubtaskMarker, BothMarker, Percent, Count };

QImage image(int index); // 0..159; an empty picture outside

} // namespace TaskImages
