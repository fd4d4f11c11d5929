/*
 * Keeps one amount text per day and account in a table, with titles in row 0 and dates in column
 * 0, beside the ini document it was read from. load() fills the table from the document, and
 * save() merges it back, straight through writeFromTable() when the day keys are plain and by way
 * of an edited copy of the document otherwise. Accounts that are read, added or deleted reach the
 * table through synchroniseColumns(), which matches by name, so column order can differ from list
 * order. Two revision numbers and m_rekey, the sections whose keys wait to be rewritten, tell
 * save() whether there is work.
 */
#include "finance/FinanceStore.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/FileGuard.h"
#include "finance/DayKeyFormat.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

const QString kDates = QStringLiteral("Dates");
const QString kStartDate = QStringLiteral("Start Date");
const QString kDateFormat = QStringLiteral("Date Format");
const QString kDuplicate = QStringLiteral("There is already an account with that name.");

QString folded(const QString &name)
{
    // Section names are compared without regard to case or outer spaces; the m_rekey entries use
    // this form too.
    return name.trimmed().toCaseFolded();
}

bool hasSection(const IniFile &file, const QString &name)
{
    const QString wanted = folded(name);
    const QStringList sections = file.sections();
    return std::any_of(sections.cbegin(), sections.cend(), [&](const QString &s) { return folded(s) == wanted; });
}

// Keys are read in the form they were written in, then in any form the locale
// reads (older files: two-digit years), then ISO.
struct KeyReader {
    DayKeyFormat stored;
    QDate operator()(QStringView key) const
    {
        // The stored form goes first because a key such as 03/04/2024 names a different day under
        // another locale.
        const QDate day = stored.parse(key);
        return day.isValid() ? day : DateText::parse(key.toString());
    }
};

QString keyPatternOf(const IniFile &file)
{
    const QString stored = file.value(kDates, kDateFormat).trimmed();
    // Without a stored pattern the keys are taken to be in today's form.
    return stored.isEmpty() ? DateText::shortPattern() : stored.left(DayKeyFormat::MaxPatternLength);
}

} // namespace

