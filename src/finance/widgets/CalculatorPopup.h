#pragma once

#include <QFrame>

class QLabel;

// A small four-function calculator that drops down under a number editor. "="
// or Enter yields the result; Escape closes it with nothing.
class CalculatorPopup final : public QFrame
{
    Q_OBJECT
public:
    explicit CalculatorPopup(QWidget *parent = nullptr);

    // Starts from the amount already in the editor.
    void start(double value);
    QString display() const;

    // One key of the calculator: a digit, the decimal point, + - x /, = or C.
    void press(QChar key);

signals:
    void accepted(double value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyPending();
    void showEntry();

    QLabel *m_display;
    QString m_entry;       // the number being typed; empty after an operator
    double m_accumulator = 0;
    QChar m_pending;       // the operator waiting for its right-hand number
    bool m_error = false;
    bool m_fresh = true; // the first digit typed replaces the starting amount
};
