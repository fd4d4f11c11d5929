/*
 * Converts between integer amounts in ten-thousandths and three outside forms: currency text for
 * people, plain decimals for table cells, and floating-point units. Display text is built from
 * patterns that fromLocale derives by formatting sample amounts. Both text readers clean up their
 * input in their own way and then share readDecimal, which does the rounding and range checks in
 * integers, so typed and stored decimals never pass through a double. Magnitudes are handled
 * unsigned throughout, because the most negative amount has no positive signed counterpart.
 */
#include "finance/MoneyFormat.h"

#include <cmath>
#include <limits>

namespace {

// Empty means that no form was set and the locale decides. Being local to the function, the value
// is built on first use, whatever the order of static initialisation.
std::optional<MoneyFormat> &chosenFormat()
{
    static std::optional<MoneyFormat> value;
    return value;
}

// Cuts the sample's digits out to leave a pattern: "$1.00" with "1.00" becomes "$%1". If the
// digits are not found, the bare placeholder is returned and the symbol is lost.
QString patternFrom(const QString &sample, const QString &digits)
{
    const qsizetype at = sample.indexOf(digits);
    if (at < 0)
        return QStringLiteral("%1");
    QString pattern = sample;
    pattern.replace(at, digits.size(), QStringLiteral("%1"));
    return pattern;
}

// Shifts ASCII digits to the locale's digit block, counting on its ten digits being consecutive.
// Other characters, separators included, pass unchanged.
QString localDigits(const QString &ascii, QChar zero)
{
    if (zero == u'0')
        return ascii;
    QString out = ascii;
    for (QChar &c : out) {
        if (c >= u'0' && c <= u'9')
            c = QChar(zero.unicode() + (c.unicode() - u'0'));
    }
    return out;
}

// Digits of a non-negative magnitude with a group separator every three.
QString grouped(quint64 units, const QString &separator)
{
    const QString plain = QString::number(units);
    if (separator.isEmpty() || plain.size() <= 3)
        return plain;
    QString out;
    out.reserve(plain.size() + plain.size() / 3 * separator.size());
    // The first group takes the odd digits: 1234567 has lead 1, so separators go before positions
    // 1 and 4, giving 1,234,567. With lead 0 the test on i keeps a separator from the front.
    const qsizetype lead = plain.size() % 3;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += separator;
        out += plain[i];
    }
    return out;
}

bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Test ok before overflow: ok says the text has the form of a decimal, and overflow may already be
// set when a later character spoils that form. An amount that does not fit leaves value at 0.
struct Decimal {
    bool ok = false;
    bool overflow = false;
    Money value = 0;
};

// Optional sign, digits, one separator, digits; at least one digit. Rounds past the
// fourth decimal, half away from zero.
Decimal readDecimal(QStringView text, auto isSeparator)
{
    Decimal result;
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    quint64 magnitude = 0;
    int digits = 0;
    int decimals = 0;
    bool separatorSeen = false;
    bool roundUp = false;
    auto grow = [&](unsigned digit) {
        if (__builtin_mul_overflow(magnitude, quint64(10), &magnitude) || __builtin_add_overflow(magnitude, quint64(digit), &magnitude))
            result.overflow = true;
    };
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            const unsigned digit = c.unicode() - u'0';
            // The fifth decimal alone decides the rounding; later ones are only checked for being
            // digits. So 0.00005 becomes 1 and 0.000049 becomes 0.
            if (separatorSeen && decimals >= 4) {
                if (decimals == 4)
                    roundUp = digit >= 5;
                ++decimals;
                continue;
            }
            if (separatorSeen)
                ++decimals;
            // After an overflow magnitude holds a wrapped number, so nothing more is added, but
            // the scan goes on to judge the form.
            if (!result.overflow)
                grow(digit);
            continue;
        }
        if (!separatorSeen && isSeparator(c)) {
            separatorSeen = true;
            continue;
        }
        return result;
    }
    // "5." and ".5" pass, while a lone sign or separator is refused.
    if (digits == 0)
        return result;
    result.ok = true;
    // Pads to four decimals: "1.5" has gathered 15 with one decimal, and three zeros make it
    // 15000.
    for (int i = std::min(decimals, 4); i < 4 && !result.overflow; ++i)
        grow(0);
    if (roundUp && !result.overflow && __builtin_add_overflow(magnitude, quint64(1), &magnitude))
        result.overflow = true;
    // The negative side reaches one further, to 2^63.
    const quint64 largest = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    if (result.overflow || magnitude > largest) {
        result.overflow = true;
        return result;
    }
    // Negating while unsigned lets a magnitude of 2^63 become the lowest amount without signed
    // overflow.
    result.value = negative ? Money(quint64(0) - magnitude) : Money(magnitude);
    return result;
}

} // namespace