FinanceStore::FinanceStore(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_table(1, 2)
    , m_firstDay(Clock::today())
{
    // One column and two rows, the titles and today, so there is a day row even before load().
    m_table.setCell(0, 0, QStringLiteral("Date"));
    m_table.setCell(0, 1, DateText::format(m_firstDay));
}

void FinanceStore::readAccounts(const IniFile &settings)
{
    m_accounts.readFrom(settings);
    // Comes before the signal, so that listeners find a column for each listed name.
    synchroniseColumns();
    emit accountsChanged();
}

void FinanceStore::writeAccounts(IniFile &settings) const
{
    m_accounts.writeTo(settings);
}

void FinanceStore::nameUnnamedAccounts(const IniFile &file)
{
    // A settings file cut short or lost lost the names, not the values: the file's
    // sections that no account claims are those accounts, in their order.
    const bool listed = m_accounts.listed();
    QList<int> unnamed = m_accounts.unnamed();
    if (listed && unnamed.isEmpty())
        return;
    QStringList unclaimed;
    // Without any account list, each section that is not reserved counts as unclaimed; with one,
    // only those that match no listed name.
    for (const QString &section : file.sections()) {
        if (!reservedNames().contains(section, Qt::CaseInsensitive) && (!listed || m_accounts.indexOf(section) < 0))
            unclaimed << section;
    }
    if (!listed) {
        if (!unclaimed.isEmpty())
            m_accounts.replaceWith(unclaimed);
    } else {
        // Pairs them first to first: unnamed accounts 1 and 3 with sections "Bank" and "Fund"
        // become 1 "Bank" and 3 "Fund". Whatever is left over on either side stays as it is.
        for (int i = 0; i < unclaimed.size() && i < unnamed.size(); ++i)
            m_accounts.setName(unnamed[i], unclaimed[i]);
    }
    synchroniseColumns();
}

bool FinanceStore::load(QString *error)
{
    IniFile file;
    const FileGuard::Outcome outcome = FileGuard::read(
        m_path,
        [&](const QByteArray &bytes, FileGuard::Verdict &verdict) {
            IniFile::Damage damage;
            file = IniFile::parse(bytes, &damage);
            verdict.unreadable = damage.unreadable();
            // Returns before any account is named, so an unreadable file cannot change the account
            // list.
            if (verdict.unreadable)
                return;
            verdict.repairs += damage.describe();
            // Has to happen before the amounts are read below, as sections are looked up by
            // account name.
            nameUnnamedAccounts(file);
        },
        error);
    if (outcome == FileGuard::Outcome::Failed || outcome == FileGuard::Outcome::Unreadable)
        return false;
    const bool exists = outcome != FileGuard::Outcome::Missing;
    // The old document is replaced only once the read has succeeded. The move also comes before
    // any entry views are taken, since those point into m_file.
    m_file = std::move(file);
    m_rekey.clear();

    // Two forms are in play: readKey follows the pattern the file was written with, current the
    // locale's pattern now. They differ after a change of locale.
    const KeyReader readKey{DayKeyFormat(keyPatternOf(m_file))};
    const DayKeyFormat current(DateText::shortPattern());

    const QDate today = Clock::today();
    QDate first = readKey(m_file.value(kDates, kStartDate));
    // Without a readable start the stored days still say where the table begins.
    if (!first.isValid()) {
        // The largest value stands for "no day found"; if it is still there after the search, the
        // table starts today.
        qint64 earliest = std::numeric_limits<qint64>::max();
        for (int a = 0; a < m_accounts.count(); ++a) {
            for (const IniFile::EntryView &entry : m_file.entries(m_accounts.at(a).name)) {
                const QDate day = readKey(entry.key);
                if (day.isValid())
                    earliest = std::min(earliest, day.toJulianDay());
            }
        }
        first = earliest != std::numeric_limits<qint64>::max() ? QDate::fromJulianDay(earliest) : today;
    }
    // Both ends count, so a start on the 1st with today the 10th gives 10 days. A start after
    // today would give zero or less and is raised to one row.
    const qint64 days = std::max<qint64>(1, first.daysTo(today) + 1);
    m_firstDay = first;

    m_table = GridTable(1, int(days) + 1);
    m_table.setCell(0, 0, QStringLiteral("Date"));
    synchroniseColumns(); // first, so each row is made wide enough at once
    QStringList keyTexts;
    keyTexts.reserve(days);
    // A stored key equal to a day's key in today's form that the stored form reads as
    // that same day needs no reading of its own: most files hold one key per day in order.
    QList<bool> readsBack(days);
    for (qint64 r = 0; r < days; ++r) {
        const QDate day = first.addDays(r);
        keyTexts.append(current.format(day));
        readsBack[r] = readKey.stored.parse(keyTexts.last()) == day;
        m_table.setCell(0, int(r) + 1, keyTexts.last());
    }

    const qint64 base = first.toJulianDay();
    struct Slot {
        QStringView value; // points into m_file, which stays as it is until the load is over
        bool set = false;
    };
    QList<Slot> byDay;
    for (int a = 0; a < m_accounts.count(); ++a) {
        const int col = columnOf(m_accounts.at(a).name);
        if (col < 1)
            continue;
        // Emptied for each account, so no amount leaks from the one before.
        byDay.fill(Slot(), days);
        bool rekey = false;
        qint64 next = 0;
        for (const IniFile::EntryView &entry : m_file.entries(m_accounts.at(a).name)) {
            qint64 offset;
            bool canonical;
            // The quick way for keys in day order. next can be negative or past the end after a
            // key outside the table, hence the range check before it is used as an index.
            if (next >= 0 && next < days && readsBack[next] && entry.key == keyTexts[next]) {
                offset = next;
                canonical = true;
            } else {
                const QDate day = readKey(entry.key);
                if (!day.isValid())
                    continue;
                offset = day.toJulianDay() - base;
                // Canonical means spelled exactly as today's form spells that day. Any other
                // spelling of a day in the table marks the section for rewriting.
                canonical = offset >= 0 && offset < days && entry.key == keyTexts[offset];
            }
            next = offset + 1;
            // Days outside the table are left out before rekey is touched, so they alone do not
            // cause a rewrite.
            if (offset < 0 || offset >= days)
                continue;
            rekey = rekey || !canonical;
            // Two keys for one day: the one in today's form was written last.
            Slot &slot = byDay[offset];
            // Of several keys in other forms the first one counts; of several in today's form, the
            // last.
            if (!slot.set || canonical)
                slot = {entry.value, true};
        }
        if (rekey)
            m_rekey.insert(folded(m_accounts.at(a).name), true);
        // Days with the amount of the day before share its text.
        QString carried = byDay[0].set ? byDay[0].value.toString() : QStringLiteral("0");
        // A day without an entry takes the amount of the day before, and days ahead of the first
        // entry get 0. With 5 on day 1 and 8 on day 4, the rows read 5, 5, 5, 8.
        for (qint64 r = 0; r < days; ++r) {
            if (byDay[r].set && byDay[r].value != carried)
                carried = byDay[r].value.toString();
            m_table.setCell(col, int(r) + 1, carried);
        }
    }
    // After a change of pattern no section can keep its keys, so each account is marked.
    if (keyPatternOf(m_file) != current.pattern()) {
        for (int a = 0; a < m_accounts.count(); ++a)
            m_rekey.insert(folded(m_accounts.at(a).name), true);
    }
    // The days after the file's last one read back as they are now: carried forward. A file
    // without its date form or start is written once, or another locale would misread it.
    // A mended file is written at the next save, over the original the guard put aside.
    const bool settled = exists && outcome != FileGuard::Outcome::Repaired && m_file.value(kDates, kDateFormat) == current.pattern()
        && m_file.value(kDates, kStartDate) == keyTexts.first();
    // Taken only now, after the last setCell(), so that filling the table does not count as a
    // change to be saved.
    m_tableOnDisk = settled ? m_table.revision() : 0;
    m_fileOnDisk = settled ? m_file.revision() : 0;
    emit accountsChanged();
    return true;
}

bool FinanceStore::save(QString *error)
{
    const DayKeyFormat current(DateText::shortPattern());
    const bool patternChanged = keyPatternOf(m_file) != current.pattern();
    // A new locale pattern or a section waiting for new keys is reason enough to write, even when
    // no amount has changed.
    if (m_table.revision() == m_tableOnDisk && m_file.revision() == m_fileOnDisk && !patternChanged && m_rekey.isEmpty())
        return true;
    const int days = dayCount();
    QStringList keys;
    keys.reserve(days);
    // Keys of digits and signs that read back as their own day are each day's only
    // spelling in any case: such a file is written straight from the table.
    bool plainKeys = !patternChanged && m_rekey.isEmpty();
    for (int r = 0; r < days; ++r) {
        const QDate day = m_firstDay.addDays(r);
        keys.append(current.format(day));
        // One key that fails settles it for the whole file, so later days skip the test.
        if (plainKeys) {
            const QString &key = keys.last();
            plainKeys = !key.isEmpty() && IniFile::isClean(key)
                && std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80 && !c.isLetter(); })
                && current.parse(key) == day;
        }
    }
    if (plainKeys) {
        // Three answers: empty means the direct way does not suit this table and the general one
        // below takes over, false means the write failed, true means it is done.
        if (const std::optional<bool> written = writeFromTable(current, keys, error)) {
            if (!*written)
                return false;
            // Read after the call because writeFromTable() itself adds keys to m_file.
            m_tableOnDisk = m_table.revision();
            m_fileOnDisk = m_file.revision();
            return true;
        }
    }

    const KeyReader readKey{DayKeyFormat(keyPatternOf(m_file))};
    // Changes are made to a copy, so that a failed write leaves m_file and the pending marks as
    // they were and the next save() tries again.
    IniFile out = m_file;
    out.setValue(kDates, kStartDate, keys.first());
    out.setValue(kDates, kDateFormat, current.pattern());
    const qint64 base = m_firstDay.toJulianDay();
    QList<std::pair<QString, QString>> values(days);
    for (int col = 1; col < m_table.colCount(); ++col) {
        // The column title doubles as the name of the account's section.
        const QString section = m_table.cell(col, 0);
        for (int r = 0; r < days; ++r)
            values[r] = {keys[r], m_table.cellRef(col, r + 1)};
        // Setting values alone would leave the old spellings beside the new keys, so such a
        // section is removed and rebuilt.
        if (patternChanged || m_rekey.contains(folded(section))) {
            // Written anew in today's form; keys of other days stay as they were.
            QList<std::pair<QString, QString>> kept;
            for (const IniFile::EntryView &entry : out.entries(section)) {
                const QDate day = readKey(entry.key);
                // A key that cannot be read gets -1 and is kept along with the days outside the
                // table, so rebuilding drops neither.
                const qint64 offset = day.isValid() ? day.toJulianDay() - base : -1;
                if (offset < 0 || offset >= days)
                    kept.append({entry.key.toString(), entry.value.toString()});
            }
            // The kept entries were copied into strings above because their views point into the
            // section removed here.
            out.removeSection(section);
            out.setValues(section, values);
            out.setValues(section, kept);
            continue;
        }
        out.setValues(section, values);
    }
    if (!out.save(m_path, error))
        return false;
    // From here on the document, the marks and the revisions describe the file just written, so a
    // second save() without changes returns early.
    m_file = std::move(out);
    m_rekey.clear();
    m_tableOnDisk = m_table.revision();
    m_fileOnDisk = m_file.revision();
    return true;
}

