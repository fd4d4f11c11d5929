#include "core/GridFile.h"

#include "core/FileGuard.h"

#include "core/AtomicFile.h"
#include "core/GridTable.h"
#include "core/TextCodec.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>

#include <algorithm>
#include <functional>
#include <climits>
#include <cstring>

namespace {

// A header asks for C x R cells before a single cell line is read, so a damaged or
// hostile header ("2000000000,2000000000") must not size the table by itself.
// GridTable stores cells only up to the last one written, so an accepted header
// costs one width (an int) per column and nothing per row; what the file's cell
// lines then fill is bounded by the file's size. The limits below bound the rest:
// the widths and the width lines (10,000 columns), and every pass over all rows
// or columns that views and owners make. They sit far above any real table (the
// task table has some 20 columns; 10,000 tasks is the heavy data set), and they do
// not depend on the file's size, so a table the program saved (even one with many
// empty rows, which take no bytes in the file) always loads again. A header beyond
// them makes the file corrupt: the table is left untouched.
constexpr int MaxColumns = 10'000;
constexpr int MaxRows = 1'000'000;
// What a table may hold in all: a header asking for more (10,000 x 1,000,000) is
// taken for damage, and the size is taken from the cells instead, so passes over
// every row and column stay bounded by what the file really holds.
constexpr qint64 MaxCells = 20'000'000;
// A cell this far beyond the size the file gave is a damaged line, not data: a
// single "9999,999999,x" must not grow a table of 20 columns to ten billion cells.
constexpr int FarColumns = 256;
constexpr int FarRows = 10'000;
// Blank rows a sound file may end in before its count is taken for damage.
constexpr int MaxTrailingBlankRows = 16;

// The number rule over any character type (the reader works on the file's bytes:
// every character the format itself uses is ASCII in UTF-8 and Windows-1252 alike).
template<typename Char>
inline int readNumberIn(const Char *p, const Char *end)
{
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    qint64 value = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1; // keep the digits coming, clamp the value
    }
    if (negative)
        return int(-value);
    return int(std::min<qint64>(value, INT_MAX));
}

qsizetype indexOf(QByteArrayView text, char ch, qsizetype from = 0)
{
    const void *found = std::memchr(text.data() + from, ch, size_t(text.size() - from));
    return found ? static_cast<const char *>(found) - text.data() : -1;
}

int readNumberIn(QByteArrayView text)
{
    return readNumberIn(text.data(), text.data() + text.size());
}

// A field that holds a number by the reading rule: blanks, an optional sign, then at
// least one digit. A field with no digit at all marks the line as damaged; the rule
// alone would read it as 0 and let a damaged line overwrite the title row.
bool startsWithNumber(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i < n && text[i] >= '0' && text[i] <= '9';
}

bool isHeader(QByteArrayView line)
{
    return startsWithNumber(line) && line.count(',') <= 1;
}

bool isWidthLine(QByteArrayView line, qsizetype comma)
{
    return comma >= 0 && line.size() >= 2 && line[0] == 'c' && line[1] == 'w';
}

// Finds the two commas of a cell line; false when the line is none.
bool cellCommas(QByteArrayView line, qsizetype &comma, qsizetype &comma2)
{
    comma = indexOf(line, ',');
    if (comma < 0)
        return false;
    comma2 = indexOf(line, ',', comma + 1);
    return comma2 >= 0 && startsWithNumber(line.first(comma)) && startsWithNumber(line.sliced(comma + 1, comma2 - comma - 1));
}

// Appends to a buffer through a raw pointer. Without a sink the buffer grows
// geometrically and holds the whole text; with one, the buffer is handed to the
// sink whenever it fills, so it stays at its first size.
class Writer
{
public:
    using Sink = std::function<bool(QByteArrayView)>;
    explicit Writer(qsizetype expected, Sink sink = {})
        : m_sink(std::move(sink))
    {
        m_out.resize(std::max<qsizetype>(expected, 256));
        m_p = m_out.data();
    }

