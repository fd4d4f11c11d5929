/*
 * Keeps an INI file as ordered sections of ordered entries, with hash indexes beside them for
 * lookups that ignore case. parse() decodes the bytes once and lets keys and values point into
 * that text; value() and keys() therefore hand strings out through detached(), and setValues gives
 * an entry a string of its own. The indexes hold positions, not pointers, so a removal has to be
 * followed by a rebuild. Changes take a new m_revision only when something really changed, and
 * saving writes the sections and entries back in their order.
 */
#include "core/IniFile.h"

#include "core/AtomicFile.h"
#include "core/FileGuard.h"
#include "core/TextCodec.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// A line break inside a name or value would split the line on the next parse, so breaks become
// blanks. That comes before trimming, so that breaks at the ends go as well: "a\nb\n" gives "a b".
QString clean(const QString &text)
{
    // Most names and values are clean already: keep them shared.
    if (IniFile::isClean(text))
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

// The section index is keyed by cleaned and folded names, so each search has to bring its name to
// the same form.
QString lookup(const QString &name)
{
    return fold(clean(name));
}

// Keys are hashed four UTF-16 units at a time: a finance file has hundreds of
// thousands of them.
constexpr quint64 kNonAscii = 0xFF80FF80FF80FF80ull;

// 'A'..'Z' to 'a'..'z' in each lane of an ASCII-only word.
quint64 lowerAscii(quint64 word)
{
    const quint64 fromA = word + 0x003F003F003F003Full; // lane >= 'A' sets the lane's 0x80
    const quint64 pastZ = word + 0x0025002500250025ull; // lane > 'Z' sets it
    // 'A' is 0x41, and 0x41 + 0x3F = 0x80, while '@' only reaches 0x7F; with 0x25 the same border
    // lies between 'Z' and '['. The 0x80 moved down two places is 0x20, the distance from 'A' to
    // 'a'. A lane that is not ASCII can spill into the next one, so foldedHash throws such results
    // away.
    return word | ((fromA & ~pastZ & 0x0080008000800080ull) >> 2);
}

quint64 mixWord(quint64 hash, quint64 word)
{
    return (hash ^ word) * 0x9E3779B97F4A7C15ull;
}

// Buckets are chosen by the low bits, but a multiplication carries differences only upwards.
// Without these shifts, keys that differ just in the fourth unit of their last word would land in
// the same bucket.
size_t finish(quint64 hash)
{
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return size_t(hash ^ (hash >> 32));
}

quint64 wordAt(const char16_t *p)
{
    quint64 word;
    // Copied because p may stand at an address that is not a multiple of 8.
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The last one to three units, the rest of the word zero.
quint64 tailAt(const char16_t *p, qsizetype count)
{
    // Needs a count of 1 to 3 and reads no further than that; wordAt would run past the end of the
    // text here.
    quint64 word = p[0];
    if (count > 1)
        word |= quint64(p[1]) << 16;
    if (count > 2)
        word |= quint64(p[2]) << 32;
    return word;
}

// The hash of text that is case-folded already.
size_t rawHash(QStringView text)
{
    const auto *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    // The length is part of the start value, since a tail is filled up with zeros and would
    // otherwise hash like the same text with zero units after it.
    quint64 hash = 0x84222325CBF29CE4ull ^ quint64(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        hash = mixWord(hash, wordAt(p + i));
    if (i < n)
        hash = mixWord(hash, tailAt(p + i, n - i));
    return finish(hash);
}

// The hash of the case-folded text, without folding when the text is ASCII.
size_t foldedHash(QStringView text)
{
    const auto *p = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    // The start value and the steps must stay the same as in rawHash. Text that is not ASCII can
    // fold to ASCII, as the Kelvin sign folds to 'k', and must then hash like the plain letter.
    quint64 hash = 0x84222325CBF29CE4ull ^ quint64(n);
    quint64 seen = 0; // every lane of every word, for one test of ASCII at the end
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const quint64 word = wordAt(p + i);
        seen |= word;
        hash = mixWord(hash, lowerAscii(word));
    }
    if (i < n) {
        const quint64 word = tailAt(p + i, n - i);
        seen |= word;
        hash = mixWord(hash, lowerAscii(word));
    }
    // The hash so far is worthless if a unit was not ASCII; the text is folded in full and hashed
    // anew.
    if (seen & kNonAscii)
        return rawHash(text.toString().toCaseFolded());
    return finish(hash);
}

// The first line break (CR or LF) from p on, or end.
const char16_t *lineEnd(const char16_t *p, const char16_t *end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; end - p >= 8; p += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
        // The mask has two bits per unit, hence the division: a break in the fourth unit sets bits
        // 6 and 7, and 6 / 2 = 3 units are skipped.
        if (mask)
            return p + qCountTrailingZeroBits(unsigned(mask)) / 2;
    }
#endif
    // Handles the last units, fewer than eight, or the whole text where SSE2 is not available.
    while (p < end && *p != u'\n' && *p != u'\r')
        ++p;
    return p;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Must agree with foldedHash: keys that are equal here need equal hashes, or a search would miss
// them. The quick comparison is for two ASCII texts only; if one of them is not, both are folded.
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
        // What was copied so far is cut off again, and the codec encodes the whole text from its
        // start.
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
    return parse(bytes, nullptr);
}

IniFile IniFile::parse(const QByteArray &bytes, Damage *damage)
{
    IniFile ini;
    // The entries made below point into this text without owning it, so m_text has to stay
    // unchanged for as long as they do.
    ini.m_text = TextCodec::decode(bytes);
    const auto *pos = reinterpret_cast<const char16_t *>(ini.m_text.constData());
    const char16_t *const end = pos + ini.m_text.size();
    // Without this step a byte order mark would stand before the first '[' and its header would
    // not be recognised.
    if (pos < end && *pos == 0xFEFF)
        ++pos;
    // Keys and values stay in the decoded text until they change.
    auto raw = [](QStringView view) { return view.isEmpty() ? kEmpty : QString::fromRawData(view.data(), view.size()); };

    qsizetype current = -1; // lines before the first section are ignored
    size_t firstNew = 0;    // the current section's entries from here on are not indexed yet
    // Puts the entries gathered for the current section into its index in one go. It has to run
    // before current changes, and once more after the loop for the last section.
    auto closeSection = [&] {
        if (current >= 0)
            indexFrom(ini.m_sections[current], firstNew);
    };
    Damage found;
    while (pos < end) {
        const char16_t *const next = lineEnd(pos, end);
        const QStringView line = trimBlanks(QStringView(pos, next));
        // Set anew for each line, so the last one decides: true only when the text ends without a
        // line break after something other than blanks.
        found.cutLastLine = next == end && !line.isEmpty();
        // After CR LF the LF reads as one more empty line, which is skipped just below.
        pos = next + 1;

        if (line.isEmpty() || line[0] == u';')
            continue;
        if (line[0] == u'[') {
            closeSection();
            // The last bracket closes the header: "[a]b]" names the section "a]b", and text after
            // that bracket is ignored.
            const qsizetype close = line.lastIndexOf(u']');
            if (close < 0) {
                current = -1; // the keys under a damaged header belong to no section we know
                ++found.linesSkipped;
                continue;
            }
            current = ini.sectionFor(trimBlanks(line.sliced(1, close - 1)).toString());
            // A section met for the second time has indexed entries already: with three of them,
            // the new ones start at 3.
            firstNew = ini.m_sections[current].entries.size();
            ++found.linesRead;
            continue;
        }
        // The first '=' divides the line, so "path=a=b" gives the key "path" and the value "a=b".
        // Outside a known section no '=' is looked for, and the line counts as skipped.
        const qsizetype equals = current < 0 ? -1 : line.indexOf(u'=');
        const QStringView key = equals < 0 ? QStringView() : trimBlanks(line.first(equals));
        if (key.isEmpty()) {
            ++found.linesSkipped;
            continue;
        }
        ++found.linesRead;
        // Indexed once the section is read; the first of duplicate keys wins then.
        ini.m_sections[current].entries.push_back({raw(key), raw(trimBlanks(line.sliced(equals + 1))), foldedHash(key)});
    }
    closeSection();
    if (damage)
        *damage = found;
    return ini;
}

// Ten lines skipped against ten read already count as unreadable, nine against ten do not. An
// empty file has nothing skipped and passes.
bool IniFile::Damage::unreadable() const
{
    // Mostly lines of no settings file (random bytes, another kind of file): nothing to trust.
    return linesSkipped > 0 && linesSkipped >= linesRead;
}

QStringList IniFile::Damage::describe() const
{
    QStringList lines;
    if (cutLastLine)
        lines << QStringLiteral("The file ends in the middle of a line: its last value may be incomplete, and what followed it is missing.");
    if (linesSkipped)
        lines << QStringLiteral("%1 damaged lines could not be read and were skipped.").arg(QLocale().toString(linesSkipped));
    return lines;
}

void IniFile::appendHeader(QByteArray &out, QStringView section, bool first)
{
    if (!first)
        out.append("\r\n", 2);
    out.append('[');
    append(out, section);
    out.append("]\r\n", 3);
}

void IniFile::appendEntry(QByteArray &out, QStringView key, QStringView value)
{
    // Made room for at once and copied byte for byte while plain ASCII: a save writes a line per day.
    const qsizetype at = out.size();
    // The 3 stands for '=' and CR LF: the key "a" with the value "10" takes 6 bytes.
    out.resize(at + key.size() + value.size() + 3);
    char *p = out.data() + at;
    auto copy = [&p](QStringView text) {
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                return false;
            *p++ = char(c.unicode());
        }
        return true;
    };
    if (copy(key)) {
        *p++ = '=';
        if (copy(value)) {
            *p++ = '\r';
            *p = '\n';
            return;
        }
    }
    // Reached when the key or the value holds a unit that is not ASCII. The bytes added by the
    // resize are cut off, and the line is built again through the codec.
    out.truncate(at);
    append(out, key);
    out.append('=');
    append(out, value);
    out.append("\r\n", 2);
}

