/*
 * Pairs a check box with a date editor to hold a date that may be absent. The box decides whether
 * text() returns the date or an empty string; date() returns the editor's value either way.
 * Clicking the box or a calendar day emits picked, while changes made by code do not.
 */
#include "CheckDateEdit.h"

#include "core/Clock.h"
#include "core/DateText.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

CheckDateEdit::CheckDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_date(new QDateEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_date, 1);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(DateText::shortPattern());
    m_date->setDate(Clock::today());
    setFocusProxy(m_date);
    setAutoFillBackground(true);
    connect(m_check, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
    connect(m_check, &QCheckBox::clicked, this, &CheckDateEdit::picked);
    connect(m_date->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        m_check->setChecked(true);
        emit picked();
    });
    setChecked(false);
}

bool CheckDateEdit::isChecked() const
{
    return m_check->isChecked();
}

void CheckDateEdit::setChecked(bool checked)
{
    m_check->setChecked(checked);
    // toggled fires only on a change, so the constructor's setChecked(false) on an already
    // unchecked box relies on this line to disable the editor.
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

QString CheckDateEdit::text() const
{
    return isChecked() ? DateText::format(date()) : QString();
}

void CheckDateEdit::setText(const QString &text)
{
    const QDate date = DateText::parse(text);
    // Unreadable text leaves the box unchecked with today in the editor.
    setDate(date.isValid() ? date : Clock::today());
    setChecked(date.isValid());
}