MoneyFormat MoneyFormat::fromLocale(const QLocale &locale)
{
    MoneyFormat format;
    format.symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    format.groupSeparator = locale.groupSeparator();
    format.decimalSeparator = locale.decimalPoint();
    format.zeroDigit = locale.zeroDigit().isEmpty() ? QChar(u'0') : locale.zeroDigit().at(0);
    const QString one = locale.toString(1.0, 'f', 2);
    format.positivePattern = patternFrom(locale.toCurrencyString(1.0, format.symbol, 2), one);
    format.negativePattern = patternFrom(locale.toCurrencyString(-1.0, format.symbol, 2), one);
    // A negative pattern without any visible sign would show debts as credits, so a minus is put
    // before the positive one.
    if (!format.negativePattern.contains(u'-') && !format.negativePattern.contains(u'(')
        && !format.negativePattern.contains(locale.negativeSign()))
        format.negativePattern = u'-' + format.positivePattern;
    return format;
}

MoneyFormat MoneyFormat::current()
{
    // With nothing set, the default locale is read afresh on each call, so a change of it takes
    // effect at once.
    return chosenFormat() ? *chosenFormat() : fromLocale(QLocale());
}

void MoneyFormat::setCurrent(const std::optional<MoneyFormat> &format)
{
    chosenFormat() = format;
}

QString formatMoney(Money amount)
{
    return formatMoney(amount, MoneyFormat::current());
}

QString formatMoney(Money amount, const MoneyFormat &format)
{
    const bool negative = amount < 0;
    // Unsigned, so the most negative amount has a magnitude too.
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    // Rounding the magnitude sends halves away from zero: 12350 gives 124 cents and -12350 shows
    // as a negative 1.24.
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // Amounts that round to nothing use the positive pattern, so -49 shows as 0.00 without a sign.
    if (cents == 0)
        return format.positivePattern.arg(localDigits(QStringLiteral("0") + format.decimalSeparator + QStringLiteral("00"), format.zeroDigit));
    QString digits = grouped(cents / 100, format.groupSeparator) + format.decimalSeparator
                     + QString::number(cents % 100).rightJustified(2, u'0');
    digits = localDigits(digits, format.zeroDigit);
    return (negative ? format.negativePattern : format.positivePattern).arg(digits);
}

std::optional<Money> parseMoney(const QString &text, QString *error)
{
    return parseMoney(text, MoneyFormat::current(), error);
}

std::optional<Money> parseMoney(const QString &text, const MoneyFormat &format, QString *error)
{
    QString rest = text;
    // The symbol goes first because it may hold a dot of its own, as "kr." does, which would
    // otherwise be taken for a decimal separator.
    if (!format.symbol.isEmpty())
        rest.remove(format.symbol);
    if (!format.groupSeparator.isEmpty() && !isBlank(format.groupSeparator.at(0)))
        rest.remove(format.groupSeparator);
    QString cleaned;
    cleaned.reserve(rest.size());
    for (const QChar c : rest) {
        if (isBlank(c) || c == u')')
            continue;
        // An opening bracket becomes the minus and the closing one is dropped: "(12.50)" turns
        // into "-12.50" and reads as -125000. A minus anywhere but in front makes readDecimal
        // refuse the text.
        if (c == u'(' || c == QChar(0x2212))
            cleaned += u'-';
        else if (format.zeroDigit != u'0' && c.unicode() >= format.zeroDigit.unicode() && c.unicode() <= format.zeroDigit.unicode() + 9)
            cleaned += QChar(u'0' + (c.unicode() - format.zeroDigit.unicode()));
        else
            cleaned += c;
    }
    const QString separator = format.decimalSeparator.isEmpty() ? QStringLiteral(".") : format.decimalSeparator;
    const Decimal read = readDecimal(cleaned, [&](QChar c) { return c == separator.at(0); });
    if (!read.ok) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a valid amount.").arg(text);
        return std::nullopt;
    }
    if (read.overflow) {
        if (error)
            *error = QStringLiteral("The amount \"%1\" is too large.").arg(text);
        return std::nullopt;
    }
    return read.value;
}

QString storedMoneyText(Money amount)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    QString text = QString::number(magnitude / quint64(MoneyScale));
    quint64 fraction = magnitude % quint64(MoneyScale);
    if (fraction != 0) {
        // The padding keeps leading zeros: a fraction of 125 is "0125", where a bare "125" would
        // read back as 1250.
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += QLocale().decimalPoint() + decimals;
    }
    return negative ? u'-' + text : text;
}

Money storedMoney(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return 0;
    const Decimal read = readDecimal(trimmed, [](QChar c) { return c == u'.' || c == u','; });
    if (read.ok && !read.overflow)
        return read.value;
    // A well-formed decimal that does not fit ends here as 0 and is not tried as a floating-point
    // number.
    if (read.ok)
        return 0;
    // Older files may hold a number in exponent form.
    bool ok = false;
    const double units = trimmed.toString().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return 0;
    return moneyFromUnits(units).value_or(0);
}

std::optional<Money> moneyFromUnits(double units)
{
    // The range is tested before the cast, since converting a double that does not fit an integer
    // is undefined. The lower bound itself still fits.
    const double scaled = std::round(units * double(MoneyScale));
    // 2^63 is exact in a double; anything at or past it does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        return std::nullopt;
    return Money(scaled);
}

double moneyToUnits(Money amount)
{
    // Exact integers in a double end at 2^53, so very large amounts lose their last digits here.
    return double(amount) / double(MoneyScale);
}
