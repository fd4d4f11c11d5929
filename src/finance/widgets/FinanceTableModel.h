#pragma once

#include <QAbstractTableModel>

class FinanceSheet;

// Shows the finance table: model row r is the sheet's row r (the newest day
// first), model column c the sheet's column c. Editing forwards to the sheet.
class FinanceTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FinanceTableModel(FinanceSheet &sheet, QObject *parent = nullptr);

    FinanceSheet &sheet() { return m_sheet; }

    void setAdvancedEdit(bool on) { m_advancedEdit = on; }
    bool advancedEdit() const { return m_advancedEdit; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Takes the amount as typed; text that is no amount (or one too large to
    // hold) is refused with a message and the cell keeps its amount.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    FinanceSheet &m_sheet;
    bool m_advancedEdit = false;
};
