/*
 * Turns the store's amounts into display rows, newest first, and carries edits back. build()
 * copies the amounts rounded to cents, then works out totals, changes and trends in that order,
 * since each later step needs the totals. edit(), undo() and redo() all go through apply(), which
 * writes the store first and then refreshes the shown row. A step names its cell by date and
 * account, not by position, so it is looked up anew each time.
 */
#include "finance/FinanceSheet.h"

#include "finance/FinanceStore.h"

#include <QLocale>

namespace {

// Rounds to a multiple of 100, halves away from zero: 1249 gives 1200, 1250 gives 1300 and -1250
// gives -1300.
Money roundToCents(Money amount)
{
    const bool negative = amount < 0;
    // Negated as unsigned because the smallest Money has no positive counterpart.
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    const quint64 cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // Rounding up close to either end of the range would pass it, so the magnitude stops at 2^63
    // below zero and 2^63 - 1 above.
    const quint64 rounded = std::min<quint64>(cents * 100, negative ? quint64(1) << 63 : (quint64(1) << 63) - 1);
    return negative ? Money(quint64(0) - rounded) : Money(rounded);
}

// Totals saturate: a sum past the range shows the range's end, never a wrapped sign.
Money add(Money a, Money b)
{
    Money sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of a tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? std::numeric_limits<Money>::max() : std::numeric_limits<Money>::min();
    return sum;
}

Money subtract(Money a, Money b)
{
    Money difference = 0;
    // Here the signs differ. Zero counts as positive because 0 minus the smallest value passes the
    // upper end.
    if (__builtin_sub_overflow(a, b, &difference))
        return a >= 0 ? std::numeric_limits<Money>::max() : std::numeric_limits<Money>::min();
    return difference;
}

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

} // namespace

FinanceSheet::FinanceSheet(FinanceStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
}

void FinanceSheet::build(const QDate &start, const QDate &end)
{
    // A copy of the names: the sheet keeps these columns until the next build, whatever happens to
    // the store's list.
    m_accounts = m_store.accounts().names();
    QList<int> columns;
    for (const QString &name : m_accounts)
        columns.append(m_store.columnOf(name));
    m_rows.clear();
    m_undo.clear();
    m_redo.clear();
    const GridTable &table = m_store.table();
    // Store row 0 holds the titles and row 1 the oldest day, so counting down gives the newest
    // first.
    for (int r = m_store.dayCount(); r >= 1; --r) {
        const QDate date = m_store.dateOfRow(r);
        // An invalid start or end leaves that side open.
        if ((start.isValid() && date < start) || (end.isValid() && date > end))
            continue;
        Row row;
        row.date = date;
        row.dateText = table.cell(0, r);
        row.amounts.reserve(columns.size());
        // An account without a table column still gets a 0, which keeps amounts in step with
        // m_accounts.
        for (int col : columns)
            row.amounts.append(col > 0 ? roundToCents(m_store.amount(col, r)) : 0);
        m_rows.append(std::move(row));
    }
    for (int r = 0; r < m_rows.size(); ++r) {
        Money total = 0;
        for (Money amount : m_rows[r].amounts)
            total = add(total, amount);
        m_rows[r].total = total;
    }
    // The next row is the day before, so this needs a pass of its own once the totals stand: 500
    // above 300 gives 200. The oldest row shown has nothing to compare with and gets 0.
    for (int r = 0; r < m_rows.size(); ++r)
        m_rows[r].change = r + 1 < m_rows.size() ? subtract(m_rows[r].total, m_rows[r + 1].total) : 0;
    renewTrends();
    emit built();
}

QString FinanceSheet::title(int col) const
{
    if (col == 0)
        return QStringLiteral("Date");
    if (col == totalColumn())
        return QStringLiteral("Total");
    if (col == changeColumn())
        return QStringLiteral("Change");
    return m_accounts.value(col - 1);
}

Money FinanceSheet::value(int col, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    const Row &r = m_rows[row];
    if (col >= 1 && col <= accountCount())
        return r.amounts[col - 1];
    if (col == totalColumn())
        return r.total;
    if (col == changeColumn())
        return r.change;
    return 0;
}

QString FinanceSheet::text(int col, int row) const
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= columnCount())
        return {};
    if (col == 0)
        return m_rows[row].dateText;
    return formatMoney(value(col, row));
}

QColor FinanceSheet::colour(int col, int row) const
{
    if (col == 0)
        return kBlack;
    const Money amount = value(col, row);
    if (amount < 0)
        return kRed;
    // A zero is black only under Change; a zero amount or total stays green.
    if (col == changeColumn() && amount == 0)
        return kBlack;
    return kGreen;
}

bool FinanceSheet::isBold(int col, int row) const
{
    return row == 0 || col == 0 || col == totalColumn();
}

FinanceSheet::HeaderPicture FinanceSheet::headerPicture(int col) const
{
    if (col == 0)
        return HeaderPicture::Date;
    if (col > accountCount())
        return HeaderPicture::Sum;
    return title(col).compare(QLatin1String("Cash"), Qt::CaseInsensitive) == 0 ? HeaderPicture::Cash : HeaderPicture::Account;
}

