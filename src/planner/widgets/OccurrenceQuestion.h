#pragma once

#include "planner/Planner.h"

class QWidget;

// "Only this occurrence / All occurrences", asked before one occurrence of a
// repeating event is changed or deleted.
namespace OccurrenceQuestion {

// `deleting` picks the wording; the box's title is "Delete Repeating Event" or "Change Repeating Event".
Planner::Occurrences ask(QWidget *parent, const QString &eventTitle, bool deleting);

} // namespace OccurrenceQuestion
