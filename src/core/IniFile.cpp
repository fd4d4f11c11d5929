#include "core/IniFile.h"

#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "core/TextCodec.h"

#include <QFile>

#include <algorithm>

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
    // Most names and values are clean already: keep them shared.
    const bool breaks = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    if (!breaks && (text.isEmpty() || (!isBlank(text.front()) && !isBlank(text.back()))))
        return text;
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

size_t mix(size_t hash, char16_t c)
{
    return (hash ^ c) * 1099511628211ull;
}

constexpr size_t kHashSeed = 1469598103934665603ull;

size_t finish(size_t hash)
{
    return hash ^ (hash >> 29);
}

// The hash of the case-folded text, without folding when the text is ASCII.
size_t foldedHash(QStringView text)
{
    size_t hash = kHashSeed;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            const QString folded = text.toString().toCaseFolded();
            hash = kHashSeed;
            for (const QChar f : folded)
                hash = mix(hash, f.unicode());
            return finish(hash);
        }
        if (u >= u'A' && u <= u'Z')
            u += u'a' - u'A';
        hash = mix(hash, u);
    }
    return finish(hash);
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool foldedEquals(QStringView a, QStringView b)
{
    if (isAscii(a) && isAscii(b))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return a.toString().toCaseFolded() == b.toString().toCaseFolded();
}

// Plain ASCII is copied byte for byte; anything else goes through the codec.
void append(QByteArray &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *p = out.data() + at;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out.truncate(at);
            out.append(TextCodec::encode(text.toString()));
            return;
        }
        *p++ = char(c.unicode());
    }
}

const QString kEmpty = QStringLiteral("");

} // namespace


IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_text = TextCodec::decode(bytes);
    QStringView all(ini.m_text);
    if (all.startsWith(QChar(0xFEFF)))
        all = all.sliced(1);
    // Keys and values stay in the decoded text until they change.
    auto raw = [](QStringView view) { return view.isEmpty() ? kEmpty : QString::fromRawData(view.data(), view.size()); };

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
            // Room for every line up to the next header at once, so a large section
            // is not copied as it grows.
            const QStringView rest = all.sliced(std::min(pos, size));
            const qsizetype next = rest.indexOf(u"\n[");
            reserve(ini.m_sections[current], rest.first(next < 0 ? rest.size() : next).count(u'\n') + 1);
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
        // The first of duplicate keys wins.
        insertEntry(ini.m_sections[current], raw(key), raw(trimBlanks(line.sliced(equals + 1))));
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
    QByteArray out;
    out.reserve(estimate);
    bool first = true;
    for (const Section &section : m_sections) {
        if (!first)
            out.append("\r\n", 2);
        first = false;
        out.append('[');
        append(out, section.name);
        out.append("]\r\n", 3);
        for (const Entry &entry : section.entries) {
            append(out, entry.key);
            out.append('=');
            append(out, entry.value);
            out.append("\r\n", 2);
        }
    }
    return out;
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
    return found && findEntry(*found, clean(key));
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    if (!found)
        return defaultValue;
    const Entry *entry = findEntry(*found, clean(key));
    return entry ? detached(entry->value) : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    setValues(section, {{key, value}});
}

void IniFile::setValues(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    const qsizetype sectionCount = m_sections.size();
    Section &target = m_sections[sectionFor(clean(section))];
    bool changed = m_sections.size() != sectionCount;
    for (const auto &[key, value] : values) {
        QString keyText = clean(key);
        Q_ASSERT_X(!keyText.isEmpty() && !keyText.contains(u'=') && !keyText.startsWith(u';')
                       && !keyText.startsWith(u'['),
                   "IniFile::setValues", "a key that could not be read back");
        if (keyText.isEmpty())
            continue;
        const size_t entryCount = target.entries.size();
        Entry &entry = insertEntry(target, std::move(keyText), {});
        QString text = clean(value);
        if (target.entries.size() == entryCount && entry.value == text)
            continue;
        entry.value = std::move(text);
        changed = true;
    }
    if (changed)
        m_revision = Revision::next();
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    Section *found = findSection(section);
    if (!found)
        return;
    const Entry *entry = findEntry(*found, clean(key));
    if (!entry)
        return;
    found->entries.erase(found->entries.begin() + (entry - found->entries.data()));
    reindex(*found);
    m_revision = Revision::next();
}

