/*
 * Ties the finance page, its store and its settings tabs to the program's host. install() makes
 * the store, registers its load and save steps, and adds the print and export commands. The page
 * itself is made later, in buildPage(), so the commands call ensurePage() before they touch
 * m_page. They gather their data from the page's sheet and charts when they are chosen, not when
 * they are registered.
 */
#include "finance/widgets/FinanceComponent.h"

#include "finance/widgets/FinancePage.h"
#include "finance/widgets/FinanceSettingsTabs.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridTable.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "core/StoreOrder.h"
#include "finance/FinanceSheet.h"
#include "finance/FinanceStore.h"
#include "finance/widgets/FinanceChart.h"
#include "reports/ReportCommands.h"
#include "reports/widgets/ReportPreview.h"
#include "finance/FinanceOptions.h"

#include <QDateEdit>
#include <QPainter>

#include <optional>

#include <QVBoxLayout>

const Component::Info &FinanceComponent::info() const
{
    // Built on the first call and shared from then on. install() passes the same caption and tab
    // captions to settingsTab(), so a change here must be made there too.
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
                           Opt::PasswordsFinance,
                           4};
    return info;
}

void FinanceComponent::install(ComponentHost &host, QWidget *page)
{
    // Set before anything else, because the load step and addPrintEntries() reach the host through
    // it.
    m_host = &host;
    host.options().add(Opt::financeKeys);
    Database &db = host.database();
    m_store = new FinanceStore(db.folders().dataPath(QStringLiteral("settings/moneyaccounts.dat")), this);
    // The account list lives in the settings file, read before the values that follow it.
    db.addLoadStep(StoreOrder::FinanceFile.load, [this](QString *error) {
        m_store->readAccounts(m_host->settingsFile());
        return m_store->load(error);
    });
    db.addSaveStep(StoreOrder::FinanceFile.saveNow, StoreOrder::FinanceFile.exit, [this](QString *error) { return m_store->save(error); });
    // Only kept for now; buildPage() fills it.
    m_frame = page;
    m_tabs = new FinanceSettingsTabs(*m_store, host.options(), host.binder(), host.settingsTab(info().caption, QStringLiteral("General")),
                                     host.settingsTab(info().caption, QStringLiteral("Accounts")),
                                     host.settingsTab(info().caption, QStringLiteral("Applications")), this);
    addPrintEntries();
}

std::unique_ptr<FinanceReport> FinanceComponent::report()
{
    ensurePage();
    // The edit is finished and the charts are rebuilt before anything is read, so that summary,
    // table and charts show the same state.
    m_page->finishEditing();
    m_page->rebuildCharts();
    const FinanceSheet &sheet = m_page->sheet();
    const Options &options = m_host->options();
    FinanceReport::Summary summary;
    summary.daysShown = sheet.rowCount();
    summary.totalDays = m_store->dayCount();
    summary.asOf = DateText::format(Clock::today());
    // The chart starts at its day count's row when it shows only that many days, else at the oldest day shown.
    const int chartDays = options.intValue(Opt::MoneySetChartRangeDays);
    // With a range of 30 days and 90 rows the date comes from row 29; with only 20 rows it comes
    // from row 19, the last. A sheet without rows leaves the start date unset.
    if (options.boolValue(Opt::MoneySetChartRange) && chartDays >= 1 && sheet.rowCount() >= chartDays)
        summary.startDate = sheet.row(chartDays - 1).dateText;
    else if (sheet.rowCount() > 0)
        summary.startDate = sheet.row(sheet.rowCount() - 1).dateText;
    summary.endDate = DateText::format(m_page->endPicker()->date());

    FinanceReport::Table table;
    for (int col = 0; col < sheet.columnCount(); ++col)
        table.titles.append(sheet.title(col));
    for (int row = 0; row < sheet.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < sheet.columnCount(); ++col)
            cells.append(sheet.text(col, row));
        table.rows.append(cells);
    }
    // The table is a copy of the texts, but the charts are drawn by the page's own widgets
    // whenever the report paints, so these must outlive the report.
    FinanceChart *values = m_page->valuesChart();
    FinanceChart *changes = m_page->changesChart();
    return std::make_unique<FinanceReport>(
        summary, FinanceReport::Chart{QStringLiteral("Account Values Chart"), [values](QPainter &p, const QRectF &r) { values->paint(p, r); }},
        FinanceReport::Chart{QStringLiteral("Account Change Chart"), [changes](QPainter &p, const QRectF &r) { changes->paint(p, r); }},
        std::move(table));
}

