/*
 * Scans a font for printable characters it supports and shows them as a grid, sixteen to a row.
 * setFontFamily() fills m_codes in ascending order, and the other methods convert between a
 * position in that list and a row and column. codeAt() is the common gate: data() and flags()
 * treat its 0 as an empty cell.
 */
#include "richtext/SymbolTableModel.h"

#include <QRawFont>

namespace {
// The Basic and Supplementary Multilingual Planes hold every symbol a font is
// likely to carry; scanning further costs time for nothing.
constexpr char32_t kLastScanned = 0x1FFFF;
}

SymbolTableModel::SymbolTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void SymbolTableModel::setFontFamily(const QString &family)
{
    beginResetModel();
    m_font = QFont(family);
    m_font.setPointSize(14);
    m_codes.clear();
    // An invalid raw font leaves the list empty, and the table then has no rows.
    const QRawFont raw = QRawFont::fromFont(m_font);
    if (raw.isValid()) {
        for (char32_t code = 0x20; code <= kLastScanned; ++code) {
            // Surrogates are halves of UTF-16 pairs, not characters.
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            if (QChar::isPrint(code) && raw.supportsCharacter(code))
                m_codes.append(code);
        }
    }
    endResetModel();
}

QModelIndex SymbolTableModel::indexOf(char32_t code) const
{
    const qsizetype at = m_codes.indexOf(code);
    // Position 33 lands in row 2, column 1.
    return at < 0 ? QModelIndex() : index(int(at / Columns), int(at % Columns));
}

char32_t SymbolTableModel::codeAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return 0;
    const qsizetype at = qsizetype(index.row()) * Columns + index.column();
    // The last row may be partly filled. 0 is free to mean "empty" because the scan starts at
    // 0x20.
    return at < m_codes.size() ? m_codes.at(at) : 0;
}

int SymbolTableModel::rowCount(const QModelIndex &parent) const
{
    // Rounds up: 95 characters need (95 + 15) / 16 = 6 rows. Cells have no children, hence 0 for a
    // valid parent.
    return parent.isValid() ? 0 : int((m_codes.size() + Columns - 1) / Columns);
}

int SymbolTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant SymbolTableModel::data(const QModelIndex &index, int role) const
{
    const char32_t code = codeAt(index);
    if (!code)
        return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromUcs4(&code, 1);
    case Qt::FontRole: return m_font;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    // Pads to at least four hex digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    case Qt::ToolTipRole: return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    case CodeRole: return uint(code);
    default: return {};
    }
}

Qt::ItemFlags SymbolTableModel::flags(const QModelIndex &index) const
{
    return codeAt(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
