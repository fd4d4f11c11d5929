#pragma once

#include "reports/PlannerReport.h"

#include <memory>

class Planner;

namespace PlannerReports {

// The month shown, laid out as the Planner page shows it: its caption, the
// weekday headings in the planner's week order, each day's number and entries.
std::unique_ptr<PlannerReport> month(const Planner &planner);

} // namespace PlannerReports
