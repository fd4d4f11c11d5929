#pragma once

#include "finance/MoneyFormat.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class FinanceStore;

// The finance table as the Finance page shows it: the money table's days between
// a start and an end date, newest first, with a total of all accounts and its
// change from the day shown before. Columns: 0 "Date", 1..n the accounts in list
// order, then "Total" and "Change". Rows count from 0 (the newest day shown).
// A widget shows texts(), colours and marks from here and forwards edits.
class FinanceSheet final : public QObject
{
    Q_OBJECT
public:
    enum class Trend { Unchanged, Up, Down };
    enum class HeaderPicture { Date, Cash, Account, Sum };

    struct Row {
        QDate date;
        QString dateText;
        QList<Money> amounts; // as shown: rounded to cents
        Money total = 0;
        Money change = 0;
        Trend trend = Trend::Unchanged;
    };

    explicit FinanceSheet(FinanceStore &store, QObject *parent = nullptr);

    // Build: both ends included. The undo list belongs to the shown table and starts empty.
    void build(const QDate &start, const QDate &end);

    int rowCount() const { return int(m_rows.size()); }
    const Row &row(int row) const { return m_rows.at(row); }
    int accountCount() const { return int(m_accounts.size()); }
    int columnCount() const { return accountCount() + 3; }
    int totalColumn() const { return accountCount() + 1; }
    int changeColumn() const { return accountCount() + 2; }
    // "Date", the account names, "Total", "Change".
    QString title(int col) const;

    Money value(int col, int row) const;
    QString text(int col, int row) const;

    QColor colour(int col, int row) const;
    bool isBold(int col, int row) const;
    bool isRightAligned(int col) const { return col > 0; }
    HeaderPicture headerPicture(int col) const;
    // Width in pixels; account widths come from section "Columns" of the finance file.
    int columnWidth(int col, bool hideChanges) const;
    // After the user resized an account column: every account width is stored.
    void setAccountWidths(const QList<int> &widths);
    bool isResizable(int col) const { return col >= 1 && col <= accountCount(); }
    QString dateHint(int row) const;
    QString accountHint(int col) const;

    bool canEdit(int col, int row, bool advancedEdit) const;
    // Writes every digit of the amount to the money table, shows it rounded and
    // renews the row's Total and Change and every trend mark. Other rows' Change
    // waits for the next build, as before.
    bool edit(int col, int row, Money amount);

    // Each step also puts the stored amount back and renews Total and Change, so
    // the table shown and the one saved never differ.
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    void undo();
    void redo();
    static constexpr int UndoLimit = 100;

signals:
    void built();
    // A row's cells changed (an edit, undo or redo); trend marks of all rows may have too.
    void rowChanged(int row);

private:
    struct Step {
        QDate date;
        QString account;
        QString before;
        QString after;
    };
    void apply(const Step &step, bool forward);
    void renewRow(int row);
    void renewTrends();
    int rowOf(const QDate &date) const;

    FinanceStore &m_store;
    QStringList m_accounts;
    QList<Row> m_rows;
    QList<Step> m_undo;
    QList<Step> m_redo;
};