void IniFile::appendSection(QByteArray &out, qsizetype section) const
{
    const Section &s = m_sections.at(section);
    appendHeader(out, s.name, section == 0);
    for (const Entry &entry : s.entries)
        appendEntry(out, entry.key, entry.value);
}

QString IniFile::cleaned(const QString &text)
{
    return clean(text);
}

bool IniFile::isClean(QStringView text)
{
    const bool breaks = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return !breaks && (text.isEmpty() || (!isBlank(text.front()) && !isBlank(text.back())));
}

QByteArray IniFile::serialize() const
{
    // Six for a header: the brackets, its CR LF and the blank line before it. Units are counted
    // and not encoded bytes, so other text than ASCII may need more, and the array then grows.
    qsizetype estimate = 0;
    for (const Section &section : m_sections) {
        estimate += section.name.size() + 6;
        for (const Entry &entry : section.entries)
            estimate += entry.key.size() + entry.value.size() + 3;
    }
    QByteArray out;
    out.reserve(estimate);
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        appendSection(out, i);
    return out;
}

bool IniFile::load(const QString &path, QString *error)
{
    // Parsed aside, so that a failed or unreadable file leaves this object as it was.
    IniFile read;
    const FileGuard::Outcome outcome = FileGuard::read(
        path,
        [&read](const QByteArray &bytes, FileGuard::Verdict &verdict) {
            Damage damage;
            read = parse(bytes, &damage);
            verdict.unreadable = damage.unreadable();
            // Repairs are reported only for a file that will be used; an unreadable one is judged
            // as a whole.
            if (!verdict.unreadable)
                verdict.repairs += damage.describe();
        },
        error);
    if (outcome == FileGuard::Outcome::Failed || outcome == FileGuard::Outcome::Unreadable)
        return false;
    *this = std::move(read);
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    // In pieces, so a large document is never held a second time as bytes.
    return AtomicFile::write(
        path,
        [this](const AtomicFile::Put &put) {
            constexpr qsizetype kPiece = 256 * 1024;
            QByteArray piece;
            // The size is tested after an entry is added, so a piece runs a little past kPiece;
            // the extra room takes that up, and a longer entry makes the array grow.
            piece.reserve(kPiece + 4096);
            for (qsizetype i = 0; i < m_sections.size(); ++i) {
                appendHeader(piece, m_sections[i].name, i == 0);
                for (const Entry &entry : m_sections[i].entries) {
                    appendEntry(piece, entry.key, entry.value);
                    if (piece.size() >= kPiece) {
                        // A put that returns false ends the writing at once.
                        if (!put(piece))
                            return;
                        piece.clear();
                    }
                }
            }
            // The rest that never reached a full piece.
            put(piece);
        },
        error);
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
    // The copy lets the caller keep the value after this object is gone.
    return entry ? detached(entry->value) : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    setValues(section, {{key, value}});
}