// Gives an empty result before anything is written, false when the write fails and true when the
// file is in place. The caller must have found the keys plain, with no pattern change or rewrite
// pending, because entries are matched to days by their exact text.
std::optional<bool> FinanceStore::writeFromTable(const DayKeyFormat &current, const QStringList &keys, QString *error)
{
    // What setting every day of every account in the document and saving it would write,
    // made in one pass: the account sections keep their entries in order with the
    // table's amounts, and the days they lack follow.
    const QString dates = IniFile::cleaned(kDates).toCaseFolded();
    const QStringList sections = m_file.sections();
    QList<int> columnOfSection(sections.size(), -1);
    QList<bool> inFile(m_table.colCount(), false);
    for (int col = 1; col < m_table.colCount(); ++col) {
        const QString name = IniFile::cleaned(m_table.cell(col, 0)).toCaseFolded();
        // An account with no usable name, or one that shares the dates section, cannot be written
        // section by section.
        if (name.isEmpty() || name == dates)
            return std::nullopt;
        // Two columns with the same cleaned name would both claim one section, so this case is
        // left to the general way as well.
        for (int c = 1; c < col; ++c) {
            if (IniFile::cleaned(m_table.cell(c, 0)).toCaseFolded() == name)
                return std::nullopt;
        }
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (sections[i].toCaseFolded() == name) {
                columnOfSection[i] = col;
                inFile[col] = true;
            }
        }
    }
    // The "Dates" section as setValue leaves it: small, so made in a document of its own.
    auto datesSection = [&](const QString &name) {
        // Starts from the section's present entries, so other keys kept under "Dates" are carried
        // along with the start and the pattern.
        IniFile file;
        QList<std::pair<QString, QString>> entries;
        for (const IniFile::EntryView &entry : m_file.entries(name))
            entries.append({entry.key.toString(), entry.value.toString()});
        file.setValues(name, entries);
        file.setValue(kDates, kStartDate, keys.first());
        file.setValue(kDates, kDateFormat, current.pattern());
        return file;
    };

    const int days = int(keys.size());
    const qint64 base = m_firstDay.toJulianDay();
    // Collected during the write but put into m_file only after it succeeds.
    QList<QList<int>> added(m_table.colCount()); // the rows each account's section lacks
    bool written = AtomicFile::write(
        m_path,
        [&](const AtomicFile::Put &put) {
            constexpr qsizetype kPiece = 256 * 1024;
            QByteArray piece;
            // The extra room is for the entry that takes the piece past the mark before flush()
            // hands it on.
            piece.reserve(kPiece + 4096);
            bool ok = true;
            bool first = true;
            auto flush = [&](bool last) {
                // Output goes out in pieces of about 256 KiB. Once put() refuses one, ok stays
                // false and nothing more is handed over.
                if (ok && (last || piece.size() >= kPiece)) {
                    ok = put(piece);
                    piece.clear();
                }
            };
            auto writeAmount = [&](QStringView key, int col, int r) {
                const QString &text = m_table.cellRef(col, r + 1);
                // Most of the saving lies here: a clean text is appended as it is, without making
                // a cleaned copy.
                if (IniFile::isClean(text))
                    IniFile::appendEntry(piece, key, text);
                else
                    IniFile::appendEntry(piece, key, IniFile::cleaned(text));
            };
            auto writeDates = [&](const QString &name) {
                const IniFile file = datesSection(name);
                IniFile::appendHeader(piece, file.sections().constFirst(), first);
                for (const IniFile::EntryView &entry : file.entries(name))
                    IniFile::appendEntry(piece, entry.key, entry.value);
                first = false;
            };
            auto writeAccount = [&](int col, const QString &name) {
                IniFile::appendHeader(piece, name, first);
                first = false;
                // One flag per day, so that the second loop can tell which days the section had no
                // entry for.
                std::vector<char> done(size_t(days), 0);
                int next = 0;
                for (const IniFile::EntryView &entry : m_file.entries(name)) {
                    int r = -1;
                    // In a section sorted by day each key is the expected one, and no date needs
                    // parsing.
                    if (next < days && entry.key == keys[next]) {
                        r = next;
                    } else if (const QDate day = current.parse(entry.key); day.isValid()) {
                        const qint64 offset = day.toJulianDay() - base;
                        // Reading as a day in the table is not enough; the text has to be that
                        // day's own key. Otherwise r stays -1 and the entry is copied unchanged.
                        if (offset >= 0 && offset < days && entry.key == keys[offset])
                            r = int(offset);
                    }
                    if (r < 0) {
                        IniFile::appendEntry(piece, entry.key, entry.value);
                    } else {
                        writeAmount(entry.key, col, r);
                        done[size_t(r)] = 1;
                        // Picks up again after the entry just matched, so a gap in the days costs
                        // one parse and not one for each entry that follows.
                        next = r + 1;
                    }
                    flush(false);
                }
                for (int r = 0; r < days; ++r) {
                    if (done[size_t(r)])
                        continue;
                    // Remembers the row, so that the document can be given the same key after the
                    // write.
                    added[col].append(r);
                    writeAmount(keys[r], col, r);
                    flush(false);
                }
            };
            bool hasDates = false;
            // Sections are written in the order the document has them. Those that are neither the
            // dates nor an account are copied over as they are.
            for (qsizetype i = 0; i < sections.size() && ok; ++i) {
                if (sections[i].toCaseFolded() == dates) {
                    writeDates(sections[i]);
                    hasDates = true;
                } else if (columnOfSection[i] > 0) {
                    writeAccount(columnOfSection[i], sections[i]);
                } else {
                    m_file.appendSection(piece, i);
                    first = false;
                }
                flush(false);
            }
            // Reached when the document has no dates section yet; without it the next load() would
            // lack both the start and the key pattern.
            if (!hasDates)
                writeDates(kDates);
            // Accounts new since the last save have no section and follow at the end.
            for (int col = 1; col < m_table.colCount() && ok; ++col) {
                if (!inFile[col])
                    writeAccount(col, IniFile::cleaned(m_table.cell(col, 0)));
            }
            // Hands on the remainder, however small.
            flush(true);
        },
        error);
    // Returns with m_file untouched, so the revisions still differ and the next save() writes
    // again.
    if (!written)
        return false;
    // The document takes the file's new keys; the amounts of its day keys are the table's.
    m_file.setValue(kDates, kStartDate, keys.first());
    m_file.setValue(kDates, kDateFormat, current.pattern());
    // Only keys the sections lacked are added. Entries already there can hold older amounts than
    // the file, so read amounts from the table and not from the document.
    for (int col = 1; col < m_table.colCount(); ++col) {
        QList<std::pair<QString, QString>> values;
        values.reserve(added[col].size());
        for (const int r : std::as_const(added[col]))
            values.append({keys[r], m_table.cellRef(col, r + 1)});
        if (!values.isEmpty())
            m_file.setValues(m_table.cell(col, 0), values);
    }
    return true;
}

