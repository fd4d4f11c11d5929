/*
 * Puts a check box and a date editor side by side to edit one cell whose value is a date or
 * nothing. The box decides whether the date counts: text() reads the editor only while it is
 * checked, and the editor is enabled along with it.
 */
#include "ui/widgets/CheckDateEdit.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "ui/widgets/TypedDateEdit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

CheckDateEdit::CheckDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_date(new TypedDateEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_date, 1);
    // calendarWidget() has a calendar to give only once the popup is on, so this comes before the
    // connection to it.
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(DateText::shortPattern());
    m_date->setDate(Clock::today());
    setFocusProxy(m_date);
    setAutoFillBackground(true);
    // toggled also follows changes made by code, which keeps the editor in step; clicked comes
    // from the user alone, so setChecked() and setText() do not emit picked().
    connect(m_check, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
    connect(m_check, &QCheckBox::clicked, this, &CheckDateEdit::picked);
    connect(m_date->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        m_check->setChecked(true);
        emit picked();
    });
    setChecked(false);
}

QDateEdit *CheckDateEdit::dateEdit() const
{
    return m_date;
}

bool CheckDateEdit::isChecked() const
{
    return m_check->isChecked();
}

void CheckDateEdit::setChecked(bool checked)
{
    m_check->setChecked(checked);
    // A new check box is already unchecked, so the constructor's setChecked(false) emits no
    // toggled; this line is what disables the editor then.
    m_date->setEnabled(checked);
}

QDate CheckDateEdit::date() const
{
    return m_date->date();
}

void CheckDateEdit::setDate(const QDate &date)
{
    m_date->setDate(date);
}

QRect CheckDateEdit::cellGeometry(const QRect &cell) const
{
    // A cell is often narrower than the date: the editor widens so that all of it shows.
    QRect r = cell;
    r.setWidth(std::max(cell.width(), sizeHint().width()));
    // In an area 300 wide, a cell at 250 whose editor needs 90 would end at 339; it is moved to
    // end at 299 and starts at 210. In an area narrower than the editor the left edge stays at 0.
    if (const QWidget *area = parentWidget(); area && r.right() > area->width() - 1)
        r.moveRight(std::max(r.width() - 1, area->width() - 1));
    return r;
}

QString CheckDateEdit::text() const
{
    return isChecked() ? DateText::format(date()) : QString();
}

void CheckDateEdit::setText(const QString &text)
{
    const QDate date = DateText::parse(text);
    setDate(date.isValid() ? date : Clock::today());
    setChecked(date.isValid());
    m_date->startTyping();
}