void IniFile::setValues(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    // If the count grows, sectionFor has added the section, and that is a change even when no
    // values are given.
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
        // The count has to be compared too: a new key with an empty value already equals its text,
        // but it is a change all the same.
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
    // The entries after the removed one move down by one, so their numbers in the buckets are no
    // longer right.
    reindex(*found);
    m_revision = Revision::next();
}

void IniFile::removeSection(const QString &section)
{
    const auto it = m_sectionIndex.constFind(lookup(section));
    if (it == m_sectionIndex.constEnd())
        return;
    m_sections.removeAt(*it);
    // The later sections have moved down as well, and the index still holds their old positions.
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
    views.resize(qsizetype(found->entries.size()));
    EntryView *view = views.data();
    // Handed out without detached(), unlike in keys(): text from parse() still lies in m_text, so
    // the views must not outlive this object.
    for (const Entry &entry : found->entries)
        *view++ = {entry.key, entry.value};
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

// Finds or adds a section and returns its position. The name must be cleaned already, as both
// callers see to, and the spelling met first is the one kept.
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
    const size_t capacity = section.buckets.size();
    // A section that never had an entry has no buckets, and the mask below would make no sense.
    if (capacity == 0)
        return nullptr;
    const size_t hash = foldedHash(key);
    const Bucket *buckets = section.buckets.data();
    // Linear probing: the capacity is a power of two, so the mask wraps the index round, and entry
    // 0 marks a free bucket. At least half of the buckets are free, which is what ends this loop
    // for a key that is absent.
    for (size_t i = hash & (capacity - 1); buckets[i].entry; i = (i + 1) & (capacity - 1)) {
        if (buckets[i].hash != quint32(hash))
            continue;
        const Entry &entry = section.entries[buckets[i].entry - 1];
        if (entry.hash == hash && foldedEquals(entry.key, key))
            return &entry;
    }
    return nullptr;
}

