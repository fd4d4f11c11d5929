/*
 * Builds the controls of three settings pages, ties the option controls to stored options through
 * the binder, and runs the account commands against the store. A page passed as null is skipped
 * and its widget pointers stay null, which fillLists, selected and applyEnabled test for. Row i of
 * the three account lists is account i of the store, and a command that changes an account
 * rebuilds all three lists from the store instead of patching them. Option changes return through
 * Options::changed and refresh the enabled states, while applyLoaded does the same once stored
 * data has arrived.
 */
#include "finance/widgets/FinanceSettingsTabs.h"

#include "core/Dialogs.h"
#include "core/Options.h"
#include "finance/FinanceLaunch.h"
#include "finance/FinanceRange.h"
#include "finance/FinanceStore.h"
#include "ui/widgets/OptionBinder.h"
#include "finance/FinanceOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so a call can wrap a new expression and still be assigned
// to a typed member.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The caption and name are read as Latin-1, so a character outside that set would need another
// string type. The box has no parent until a layout takes it.
QCheckBox *check(const char *caption, const char *name)
{
    return named(new QCheckBox(QLatin1String(caption)), name);
}

// Sets no range of its own, so the box starts with Qt's default of 0 to 99.
QSpinBox *days(const char *name)
{
    return named(new QSpinBox, name);
}

QPushButton *button(const char *caption, const char *hint, const char *name)
{
    auto *b = named(new QPushButton(QLatin1String(caption)), name);
    b->setToolTip(QLatin1String(hint));
    return b;
}

} // namespace

// The pages are built before Options::changed is connected, so applyEnabled never runs from that
// signal on half-built controls.
FinanceSettingsTabs::FinanceSettingsTabs(FinanceStore &store, Options &options, OptionBinder &binder, QWidget *general, QWidget *accounts,
                                         QWidget *applications, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_options(options)
{
    if (general)
        buildGeneral(general, binder);
    if (accounts)
        buildAccounts(accounts);
    if (applications)
        buildApplications(applications, binder);
    // Reacts to the whole Money section rather than to single keys, because three different
    // options decide which day boxes are enabled.
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        if (key.section == Opt::Section::Money)
            applyEnabled();
    });
}

// Controls that applyEnabled switches are kept in members; the others live only in the layout. The
// widgets are created without a parent, and adding them to a group box's layout hands them to that
// box.
void FinanceSettingsTabs::buildGeneral(QWidget *tab, OptionBinder &binder)
{
    auto *layout = new QVBoxLayout(tab);
    auto *finance = new QGroupBox(QStringLiteral("Finance Options"));
    auto *fg = new QGridLayout(finance);
    m_setRange = check("Set Date Range To The Last", "Option_SetRange");
    m_setDays = days("Option_SetDays");
    m_setDaysLabel = new QLabel(QStringLiteral("Days"));
    fg->addWidget(m_setRange, 0, 0);
    fg->addWidget(m_setDays, 0, 1);
    fg->addWidget(m_setDaysLabel, 0, 2);
    binder.bindCheck(m_setRange, Opt::MoneySetRange);
    binder.bindSpin(m_setDays, Opt::MoneySetRangeDays);
    // Keeps caption, object name and option key together, so a further plain check box needs just
    // one more entry here.
    const struct {
        const char *caption;
        const char *name;
        OptionKey key;
    } boxes[] = {
        {"Hide Date Range Toolbar When Disabled", "Option_HideRange", Opt::MoneyHideRangeToolbar},
        {"Hide Changes Column", "Option_HideChanges", Opt::MoneyHideChanges},
        {"Allow Advanced Editing Of Previous Day Amounts", "Option_AdvEdit", Opt::MoneyAdvancedEdit},
        {"Enable Internal Calculator While Editing Values", "Option_ShowCalc", Opt::MoneyShowCalculator},
        {"Enable Dropdown List of Account Websites", "Option_ShowDrop", Opt::MoneyShowDropdown},
    };
    // Row 0 already holds the date range controls, so the five boxes take rows 1 to 5, each
    // spanning the three columns used there.
    int row = 1;
    for (const auto &b : boxes) {
        QCheckBox *box = check(b.caption, b.name);
        fg->addWidget(box, row++, 0, 1, 3);
        binder.bindCheck(box, b.key);
    }
    // The empty fourth column takes the spare width, which keeps the day box and its label next to
    // the check box.
    fg->setColumnStretch(3, 1);
    layout->addWidget(finance);

    auto *chart = new QGroupBox(QStringLiteral("Chart Options"));
    auto *cg = new QGridLayout(chart);
    QCheckBox *legend = check("Show Series Legend", "Option_ShowLegend");
    QCheckBox *title = check("Show Chart Titles", "Option_ShowTitle");
    QCheckBox *points = check("Show Series Points", "Option_ShowPoint");
    binder.bindCheck(legend, Opt::MoneyLegend);
    binder.bindCheck(title, Opt::MoneyTitle);
    binder.bindCheck(points, Opt::MoneyPoints);
    cg->addWidget(legend, 0, 0, 1, 3);
    cg->addWidget(title, 1, 0, 1, 3);
    cg->addWidget(points, 2, 0, 1, 3);
    m_marks = check("Show Value Marks Every", "Option_ShowMarks");
    m_markDays = days("Option_MarkDays");
    binder.bindCheck(m_marks, Opt::MoneyMarks);
    binder.bindSpin(m_markDays, Opt::MoneyMarksFrequency);
    cg->addWidget(m_marks, 3, 0);
    cg->addWidget(m_markDays, 3, 1);
    cg->addWidget(new QLabel(QStringLiteral("Days")), 3, 2);
    m_chartRange = check("Display Chart Data For The Last", "Option_SetChartRange");
    m_chartDays = days("Option_SetChartDays");
    m_chartDaysLabel = new QLabel(QStringLiteral("Days"));
    binder.bindCheck(m_chartRange, Opt::MoneySetChartRange);
    binder.bindSpin(m_chartDays, Opt::MoneySetChartRangeDays);
    cg->addWidget(m_chartRange, 4, 0);
    cg->addWidget(m_chartDays, 4, 1);
    cg->addWidget(m_chartDaysLabel, 4, 2);
    cg->setColumnStretch(3, 1);
    layout->addWidget(chart);
    layout->addStretch();
}

