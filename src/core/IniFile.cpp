#include "core/IniFile.h"

#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "core/TextCodec.h"

#include <QFile>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only blanks and tabs, as the profile functions trim: a value that starts
// with a no-break space keeps it.
QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString clean(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return trimBlanks(out).toString();
}

QString fold(const QString &text)
{
    return text.toCaseFolded();
}

QString lookup(const QString &name)
{
    return fold(clean(name));
}

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    const QString text = TextCodec::decode(bytes);
    QStringView all(text);
    if (all.startsWith(QChar(0xFEFF)))
        all = all.sliced(1);

    qsizetype current = -1; // lines before the first section are ignored
    qsizetype pos = 0;
    const qsizetype size = all.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = trimBlanks(all.sliced(pos, end - pos));
        pos = end + 1;

        if (line.isEmpty() || line[0] == u';')
            continue;
        if (line[0] == u'[') {
            const qsizetype close = line.lastIndexOf(u']');
            if (close < 0) {
                current = -1; // the keys under a damaged header belong to no section we know
                continue;
            }
            current = ini.sectionFor(trimBlanks(line.sliced(1, close - 1)).toString());
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = trimBlanks(line.first(equals));
        if (key.isEmpty())
            continue;

        Section &section = ini.m_sections[current];
        const QString keyText = key.toString();
        QString folded = fold(keyText);
        if (section.index.contains(folded))
            continue; // the first of duplicate keys wins
        section.index.insert(std::move(folded), section.entries.size());
        section.entries.append({keyText, trimBlanks(line.sliced(equals + 1)).toString()});
    }
    return ini;
}

QByteArray IniFile::serialize() const
{
    qsizetype estimate = 0;
    for (const Section &section : m_sections) {
        estimate += section.name.size() + 6;
        for (const Entry &entry : section.entries)
            estimate += entry.key.size() + entry.value.size() + 3;
    }
    QString text;
    text.reserve(estimate);
    bool first = true;
    for (const Section &section : m_sections) {
        if (!first)
            text += QLatin1String("\r\n");
        first = false;
        text += u'[';
        text += section.name;
        text += QLatin1String("]\r\n");
        for (const Entry &entry : section.entries) {
            text += entry.key;
            text += u'=';
            text += entry.value;
            text += QLatin1String("\r\n");
        }
    }
    return TextCodec::encode(text);
}

bool IniFile::load(const QString &path, QString *error)
{
    if (!QFile::exists(path)) {
        *this = IniFile();
        return true;
    }
    const std::optional<QByteArray> bytes = FileBytes::read(path, error);
    if (!bytes)
        return false;
    *this = parse(*bytes);
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    return AtomicFile::write(path, serialize(), error);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    return found && findEntry(*found, key);
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    if (!found)
        return defaultValue;
    const Entry *entry = findEntry(*found, key);
    return entry ? entry->value : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString keyText = clean(key);
    Q_ASSERT_X(!keyText.isEmpty() && !keyText.contains(u'=') && !keyText.startsWith(u';')
                   && !keyText.startsWith(u'['),
               "IniFile::setValue", "a key that could not be read back");
    if (keyText.isEmpty())
        return;
    Section &target = m_sections[sectionFor(clean(section))];
    const QString folded = fold(keyText);
    const auto it = target.index.constFind(folded);
    if (it != target.index.constEnd()) {
        target.entries[*it].value = clean(value);
        return;
    }
    target.index.insert(folded, target.entries.size());
    target.entries.append({keyText, clean(value)});
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    Section *found = findSection(section);
    if (!found)
        return;
    const auto it = found->index.constFind(lookup(key));
    if (it == found->index.constEnd())
        return;
    const qsizetype position = *it;
    found->entries.removeAt(position);
    found->index.erase(it);
    for (qsizetype &other : found->index) {
        if (other > position)
            --other;
    }
}

void IniFile::removeSection(const QString &section)
{
    const auto it = m_sectionIndex.constFind(lookup(section));
    if (it == m_sectionIndex.constEnd())
        return;
    m_sections.removeAt(*it);
    reindexSections();
}

QStringList IniFile::sections() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const Section *found = findSection(section);
    if (!found)
        return names;
    names.reserve(found->entries.size());
    for (const Entry &entry : found->entries)
        names.append(entry.key);
    return names;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    const auto it = m_sectionIndex.constFind(lookup(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(lookup(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

qsizetype IniFile::sectionFor(const QString &name)
{
    // A section that appears twice is one section: its later keys join the first.
    const QString folded = fold(name);
    const auto it = m_sectionIndex.constFind(folded);
    if (it != m_sectionIndex.constEnd())
        return *it;
    const qsizetype position = m_sections.size();
    m_sections.append(Section{name, {}, {}});
    m_sectionIndex.insert(folded, position);
    return position;
}

const IniFile::Entry *IniFile::findEntry(const Section &section, const QString &key)
{
    const auto it = section.index.constFind(lookup(key));
    return it == section.index.constEnd() ? nullptr : &section.entries[*it];
}

void IniFile::reindexSections()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}
