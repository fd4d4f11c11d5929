#include "finance/widgets/FinanceComponent.h"

#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceSettingsTabs.h"

#include "core/Database.h"
#include "core/OptionKeys.h"
#include "finance/FinanceStore.h"

#include <QVBoxLayout>

namespace {

// After every table, and saved after them, just before the settings file.
constexpr int kFilePlace = 100;

} // namespace

const Component::Info &FinanceComponent::info() const
{
    static const Info info{Opt::ModulesMoney,
                           QStringLiteral("Finance"),
                           QStringLiteral("button_Money"),
                           QStringLiteral("page_Finance"),
                           QStringLiteral("SettingsFinance"),
                           QKeySequence(Qt::ALT | Qt::Key_F),
                           {{QStringLiteral("General"), QStringLiteral("TabSheet_FinanceGeneral")},
                            {QStringLiteral("Accounts"), QStringLiteral("TabSheet_FinanceAccounts")},
                            {QStringLiteral("Applications"), QStringLiteral("TabSheet_FinanceApplications")}},
                           2,
                           Opt::PasswordsFinance};
    return info;
}

void FinanceComponent::install(ComponentHost &host, QWidget *page)
{
    m_host = &host;
    Database &db = host.database();
    m_store = new FinanceStore(db.folders().dataPath(QStringLiteral("settings/moneyaccounts.dat")), this);
    // The account list lives in the settings file, read before the values that follow it.
    db.addLoadStep(kFilePlace, [this](QString *error) {
        m_store->readAccounts(m_host->settingsFile());
        return m_store->load(error);
    });
    db.addSaveStep(kFilePlace, kFilePlace, [this](QString *error) { return m_store->save(error); });
    m_frame = page;
    m_tabs = new FinanceSettingsTabs(*m_store, host.options(), host.binder(), host.settingsTab(info().caption, QStringLiteral("General")),
                                     host.settingsTab(info().caption, QStringLiteral("Accounts")),
                                     host.settingsTab(info().caption, QStringLiteral("Applications")), this);
}

void FinanceComponent::startup()
{
    m_tabs->applyLoaded();
}

void FinanceComponent::buildPage()
{
    m_page = new FinancePage(*m_store, m_host->options());
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    m_page->startup();
}

void FinanceComponent::pageShown()
{
    m_page->pageShown();
}

void FinanceComponent::finishEditing()
{
    if (m_page)
        m_page->storeOptions();
    m_store->writeAccounts(m_host->settingsFile());
}