int FinanceSheet::columnWidth(int col, bool hideChanges) const
{
    if (col == 0)
        return 77;
    if (col == totalColumn())
        return 95;
    if (col == changeColumn())
        return hideChanges ? 0 : 70;
    bool ok = false;
    // A width that is absent, not a number or outside 0 to 10000 falls back to 100.
    const int stored = m_store.document().value(QStringLiteral("Columns"), QString::number(col)).trimmed().toInt(&ok);
    return ok && stored >= 0 && stored <= 10000 ? stored : 100;
}

void FinanceSheet::setAccountWidths(const QList<int> &widths)
{
    for (int i = 0; i < widths.size(); ++i)
        m_store.document().setValue(QStringLiteral("Columns"), QString::number(i + 1), QString::number(widths[i]));
}

QString FinanceSheet::dateHint(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return QLocale().toString(m_rows[row].date, QStringLiteral("dddd, d MMMM yyyy"));
}

QString FinanceSheet::accountHint(int col) const
{
    const int index = m_store.accounts().indexOf(title(col));
    // The column check counts even when a name was found: an account called "Total" would
    // otherwise lend its hint to the Total column.
    if (col < 1 || col > accountCount() || index < 0)
        return {};
    const AccountList::Account &account = m_store.accounts().at(index);
    return account.website.isEmpty() ? account.description : account.description + u'\n' + account.website;
}

bool FinanceSheet::canEdit(int col, int row, bool advancedEdit) const
{
    // The newest row shown can be edited at any time, older ones only with advancedEdit.
    return col >= 1 && col <= accountCount() && row >= 0 && row < m_rows.size() && (row == 0 || advancedEdit);
}

bool FinanceSheet::edit(int col, int row, Money amount)
{
    // Passes true, so the rule about older rows is left to the caller, who has to ask canEdit()
    // first.
    if (!canEdit(col, row, true))
        return false;
    const int storeCol = m_store.columnOf(m_accounts[col - 1]);
    const int storeRow = m_store.rowOf(m_rows[row].date);
    if (storeCol < 1 || storeRow < 1)
        return false;
    // Keeps the stored text, not the rounded amount shown, so that undo() brings back every digit.
    const Step step{m_rows[row].date, m_accounts[col - 1], m_store.storedText(storeCol, storeRow), storedMoneyText(amount)};
    m_undo.append(step);
    if (m_undo.size() > UndoLimit)
        m_undo.removeFirst();
    // A new edit ends the redo chain, whose steps followed from a state that is now gone.
    m_redo.clear();
    apply(step, true);
    return true;
}

void FinanceSheet::undo()
{
    if (m_undo.isEmpty())
        return;
    // The step changes lists before it is applied, so it moves on even when apply() finds no cell
    // for it.
    const Step step = m_undo.takeLast();
    m_redo.append(step);
    apply(step, false);
}

void FinanceSheet::redo()
{
    if (m_redo.isEmpty())
        return;
    const Step step = m_redo.takeLast();
    m_undo.append(step);
    apply(step, true);
}

void FinanceSheet::apply(const Step &step, bool forward)
{
    const int storeCol = m_store.columnOf(step.account);
    const int storeRow = m_store.rowOf(step.date);
    if (storeCol < 1 || storeRow < 1)
        return; // the account went since: nothing left to put back
    const QString &text = forward ? step.after : step.before;
    m_store.setStoredText(storeCol, storeRow, text);
    const int row = rowOf(step.date);
    const int account = int(m_accounts.indexOf(step.account));
    // The store has the text by now; only the shown copy is skipped when this table lacks the
    // cell.
    if (row < 0 || account < 0)
        return;
    // Parsed from the text just stored, so the row shows what a new build would read.
    m_rows[row].amounts[account] = roundToCents(storedMoney(text));
    renewRow(row);
    emit rowChanged(row);
}

void FinanceSheet::renewRow(int row)
{
    Row &r = m_rows[row];
    Money total = 0;
    for (Money amount : r.amounts)
        total = add(total, amount);
    r.total = total;
    r.change = row + 1 < m_rows.size() ? subtract(total, m_rows[row + 1].total) : 0;
    // All marks are renewed because the row above compares itself with this total.
    renewTrends();
}

void FinanceSheet::renewTrends()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (r + 1 >= m_rows.size())
            m_rows[r].trend = Trend::Unchanged;
        else if (m_rows[r].total > m_rows[r + 1].total)
            m_rows[r].trend = Trend::Up;
        else if (m_rows[r].total < m_rows[r + 1].total)
            m_rows[r].trend = Trend::Down;
        else
            m_rows[r].trend = Trend::Unchanged;
    }
}

int FinanceSheet::rowOf(const QDate &date) const
{
    if (m_rows.isEmpty())
        return -1;
    // Rows are successive days, so the distance from the newest is the index: with the 10th on
    // top, the 7th is row 3. The date comparison confirms the hit.
    const qint64 offset = date.daysTo(m_rows.first().date);
    return offset >= 0 && offset < m_rows.size() && m_rows[offset].date == date ? int(offset) : -1;
}
