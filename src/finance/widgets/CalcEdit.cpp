/*
 * Provides a right-aligned amount box whose trailing button or keys open a calculator under it.
 * Typed text is kept as it is and only interpreted when value() hands it to the money parser. The
 * calculator starts from that value, and its result comes back through a signal that closes the
 * popup, fills the box and then emits calculated.
 */
#include "finance/widgets/CalcEdit.h"

#include "finance/widgets/CalculatorPopup.h"

#include "finance/MoneyFormat.h"

#include <QAction>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace {

QIcon calculatorIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRect(2, 1, 11, 13);
    p.fillRect(4, 3, 8, 3, QColor(0x90, 0xC0, 0x90));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            p.fillRect(4 + c * 3, 7 + r * 2, 2, 1, QColor(0x30, 0x30, 0x30));
    }
    return QIcon(pixmap);
}

} // namespace

CalcEdit::CalcEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_button(new QAction(calculatorIcon(), QStringLiteral("Show Calculator"), this))
    , m_popup(new CalculatorPopup(this))
{
    setObjectName(QStringLiteral("calcEdit"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No validator: one would drop the keys it refuses ("1e3" became 13, "(12.50)" 12.50).
    // What is typed stays as typed; the amount reader accepts what the table shows and
    // says why it refuses anything else.
    m_button->setObjectName(QStringLiteral("action_ShowCalculator"));
    m_button->setToolTip(QStringLiteral("Show Calculator"));
    addAction(m_button, QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, &CalcEdit::showCalculator);
    // calculated comes last, so that listeners calling value() already get the new amount.
    connect(m_popup, &CalculatorPopup::accepted, this, [this](double result) {
        m_popup->close();
        setValue(result);
        setFocus();
        emit calculated();
    });
}

void CalcEdit::setValue(double value)
{
    setText(QLocale().toString(value, 'f', 2).remove(QLocale().groupSeparator()));
    // Four decimals survive when the value has them.
    const QString precise = QLocale().toString(value, 'f', 4).remove(QLocale().groupSeparator());
    // 12.5 reads the same as "12.50" and "12.5000", so the short text stays; 1.2345 differs from
    // "1.23" and is shown with four decimals.
    if (QLocale().toDouble(precise) != QLocale().toDouble(text()))
        setText(precise);
}

double CalcEdit::value() const
{
    // Unreadable or too large text also counts as 0, and the reason is dropped.
    return moneyToUnits(parseMoney(text()).value_or(0));
}

void CalcEdit::setCalculatorEnabled(bool on)
{
    // The button's visibility is the enabled state itself; showCalculator tests it, so the keys
    // obey it too.
    m_button->setVisible(on);
}

bool CalcEdit::calculatorEnabled() const
{
    return m_button->isVisible();
}

void CalcEdit::showCalculator()
{
    if (!calculatorEnabled())
        return;
    m_popup->start(value());
    m_popup->adjustSize();
    // Lines up the right edges, which needs the final popup width, hence adjustSize first.
    m_popup->move(mapToGlobal(QPoint(width() - m_popup->width(), height())));
    m_popup->show();
    m_popup->setFocus();
}

void CalcEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        // The key is consumed even when the calculator is disabled.
        showCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