// Lays out one column per account field: heading in row 0, list in row 1, edit box in row 2. The
// command buttons share row 3 across all three columns.
void FinanceSettingsTabs::buildAccounts(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    auto *group = new QGroupBox(QStringLiteral("Account Information"));
    auto *grid = new QGridLayout(group);
    m_names = named(new QListWidget, "Option_Money_Accounts");
    m_descriptions = named(new QListWidget, "Option_Money_Comments");
    m_websites = named(new QListWidget, "Option_Money_Websites");
    m_nameEdit = named(new QLineEdit, "Edit_Money_Account_Name");
    m_descriptionEdit = named(new QLineEdit, "Edit_Money_Comment_Name");
    m_websiteEdit = named(new QLineEdit, "Edit_Money_Website_Name");
    // The order here must match the headings below, since the same i picks the heading, the list
    // and the grid column.
    const QListWidget *lists[] = {m_names, m_descriptions, m_websites};
    const char *heads[] = {"Names", "Descriptions", "Websites"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QLatin1String(heads[i])), 0, i);
        grid->addWidget(const_cast<QListWidget *>(lists[i]), 1, i);
        // Makes the other two lists follow the row picked in this one. Row -1 means that no row is
        // current and is ignored; select blocks the lists' signals, so following does not call
        // back into this handler.
        connect(lists[i], &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                select(row);
        });
    }

    // The account buttons take a row of their own: beside the name box they left it no room.
    grid->addWidget(m_nameEdit, 2, 0);
    auto *nameRow = new QHBoxLayout;
    QPushButton *add = button("Add", "Add Account", "button_AddAccount");
    QPushButton *del = button("Delete", "Delete Account", "button_DeleteAccount");
    QPushButton *up = button("Move Up", "Move Up", "button_MoveUp");
    QPushButton *down = button("Move Down", "Move Down", "button_MoveDown");
    QPushButton *rename = button("Rename", "Rename Account", "button_RenameAccount");
    for (QPushButton *b : {add, del, up, down, rename})
        nameRow->addWidget(b);
    nameRow->addStretch();
    grid->addLayout(nameRow, 3, 0, 1, 3);
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(m_descriptionEdit, 1);
    QPushButton *updateDescription = button("Update", "Update Description", "button_UpdateDescription");
    descriptionRow->addWidget(updateDescription);
    grid->addLayout(descriptionRow, 2, 1);
    auto *websiteRow = new QHBoxLayout;
    websiteRow->addWidget(m_websiteEdit, 1);
    QPushButton *updateWebsite = button("Update", "Update Website", "button_UpdateWebsite");
    websiteRow->addWidget(updateWebsite);
    grid->addLayout(websiteRow, 2, 2);
    layout->addWidget(group);

    // Enter in the name box does the same as Add, not Rename.
    connect(add, &QPushButton::clicked, this, &FinanceSettingsTabs::addAccount);
    connect(m_nameEdit, &QLineEdit::returnPressed, this, &FinanceSettingsTabs::addAccount);
    connect(del, &QPushButton::clicked, this, &FinanceSettingsTabs::deleteAccount);
    connect(up, &QPushButton::clicked, this, &FinanceSettingsTabs::moveUp);
    connect(down, &QPushButton::clicked, this, &FinanceSettingsTabs::moveDown);
    connect(rename, &QPushButton::clicked, this, &FinanceSettingsTabs::renameAccount);
    connect(updateDescription, &QPushButton::clicked, this, &FinanceSettingsTabs::updateDescription);
    connect(m_descriptionEdit, &QLineEdit::returnPressed, this, &FinanceSettingsTabs::updateDescription);
    connect(updateWebsite, &QPushButton::clicked, this, &FinanceSettingsTabs::updateWebsite);
    connect(m_websiteEdit, &QLineEdit::returnPressed, this, &FinanceSettingsTabs::updateWebsite);
    // Shows what the store holds at this moment; applyLoaded fills the lists again after loading.
    fillLists(0);
}

