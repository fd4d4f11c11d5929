#pragma once

#include "core/OptionKey.h"
#include "finance/FinanceRange.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <QWidget>

class FinanceChart;
class FinanceDelegate;
class FinanceSheet;
class FinanceStore;
class FinanceTableModel;
class FinanceTableView;
class Options;
class QDateEdit;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class TinterestForm;

// The Finance page: the finance table over a date range, its toolbars, the
// context menu and the two charts beside it. The main window makes it over the
// finance store and the options, calls startup() once the store is loaded and the
// options read, pageShown() each time the page comes up, and storeOptions()
// before the settings are written.
class FinancePage final : public QWidget
{
    Q_OBJECT
public:
    FinancePage(FinanceStore &store, Options &options, QWidget *parent = nullptr);
    ~FinancePage() override;

    void startup();
    void pageShown();
    // The range start, the divider and the chart shown go back into the options.
    void storeOptions();
    // An edit still open in a cell reaches the money table.
    void finishEditing();

    // Fills the table for the pickers' range, then the chart that is showing.
    void build();
    void rebuildShowingChart();
    void resetDates();

    void undo();
    void redo();
    void copyValue();
    void launchCalculator();
    void launchWebsite();
    // Opens the interest calculator over every day; the range shown comes back when it closes.
    TinterestForm *showInterestCalculator();

    FinanceSheet &sheet() const { return *m_sheet; }
    FinanceTableView *view() const { return m_view; }
    FinanceChart *valuesChart() const { return m_values; }
    FinanceChart *changesChart() const { return m_changes; }
    QDateEdit *startPicker() const { return m_start; }
    QDateEdit *endPicker() const { return m_end; }
    QMenu *contextMenu() const { return m_menu; }

    // Both charts filled from the table shown, for the finance report.
    void rebuildCharts();
    // 0 while the values chart shows, 1 for the changes chart.
    int shownChart() const;

    // Where Calculator and Website go; the default starts the program or opens the address.
    void setLauncher(std::function<void(const QString &program)> program, std::function<void(const QUrl &url)> url);

private:
    // 0 the values chart, 1 the changes chart.
    void rebuildChart(int index);
    void buildToolbar(QWidget *bar);
    void optionChanged(const OptionKey &key);
    void applyRangeOption();
    void applyRangeControls();
    void applyColumnLook();
    int fixedColumnNeeds(int col) const;
    void renewPickerLimits();
    void fillWebsiteMenu();
    void openWebsite(const QString &address);

    FinanceStore &m_store;
    Options &m_options;
    FinanceSheet *m_sheet;
    FinanceTableModel *m_model;
    FinanceDelegate *m_delegate;
    FinanceTableView *m_view;
    FinanceRange m_range;
    QWidget *m_rangeBar;
    QDateEdit *m_start;
    QDateEdit *m_end;
    QToolButton *m_reset;
    QToolButton *m_website;
    QMenu *m_websiteMenu;
    QToolButton *m_advanced;
    QToolButton *m_refresh;
    QMenu *m_menu;
    QAction *m_undoAction;
    QAction *m_redoAction;
    QSplitter *m_splitter;
    QTabWidget *m_charts;
    FinanceChart *m_values;
    FinanceChart *m_changes;
    QPointer<TinterestForm> m_interest;
    std::function<void(const QString &)> m_runProgram;
    std::function<void(const QUrl &)> m_openUrl;
    bool m_building = false;
};
