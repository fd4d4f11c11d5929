#pragma once

#include "core/GridTable.h"
#include "core/IniFile.h"
#include "finance/AccountList.h"
#include "finance/DayKeyFormat.h"
#include "finance/MoneyFormat.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

// The account list, the money table (one row per day from the first day to the
// day of start-up, column 0 "Date", one column per account) and the finance
// values file. The file is kept in memory from Load on: every finance section
// (account values, "Columns", "Chart Basic", "Chart Change", "Interest
// Calculator") is read and changed through document() and reaches the disk at
// the next save(); sections the money table does not touch are written back as
// they were. The amounts of the account sections' day keys in document() are the
// ones read at load: the table holds the current ones and a save writes those.
class FinanceStore final : public QObject
{
    Q_OBJECT
public:
    explicit FinanceStore(const QString &path, QObject *parent = nullptr);

    const QString &path() const { return m_path; }

    // Section "Money" of settings.ini.
    void readAccounts(const IniFile &settings);
    void writeAccounts(IniFile &settings) const;
    const AccountList &accounts() const { return m_accounts; }

    // Fills the money table and carries every account forward to today. A missing
    // file reads as empty; an unreadable one gives false with *error set and leaves
    // the store as it was. Read through the file guard: what it mends is reported and
    // the original copied aside. A key that is no day of the years a date may have
    // (core/DateText) is not shown, and kept in the file as it is.
    bool load(QString *error = nullptr);
    // Writes every day of every account and the other sections as they are; nothing
    // when neither changed since the file was read or last written.
    bool save(QString *error = nullptr);

    const GridTable &table() const { return m_table; }
    int dayCount() const { return m_table.rowCount() - 1; }
    QDate firstDay() const { return m_firstDay; }
    QDate lastDay() const { return m_firstDay.addDays(dayCount() - 1); }
    QDate dateOfRow(int row) const { return m_firstDay.addDays(row - 1); }
    // The row of a day, or -1 outside the table.
    int rowOf(const QDate &day) const;
    // Exact title match, -1 when absent.
    int columnOf(const QString &account) const { return account == QLatin1String("Date") ? -1 : m_table.findColumn(account); }
    // Empty or unreadable cells are 0.
    Money amount(int col, int row) const { return storedMoney(m_table.cellRef(col, row)); }
    QString storedText(int col, int row) const { return m_table.cell(col, row); }
    void setStoredText(int col, int row, const QString &text);
    void setAmount(int col, int row, Money amount) { setStoredText(col, row, storedMoneyText(amount)); }

    void synchroniseColumns();

    // The account commands of the settings page; each asks and warns through Dialogs.
    // Each returns the index to select afterwards (-1: nothing changed).
    int addAccount(const QString &name);
    int deleteAccount(int index);
    int moveUp(int index);
    int moveDown(int index);
    int renameAccount(int index);
    void updateDescription(int index, const QString &text);
    void updateWebsite(int index, const QString &text);

    // The names of the file's own sections, which no account may take.
    static const QStringList &reservedNames();

    IniFile &document() { return m_file; }
    const IniFile &document() const { return m_file; }

signals:
    // The list or the money table's columns changed.
    void accountsChanged();
    // An amount of the money table changed.
    void amountChanged(int col, int row);

private:
    bool refuseName(const QString &title, const QString &name, int except);
    void nameUnnamedAccounts(const IniFile &file);
    // Save for day keys in the plain numeric forms, streamed from the table: whether the
    // write succeeded, or nothing when the accounts do not map one to one onto sections.
    std::optional<bool> writeFromTable(const DayKeyFormat &current, const QStringList &keys, QString *error);
    // Removes the section from the file on disk and in memory at once; with movedTo
    // its keys go to that section first.
    void removeSectionNow(const QString &section, const QString &movedTo);

    QString m_path;
    AccountList m_accounts;
    GridTable m_table;
    IniFile m_file;
    QDate m_firstDay;
    // Folded section names whose day keys are not all in the current form; save rewrites them.
    QHash<QString, bool> m_rekey;
    // The revisions of the table and the document the file holds; 0: unknown or no file.
    quint64 m_tableOnDisk = 0;
    quint64 m_fileOnDisk = 0;
};