// Both text boxes follow one pattern: a handler first replaces unusable text with a default, then
// the binder is attached. The buttons write the option themselves.
void FinanceSettingsTabs::buildApplications(QWidget *tab, OptionBinder &binder)
{
    auto *layout = new QVBoxLayout(tab);

    auto *calcGroup = new QGroupBox(QStringLiteral("Calculator Program"));
    auto *calcRow = new QHBoxLayout(calcGroup);
    m_calculator = named(new QLineEdit, "Option_CalcProg");
    QPushButton *browse = button("Browse", "Browse for Program", "button_BrowseCalculator");
    QPushButton *calcReset = button("Reset", "Reset Calculator Program", "button_ResetCalculator");
    calcRow->addWidget(m_calculator, 1);
    calcRow->addWidget(browse);
    calcRow->addWidget(calcReset);
    // Runs before the binder stores the text: an empty box or a missing program takes the default back.
    connect(m_calculator, &QLineEdit::editingFinished, this, [this] {
        // Trimming serves the empty test only; the box keeps its text as typed. A folder fails
        // isFile, and so does a bare program name unless such a file exists in the working
        // directory, because QFileInfo does not search the PATH.
        const QString text = m_calculator->text().trimmed();
        if (text.isEmpty() || !QFileInfo(text).isFile())
            m_calculator->setText(FinanceLaunch::defaultCalculator());
    });
    // Must stay after the connect above: Qt runs the slots of a signal in the order they were
    // connected, so binding first would store the text before it is corrected.
    binder.bindText(m_calculator, Opt::MoneyCalculatorProgram);
    connect(calcReset, &QPushButton::clicked, this, [this] {
        // setText does not emit editingFinished, so the option is written explicitly on the next
        // line.
        m_calculator->setText(FinanceLaunch::defaultCalculator());
        m_options.setValue(Opt::MoneyCalculatorProgram, m_calculator->text());
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        // Starts the dialog one level above the folder of the store's file: for /data/money/file
        // the path becomes /data/money/.. and cleanPath turns it into /data.
        const QString dataFolder = QFileInfo(m_store.path()).dir().absoluteFilePath(QStringLiteral(".."));
        const QString chosen = Dialogs::instance().openFile(QStringLiteral("Browse for Program"), QDir::cleanPath(dataFolder),
                                                            QStringLiteral("All Files (*)"));
        // An empty result means that nothing was chosen, and both the box and the option stay as
        // they were.
        if (chosen.isEmpty())
            return;
        m_calculator->setText(chosen);
        m_options.setValue(Opt::MoneyCalculatorProgram, chosen);
    });
    layout->addWidget(calcGroup);

    auto *webGroup = new QGroupBox(QStringLiteral("Website Location"));
    auto *webRow = new QHBoxLayout(webGroup);
    m_website = named(new QLineEdit, "Option_Website");
    QPushButton *webReset = button("Reset", "Reset Website", "button_ResetWebsite");
    webRow->addWidget(m_website, 1);
    webRow->addWidget(webReset);
    // Only blank text is replaced here; the form of the address is not checked.
    connect(m_website, &QLineEdit::editingFinished, this, [this] {
        if (m_website->text().trimmed().isEmpty())
            m_website->setText(m_options.defaultValue(Opt::MoneyWebsite).toString());
    });
    // Bound after the handler for the same reason as the calculator box.
    binder.bindText(m_website, Opt::MoneyWebsite);
    connect(webReset, &QPushButton::clicked, this, [this] {
        m_website->setText(m_options.defaultValue(Opt::MoneyWebsite).toString());
        m_options.setValue(Opt::MoneyWebsite, m_website->text());
    });
    layout->addWidget(webGroup);
    layout->addStretch();
}

void FinanceSettingsTabs::applyLoaded()
{
    // Fills the box when no program is stored. Unlike the Reset button, this makes no setValue
    // call of its own.
    if (m_calculator && m_calculator->text().trimmed().isEmpty())
        m_calculator->setText(FinanceLaunch::defaultCalculator());
    fillLists(0);
    applyEnabled();
}