// Returns the entry of that key if there is one, its value left alone, or else a new one at the
// end. The reference holds only until the next insertion, which may move the entries.
IniFile::Entry &IniFile::insertEntry(Section &section, QString key, QString value)
{
    const size_t hash = foldedHash(key);
    // Done before probing, because a rebuild changes the mask and all places. With 16 buckets the
    // eighth entry still fits; the ninth needs 18 and brings 32.
    if (section.buckets.size() < 2 * (section.entries.size() + 1))
        reindex(section);
    const size_t mask = section.buckets.size() - 1;
    Bucket *buckets = section.buckets.data();
    size_t i = hash & mask;
    for (; buckets[i].entry; i = (i + 1) & mask) {
        if (buckets[i].hash != quint32(hash))
            continue;
        Entry &entry = section.entries[buckets[i].entry - 1];
        if (entry.hash == hash && foldedEquals(entry.key, key))
            return entry;
    }
    // Entry numbers start at 1, so this is the place that push_back fills next.
    buckets[i] = {quint32(section.entries.size() + 1), quint32(hash)};
    section.entries.push_back({std::move(key), std::move(value), hash});
    return section.entries.back();
}

// Indexes the entries from that position on, which parse() appended unchecked, and drops those
// whose key is there already. Entries before it must be indexed and distinct.
void IniFile::indexFrom(Section &section, size_t from)
{
    std::vector<Entry> &entries = section.entries;
    if (from == entries.size())
        return;
    size_t capacity = std::max<size_t>(16, section.buckets.size());
    while (capacity < 2 * (entries.size() + 1))
        capacity *= 2;
    const size_t mask = capacity - 1;
    if (capacity != section.buckets.size()) {
        section.buckets.assign(capacity, Bucket{0, 0});
        // A larger table has a new mask, so the older entries are placed again; they are known to
        // differ and need no comparison.
        for (size_t e = 0; e < from; ++e) {
            size_t i = entries[e].hash & mask;
            while (section.buckets[i].entry)
                i = (i + 1) & mask;
            section.buckets[i] = {quint32(e + 1), quint32(entries[e].hash)};
        }
    }
    Bucket *buckets = section.buckets.data();
    // The place for the next entry that stays. With the keys a, A, b the second is dropped and b
    // moves from place 2 to 1, closing the gap.
    size_t kept = from;
    for (size_t e = from; e < entries.size(); ++e) {
        const size_t hash = entries[e].hash;
        size_t i = hash & mask;
        bool duplicate = false;
        for (; buckets[i].entry; i = (i + 1) & mask) {
            if (buckets[i].hash == quint32(hash) && entries[buckets[i].entry - 1].hash == hash
                && foldedEquals(entries[buckets[i].entry - 1].key, entries[e].key)) {
                duplicate = true;
                break;
            }
        }
        if (duplicate)
            continue;
        // An entry that is in its place already must not be moved onto itself.
        if (kept != e)
            entries[kept] = std::move(entries[e]);
        buckets[i] = {quint32(kept + 1), quint32(hash)};
        ++kept;
    }
    // Cuts off what the dropped duplicates left at the end.
    entries.resize(kept);
}

void IniFile::reindex(Section &section)
{
    size_t capacity = 16;
    while (capacity < 2 * (section.entries.size() + 1))
        capacity *= 2;
    // The table never shrinks, so removing keys does not make later insertions grow it again.
    capacity = std::max(capacity, section.buckets.size());
    // The table is emptied and refilled: freeing a single bucket would break the run of filled
    // ones that a search follows.
    section.buckets.assign(capacity, Bucket{0, 0});
    const size_t mask = capacity - 1;
    Bucket *buckets = section.buckets.data();
    for (size_t e = 0; e < section.entries.size(); ++e) {
        size_t i = section.entries[e].hash & mask;
        while (buckets[i].entry)
            i = (i + 1) & mask;
        buckets[i] = {quint32(e + 1), quint32(section.entries[e].hash)};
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
    // Only text lying inside m_text is copied. A string set later owns its data and is simply
    // shared.
    if (!text.isEmpty() && at >= begin && at < end)
        return QString(text.constData(), text.size());
    return text;
}
