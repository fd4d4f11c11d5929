#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

// Amounts are a signed 64-bit count of ten-thousandths of the currency unit.
using Money = qint64;
inline constexpr Money MoneyScale = 10000;

// The system's currency form: symbol, where it stands, how a negative amount
// looks and the separators. Taken from QLocale(); a desktop whose currency
// writes negatives in brackets gets a form set with setCurrent().
class MoneyFormat final
{
public:
    static MoneyFormat fromLocale(const QLocale &locale);
    // The form in use: the one set with setCurrent(), else fromLocale(QLocale()).
    static MoneyFormat current();
    static void setCurrent(const std::optional<MoneyFormat> &format);

    // Patterns hold "%1" where the digits go, e.g. "$%1" and "($%1)".
    QString symbol;
    QString positivePattern;
    QString negativePattern;
    QString groupSeparator;
    QString decimalSeparator;
    QChar zeroDigit = u'0';
};

// Rounded to two decimals (half away from zero) in the current currency form.
QString formatMoney(Money amount);
QString formatMoney(Money amount, const MoneyFormat &format);

// Symbol and thousands separators dropped, brackets read as a minus sign, blanks
// ignored, then a decimal with the form's separator; digits past the fourth decimal
// round. Unreadable text and amounts outside the range give nothing and *error says why.
std::optional<Money> parseMoney(const QString &text, QString *error = nullptr);
std::optional<Money> parseMoney(const QString &text, const MoneyFormat &format, QString *error = nullptr);

// The money table's cell form: a plain decimal with every digit kept, no grouping,
// the locale's decimal separator ("1234.5", "0", "-0.0125").
QString storedMoneyText(Money amount);
// Reads a cell back; either '.' or ',' is taken as the decimal separator, so a change
// of locale between runs loses no amount. Empty or unreadable text is 0.
Money storedMoney(const QString &text);
// For amounts worked out in floating point (interest); nothing when out of range.
std::optional<Money> moneyFromUnits(double units);
double moneyToUnits(Money amount);
