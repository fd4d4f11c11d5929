/*
 * Runs a modal dialog that calculates interest either from typed figures or from a column of the
 * sheet. The constructor restores the remembered inputs, connects the change signals and
 * calculates once; after that each change of an input or tab leads to recalculate. That method
 * reads the inputs of the visible tab and puts the result's ready-made texts into the labels.
 * Closing by the button or by Escape ends in done, which stores the inputs for the next time.
 */
#include "finance/widgets/TinterestForm.h"

#include "core/Clock.h"
#include "core/IniFile.h"
#include "finance/FinanceSheet.h"
#include "finance/InterestCalculator.h"
#include "finance/widgets/CalcEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The range and decimals also apply to remembered values: 1200 is cut to 1000, and 3.456 is
// rounded to 3.46.
QDoubleSpinBox *rateBox(const char *name)
{
    auto *box = named(new QDoubleSpinBox, name);
    box->setDecimals(2);
    box->setSingleStep(0.01);
    box->setRange(0, 1000);
    return box;
}

// Takes its limits from the calculator, so the box cannot hold a term outside them; a remembered
// term beyond them is cut to the nearest limit.
QSpinBox *termBox(const char *name)
{
    auto *box = named(new QSpinBox, name);
    box->setRange(InterestCalculator::MinTerm, InterestCalculator::MaxTerm);
    return box;
}

// Without margins the row lines up with the plain fields of the form, and the stretch gives the
// spare width to the box instead of the label.
QWidget *withLabel(QWidget *box, const QString &label)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(new QLabel(label));
    return row;
}

QWidget *pair(QWidget *a, QWidget *b)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(a, 1);
    layout->addWidget(b, 1);
    return row;
}

} // namespace

