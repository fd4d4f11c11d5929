#pragma once

#include <QLineEdit>

class CalculatorPopup;
class QAction;

// A number box showing two decimals (up to four may be typed), with a button that
// drops a calculator down under it; Alt+Down or F4 opens it from the keyboard.
class CalcEdit final : public QLineEdit
{
    Q_OBJECT
public:
    explicit CalcEdit(QWidget *parent = nullptr);

    void setValue(double value);
    // The amount typed; 0 for an empty box.
    double value() const;

    void setCalculatorEnabled(bool on);
    bool calculatorEnabled() const;
    void showCalculator();
    CalculatorPopup *calculator() const { return m_popup; }

signals:
    // The calculator yielded an amount into the box.
    void calculated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *m_button;
    CalculatorPopup *m_popup;
};
