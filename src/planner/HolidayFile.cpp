/*
 * Finds, reads and checks public holiday files. read() limits the size and passes the bytes to
 * parse(), which decodes them, lets delimiter() choose one separator from the first two lines, and
 * cuts each line after the three header lines with fields(). The first bad line ends the work with
 * an error naming it, and no holidays are returned. folder() separately decides which directory to
 * look in.
 */
#include "planner/HolidayFile.h"

#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace HolidayFile {

namespace {

// Occurrences of c; with skipDoubled a pair "cc" counts as none.
int count(QStringView line, QChar c, bool skipDoubled)
{
    int n = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != c)
            continue;
        // Steps over both characters of a pair. In "a,,b,c" this leaves one comma; without
        // skipDoubled there are three.
        if (skipDoubled && i + 1 < line.size() && line[i + 1] == c) {
            ++i;
            continue;
        }
        ++n;
    }
    return n;
}

// The earlier candidate keeps a tie; -1 when no candidate scores above 0.
template <typename Score>
int best(Score score)
{
    int chosen = -1;
    int top = 0;
    for (int i = 0; i < Candidates.size(); ++i) {
        const int s = score(Candidates[i]);
        // Strictly greater, so an equal score later in Candidates does not displace the earlier
        // one.
        if (s > top) {
            top = s;
            chosen = i;
        }
    }
    return chosen;
}

// A whole number as the file gives it: decimal digits with an optional sign.
bool wholeNumber(const QString &text, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok, 10);
    return ok;
}

QString lineError(const QString &name, int line, const QString &what)
{
    // Name and text go in with one arg() call, so a "%1" inside either is not taken for a
    // placeholder.
    return QStringLiteral("Line %1 of %2: %3").arg(line).arg(name, what);
}

} // namespace

QChar delimiter(QStringView line1, QStringView line2)
{
    for (const bool skipDoubled : {true, false}) {
        const int chosen = best([&](QChar c) {
            const int n = count(line1, c, skipDoubled);
            // For "a;b,c" and "d;e" the semicolon scores 1 and the comma 0, as its counts differ,
            // so the semicolon is chosen.
            return n == count(line2, c, skipDoubled) ? n : 0;
        });
        if (chosen >= 0)
            return Candidates[chosen];
    }
    const int chosen = best([&](QChar c) { return std::max(count(line1, c, false), count(line2, c, false)); });
    // When no candidate occurs in either line, the first one, the comma, is used.
    return Candidates[std::max(chosen, 0)];
}

QStringList fields(QStringView line, QChar delimiter)
{
    QStringList result;
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        field.clear();
        // A quote is special just at the start of a field. For example, "a ""b"""x,d gives the
        // fields a "b"x and d. A quoted field may contain the delimiter, and one never closed runs
        // to the end of the line.
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the delimiter belongs to the field.
            while (i < n && line[i] != delimiter)
                field += line[i++];
        } else {
            while (i < n && line[i] != delimiter)
                field += line[i++];
        }
        result.append(field);
        // Tested before stepping over the delimiter, so "a," gives "a" and an empty field, and an
        // empty line gives one empty field.
        if (i >= n)
            break;
        ++i; // the delimiter
    }
    return result;
}

Result parse(const QByteArray &bytes, const QString &name)
{
    Result result;
    // A zero byte marks the content as something other than the expected text, and is looked for
    // before decoding.
    if (bytes.contains('\0')) {
        result.error = name + QStringLiteral(" is not a public holiday file.");
        return result;
    }
    const QString text = TextCodec::decode(bytes);
    // These are views into text, which must outlive them. Splitting comes before quotes are read,
    // so a quoted field cannot span lines.
    QList<QStringView> lines = QStringView(text).split(u'\n');
    for (QStringView &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // value() gives an empty line where a file has fewer than two.
    const QChar delim = delimiter(lines.value(0), lines.value(1));

    // Every line is converted before any holiday is handed back.
    QList<Holiday> holidays;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        const QStringView line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        if (line.size() > MaxLineLength) {
            result.error = lineError(name, lineNumber, QStringLiteral("the line is longer than %1 characters.").arg(MaxLineLength));
            return result;
        }
        const QStringList cells = fields(line, delim);
        for (const QString &cell : cells) {
            if (cell.size() > MaxFieldLength) {
                result.error = lineError(name, lineNumber, QStringLiteral("a field is longer than %1 characters.").arg(MaxFieldLength));
                return result;
            }
        }
        int parts[3] = {};
        for (int f = 0; f < 3; ++f) {
            // A missing field reads as empty and so fails as a number. A missing name, in
            // contrast, is accepted as empty, and fields after the fourth are ignored.
            const QString cell = cells.value(f);
            if (!wholeNumber(cell, &parts[f])) {
                result.error = lineError(name, lineNumber, QStringLiteral("'%1' is not a valid whole number.").arg(cell));
                return result;
            }
        }
        const int day = parts[0], month = parts[1], year = parts[2];
        const QDate date(year, month, day);
        // QDate rejects days such as 29 February 2023 but accepts negative years, hence the
        // separate year range.
        if (!date.isValid() || year < 1 || year > 9999) {
            result.error = lineError(name, lineNumber, QStringLiteral("day %1, month %2, year %3 is not a valid date.").arg(day).arg(month).arg(year));
            return result;
        }
        holidays.append({date, cells.value(3)});
    }
    result.holidays = std::move(holidays);
    return result;
}

QString folder(const QString &programDir)
{
    const auto holdsFiles = [](const QString &dir) {
        return !QDir(dir).entryList({QStringLiteral("*.phf")}, QDir::Files | QDir::Readable).isEmpty();
    };
    const QString beside = QDir(programDir).filePath(QStringLiteral("holidays"));
    if (holdsFiles(beside))
        return beside;
    // An installed program finds its share folder beside its bin folder, wherever it was moved.
    const QStringList installed = {QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/morvane/holidays"))),
#ifdef MORVANE_INSTALL_DATADIR
                                   QStringLiteral(MORVANE_INSTALL_DATADIR "/holidays"),
#endif
    };
    for (const QString &dir : installed) {
        if (holdsFiles(dir))
            return dir;
    }
    // No folder holds a file, so the usual place is returned, whether or not it exists.
    return beside;
}

Result read(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cannot open file ") + path};
    // Read no more than the limit allows, whatever the file claims to be (a pipe or a device has no size).
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Cannot open file ") + path + QStringLiteral(": ") + file.errorString()};
    if (bytes.size() > MaxFileBytes)
        return {{}, QStringLiteral("%1 is too large for a public holiday file (more than %2 KB).").arg(name).arg(MaxFileBytes / 1024)};
    return parse(bytes, name);
}

} // namespace HolidayFile
