/*
 * Finds Hunspell dictionaries, checks words against one of them and splits text into the words
 * worth checking. available() and choose() pick a file pair and load() only notes it; engine()
 * builds the Hunspell object at the first check or suggestion and feeds it the custom words.
 * Verdicts are cached in m_results, so a change of dictionary, custom words or ignored words has
 * to call forgetResults() before it emits wordsChanged().
 */
#include "richtext/SpellDictionary.h"

#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "core/TextCodec.h"
#include "richtext/LinkDetector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <hunspell.hxx>

#include <algorithm>

namespace {

// Returns a reference to the one static string, which is how setSystemFolder() changes what
// folders() sees later.
QString &systemFolder()
{
    static QString folder = QStringLiteral("/usr/share/hunspell");
    return folder;
}

// Older data folders name their dictionaries by word.
QString languageOf(const QString &baseName)
{
    if (baseName == QLatin1String("american"))
        return QStringLiteral("en_US");
    if (baseName == QLatin1String("british"))
        return QStringLiteral("en_GB");
    if (baseName == QLatin1String("australian"))
        return QStringLiteral("en_AU");
    return baseName;
}

constexpr qint64 MaxCustomFile = 4 * 1024 * 1024;
constexpr int MaxWordLength = 100; // Hunspell's own limit is near this

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

} // namespace

SpellDictionary::SpellDictionary(QObject *parent)
    : LiveSpellChecker(parent)
{
}

SpellDictionary::~SpellDictionary() = default;

QStringList SpellDictionary::folders(const QString &programDir, const QString &dataDir)
{
    QStringList list{QDir(programDir).filePath(QStringLiteral("dictionary")), QDir(dataDir).absolutePath()};
    if (!systemFolder().isEmpty())
        list.append(systemFolder());
    return list;
}

void SpellDictionary::setSystemFolder(const QString &folder)
{
    systemFolder() = folder;
}

QList<SpellDictionary::Found> SpellDictionary::available(const QStringList &folders)
{
    QList<Found> found;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.aff")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &aff : files) {
            // A pair must share folder and base name: "en_GB.aff" counts only when "en_GB.dic"
            // lies beside it.
            const QString dic = aff.absolutePath() + QLatin1Char('/') + aff.completeBaseName() + QStringLiteral(".dic");
            if (!QFileInfo(dic).isFile())
                continue;
            const QString language = languageOf(aff.completeBaseName());
            // Folders are visited in the order given, so a language already found keeps its
            // earlier files. Comparing after languageOf() makes "british" and "en_GB" the same
            // language.
            const bool known = std::any_of(found.cbegin(), found.cend(), [&](const Found &f) { return f.language == language; });
            if (!known)
                found.append({language, aff.absoluteFilePath(), dic});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.language < b.language; });
    return found;
}

int SpellDictionary::choose(const QList<Found> &found, const QString &wanted)
{
    const QString locale = QLocale().name();
    // The outer loop runs over preferences, so a better preference wins wherever it stands in the
    // list. With de_DE and en_US found, a wanted fr_FR and a de_DE locale, the result is 0.
    for (const QString &language : {wanted, locale, QStringLiteral("en_US")}) {
        for (int i = 0; i < found.size(); ++i) {
            if (!language.isEmpty() && found[i].language == language)
                return i;
        }
    }
    // -1 means there is nothing to load; callers must not use it as an index.
    return found.isEmpty() ? -1 : 0;
}

bool SpellDictionary::load(const Found &dictionary)
{
    // The old dictionary is dropped before the new files are tested, so after a failure isReady()
    // is false and words are accepted. Custom and ignored words are kept for the next dictionary.
    m_hunspell.reset();
    m_unusable = false;
    m_files = {};
    m_language.clear();
    forgetResults();
    if (!QFileInfo(dictionary.aff).isReadable() || !QFileInfo(dictionary.dic).isReadable()) {
        emit wordsChanged();
        return false;
    }
    m_files = dictionary;
    m_language = dictionary.language;
    emit wordsChanged();
    return true;
}