int FinanceStore::rowOf(const QDate &day) const
{
    if (!day.isValid())
        return -1;
    const qint64 offset = m_firstDay.daysTo(day);
    // Row 0 holds the titles, hence the extra one: with the first day on the 1st, the 4th is row
    // 4. Days outside the table give -1.
    return offset >= 0 && offset < dayCount() ? int(offset) + 1 : -1;
}

void FinanceStore::setStoredText(int col, int row, const QString &text)
{
    // Row 0 and column 0 are refused because they hold titles and dates, and column titles serve
    // as section names on save.
    if (col < 1 || col >= m_table.colCount() || row < 1 || row >= m_table.rowCount())
        return;
    m_table.setCell(col, row, text);
    emit amountChanged(col, row);
}

void FinanceStore::synchroniseColumns()
{
    for (int a = 0; a < m_accounts.count(); ++a) {
        const QString &name = m_accounts.at(a).name;
        if (columnOf(name) < 0) {
            // A new column goes to the far right, whatever the account's place in the list;
            // callers find it by name through columnOf().
            const int col = m_table.colCount();
            m_table.setColCount(col + 1);
            m_table.setCell(col, 0, name);
        }
    }
    const QStringList names = m_accounts.names();
    // Runs from the right because deleting a column moves those after it one to the left.
    for (int col = m_table.colCount() - 1; col >= 1; --col) {
        if (!names.contains(m_table.cell(col, 0)))
            m_table.deleteColumn(col);
    }
}

