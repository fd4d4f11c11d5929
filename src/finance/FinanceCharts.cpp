/*
 * Builds the points of both charts from the finance sheet and remembers which series are shown.
 * Series s takes its numbers from sheet column s + 1, a shift that emptySeries sets up and both
 * builders rely on. Sheet rows run from newest to oldest, and the points keep that order.
 */
#include "finance/FinanceCharts.h"

#include "core/IniFile.h"
#include "finance/FinanceSheet.h"

namespace {

QString sectionOf(FinanceCharts::Chart chart)
{
    return chart == FinanceCharts::Chart::Values ? QStringLiteral("Chart Basic") : QStringLiteral("Chart Change");
}

QList<FinanceCharts::Series> emptySeries(const FinanceSheet &sheet, const QString &prefix)
{
    QList<FinanceCharts::Series> list;
    // The total column is included, and column 1 gets the suffix 0.
    for (int col = 1; col <= sheet.totalColumn(); ++col)
        list.append({prefix + QString::number(col - 1), sheet.title(col), {}});
    return list;
}

} // namespace

QList<FinanceCharts::Series> FinanceCharts::values(const FinanceSheet &sheet, bool limitRange, int rangeDays)
{
    QList<Series> list = emptySeries(sheet, QStringLiteral("SeriesBasic"));
    int rows = sheet.rowCount();
    // A range of 7 over 30 rows keeps rows 0 to 6, and a negative range gives no points.
    if (limitRange && rangeDays < rows)
        rows = std::max(rangeDays, 0);
    for (int s = 0; s < list.size(); ++s) {
        list[s].points.reserve(rows);
        for (int r = 0; r < rows; ++r)
            list[s].points.append({sheet.row(r).date, moneyToUnits(sheet.value(s + 1, r)), sheet.row(r).dateText});
    }
    return list;
}

QList<FinanceCharts::Series> FinanceCharts::changes(const FinanceSheet &sheet)
{
    QList<Series> list = emptySeries(sheet, QStringLiteral("SeriesChange"));
    for (int s = 0; s < list.size(); ++s) {
        // Row r + 1 is the older day, so 120 after 100 gives +20, dated on the newer day. The last
        // row has nothing to compare with, and a sheet of one row gives no points.
        for (int r = 0; r + 1 < sheet.rowCount(); ++r) {
            const double change = moneyToUnits(sheet.value(s + 1, r)) - moneyToUnits(sheet.value(s + 1, r + 1));
            list[s].points.append({sheet.row(r).date, change, sheet.row(r).dateText});
        }
    }
    return list;
}

QString FinanceCharts::markText(double units)
{
    // An amount that moneyFromUnits cannot convert is written as zero.
    return formatMoney(moneyFromUnits(units).value_or(0));
}

bool FinanceCharts::isShown(const IniFile &file, Chart chart, const QString &title)
{
    // Text other than "0" counts as shown.
    return file.value(sectionOf(chart), title, QStringLiteral("1")).trimmed() != QLatin1String("0");
}

void FinanceCharts::setShown(IniFile &file, Chart chart, const QString &title, bool shown)
{
    // A title that cannot be a key is not remembered, and so stays shown.
    const QString key = title.trimmed();
    // In an INI file "=" ends the key, ";" starts a comment and "[" starts a section. Trimming
    // serves this test only; the title is stored as given.
    if (key.isEmpty() || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
        return;
    file.setValue(sectionOf(chart), title, shown ? QStringLiteral("1") : QStringLiteral("0"));
}