// Returns null when no dictionary is loaded or its encoding is not handled. m_unusable remembers
// the second case, so the files are not parsed again for each word. The members set here are
// mutable because const checks trigger the loading.
Hunspell *SpellDictionary::engine() const
{
    if (m_hunspell || m_unusable || m_files.aff.isEmpty())
        return m_hunspell.get();
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(m_files.aff).constData(), QFile::encodeName(m_files.dic).constData());
    const QString encoding = QString::fromLatin1(hunspell->get_dic_encoding()).toUpper();
    // Only the encodings Debian's dictionaries use; any other accepts every word.
    if (encoding != QLatin1String("UTF-8") && encoding != QLatin1String("ISO8859-1") && encoding != QLatin1String("ISO-8859-1")) {
        m_unusable = true;
        return nullptr;
    }
    // Has to be set before the custom words are added, since encoded() reads it.
    m_latin1 = encoding != QLatin1String("UTF-8");
    m_hunspell = std::move(hunspell);
    for (const QString &word : std::as_const(m_custom))
        m_hunspell->add(encoded(word));
    return m_hunspell.get();
}

std::string SpellDictionary::encoded(const QString &word) const
{
    return m_latin1 ? word.toLatin1().toStdString() : word.toStdString();
}

void SpellDictionary::setCustomFile(const QString &path)
{
    m_customFile = path;
    QStringList words;
    std::optional<QByteArray> bytes;
    // The size is tested before reading, so an oversized file is never brought into memory.
    if (QFileInfo(path).size() <= MaxCustomFile)
        bytes = FileBytes::read(path);
    if (bytes) {
        const QStringList lines = TextCodec::decode(*bytes).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString word = line.trimmed();
            if (!word.isEmpty() && word.size() <= MaxWordLength && !words.contains(word))
                words.append(word);
        }
    }
    if (m_hunspell) {
        // Old words go out before new ones come in; the other way round, a word in both lists
        // would end up removed. Without an engine nothing is needed here, as engine() adds
        // m_custom when it is built.
        for (const QString &word : std::as_const(m_custom))
            m_hunspell->remove(encoded(word));
        for (const QString &word : std::as_const(words))
            m_hunspell->add(encoded(word));
    }
    m_custom = words;
    forgetResults();
    emit wordsChanged();
}

bool SpellDictionary::writeCustom(const QStringList &words, QString *error)
{
    // With no custom file set this counts as success, and the words live only in memory.
    if (m_customFile.isEmpty())
        return true;
    QByteArray bytes;
    for (const QString &word : words)
        bytes += word.toUtf8() + '\n';
    return AtomicFile::write(m_customFile, bytes, error);
}

bool SpellDictionary::setCustomWords(const QStringList &words, QString *error)
{
    QStringList cleaned;
    for (const QString &line : words) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && word.size() <= MaxWordLength && !cleaned.contains(word))
            cleaned.append(word);
    }
    // Writing comes first: if it fails, m_custom, the engine and the cache still agree with each
    // other and nothing is announced.
    if (!writeCustom(cleaned, error))
        return false;
    if (m_hunspell) {
        for (const QString &word : std::as_const(m_custom))
            m_hunspell->remove(encoded(word));
        for (const QString &word : std::as_const(cleaned))
            m_hunspell->add(encoded(word));
    }
    m_custom = cleaned;
    forgetResults();
    emit wordsChanged();
    return true;
}

bool SpellDictionary::addWord(const QString &word, QString *error)
{
    const QString clean = word.trimmed();
    // A blank or already listed word is a success without touching the file.
    if (clean.isEmpty() || m_custom.contains(clean))
        return true;
    QStringList words = m_custom;
    words.append(clean);
    return setCustomWords(words, error);
}

void SpellDictionary::ignoreAll(const QString &word)
{
    if (word.isEmpty() || m_ignored.contains(word))
        return;
    m_ignored.insert(word);
    forgetResults();
    emit wordsChanged();
}

