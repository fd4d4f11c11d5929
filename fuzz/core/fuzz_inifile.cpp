// Reads any bytes as an INI document and checks that what was read survives a
// save and a reload unchanged.
#include "core/IniFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sameDocument(const IniFile &a, const IniFile &b)
{
    const QStringList sections = a.sections();
    if (sections != b.sections())
        return false;
    for (const QString &section : sections) {
        const QStringList keys = a.keys(section);
        if (keys != b.keys(section))
            return false;
        for (const QString &key : keys) {
            if (!b.contains(section, key) || a.value(section, key) != b.value(section, key))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile first = IniFile::parse(bytes);
    for (const QString &section : first.sections()) {
        for (const QString &key : first.keys(section)) {
            if (!first.contains(section, key))
                std::abort(); // every listed key must be found through the index
        }
    }
    const IniFile second = IniFile::parse(first.serialize());
    if (!sameDocument(first, second))
        std::abort();
    return 0;
}