// Sections the finance file uses for itself. nameUnnamedAccounts() must not take them for
// accounts, and refuseName() keeps users from creating accounts that would overwrite them.
const QStringList &FinanceStore::reservedNames()
{
    static const QStringList names = {kDates, QStringLiteral("Columns"), QStringLiteral("Chart Basic"),
                                      QStringLiteral("Chart Change"), QStringLiteral("Interest Calculator")};
    return names;
}

// Returns true when the name is refused, after telling the user why. The account at index except
// may hold the name already; -1 makes no exception.
bool FinanceStore::refuseName(const QString &title, const QString &name, int except)
{
    const int existing = m_accounts.indexOf(name);
    if (existing >= 0 && existing != except) {
        Dialogs::instance().message(title, title, kDuplicate, Dialogs::Warning, Dialogs::Ok);
        return true;
    }
    for (const QString &reserved : reservedNames()) {
        if (folded(name) == folded(reserved)) {
            Dialogs::instance().message(title, title,
                                        QStringLiteral("An account cannot be named \"%1\": the finance file keeps its own settings under that name.")
                                            .arg(reserved),
                                        Dialogs::Warning, Dialogs::Ok);
            return true;
        }
    }
    return false;
}

int FinanceStore::addAccount(const QString &name)
{
    if (name.trimmed().isEmpty())
        return -1;
    if (refuseName(QStringLiteral("Add Account"), name, -1))
        return -1;
    m_accounts.append({name, {}, {}});
    synchroniseColumns();
    emit accountsChanged();
    // The account was appended, so the last index is the new one.
    return m_accounts.count() - 1;
}

