/*
 * Builds a modeless message window with an information icon, the given text and an OK button,
 * which closes itself after a set time. The constructor prepares the single-shot timer but leaves
 * it stopped, and showEvent() starts it. OK and the timer both end in accept(), so there is one
 * way out.
 */
#include "shell/TremindersForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TremindersForm::TremindersForm(const QString &title, const QString &text, int msecs, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TremindersForm"));
    // accept() deletes the dialog because of this flag, so it must be created with new and not be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(title);
    auto *icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    auto *label = new QLabel(text.trimmed());
    label->setObjectName(QStringLiteral("label_Reminders"));
    // Plain text keeps any markup characters in the reminder visible as typed.
    label->setTextFormat(Qt::PlainText);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(msecs);
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::accept);
}

void TremindersForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The display time is counted from when it can be seen, not from when it was made.
    if (!m_closeTimer->isActive())
        m_closeTimer->start();
}
