#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The user's accounts in their order: name, description and website at the same
// index. Names are unique without regard to case.
class AccountList final
{
public:
    struct Account {
        QString name;
        QString description;
        QString website;
        bool operator==(const Account &) const = default;
    };

    // Section "Money" of settings.ini; no listed account gives "Cash" and "Bank".
    void readFrom(const IniFile &settings);
    void writeTo(IniFile &settings) const;

    int count() const { return int(m_accounts.size()); }
    const Account &at(int index) const { return m_accounts.at(index); }
    QStringList names() const;
    // Case-insensitive; -1 when absent.
    int indexOf(const QString &name) const;

    // The accounts the settings counted but whose name was missing, in order.
    const QList<int> &unnamed() const { return m_unnamed; }
    // False when the settings gave no count: the list is then the two built-in accounts.
    bool listed() const { return m_listed; }
    void replaceWith(const QStringList &names);

    void append(const Account &account) { m_accounts.append(account); }
    void removeAt(int index)
    {
        m_accounts.removeAt(index);
        m_unnamed.clear();
    }
    void swap(int a, int b)
    {
        m_accounts.swapItemsAt(a, b);
        m_unnamed.clear();
    }
    void setName(int index, const QString &name)
    {
        m_accounts[index].name = name;
        m_unnamed.removeOne(index);
    }
    void setDescription(int index, const QString &text) { m_accounts[index].description = text; }
    void setWebsite(int index, const QString &text) { m_accounts[index].website = text; }

    static constexpr int MaxAccounts = 10000; // bounds what a damaged settings file can ask for

private:
    QList<Account> m_accounts;
    QList<int> m_unnamed;
    bool m_listed = false;
};
