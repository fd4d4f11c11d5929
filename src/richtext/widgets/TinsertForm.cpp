/*
 * Offers the current date and time in a list of formats and hands the chosen text to whoever
 * listens to insertRequested(). The constructor restores the two line options and the last row
 * from Options, and done() writes them back however the form is closed. The form edits no text
 * itself; the listener gets the finished string and both flags.
 */
#include "richtext/widgets/TinsertForm.h"

#include "core/Clock.h"
#include "core/Options.h"
#include "richtext/InsertDateFormat.h"
#include "richtext/RichTextOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
}

TinsertForm::TinsertForm(Options &options, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("TinsertForm"));
    setWindowTitle(tr("Insert Date"));

    auto *header = new QLabel(tr("Insert Date"), this);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    header->setFont(headerFont);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Field_InsertFormat"));
    m_list->setMinimumSize(260, 300);
    // Read once, so all rows show the same moment, and that text is what gets inserted even if the
    // form stays open for a while.
    const QDateTime now = Clock::now();
    // An empty pattern still takes a row, which keeps row numbers equal to pattern positions; the
    // saved selection relies on that.
    for (const QString &pattern : InsertDateFormat::patterns())
        m_list->addItem(pattern.isEmpty() ? QString() : InsertDateFormat::format(pattern, now));

    m_before = new QCheckBox(tr("Insert Line Before"), this);
    m_before->setObjectName(QStringLiteral("Field_LineBefore"));
    m_after = new QCheckBox(tr("Insert Line After"), this);
    m_after->setObjectName(QStringLiteral("Field_LineAfter"));

    auto *insert = new QPushButton(tr("Insert"), this);
    insert->setObjectName(QStringLiteral("button_Insert"));
    insert->setDefault(true);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("button_Close"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(insert);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_list);
    layout->addWidget(m_before);
    layout->addWidget(m_after);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(insert, &QPushButton::clicked, this, &TinsertForm::insertSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TinsertForm::insertSelected);

    m_before->setChecked(options.boolValue(Opt::NotesBefore));
    m_after->setChecked(options.boolValue(Opt::NotesAfter));
    const int selected = options.intValue(Opt::NotesSelectedDateFormat);
    // A saved row outside the list selects nothing: with 10 rows, 9 is accepted while 10 and -1
    // both give -1.
    m_list->setCurrentRow(selected >= 0 && selected < m_list->count() ? selected : -1);
}

// The form deletes itself on closing, so callers must not delete it or keep a plain pointer past
// that. Connecting to insertRequested() after this returns is soon enough, since show() does not
// wait for the user.
TinsertForm *TinsertForm::showNonModal(Options &options, QWidget *parent)
{
    auto *form = new TinsertForm(options, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    form->show();
    return form;
}

void TinsertForm::insertSelected()
{
    const QListWidgetItem *item = m_list->currentItem();
    // With no row or a blank one chosen, the form stays open and emits nothing.
    if (!item || item->text().isEmpty())
        return;
    emit insertRequested(item->text(), m_before->isChecked(), m_after->isChecked());
    accept();
}

// Accepting, rejecting and closing the window all pass through here, so the choices are kept even
// when nothing was inserted. They are saved before the base call, which hides the form and starts
// its deletion when WA_DeleteOnClose is set.
void TinsertForm::done(int result)
{
    m_options.setValue(Opt::NotesBefore, m_before->isChecked());
    m_options.setValue(Opt::NotesAfter, m_after->isChecked());
    m_options.setValue(Opt::NotesSelectedDateFormat, m_list->currentRow());
    QDialog::done(result);
}