int FinanceStore::deleteAccount(int index)
{
    if (index < 0 || index >= m_accounts.count())
        return -1;
    // A declined question returns the index unchanged, so the caller's selection stays put; -1 is
    // kept for an index that does not exist.
    if (!Dialogs::confirm(QStringLiteral("Delete Account"), QStringLiteral("Are you sure you wish to delete the selected account?")))
        return index;
    // Copied, since the entry it comes from is removed two steps on.
    const QString name = m_accounts.at(index).name;
    removeSectionNow(name, {});
    m_accounts.removeAt(index);
    synchroniseColumns();
    emit accountsChanged();
    // The selection moves to the account before, or stays at the top: deleting index 3 gives 2,
    // deleting 0 gives 0, and deleting the last account left gives -1.
    return m_accounts.count() == 0 ? -1 : std::max(0, index - 1);
}

int FinanceStore::moveUp(int index)
{
    if (index <= 0 || index >= m_accounts.count())
        return index;
    // Only the list changes order. The table's columns can stay because they are found by name.
    m_accounts.swap(index, index - 1);
    emit accountsChanged();
    return index - 1;
}

int FinanceStore::moveDown(int index)
{
    if (index < 0 || index >= m_accounts.count() - 1)
        return index;
    m_accounts.swap(index, index + 1);
    emit accountsChanged();
    return index + 1;
}