void SpellDictionary::forgetResults()
{
    m_results.clear();
}

// Answers true whenever no real verdict is possible: an empty or overlong word, or no usable
// engine. Ignored words are tested before the cache, and engine() comes last so that they do not
// cause the dictionary to load.
bool SpellDictionary::isCorrect(const QString &word) const
{
    if (word.isEmpty() || word.size() > MaxWordLength || m_ignored.contains(word) || !engine())
        return true;
    const auto cached = m_results.constFind(word);
    if (cached != m_results.cend())
        return *cached;
    // Hunspell knows the typographic apostrophe only in some dictionaries.
    QString asked = word;
    asked.replace(u'\u2019', u'\'');
    bool correct = true;
    if (m_latin1) {
        // A character from 256 up has no ISO-8859-1 byte, so such a word is accepted unasked. The
        // typographic apostrophe (8217) was replaced above and does not count against "don’t".
        const bool fits = std::all_of(asked.cbegin(), asked.cend(), [](QChar c) { return c.unicode() < 256; });
        correct = !fits || m_hunspell->spell(encoded(asked));
    } else {
        correct = m_hunspell->spell(encoded(asked));
    }
    // Bounds the cache by starting over once it holds more than 100000 entries; losing them costs
    // only repeated lookups.
    if (m_results.size() > 100000)
        m_results.clear();
    // Stored under the word as written, not under the form with the plain apostrophe, because the
    // lookup above uses the written form.
    m_results.insert(word, correct);
    return correct;
}

QStringList SpellDictionary::suggestions(const QString &word) const
{
    QStringList list;
    if (word.isEmpty() || word.size() > MaxWordLength || !engine())
        return list;
    QString asked = word;
    asked.replace(u'\u2019', u'\'');
    const std::vector<std::string> found = m_hunspell->suggest(encoded(asked));
    for (const std::string &s : found)
        list.append(m_latin1 ? QString::fromLatin1(s.data(), qsizetype(s.size())) : QString::fromStdString(s));
    return list;
}

// Walks the text and the detected links side by side, which relies on the links being in ascending
// order. In "don't mp3 x" it yields {0, 5} and {10, 1}; "mp3" is scanned as a whole and then
// dropped for its digit.
QList<LiveSpellChecker::Range> SpellDictionary::words(const QString &text)
{
    QList<Range> result;
    const QList<LinkDetector::Link> links = LinkDetector::find(text);
    const int n = int(text.size());
    int link = 0;
    int i = 0;
    while (i < n) {
        if (link < links.size() && i >= links[link].start) {
            // qMax keeps i from moving back when a word has already run past the end of this link.
            i = qMax(i, links[link].start + links[link].length);
            ++link;
            continue;
        }
        const QChar c = text[i];
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        const int start = i;
        bool digit = false;
        while (i < n) {
            const QChar d = text[i];
            // Combining marks continue a word but cannot start one, so a letter with a separate
            // accent is not split.
            if (d.isLetterOrNumber() || d.isMark()) {
                digit = digit || d.isDigit();
                ++i;
            } else if (isApostrophe(d) && i + 1 < n && text[i + 1].isLetter() && i > start) {
                ++i;
            } else {
                break;
            }
        }
        // A word running into a link or joined to digits ("mp3", "2nd") is not a word to check.
        if (!digit && (link >= links.size() || i <= links[link].start))
            result.append({start, i - start});
    }
    return result;
}

QList<LiveSpellChecker::Range> SpellDictionary::misspelled(const QString &paragraph) const
{
    QList<Range> result;
    // Without a dictionary isCorrect() would accept every word, so the splitting is skipped.
    if (!isReady())
        return result;
    const QList<Range> all = words(paragraph);
    for (const Range &range : all) {
        if (!isCorrect(paragraph.mid(range.start, range.length)))
            result.append(range);
    }
    return result;
}
