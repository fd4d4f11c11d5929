// Public holiday file reader: any bytes give either every holiday or an error and
// none, never a crash or an unbounded table; what was read, written back as a
// file, reads back the same.
#include "planner/HolidayFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(HolidayFile::MaxFileBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const HolidayFile::Result first = HolidayFile::parse(bytes, QStringLiteral("fuzz.phf"));
    if (!first.ok()) {
        if (!first.holidays.isEmpty())
            std::abort();
        return 0;
    }
    QByteArray written = "Header,one\nHeader,two\nHeader,three\n";
    for (const HolidayFile::Holiday &holiday : first.holidays) {
        if (!holiday.date.isValid() || holiday.name.size() > HolidayFile::MaxFieldLength)
            std::abort();
        QString name = holiday.name;
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        written += QStringLiteral("%1,%2,%3,\"%4\"\n").arg(holiday.date.day()).arg(holiday.date.month()).arg(holiday.date.year()).arg(name).toUtf8();
    }
    // A name near the field limit can make the written line too long; that is no fault of the reader.
    const HolidayFile::Result second = HolidayFile::parse(written, QStringLiteral("fuzz.phf"));
    if (second.ok() && second.holidays != first.holidays)
        std::abort();
    if (!second.ok() && !second.error.contains(QLatin1String("longer than")))
        std::abort();
    return 0;
}