// Creates the widgets without a parent; the layouts pass them to the dialog or to a tab page.
TinterestForm::TinterestForm(const FinanceSheet &sheet, IniFile &file, bool showCalculator, QWidget *parent)
    : QDialog(parent)
    , m_sheet(sheet)
    , m_file(file)
    , m_tabs(named(new QTabWidget, "PageControl_Interest"))
    , m_initial(named(new CalcEdit, "Edit_Initial"))
    , m_rate(rateBox("Edit_Rate"))
    , m_term(termBox("Edit_Term"))
    , m_termType(named(new QComboBox, "Edit_TermType"))
    , m_account(named(new QComboBox, "Edit_Account"))
    , m_rate2(rateBox("Edit_Rate2"))
    , m_term2(termBox("Edit_Term2"))
    , m_termType2(named(new QComboBox, "Edit_TermType2"))
    , m_dayOne(named(new QCheckBox(QStringLiteral("Do Not Calculate On Day 1")), "Edit_DayOne"))
    , m_invested(named(new QLabel, "Field_Initial"))
    , m_earned(named(new QLabel, "Field_Earned"))
    , m_total(named(new QLabel, "Field_Total"))
    , m_error(named(new QLabel, "Field_Error"))
{
    setObjectName(QStringLiteral("TinterestForm"));
    setWindowTitle(QStringLiteral("Interest Calculator"));
    setModal(true);

    auto *header = new QLabel(QStringLiteral("Interest Calculator"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    // Scales from the current font, so a 10 point font gives a 14 point heading.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    header->setFont(headerFont);

    // The order of the entries matters, because the index itself is stored and passed to the
    // calculator. "This Month" exists only for accounts, and its index has to equal
    // InterestCalculator::ThisMonth.
    m_termType->addItems({QStringLiteral("Days"), QStringLiteral("Months")});
    m_termType2->addItems({QStringLiteral("Days"), QStringLiteral("Months"), QStringLiteral("This Month")});
    m_initial->setCalculatorEnabled(showCalculator);

    auto *manual = named(new QWidget, "TabSheet_Calculation");
    auto *manualForm = new QFormLayout(manual);
    manualForm->addRow(QStringLiteral("Initial Amount"), m_initial);
    manualForm->addRow(QStringLiteral("Interest Rate"), withLabel(m_rate, QStringLiteral("%")));
    manualForm->addRow(QStringLiteral("Saving Term"), pair(m_term, m_termType));

    auto *database = named(new QWidget, "TabSheet_Database");
    auto *accountForm = new QFormLayout(database);
    accountForm->addRow(QStringLiteral("Account"), m_account);
    accountForm->addRow(QStringLiteral("Interest Rate"), withLabel(m_rate2, QStringLiteral("%")));
    accountForm->addRow(QStringLiteral("Saving Term"), pair(m_term2, m_termType2));
    accountForm->addRow(QString(), m_dayOne);

    m_tabs->addTab(manual, QStringLiteral("Manual Calculation"));
    m_tabs->addTab(database, QStringLiteral("Account Calculation"));

    auto *results = new QFormLayout;
    results->addRow(QStringLiteral("Total Amount Invested:"), m_invested);
    results->addRow(QStringLiteral("Total Interest Earned:"), m_earned);
    results->addRow(QStringLiteral("Total Amount at End of Term:"), m_total);
    for (QLabel *field : {m_invested, m_earned, m_total}) {
        field->setText(formatMoney(0));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_error->setStyleSheet(QStringLiteral("color: #C00000"));
    m_error->hide();

    auto *close = named(new QPushButton(QStringLiteral("Close")), "button_Close");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_tabs);
    layout->addLayout(results);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    // Show: the list of accounts and "Total", the remembered inputs, then a first calculation.
    for (int col = 1; col <= m_sheet.totalColumn(); ++col)
        m_account->addItem(m_sheet.title(col));
    // Must come before the remembered tab is restored below, which asks whether this one is
    // enabled.
    m_tabs->setTabEnabled(1, InterestCalculator::accountTabEnabled(m_sheet.rowCount()));
    const InterestCalculator::Inputs in = InterestCalculator::Inputs::readFrom(m_file);
    m_initial->setValue(in.initial);
    m_rate->setValue(in.rate);
    m_term->setValue(in.term);
    m_termType->setCurrentIndex(in.termType);
    // A remembered account past the list selects none; the calculation then shows "-".
    m_account->setCurrentIndex(in.account < m_account->count() ? in.account : -1);
    m_rate2->setValue(in.rate2);
    m_term2->setValue(in.term2);
    m_termType2->setCurrentIndex(in.termType2);
    m_dayOne->setChecked(in.dayOne);
    // The account tab returns only if it was remembered and is enabled now; in all other cases the
    // manual tab is shown.
    m_tabs->setCurrentIndex(in.activeTab == 1 && m_tabs->isTabEnabled(1) ? 1 : 0);

    // Connected after the inputs are restored, so that filling them does not calculate once per
    // field from a mixture of old and new values. The single call at the end replaces those runs.
    connect(m_initial, &QLineEdit::textChanged, this, &TinterestForm::recalculate);
    for (QDoubleSpinBox *box : {m_rate, m_rate2})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TinterestForm::recalculate);
    for (QSpinBox *box : {m_term, m_term2})
        connect(box, &QSpinBox::valueChanged, this, &TinterestForm::recalculate);
    for (QComboBox *box : {m_termType, m_account, m_termType2})
        connect(box, &QComboBox::currentIndexChanged, this, &TinterestForm::recalculate);
    connect(m_dayOne, &QCheckBox::toggled, this, &TinterestForm::recalculate);
    connect(m_tabs, &QTabWidget::currentChanged, this, &TinterestForm::recalculate);
    recalculate();
}

void TinterestForm::recalculate()
{
    // The term and the day one box exclude each other: "This Month" disables the term and enables
    // the check box, the other types do the reverse. This is kept up to date even while the manual
    // tab is shown.
    const bool thisMonth = m_termType2->currentIndex() == InterestCalculator::ThisMonth;
    m_term2->setEnabled(!thisMonth);
    m_dayOne->setEnabled(thisMonth);
    InterestCalculator::Result result;
    if (m_tabs->currentIndex() == 0) {
        result = InterestCalculator::manual(m_initial->value(), m_rate->value(), m_term->value(), m_termType->currentIndex());
    } else {
        // The list leaves out column 0, so entry 0 stands for column 1. No selection has to stay
        // -1, since adding 1 would turn it into column 0.
        const int column = m_account->currentIndex() < 0 ? -1 : m_account->currentIndex() + 1;
        result = InterestCalculator::account(m_sheet, column, m_rate2->value(), m_term2->value(), m_termType2->currentIndex(),
                                             m_dayOne->isChecked(), Clock::today());
    }
    m_invested->setText(result.invested);
    m_earned->setText(result.earned);
    m_total->setText(result.total);
    m_error->setText(result.error);
    // A hidden label takes no room in the layout, so the space appears only along with an error.
    m_error->setVisible(!result.error.isEmpty());
}

// Both accept and reject of QDialog come through here, so the inputs are saved whatever the result
// code.
void TinterestForm::done(int result)
{
    InterestCalculator::Inputs in;
    in.activeTab = m_tabs->currentIndex();
    in.initial = m_initial->value();
    in.rate = m_rate->value();
    in.term = m_term->value();
    in.termType = m_termType->currentIndex();
    // With no account selected the index is -1 and is stored as 0, which picks the first entry
    // next time.
    in.account = std::max(0, m_account->currentIndex());
    in.rate2 = m_rate2->value();
    in.term2 = m_term2->value();
    in.termType2 = m_termType2->currentIndex();
    in.dayOne = m_dayOne->isChecked();
    in.writeTo(m_file);
    // The base class hides the dialog and reports the result, so it is called after the inputs
    // have been written.
    QDialog::done(result);
}