    void ensure(qsizetype more)
    {
        qsizetype used = m_p - m_out.constData();
        if (m_out.size() - used >= more)
            return;
        if (m_sink) {
            flush();
            used = 0;
            if (m_out.size() >= more)
                return;
        }
        m_out.resize(std::max(m_out.size() * 2, used + more));
        m_p = m_out.data() + used;
    }
    void put(char ch) { *m_p++ = ch; }
    void put(const char *text, qsizetype size)
    {
        std::memcpy(m_p, text, size_t(size));
        m_p += size;
    }
    void number(qint64 value)
    {
        char buffer[24];
        char *end = buffer + sizeof buffer;
        char *p = end;
        const bool negative = value < 0;
        quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (negative)
            *--p = '-';
        put(p, end - p);
    }
    char *&cursor() { return m_p; }
    // Hands what is buffered to the sink.
    void flush()
    {
        const qsizetype used = m_p - m_out.constData();
        if (used > 0 && m_sink)
            m_sink(QByteArrayView(m_out.constData(), used));
        m_p = m_out.data();
    }
    QByteArray take()
    {
        m_out.truncate(m_p - m_out.constData());
        return std::move(m_out);
    }

private:
    Sink m_sink;
    QByteArray m_out;
    char *m_p = nullptr;
};

void writeTable(const GridTable &table, Writer &out);

} // namespace

namespace GridFile {

int readNumber(QStringView text)
{
    return readNumberIn(text.utf16(), text.utf16() + text.size());
}

QByteArray serialize(const GridTable &table)
{
    Writer out(4096 + qsizetype(table.colCount()) * 16);
    writeTable(table, out);
    return out.take();
}

} // namespace GridFile

namespace {

void writeTable(const GridTable &table, Writer &out)
{
    const int cols = table.colCount();
    const int rows = table.rowCount();
    constexpr int NumberRoom = 24;
    out.ensure(2 * NumberRoom + 3);
    out.number(cols);
    out.put(',');
    out.number(rows);
    out.put("\r\n", 2);
    for (int col = 0; col < cols; ++col) {
        out.ensure(3 + 2 * NumberRoom + 3);
        out.put("cw ", 3);
        out.number(col);
        out.put(',');
        out.number(table.colWidth(col));
        out.put("\r\n", 2);
    }

    QStringEncoder utf8(QStringEncoder::Utf8);
    static const QString yes = QStringLiteral("Y");
    static const QString no = QStringLiteral("N");
    const int usedRows = table.usedRowCount();
    for (int row = 0; row < usedRows; ++row) {
        const int used = table.usedColCount(row);
        for (int col = 0; col < used; ++col) {
            const QString *text = &table.cellRef(col, row);
            if (text->isEmpty()) {
                if (!table.hasCheckBox(col, row))
                    continue;
                text = table.isChecked(col, row) ? &yes : &no;
            }
            out.ensure(2 * NumberRoom + 2 + utf8.requiredSpace(text->size()) + 2);
            out.number(col);
            out.put(',');
            out.number(row);
            out.put(',');
            // UTF-8 straight into the output; CR and LF are single ASCII bytes there.
            char *start = out.cursor();
            char *end = utf8.appendToBuffer(start, *text);
            out.cursor() = end;
            const size_t written = size_t(end - start);
            if (std::memchr(start, '\r', written) || std::memchr(start, '\n', written)) {
                for (char *p = start; p != end; ++p) {
                    if (*p == '\r')
                        *p = '\t';
                    else if (*p == '\n')
                        *p = '\b';
                }
            }
            out.put("\r\n", 2);
        }
    }
}

} // namespace

