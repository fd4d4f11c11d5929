#include "reports/CsvWriter.h"

#include "core/AtomicFile.h"
#include "core/GridTable.h"

namespace CsvWriter {

namespace {

const QChar kQuote(u'"');
const QChar kLineBreakMark(0x0B); // what a line break inside a field becomes

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Every CR LF pair, and a lone CR or LF (our own rich text ends its lines with LF
// alone), as one mark: a bare line break would end the CSV row.
QString markLineBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += kLineBreakMark;
        } else if (c == u'\n') {
            out += kLineBreakMark;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString field(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    QString out = text;
    out.replace(kQuote, QStringLiteral("\"\""));
    const bool comma = out.contains(u',');
    const bool enclosed = out.contains(kQuote) && !comma;
    if (enclosed)
        out = kQuote + out + kQuote;
    if (comma || hasLineBreak(out)) {
        if (enclosed) {
            // Inside quotes a line break is safe; only the CR of each pair goes.
            out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        } else {
            out = kQuote + markLineBreaks(out) + kQuote;
        }
    }
    return out;
}

QByteArray write(const GridTable &table, const std::function<bool(int row)> &shown)
{
    QString text;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (row > 0 && shown && !shown(row))
            continue;
        for (int col = 0; col < table.colCount(); ++col) {
            if (col > 0)
                text += u',';
            if (row > 0 && table.hasCheckBox(col, row))
                text += table.isChecked(col, row) ? QStringLiteral("Y") : QStringLiteral("N");
            else
                text += field(table.cellRef(col, row));
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool writeFile(const QString &path, const GridTable &table, const std::function<bool(int row)> &shown, QString *error)
{
    if (AtomicFile::write(path, write(table, shown)))
        return true;
    if (error)
        *error = QStringLiteral("Cannot Create file ") + path;
    return false;
}

} // namespace CsvWriter
