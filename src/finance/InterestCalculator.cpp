/*
 * Works out what an amount earns, either compounded daily on a typed sum or as simple interest
 * added up over a sheet's recorded balances. Both calculations run in double and pass their
 * figures through show, which turns them into money text or refuses them. The remembered inputs
 * travel separately: readFrom and writeTo map them to one section of the finance file in memory,
 * while the calculations take plain arguments.
 */
#include "finance/InterestCalculator.h"

#include "core/IniFile.h"
#include "core/Options.h"
#include "finance/FinanceSheet.h"

#include <cmath>

namespace {

const QString kSection = QStringLiteral("Interest Calculator");

// A number outside lowest to highest gives the fallback and is not clamped: a stored Term of 6000
// reads as 1, not 5000.
int readInt(const IniFile &file, const char *key, int fallback, int lowest, int highest)
{
    const int value = Options::fromText(OptionType::Int, file.value(kSection, QLatin1String(key)), fallback).toInt();
    return value < lowest || value > highest ? fallback : value;
}

double readDouble(const IniFile &file, const char *key, double fallback)
{
    return Options::fromText(OptionType::Float, file.value(kSection, QLatin1String(key)), fallback).toDouble();
}

void write(IniFile &file, const char *key, OptionType type, const QVariant &value)
{
    file.setValue(kSection, QLatin1String(key), Options::toText(type, value));
}

// Out of range is refused, never wrapped.
bool show(double units, QString *into, QString *error)
{
    const std::optional<Money> amount = moneyFromUnits(units);
    if (!amount) {
        *into = QStringLiteral("-");
        *error = QStringLiteral("The result is too large to be shown.");
        return false;
    }
    *into = formatMoney(*amount);
    // Success leaves *error alone, so in a run of calls a failure reported for one line survives
    // the later ones.
    return true;
}

} // namespace

InterestCalculator::Inputs InterestCalculator::Inputs::readFrom(const IniFile &file)
{
    Inputs in;
    in.activeTab = readInt(file, "Active Tab", 0, 0, 1);
    in.initial = readDouble(file, "Initial", 0);
    in.rate = readDouble(file, "Rate", 6.65);
    in.term = readInt(file, "Term", 1, MinTerm, MaxTerm);
    in.termType = readInt(file, "Term Type", Days, Days, Months);
    in.account = readInt(file, "Account", 0, 0, std::numeric_limits<int>::max());
    in.rate2 = readDouble(file, "Rate 2", 6.65);
    in.term2 = readInt(file, "Term 2", 1, MinTerm, MaxTerm);
    // Only the account calculation knows ThisMonth, which is why Term Type above stops at Months.
    in.termType2 = readInt(file, "Term Type 2", Days, Days, ThisMonth);
    in.dayOne = Options::fromText(OptionType::Bool, file.value(kSection, QStringLiteral("Day One")), true).toBool();
    return in;
}

void InterestCalculator::Inputs::writeTo(IniFile &file) const
{
    write(file, "Active Tab", OptionType::Int, activeTab);
    write(file, "Initial", OptionType::Float, initial);
    write(file, "Rate", OptionType::Float, rate);
    write(file, "Term", OptionType::Int, term);
    write(file, "Term Type", OptionType::Int, termType);
    write(file, "Account", OptionType::Int, account);
    write(file, "Rate 2", OptionType::Float, rate2);
    write(file, "Term 2", OptionType::Int, term2);
    write(file, "Term Type 2", OptionType::Int, termType2);
    write(file, "Day One", OptionType::Bool, dayOne);
}

InterestCalculator::Result InterestCalculator::manual(double initial, double rate, int term, int termType)
{
    Result result;
    const double days = termType == Months ? term * 30.416667 : double(term);
    const double r = rate / 100.0;
    // 1000 at 6.65 percent for 30 days earns 5.48 here, where simple interest would give 5.47.
    const double grown = initial * std::pow(1.0 + r / 365.0, days);
    const double earned = grown - initial;
    show(initial, &result.invested, &result.error);
    show(earned, &result.earned, &result.error);
    show(initial + earned, &result.total, &result.error);
    return result;
}

int InterestCalculator::countedRows(const FinanceSheet &sheet, int term, int termType, bool dayOne, const QDate &today)
{
    const int rows = sheet.rowCount();
    // Term 1 counts two rows, today's and yesterday's, capped at what the sheet holds.
    if (termType == Days)
        return std::min(term + 1, rows);
    // A day the earlier month lacks (the 31st) is that month's last day.
    const QDate from = termType == Months ? today.addMonths(-term) : QDate(today.year(), today.month(), dayOne ? 2 : 1);
    // Rows run newest first, so the index of the start day plus one is the count including that
    // day. When the sheet has no such day, the whole sheet counts.
    for (int r = 0; r < rows; ++r) {
        if (sheet.row(r).date == from)
            return r + 1;
    }
    return rows;
}

InterestCalculator::Result InterestCalculator::account(const FinanceSheet &sheet, int column, double rate, int term,
                                                       int termType, bool dayOne, const QDate &today)
{
    Result result;
    if (column < 1 || column > sheet.totalColumn() || sheet.rowCount() == 0)
        return result; // no account chosen: nothing to show
    const double r = rate / 100.0;
    const int rows = countedRows(sheet, term, termType, dayOne, today);
    // Interest is never added to the balances: two days at 1000.00 and 3.65 percent earn 0.10
    // each, 0.20 in all.
    double earned = 0;
    for (int row = 0; row < rows; ++row)
        earned += moneyToUnits(sheet.value(column, row)) * r / 365.0;
    show(earned, &result.earned, &result.error);
    // Row 0 is the newest day, so the total is the latest balance plus the interest.
    show(moneyToUnits(sheet.value(column, 0)) + earned, &result.total, &result.error);
    return result;
}
