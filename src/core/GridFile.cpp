#include "GridFile.h"

#include "FileBytes.h"

#include "AtomicFile.h"
#include "GridTable.h"
#include "TextCodec.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>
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

// Appends to a QByteArray through a raw pointer, growing it geometrically.
class Writer
{
public:
    explicit Writer(qsizetype expected) { m_out.resize(std::max<qsizetype>(expected, 256)); m_p = m_out.data(); }

    void ensure(qsizetype more)
    {
        const qsizetype used = m_p - m_out.constData();
        if (m_out.size() - used < more) {
            m_out.resize(std::max(m_out.size() * 2, used + more));
            m_p = m_out.data() + used;
        }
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
    QByteArray take()
    {
        m_out.truncate(m_p - m_out.constData());
        return std::move(m_out);
    }

private:
    QByteArray m_out;
    char *m_p = nullptr;
};

} // namespace

namespace GridFile {

int readNumber(QStringView text)
{
    return readNumberIn(text.utf16(), text.utf16() + text.size());
}

QByteArray serialize(const GridTable &table)
{
    const int cols = table.colCount();
    const int rows = table.rowCount();
    Writer out(4096 + qsizetype(cols) * 16);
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
    return out.take();
}

ParseResult parse(const QByteArray &bytes, GridTable &table)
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

    if (!line.isEmpty()) {
        // No comma: the whole line is the column count and the row count is missing.
        const qsizetype comma = line.indexOf(',');
        const int cols = std::max(1, readNumberIn(comma < 0 ? line : line.first(comma)));
        const int rows = std::max(1, comma < 0 ? 0 : readNumberIn(line.sliced(comma + 1)));
        if (cols > MaxColumns || rows > MaxRows)
            return ParseResult::Corrupt;
        table.setColCount(cols);
        table.setRowCount(rows);
    }
    if (table.colCount() < 1 || table.rowCount() < 1)
        return ParseResult::Corrupt;

    const bool multiLine = table.multiLine();
    while (nextLine(line)) {
        // Lines without the commas the format needs (blank lines among them) are
        // damaged: they are skipped, they never clear a cell.
        const qsizetype comma = indexOf(line, ',');
        if (comma < 0)
            continue;
        if (line.size() >= 2 && line[0] == 'c' && line[1] == 'w') {
            const int col = comma > 3 ? readNumberIn(line.sliced(3, comma - 3)) : 0;
            if (col >= 0 && col < table.colCount())
                table.setColWidth(col, readNumberIn(line.sliced(comma + 1)));
            continue;
        }
        const qsizetype comma2 = indexOf(line, ',', comma + 1);
        if (comma2 < 0)
            continue;
        const int col = readNumberIn(line.first(comma));
        const int row = readNumberIn(line.sliced(comma + 1, comma2 - comma - 1));
        if (col < 0 || col >= table.colCount() || row < 0 || row >= table.rowCount())
            continue;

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
    return ParseResult::Ok;
}

bool save(const GridTable &table, const QString &path, QString *error)
{
    return AtomicFile::write(path, serialize(table), error);
}

bool load(GridTable &table, const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = FileBytes::read(path, error);
    if (!bytes)
        return false;
    if (parse(*bytes, table) != ParseResult::Ok) {
        if (error)
            *error = QStringLiteral("File contains no data or corrupt file ") + path;
        return false;
    }
    return true;
}

} // namespace GridFile
