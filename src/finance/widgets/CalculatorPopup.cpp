/*
 * Implements a four-function calculator that works strictly from left to right, without operator
 * precedence. Buttons and keyboard both feed press, which edits the entry text or has applyPending
 * fold it into the accumulator with the operator chosen before. So 2+3x4= goes through 2 and 5 to
 * 20. An empty entry means the last operand has been used up, and several branches depend on that.
 * Equals emits the result and leaves closing the popup to the receiver.
 */
#include "finance/widgets/CalculatorPopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <utility>

namespace {

// Shows up to four decimals: 2.5000 is cut to 2.5, and 3.0000 loses its zeros and then the
// separator.
QString numberText(double value)
{
    QString text = QLocale().toString(value, 'f', 4);
    const QChar point = QLocale().decimalPoint().at(0);
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

} // namespace

CalculatorPopup::CalculatorPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_display(new QLabel)
{
    setObjectName(QStringLiteral("calculatorPopup"));
    setFrameShape(QFrame::Box);
    m_display->setObjectName(QStringLiteral("calculatorDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::StyledPanel);
    m_display->setMinimumWidth(140);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->addWidget(m_display, 0, 0, 1, 4);
    const QString point = QLocale().decimalPoint();
    const QString keys[4][4] = {{"7", "8", "9", "/"}, {"4", "5", "6", "x"}, {"1", "2", "3", "-"}, {"0", point, "C", "+"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto *button = new QPushButton(keys[r][c]);
            button->setObjectName(QStringLiteral("calc_") + keys[r][c]);
            // Buttons take no focus, so key presses keep reaching the popup's own keyPressEvent
            // after a click.
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(34, 26);
            const QChar key = keys[r][c].at(0);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, r + 1, c);
        }
    }
    auto *equals = new QPushButton(QStringLiteral("="));
    equals->setObjectName(QStringLiteral("calc_="));
    equals->setFocusPolicy(Qt::NoFocus);
    connect(equals, &QPushButton::clicked, this, [this] { press(u'='); });
    grid->addWidget(equals, 5, 0, 1, 4);
    start(0);
}

void CalculatorPopup::start(double value)
{
    m_accumulator = 0;
    m_pending = QChar();
    m_error = false;
    // While fresh, the first digit or separator replaces the value shown, whereas an operator
    // takes that value as its first operand.
    m_fresh = true;
    m_entry = numberText(value);
    showEntry();
}

QString CalculatorPopup::display() const
{
    return m_display->text();
}

void CalculatorPopup::press(QChar key)
{
    const QChar point = QLocale().decimalPoint().at(0);
    if (key == u'C' || key == u'c') {
        start(0);
        // start leaves "0" as the entry; clearing it puts the calculator in its nothing-typed
        // state while the display still reads 0.
        m_entry.clear();
        m_display->setText(QStringLiteral("0"));
        return;
    }
    // Any key after an error begins a new calculation from zero.
    if (m_error)
        start(0);
    const bool fresh = std::exchange(m_fresh, false);
    if (key.isDigit() || key == point || key == u'.' || key == u',') {
        if (fresh)
            m_entry.clear();
    }
    if (key.isDigit()) {
        // A lone zero gives way to the next digit, so 0 then 5 is "5", while "0." is kept for
        // decimals.
        if (m_entry == QLatin1String("0"))
            m_entry.clear();
        if (m_entry.size() < 18)
            m_entry.append(key);
        showEntry();
        return;
    }
    // Dot and comma both insert the locale's separator, which the later conversion expects. A
    // second one is ignored, and an empty entry gets a leading zero.
    if (key == point || key == u'.' || key == u',') {
        if (!m_entry.contains(point))
            m_entry.append(m_entry.isEmpty() ? QString(u'0') + point : QString(point));
        showEntry();
        return;
    }
    if (key == u'*')
        key = u'x';
    if (key == u'+' || key == u'-' || key == u'x' || key == u'/') {
        // With an operator waiting and nothing typed since, only the operator changes: 5 + x 3 =
        // gives 15. After equals nothing is waiting, so the calculation goes on from the result.
        if (!m_entry.isEmpty() || m_pending.isNull())
            applyPending();
        m_pending = key;
        return;
    }
    if (key == u'=') {
        applyPending();
        // Cleared before the signal, so a further operator builds on the result without repeating
        // the last step.
        m_pending = QChar();
        if (!m_error)
            emit accepted(m_accumulator);
    }
}

void CalculatorPopup::applyPending()
{
    bool ok = false;
    // Without an entry the accumulator serves as the operand too: 5 + = gives 10.
    const double entry = m_entry.isEmpty() ? m_accumulator : QLocale().toDouble(m_entry, &ok);
    if (!m_entry.isEmpty() && !ok) {
        m_error = true;
        m_display->setText(QStringLiteral("Error"));
        return;
    }
    if (m_pending == u'+')
        m_accumulator += entry;
    else if (m_pending == u'-')
        m_accumulator -= entry;
    else if (m_pending == u'x')
        m_accumulator *= entry;
    else if (m_pending == u'/')
        m_accumulator = entry == 0 ? std::nan("") : m_accumulator / entry;
    else
        m_accumulator = entry;
    // Marks the operand as used; press and Backspace rely on the empty entry to tell a result from
    // typed text.
    m_entry.clear();
    if (!std::isfinite(m_accumulator)) {
        m_error = true;
        m_display->setText(QStringLiteral("Error"));
        return;
    }
    m_display->setText(numberText(m_accumulator));
}

void CalculatorPopup::showEntry()
{
    m_display->setText(m_entry.isEmpty() ? QStringLiteral("0") : m_entry);
}

void CalculatorPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(u'=');
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    case Qt::Key_Backspace:
        // A result on display has no entry behind it and cannot be shortened.
        if (!m_entry.isEmpty()) {
            m_entry.chop(1);
            showEntry();
        }
        return;
    default:
        break;
    }
    // Matching the typed text rather than key codes accepts these characters wherever the keyboard
    // layout puts them.
    const QString text = event->text();
    if (text.size() == 1 && QStringLiteral("0123456789.,+-*/xX=cC").contains(text.at(0))) {
        press(text.at(0) == u'X' ? u'x' : text.at(0));
        return;
    }
    QFrame::keyPressEvent(event);
}
