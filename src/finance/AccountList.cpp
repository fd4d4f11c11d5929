/*
 * Loads the accounts from the settings and writes them back, tying name, comment and website
 * together by one zero-based index. Reading rebuilds the list, the missing-name record and the
 * listed flag in one pass, so nothing from an earlier read remains. Writing stores the count and
 * then the numbered entries below it, and that count decides how many entries the next read looks
 * at.
 */
#include "finance/AccountList.h"

#include "core/IniFile.h"
#include "core/OptionKeys.h"
#include "finance/FinanceOptions.h"

namespace {

// The numbered account keys live beside the registered options of the same section.
const QString kMoney = Opt::MoneyNumberOfAccounts.sectionText();
const QString kCount = Opt::MoneyNumberOfAccounts.nameText();

QString numbered(const char *key, int index)
{
    return QLatin1String(key) + QString::number(index);
}

} // namespace

void AccountList::readFrom(const IniFile &settings)
{
    m_accounts.clear();
    m_unnamed.clear();
    bool ok = false;
    int count = settings.value(kMoney, kCount).trimmed().toInt(&ok);
    // A missing, unreadable, zero or negative count leaves this false. It is set before the cap,
    // so 20000 still counts as listed although only 10000 accounts are read.
    m_listed = ok && count > 0;
    if (!ok || count < 0)
        count = 0;
    count = std::min(count, MaxAccounts);
    for (int i = 0; i < count; ++i) {
        // Asked separately because the default name below would hide that the key is missing.
        if (!settings.contains(kMoney, numbered("Account ", i)))
            m_unnamed.append(i);
        m_accounts.append({settings.value(kMoney, numbered("Account ", i), QStringLiteral("Unnamed Account")),
                           settings.value(kMoney, numbered("Comment ", i)),
                           settings.value(kMoney, numbered("Website ", i))});
    }
    // The built-in pair does not touch m_listed, which stays false here.
    if (m_accounts.isEmpty()) {
        m_accounts.append({QStringLiteral("Cash"), {}, {}});
        m_accounts.append({QStringLiteral("Bank"), {}, {}});
    }
}

void AccountList::writeTo(IniFile &settings) const
{
    settings.setValue(kMoney, kCount, QString::number(m_accounts.size()));
    for (int i = 0; i < m_accounts.size(); ++i) {
        settings.setValue(kMoney, numbered("Account ", i), m_accounts[i].name);
        settings.setValue(kMoney, numbered("Comment ", i), m_accounts[i].description);
        settings.setValue(kMoney, numbered("Website ", i), m_accounts[i].website);
    }
}

void AccountList::replaceWith(const QStringList &names)
{
    m_accounts.clear();
    m_unnamed.clear();
    for (const QString &name : names)
        m_accounts.append({name, {}, {}});
    // Set even for an empty list of names.
    m_listed = true;
}

QStringList AccountList::names() const
{
    QStringList out;
    out.reserve(m_accounts.size());
    for (const Account &account : m_accounts)
        out.append(account.name);
    return out;
}

int AccountList::indexOf(const QString &name) const
{
    for (int i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
