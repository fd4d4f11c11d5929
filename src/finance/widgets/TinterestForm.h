#pragma once

#include <QDialog>

class CalcEdit;
class FinanceSheet;
class IniFile;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTabWidget;

// The interest calculator: interest on an amount typed in, compounded daily, or
// the interest an account's recorded days would have earned. Its inputs are
// remembered in the finance file. The sheet must hold every day up to today.
class TinterestForm final : public QDialog
{
    Q_OBJECT
public:
    TinterestForm(const FinanceSheet &sheet, IniFile &file, bool showCalculator, QWidget *parent = nullptr);

    void recalculate();

    QTabWidget *tabs() const { return m_tabs; }
    CalcEdit *initial() const { return m_initial; }
    QLabel *invested() const { return m_invested; }
    QLabel *earned() const { return m_earned; }
    QLabel *total() const { return m_total; }

    void done(int result) override;

private:
    const FinanceSheet &m_sheet;
    IniFile &m_file;
    QTabWidget *m_tabs;
    CalcEdit *m_initial;
    QDoubleSpinBox *m_rate;
    QSpinBox *m_term;
    QComboBox *m_termType;
    QComboBox *m_account;
    QDoubleSpinBox *m_rate2;
    QSpinBox *m_term2;
    QComboBox *m_termType2;
    QCheckBox *m_dayOne;
    QLabel *m_invested;
    QLabel *m_earned;
    QLabel *m_total;
    QLabel *m_error;
};