namespace GridFile {

ParseResult parse(const QByteArray &bytes, GridTable &table, Repairs *repairs)
{
    // One decision for the whole file: UTF-8 when all of it is, else Windows-1252.
    const QByteArrayView text = TextCodec::stripUtf8Bom(bytes);
    const TextCodec::Encoding encoding = TextCodec::detect(text);

    const char *pos = text.data();
    const char *const end = pos + text.size();
    // The next line without its LF or CR LF; false at the end of the text.
    auto nextLine = [&](QByteArrayView &line) {
        if (pos == end)
            return false;
        const char *lf = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
        const char *lineEnd = lf ? lf : end;
        line = QByteArrayView(pos, lineEnd - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        pos = lf ? lf + 1 : end;
        return true;
    };

    QByteArrayView line;
    if (!nextLine(line))
        return ParseResult::Ok; // an empty file leaves the table as it was

    Repairs found;
    found.cutLastLine = !text.endsWith('\n');
    bool pending = false; // the first line is content, not a header
    if (isHeader(line)) {
        // No comma: the whole line is the column count and the row count is missing.
        const qsizetype comma = line.indexOf(',');
        const int cols = std::max(1, readNumberIn(comma < 0 ? line : line.first(comma)));
        const int rows = std::max(1, comma < 0 ? 0 : readNumberIn(line.sliced(comma + 1)));
        if (cols > MaxColumns || rows > MaxRows)
            return ParseResult::Corrupt;
        if (qint64(cols) * rows > MaxCells) {
            found.oversizedHeader = true;
        } else {
            table.setColCount(cols);
            table.setRowCount(rows);
        }
    } else {
        qsizetype c1 = 0, c2 = 0;
        if (!line.isEmpty() && !isWidthLine(line, indexOf(line, ',')) && !cellCommas(line, c1, c2))
            return ParseResult::Corrupt;
        found.missingHeader = true;
        pending = !line.isEmpty();
    }
    if (table.colCount() < 1 || table.rowCount() < 1)
        return ParseResult::Corrupt;
    const int headerCols = table.colCount();
    const int headerRows = table.rowCount();
    const int farCol = std::min(MaxColumns, headerCols + FarColumns);
    const int farRow = int(std::min<qint64>(MaxRows, 2 * qint64(headerRows) + FarRows));

    // Content beyond the counted size is kept: the table grows to hold it, within bounds.
    const auto fits = [&](int col, int row) {
        if (col < 0 || row < 0)
            return false;
        if (col >= farCol || row >= farRow
            || qint64(std::max(col + 1, table.colCount())) * std::max(row + 1, table.rowCount()) > MaxCells) {
            ++found.farCells;
            return false;
        }
        if (col >= table.colCount())
            table.setColCount(col + 1);
        if (row >= table.rowCount())
            table.setRowCount(row + 1);
        return true;
    };

    const bool multiLine = table.multiLine();
    int lastRow = 0;
    while (pending || nextLine(line)) {
        pending = false;
        const qsizetype comma = indexOf(line, ',');
        if (isWidthLine(line, comma)) {
            const int col = comma > 3 ? readNumberIn(line.sliced(3, comma - 3)) : 0;
            if (fits(col, 0))
                table.setColWidth(col, readNumberIn(line.sliced(comma + 1)));
            else
                ++found.linesSkipped;
            continue;
        }
        qsizetype comma1 = 0, comma2 = 0;
        // Damaged lines (blank ones among them) are skipped: they never clear a cell.
        if (!cellCommas(line, comma1, comma2)) {
            ++found.linesSkipped;
            continue;
        }
        const int col = readNumberIn(line.first(comma1));
        const int row = readNumberIn(line.sliced(comma1 + 1, comma2 - comma1 - 1));
        if (!fits(col, row)) {
            ++found.linesSkipped;
            continue;
        }
        lastRow = std::max(lastRow, row);

        QByteArrayView stored = line.sliced(comma2 + 1);
        // The asymmetric rule: only a text holding a BS was written with line breaks,
        // and then every TAB is a CR and every BS a LF.
        const bool lineBreaks = std::memchr(stored.data(), '\b', size_t(stored.size())) != nullptr;
        if (!multiLine) {
            // Keep the text before the first CR (after decoding): cut the bytes there.
            for (qsizetype i = 0; i < stored.size(); ++i) {
                if (stored[i] == '\r' || (lineBreaks && stored[i] == '\t')) {
                    stored.truncate(i);
                    break;
                }
            }
        }
        QString value = TextCodec::decode(stored, encoding);
        if (lineBreaks) {
            for (QChar &ch : value) {
                if (ch == u'\t')
                    ch = u'\r';
                else if (ch == u'\b')
                    ch = u'\n';
            }
        }
        table.setCell(col, row, std::move(value));
    }

    if (found.missingHeader || found.oversizedHeader) {
        // No counts to compare with: the table's own size was only a starting point.
        found.rowsAdded = 0;
        found.colsAdded = 0;
    } else {
        found.rowsAdded = table.rowCount() - headerRows;
        found.colsAdded = table.colCount() - headerCols;
    }
    // A cut file's row count describes the whole file: the rows it promised after the
    // last one that survived are blanks, not data. A whole file whose count promises more
    // blank rows at its end than it holds rows (a digit too many in the first line) is
    // damaged too: the program's own tables never end in more than a blank row or two.
    const int keep = std::max(lastRow + 1, 2);
    const int trailingBlanks = table.rowCount() - keep;
    const bool inflatedCount = !found.missingHeader && trailingBlanks > MaxTrailingBlankRows && trailingBlanks > keep;
    if ((found.cutLastLine || inflatedCount) && trailingBlanks > 0) {
        found.blankRowsDropped = trailingBlanks;
        table.setRowCount(keep);
    }
    if (repairs)
        *repairs = found;
    return ParseResult::Ok;
}

QStringList Repairs::describe() const
{
    const QLocale locale;
    QStringList lines;
    if (missingHeader)
        lines << QStringLiteral("Its first line, which gives the size of the table, was missing: the size was taken from the cells.");
    if (rowsAdded)
        lines << QStringLiteral("%1 rows beyond the size given in its first line were kept.").arg(locale.toString(rowsAdded));
    if (colsAdded)
        lines << QStringLiteral("%1 columns beyond the size given in its first line were kept.").arg(locale.toString(colsAdded));
    if (cutLastLine)
        lines << QStringLiteral("The file ends in the middle of a line: its last cell may be incomplete.");
    if (blankRowsDropped)
        lines << QStringLiteral("%1 empty rows the file counted but no longer holds were left out.").arg(locale.toString(blankRowsDropped));
    if (oversizedHeader)
        lines << QStringLiteral("Its first line asked for more than the %1 cells a table may hold: the size was taken from the cells.")
                     .arg(locale.toString(MaxCells));
    if (farCells)
        lines << QStringLiteral("%1 cells lay far outside the table (more than %2 columns or %3 rows beyond its size) and were skipped.")
                     .arg(locale.toString(farCells), locale.toString(FarColumns), locale.toString(FarRows));
    if (linesSkipped)
        lines << QStringLiteral("%1 damaged lines could not be read and were skipped.").arg(locale.toString(linesSkipped));
    return lines;
}

bool save(const GridTable &table, const QString &path, QString *error)
{
    // Written as it is made: a large table is never held a second time as bytes.
    constexpr qsizetype kPiece = 256 * 1024;
    return AtomicFile::write(
        path,
        [&table](const AtomicFile::Put &put) {
            Writer out(kPiece, put);
            writeTable(table, out);
            out.flush();
        },
        error);
}

bool load(GridTable &table, const QString &path, QString *error, bool *repaired)
{
    const FileGuard::Outcome outcome = FileGuard::read(
        path,
        [&table](const QByteArray &bytes, FileGuard::Verdict &verdict) {
            Repairs found;
            if (parse(bytes, table, &found) != ParseResult::Ok)
                verdict.unreadable = true;
            else
                verdict.repairs += found.describe();
        },
        error);
    if (repaired)
        *repaired = outcome == FileGuard::Outcome::Repaired;
    if (outcome == FileGuard::Outcome::Missing && error)
        *error = QStringLiteral("Cannot open file ") + path;
    return outcome == FileGuard::Outcome::Sound || outcome == FileGuard::Outcome::Repaired;
}

} // namespace GridFile
