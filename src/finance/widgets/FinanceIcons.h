#pragma once

#include "finance/FinanceSheet.h"

#include <QIcon>

// The finance table's small pictures, drawn once at run time.
namespace FinanceIcons {

QIcon trend(FinanceSheet::Trend trend);
QIcon header(FinanceSheet::HeaderPicture picture);

} // namespace FinanceIcons