int FinanceStore::renameAccount(int index)
{
    if (index < 0 || index >= m_accounts.count())
        return -1;
    const QString title = QStringLiteral("Rename Account");
    const QString old = m_accounts.at(index).name;
    const std::optional<QString> answer = Dialogs::instance().inputText(title, QStringLiteral("Please enter the new account name:"), old);
    if (!answer)
        return index;
    const QString name = *answer;
    if (m_accounts.indexOf(name) == index && name.compare(old, Qt::CaseInsensitive) == 0)
        return index; // the same name, in whatever case
    // Passes -1, so a name that differs from the old one yet still matches an account in the list
    // is refused.
    if (refuseName(title, name, -1))
        return index;
    // The values move to the new name in the file at once, so a run that ends
    // before the next save still finds them.
    removeSectionNow(old, name);
    m_accounts.setName(index, name);
    // The column still bears the old title here. Retitling it keeps its amounts;
    // synchroniseColumns() would instead delete it as unlisted and add another column under the
    // new name.
    const int col = columnOf(old);
    if (col > 0)
        m_table.setCell(col, 0, name);
    emit accountsChanged();
    return index;
}

void FinanceStore::updateDescription(int index, const QString &text)
{
    if (index < 0 || index >= m_accounts.count())
        return;
    m_accounts.setDescription(index, text);
    emit accountsChanged();
}

void FinanceStore::updateWebsite(int index, const QString &text)
{
    if (index < 0 || index >= m_accounts.count())
        return;
    m_accounts.setWebsite(index, text);
    emit accountsChanged();
}

// Removes a section, or moves its entries to movedTo, in the document in memory and in the file on
// disk. The file is loaded afresh instead of writing m_file, which would put other unsaved changes
// of the document on disk as well.
void FinanceStore::removeSectionNow(const QString &section, const QString &movedTo)
{
    auto apply = [&](IniFile &file) {
        // The false result keeps the file from being rewritten when it has no such section.
        if (!hasSection(file, section))
            return false;
        // A null name means removal without a move, which is what deleteAccount() passes.
        if (!movedTo.isNull()) {
            for (const QString &key : file.keys(section))
                file.setValue(movedTo, key, file.value(section, key));
        }
        file.removeSection(section);
        return true;
    };
    // The mark leaves the old name in either case and is set again under the new one only after a
    // move, since the moved keys still have their old spelling.
    const bool rekey = m_rekey.take(folded(section));
    if (apply(m_file) && !movedTo.isNull() && rekey)
        m_rekey.insert(folded(movedTo), true);

    IniFile disk;
    QString error;
    // If the file cannot be read the user is told, but the change to m_file stands.
    if (!disk.load(m_path, &error)) {
        Dialogs::error(error);
        return;
    }
    if (apply(disk) && !disk.save(m_path, &error))
        Dialogs::error(error);
}
