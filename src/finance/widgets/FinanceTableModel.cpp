/*
 * Presents the sheet to Qt's views without keeping cell data of its own. Reads go straight to the
 * sheet, which takes column before row, the reverse of Qt's order. A typed amount passes from
 * setData through parseMoney to the sheet; setData emits no dataChanged, as views are refreshed by
 * the sheet's built and rowChanged signals.
 */
#include "finance/widgets/FinanceTableModel.h"

#include "core/Dialogs.h"
#include "finance/FinanceSheet.h"
#include "finance/widgets/FinanceIcons.h"

#include <QFont>

FinanceTableModel::FinanceTableModel(FinanceSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
{
    // A full reset makes views drop their selection and ask for everything again, as neither rows
    // nor columns need to match the former ones.
    connect(&m_sheet, &FinanceSheet::built, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_sheet, &FinanceSheet::rowChanged, this, [this](int row) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        // Trend marks of every row may have moved with the edited total.
        const int total = m_sheet.totalColumn();
        // Without rows the last index would be row -1, which is invalid. Naming the role limits
        // the update to the icons.
        if (rowCount() > 0)
            emit dataChanged(index(0, total), index(rowCount() - 1, total), {Qt::DecorationRole});
    });
}

int FinanceTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_sheet.rowCount();
}

int FinanceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount();
}

QVariant FinanceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_sheet.text(col, row);
    case Qt::EditRole:
        // The editor starts from the amount, not from the display text; setData later parses its
        // content as text.
        return moneyToUnits(m_sheet.value(col, row));
    case Qt::ForegroundRole:
        return m_sheet.colour(col, row);
    case Qt::FontRole:
        if (m_sheet.isBold(col, row)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Sent as an int, a form Qt's delegates accept for this role.
        return int((m_sheet.isRightAligned(col) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return col == 0 ? m_sheet.dateHint(row) : QVariant();
    case Qt::DecorationRole:
        return col == m_sheet.totalColumn() ? FinanceIcons::trend(m_sheet.row(row).trend) : QVariant();
    default:
        return {};
    }
}

QVariant FinanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1, so row 0 is headed 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_sheet.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_sheet.title(section);
    case Qt::DecorationRole:
        return FinanceIcons::header(m_sheet.headerPicture(section));
    case Qt::ToolTipRole: {
        const QString hint = m_sheet.accountHint(section);
        return hint.isEmpty() ? QVariant() : hint;
    }
    default:
        return {};
    }
}

Qt::ItemFlags FinanceTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_sheet.canEdit(index.column(), index.row(), m_advancedEdit))
        f |= Qt::ItemIsEditable;
    return f;
}

bool FinanceTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Repeats the test from flags, because setData can also be called without an editor.
    if (role != Qt::EditRole || !index.isValid() || !m_sheet.canEdit(index.column(), index.row(), m_advancedEdit))
        return false;
    QString error;
    const std::optional<Money> amount = parseMoney(value.toString(), &error);
    // Tests whether there is an amount, not its size, so zero is accepted.
    if (!amount) {
        Dialogs::instance().message(QStringLiteral("Edit Amount"), QStringLiteral("Edit Amount"),
                                    error.isEmpty() ? QStringLiteral("This is not an amount.") : error, Dialogs::Warning, Dialogs::Ok);
        return false;
    }
    return m_sheet.edit(index.column(), index.row(), *amount);
}