void FinanceComponent::exportHistory()
{
    ensurePage();
    // An answer other than Yes does not cancel: it exports the rows now shown.
    const bool entire = Dialogs::instance().message(QStringLiteral("Export Finance History"), QStringLiteral("Export Finance History"),
                                                    QStringLiteral("The current view may not contain all of the finance history. "
                                                                   "Do you wish to export the entire finance history instead?"),
                                                    Dialogs::Question, Dialogs::YesNo)
        == Dialogs::ResultYes;
    m_page->finishEditing();
    // The whole history is laid out on a sheet of its own: the page keeps its dates.
    std::optional<FinanceSheet> whole;
    if (entire) {
        whole.emplace(*m_store);
        whole->build(m_store->firstDay(), Clock::today());
    }
    // May refer to whole, which is therefore declared outside the branch and lives until the
    // export is done.
    const FinanceSheet &sheet = whole ? *whole : m_page->sheet();
    // One row more than the sheet, for the titles: sheet row 0 goes to table row 1.
    GridTable table(sheet.columnCount(), sheet.rowCount() + 1);
    for (int col = 0; col < sheet.columnCount(); ++col) {
        table.setCell(col, 0, sheet.title(col));
        for (int row = 0; row < sheet.rowCount(); ++row)
            table.setCell(col, row + 1, sheet.text(col, row));
    }
    ReportCommands::exportCsv(entire ? QStringLiteral("Export Entire Finance History") : QStringLiteral("Export Visible Finance History"),
                              table, {}, m_host->database().folders().dataDir());
}

void FinanceComponent::addPrintEntries()
{
    const QString folder = m_host->database().folders().dataDir();
    Options &options = m_host->options();
    // The report is made anew each time the command is chosen, and the preview is given ownership
    // of it.
    setKeyEntry(Key::Print, addPrintEntry(QStringLiteral("&Print Finance Details..."), "item_PrintFinance", [this, &options] {
        ReportPreview::open(report(), options, m_host->dialogParent());
    }));
    setKeyEntry(Key::Export, addPrintEntry(QStringLiteral("&Export Finance History..."), "item_ExportFinanceHistory", [this] { exportHistory(); }));
    addPrintEntry(QStringLiteral("&Export Finance Chart..."), "item_ExportFinanceChart", [this, folder] {
        ensurePage();
        // Looked up when the command runs, so it follows the chart then shown; 0 is the values
        // chart. The picture is handed over as a function, to be drawn when exportPicture() calls
        // it.
        const bool values = m_page->shownChart() == 0;
        FinanceChart *chart = values ? m_page->valuesChart() : m_page->changesChart();
        ReportCommands::exportPicture(values ? QStringLiteral("Export Account Values Chart") : QStringLiteral("Export Account Changes Chart"),
                                      [chart] { return chart->picture(); }, folder);
    });
    addPrintEntry(QStringLiteral("&Create PDF of Finance Details..."), "item_PdfFinance", [this, &options, folder] {
        // createPdf() only borrows the report, which is deleted once the call has returned.
        ReportCommands::createPdf(*report(), QStringLiteral("Create PDF of Finance Details"), options, folder);
    });
}

void FinanceComponent::startup()
{
    m_tabs->applyLoaded();
}

void FinanceComponent::buildPage()
{
    // Made without a parent; adding it to the frame's layout makes it a child of the frame. Its
    // startup() runs only once it is in place.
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
    // The page may never have been built. There are then no page options to store, but the
    // accounts are still written.
    if (m_page)
        m_page->storeOptions();
    m_store->writeAccounts(m_host->settingsFile());
}
