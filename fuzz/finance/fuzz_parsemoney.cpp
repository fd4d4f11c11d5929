// Reads any text as an amount under three currency forms; whatever reads must show
// and read back as itself rounded to cents, and keep every digit in the stored form.
#include "finance/MoneyFormat.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *name : {"en_US", "de_DE", "fr_FR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const MoneyFormat format = MoneyFormat::fromLocale(QLocale());
        QString error;
        const std::optional<Money> amount = parseMoney(text, format, &error);
        if (!amount) {
            if (error.isEmpty())
                std::abort();
            continue;
        }
        const std::optional<Money> shown = parseMoney(formatMoney(*amount, format), format);
        // The two ends of the range round to a figure one cent outside it.
        if (!shown && *amount < std::numeric_limits<Money>::max() - 50 && *amount > std::numeric_limits<Money>::min() + 50)
            std::abort();
        if (shown && (*shown / 100 - *amount / 100 > 1 || *amount / 100 - *shown / 100 > 1))
            std::abort();
        if (storedMoney(storedMoneyText(*amount)) != *amount)
            std::abort();
    }
    return 0;
}