void IniFile::removeSection(const QString &section)
{
    const auto it = m_sectionIndex.constFind(lookup(section));
    if (it == m_sectionIndex.constEnd())
        return;
    m_sections.removeAt(*it);
    reindexSections();
    m_revision = Revision::next();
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
    names.reserve(qsizetype(found->entries.size()));
    for (const Entry &entry : found->entries)
        names.append(detached(entry.key));
    return names;
}

QList<IniFile::EntryView> IniFile::entries(const QString &section) const
{
    QList<EntryView> views;
    const Section *found = findSection(section);
    if (!found)
        return views;
    views.reserve(qsizetype(found->entries.size()));
    for (const Entry &entry : found->entries)
        views.append({entry.key, entry.value});
    return views;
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

const IniFile::Entry *IniFile::findEntry(const Section &section, QStringView key)
{
    const qsizetype capacity = section.buckets.size();
    if (capacity == 0)
        return nullptr;
    const size_t hash = foldedHash(key);
    const qsizetype *buckets = section.buckets.constData();
    for (size_t i = hash & size_t(capacity - 1); buckets[i]; i = (i + 1) & size_t(capacity - 1)) {
        const Entry &entry = section.entries[buckets[i] - 1];
        if (entry.hash == hash && foldedEquals(entry.key, key))
            return &entry;
    }
    return nullptr;
}

void IniFile::reserve(Section &section, qsizetype more)
{
    const size_t wanted = section.entries.size() + size_t(more);
    section.entries.reserve(wanted);
    if (section.buckets.size() < 2 * qsizetype(wanted)) {
        qsizetype capacity = 16;
        while (capacity < 2 * qsizetype(wanted))
            capacity *= 2;
        section.buckets.fill(0, capacity);
        reindex(section);
    }
}

IniFile::Entry &IniFile::insertEntry(Section &section, QString key, QString value)
{
    const size_t hash = foldedHash(key);
    if (section.buckets.size() < 2 * qsizetype(section.entries.size() + 1)) {
        qsizetype capacity = std::max<qsizetype>(16, section.buckets.size());
        while (capacity < 2 * qsizetype(section.entries.size() + 1))
            capacity *= 2;
        section.buckets.fill(0, capacity);
        reindex(section);
    }
    const size_t mask = size_t(section.buckets.size() - 1);
    qsizetype *buckets = section.buckets.data();
    size_t i = hash & mask;
    for (; buckets[i]; i = (i + 1) & mask) {
        Entry &entry = section.entries[buckets[i] - 1];
        if (entry.hash == hash && foldedEquals(entry.key, key))
            return entry;
    }
    buckets[i] = qsizetype(section.entries.size()) + 1;
    section.entries.push_back({std::move(key), std::move(value), hash});
    return section.entries.back();
}

void IniFile::reindex(Section &section)
{
    qsizetype capacity = 16;
    while (capacity < 2 * qsizetype(section.entries.size()))
        capacity *= 2;
    capacity = std::max(capacity, section.buckets.size());
    section.buckets.fill(0, capacity);
    const size_t mask = size_t(capacity - 1);
    qsizetype *buckets = section.buckets.data();
    for (size_t e = 0; e < section.entries.size(); ++e) {
        size_t i = section.entries[e].hash & mask;
        while (buckets[i])
            i = (i + 1) & mask;
        buckets[i] = qsizetype(e) + 1;
    }
}

void IniFile::reindexSections()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}

QString IniFile::detached(const QString &text) const
{
    const auto at = quintptr(text.constData());
    const auto begin = quintptr(m_text.constData());
    const auto end = quintptr(m_text.constData() + m_text.size());
    if (!text.isEmpty() && at >= begin && at < end)
        return QString(text.constData(), text.size());
    return text;
}
