#pragma once

#include "reports/FinanceReport.h"
#include "ui/widgets/Component.h"

#include <memory>

class FinancePage;
class FinanceSettingsTabs;
class FinanceStore;

// The Finance: the accounts' values over "settings/moneyaccounts.dat", the page
// with its table and charts, and the Finance settings tabs.
class FinanceComponent final : public Component
{
    Q_OBJECT
public:
    using Component::Component;

    const Info &info() const override;
    void install(ComponentHost &host, QWidget *page) override;
    void startup() override;
    void pageShown() override;
    // The open edit, the range, divider and chart shown, and the account list reach the files.
    void finishEditing() override;

    FinanceStore *store() const { return m_store; }
    FinancePage *page() const { return m_page; }
    FinanceSettingsTabs *settingsTabs() const { return m_tabs; }

protected:
    void buildPage() override;

private:
    void addPrintEntries();
    // The finance report over the table shown and both charts.
    std::unique_ptr<FinanceReport> report();
    // The finance table as shown, for the CSV writer.
    // "Export Finance History": the range shown or, after Yes, every day.
    void exportHistory();

    ComponentHost *m_host = nullptr;
    QWidget *m_frame = nullptr;
    FinanceStore *m_store = nullptr;
    FinancePage *m_page = nullptr;
    FinanceSettingsTabs *m_tabs = nullptr;
};