// Combines the number of days in the store with the options. With ten days and MoneySetRange off,
// the check box is enabled and its day box is not; with two days both are disabled, whatever the
// option says.
void FinanceSettingsTabs::applyEnabled()
{
    // One pointer stands for the whole General page, because buildGeneral sets all the members
    // used below.
    if (!m_setRange)
        return;
    // With fewer than three days there is no range to choose.
    const bool enough = FinanceRange::controlsEnabled(m_store.dayCount());
    m_setRange->setEnabled(enough);
    m_setDays->setEnabled(enough && m_options.boolValue(Opt::MoneySetRange));
    m_setDaysLabel->setEnabled(enough);
    m_chartRange->setEnabled(enough);
    m_chartDays->setEnabled(enough && m_options.boolValue(Opt::MoneySetChartRange));
    m_chartDaysLabel->setEnabled(enough);
    // Value marks do not depend on the number of days, so only their own option counts.
    m_markDays->setEnabled(m_options.boolValue(Opt::MoneyMarks));
}

// Rebuilds the lists and selects the given row. An index outside the accounts, such as -1 or any
// index when there are none, leaves nothing selected.
void FinanceSettingsTabs::fillLists(int index)
{
    if (!m_names)
        return;
    const AccountList &accounts = m_store.accounts();
    // The signals are blocked because clearing a list changes its current row and would otherwise
    // call the row handler while the lists differ in length.
    for (QListWidget *list : {m_names, m_descriptions, m_websites}) {
        const QSignalBlocker block(list);
        list->clear();
    }
    for (int i = 0; i < accounts.count(); ++i) {
        m_names->addItem(accounts.at(i).name);
        m_descriptions->addItem(accounts.at(i).description);
        m_websites->addItem(accounts.at(i).website);
    }
    if (index >= 0 && index < accounts.count())
        select(index);
}

// Moves all three lists to the same row. Without the blockers each setCurrentRow would trigger the
// row handler, which calls this method again.
void FinanceSettingsTabs::select(int index)
{
    for (QListWidget *list : {m_names, m_descriptions, m_websites}) {
        const QSignalBlocker block(list);
        list->setCurrentRow(index);
    }
}

// The names list answers for all three, as select keeps them on one row. Gives -1 when there is no
// current row or the Accounts page was not built.
int FinanceSettingsTabs::selected() const
{
    return m_names ? m_names->currentRow() : -1;
}

// Reads the name box without a null test, so the Accounts page has to exist. Blank names are
// dropped, but an accepted name goes to the store untrimmed.
void FinanceSettingsTabs::addAccount()
{
    const QString name = m_nameEdit->text();
    if (name.trimmed().isEmpty())
        return;
    const int index = m_store.addAccount(name);
    m_nameEdit->clear();
    // A negative index leaves the lists and their selection as they are, although the name box has
    // been cleared by then.
    if (index >= 0)
        fillLists(index);
}

void FinanceSettingsTabs::deleteAccount()
{
    const int current = selected();
    if (current < 0)
        return;
    // The count is taken before the call, since comparing it afterwards is how a deletion is
    // recognised. If it is unchanged, the lists keep their selection; otherwise the returned index
    // is selected.
    const int count = m_store.accounts().count();
    const int index = m_store.deleteAccount(current);
    if (m_store.accounts().count() != count)
        fillLists(index);
}

// Hands over only the row; the text in the name box plays no part. The returned index becomes the
// selection.
void FinanceSettingsTabs::renameAccount()
{
    const int current = selected();
    if (current < 0)
        return;
    fillLists(m_store.renameAccount(current));
}

// The row goes to the store even when it is -1, and the lists are rebuilt around the index that
// comes back, so the selection can follow the moved account.
void FinanceSettingsTabs::moveUp()
{
    fillLists(m_store.moveUp(selected()));
}

void FinanceSettingsTabs::moveDown()
{
    fillLists(m_store.moveDown(selected()));
}

// The early return also covers a missing Accounts page, where the edit box would be null. Empty
// text is passed on like any other, and the same row is selected again after the rebuild.
void FinanceSettingsTabs::updateDescription()
{
    const int current = selected();
    if (current < 0)
        return;
    m_store.updateDescription(current, m_descriptionEdit->text());
    m_descriptionEdit->clear();
    fillLists(current);
}

// Works like updateDescription, with the text handed over as typed.
void FinanceSettingsTabs::updateWebsite()
{
    const int current = selected();
    if (current < 0)
        return;
    m_store.updateWebsite(current, m_websiteEdit->text());
    m_websiteEdit->clear();
    fillLists(current);
}
