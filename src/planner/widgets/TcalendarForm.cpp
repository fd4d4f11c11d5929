#include "planner/widgets/TcalendarForm.h"

#include "richtext/widgets/LineEditSpellTarget.h"
#include "richtext/widgets/Spelling.h"
#include "ui/widgets/DoubleClickTail.h"
#include "ui/widgets/ThemePaint.h"

#include "planner/EventTable.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/RichTextToolBar.h"
#include "richtext/TemplateFiles.h"
#include "ui/widgets/CheckDateEdit.h"
#include "ui/widgets/IconComboBox.h"
#include "ui/IconSet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList kRepeatTypes = {QStringLiteral("None"), QStringLiteral("Days"), QStringLiteral("Weekly"), QStringLiteral("Fortnightly"),
                                  QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Yearly")};

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString pickerFormat()
{
    return QLatin1Char(' ') + DateText::shortPattern();
}

} // namespace

TcalendarForm::TcalendarForm(GridTable &events, int row, const GridTable &types, Options &options, const QString &templateFolder,
                             QWidget *parent)
    : QDialog(parent)
    , m_events(events)
    , m_row(row)
    , m_options(options)
    , m_templateFolder(templateFolder)
{
    setObjectName(QStringLiteral("TcalendarForm"));
    setWindowTitle(QStringLiteral("Planner Event"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setMinimumSize(762, 313);
    resize(m_options.intValue(Opt::CommentsCalendarWidth), m_options.intValue(Opt::CommentsCalendarHeight));

    m_comment = new RichEditor;
    m_comment->setObjectName(QStringLiteral("commentEdit"));
    m_toolBar = new RichTextToolBar(RichTextToolBar::Mode::Dialog);
    m_toolBar->setObjectName(QStringLiteral("toolbar_Event"));
    m_toolBar->setEditor(m_comment);

    const auto command = [this](const char *name, const QString &text, const QString &hint, QStyle::StandardPixmap icon) {
        auto *action = new QAction(style()->standardIcon(icon), text, this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        m_toolBar->insertAction(m_toolBar->firstFormattingAction(), action);
        return action;
    };
    connect(command("toolbutton_Delete", QStringLiteral("Delete"), QStringLiteral("Delete Event"), QStyle::SP_TrashIcon), &QAction::triggered, this, &TcalendarForm::deleteEvent);
    connect(command("toolbutton_Save", QStringLiteral("Save"), QStringLiteral("Save Event"), QStyle::SP_DialogSaveButton), &QAction::triggered, this, &TcalendarForm::saveEvent);
    connect(command("toolbutton_Cancel", QStringLiteral("Cancel"), QStringLiteral("Close Event Without Saving"), QStyle::SP_DialogCancelButton), &QAction::triggered, this, &TcalendarForm::cancelEvent);
    QAction *spelling = m_toolBar->spellingAction();
    m_toolBar->insertAction(m_toolBar->firstFormattingAction(), spelling);
    Spelling::follow(spelling);
    connect(m_toolBar, &RichTextToolBar::spellingRequested, this, [this] {
        LineEditSpellTarget subject(m_subject);
        if (Spelling::check(subject, this, false) != Spelling::Outcome::Cancelled)
            Spelling::checkEditor(m_comment, this);
    });
    m_toolBar->insertSeparator(m_toolBar->firstFormattingAction());
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    QAction *create = m_toolBar->addAction(QStringLiteral("Create Template"), this, &TcalendarForm::createTemplate);
    create->setObjectName(QStringLiteral("toolbutton_CreateTemplate"));
    QAction *load = m_toolBar->addAction(QStringLiteral("Load Template"), this, &TcalendarForm::loadTemplate);
    load->setObjectName(QStringLiteral("toolbutton_LoadTemplate"));
    for (QAction *action : m_toolBar->actions()) {
        if (!action->objectName().startsWith(QLatin1String("toolbutton_")) && action != spelling) {
            if (QWidget *button = m_toolBar->widgetForAction(action); button && qobject_cast<QToolButton *>(button))
                static_cast<QToolButton *>(button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }

    m_infoBar = new QWidget;
    m_infoBar->setObjectName(QStringLiteral("panel_Info"));
    auto *barLayout = new QVBoxLayout(m_infoBar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("edit_EntryDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(pickerFormat());
    m_subject = new QLineEdit;
    m_subject->setObjectName(QStringLiteral("edit_EntrySubject"));
    m_type = new IconComboBox(30);
    m_type->setObjectName(QStringLiteral("edit_Type"));
    m_type->setMinimumWidth(150);
    m_toggle = new QToolButton;
    m_toggle->setObjectName(QStringLiteral("button_ToggleRepeat"));
    m_toggle->setToolTip(QStringLiteral("Toggle Repeat Options"));
    m_toggle->setArrowType(Qt::UpArrow);
    m_toggle->setAutoRaise(true);
    top->addWidget(caption(QStringLiteral("Date")));
    top->addWidget(m_date);
    top->addWidget(caption(QStringLiteral("Subject")));
    top->addWidget(m_subject, 1);
    top->addWidget(caption(QStringLiteral("Category")));
    top->addWidget(m_type);
    top->addWidget(m_toggle);
    barLayout->addLayout(top);

    m_repeatRow = new QWidget;
    auto *bottom = new QHBoxLayout(m_repeatRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_repeat = new QComboBox;
    m_repeat->setObjectName(QStringLiteral("edit_RepeatType"));
    m_repeat->addItems(kRepeatTypes);
    m_interval = new QSpinBox;
    m_interval->setObjectName(QStringLiteral("edit_RepeatInterval"));
    m_interval->setRange(1, 99999);
    m_endDate = new CheckDateEdit;
    m_endDate->setObjectName(QStringLiteral("edit_RepeatEndDate"));
    m_endDate->dateEdit()->setDisplayFormat(pickerFormat());
    bottom->addWidget(caption(QStringLiteral("Repeating")));
    bottom->addWidget(m_repeat);
    bottom->addWidget(caption(QStringLiteral("Repeat Interval")));
    bottom->addWidget(m_interval);
    bottom->addWidget(caption(QStringLiteral("Repeat End Date")));
    bottom->addWidget(m_endDate);
    bottom->addStretch();
    barLayout->addWidget(m_repeatRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_infoBar);
    layout->addWidget(m_comment, 1);

    for (const EventTable::Category &category : EventTable::categoryChoices(types))
        m_type->addEntry(IconSet::image(category.icon), category.name);

    connect(m_repeat, &QComboBox::currentIndexChanged, this, &TcalendarForm::applyRepeatRule);
    connect(m_toggle, &QToolButton::clicked, this, &TcalendarForm::toggleRepeatOptions);
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &date) { m_endDate->dateEdit()->setMinimumDate(date.addDays(1)); });

    readRow();
    connect(m_interval, &QSpinBox::valueChanged, this, [this] { m_keptInterval.clear(); });
    m_subject->setFocus();
    m_subject->deselect();
    new DoubleClickTail(this);
    m_toolBar->sync();
    // Every tool bar button shows at the opening size, none behind the overflow arrow.
    setMinimumWidth(std::max(minimumWidth(), m_toolBar->sizeHint().width()));
    resize(std::max(width(), minimumWidth()), height());
    applyRepeatRule();
    if (m_repeat->currentIndex() == 0)
        toggleRepeatOptions();
    m_handled = false;
}

void TcalendarForm::readRow()
{
    m_subject->setText(m_events.cell(EventTable::ColTitle, m_row));
    m_comment->loadRtf(m_events.cell(EventTable::ColDetails, m_row).toUtf8());

    const QDate start = DateText::parse(m_events.cell(EventTable::ColDate, m_row));
    m_date->setDate(start.isValid() ? start : Clock::today());
    m_endDate->dateEdit()->setMinimumDate(m_date->date().addDays(1));
    const QDate end = DateText::parse(m_events.cell(EventTable::ColEndDate, m_row));
    m_endDate->setDate(end.isValid() ? end : Clock::today());
    m_endDate->setChecked(end.isValid());

    m_type->setCurrentIndex(std::max(0, m_type->findEntry(m_events.cell(EventTable::ColType, m_row))));
    const int repeat = int(kRepeatTypes.lastIndexOf(m_events.cell(EventTable::ColRepeats, m_row)));
    m_repeat->setCurrentIndex(std::max(0, repeat));

    bool ok = false;
    const QString intervalText = m_events.cell(EventTable::ColInterval, m_row);
    const int interval = intervalText.trimmed().toInt(&ok);
    const bool fits = ok && interval >= m_interval->minimum() && interval <= m_interval->maximum();
    m_interval->setValue(fits ? interval : 1);
    if (ok && !fits)
        m_keptInterval = intervalText;
}

void TcalendarForm::writeRow()
{
    m_events.setCell(EventTable::ColTitle, m_row, m_subject->text());
    m_events.setCell(EventTable::ColDetails, m_row,
                     m_comment->toPlainText().isEmpty() ? QString() : QString::fromLatin1(m_comment->rtf()));
    m_events.setCell(EventTable::ColDate, m_row, DateText::format(m_date->date()));
    m_events.setCell(EventTable::ColType, m_row, m_type->currentText());
    m_events.setCell(EventTable::ColRepeats, m_row, m_repeat->currentIndex() == 0 ? QString() : m_repeat->currentText());
    m_events.setCell(EventTable::ColInterval, m_row, m_keptInterval.isNull() ? QString::number(m_interval->value()) : m_keptInterval);
    m_events.setCell(EventTable::ColEndDate, m_row, m_endDate->text());
}

void TcalendarForm::setFieldColours(const QColor &fields, const QColor &comment)
{
    for (QWidget *field : std::initializer_list<QWidget *>{m_date, m_subject, m_type, m_repeat, m_interval, m_endDate->dateEdit()})
        ThemePaint::field(field, fields);
    ThemePaint::field(m_comment, comment);
}

void TcalendarForm::applyRepeatRule()
{
    if (m_collapsed)
        return;
    const int kind = m_repeat->currentIndex();
    m_interval->setEnabled(kind == 1);
    m_endDate->setEnabled(kind != 0);
}

void TcalendarForm::toggleRepeatOptions()
{
    m_collapsed = !m_collapsed;
    m_repeatRow->setVisible(!m_collapsed);
    m_toggle->setArrowType(m_collapsed ? Qt::DownArrow : Qt::UpArrow);
    m_repeat->setEnabled(!m_collapsed);
    if (m_collapsed) {
        m_interval->setEnabled(false);
        m_endDate->setEnabled(false);
    } else {
        applyRepeatRule();
    }
}

bool TcalendarForm::subjectBlank() const
{
    return m_subject->text().isEmpty();
}

bool TcalendarForm::askBlankSubject()
{
    return Dialogs::confirm(QStringLiteral("Delete Event"),
                            QStringLiteral("The calendar event subject is currently blank. This will cause the event to be deleted. "
                                           "Are you sure you wish to delete the event?"));
}

void TcalendarForm::saveEvent()
{
    if (subjectBlank()) {
        if (!askBlankSubject())
            return;
        m_handled = true;
        EventTable::removeEvent(m_events, m_row);
    }
    close();
}

void TcalendarForm::cancelEvent()
{
    if (subjectBlank()) {
        if (!askBlankSubject())
            return;
        EventTable::removeEvent(m_events, m_row);
    } else if (m_new) {
        EventTable::deleteEvent(m_events, m_row);
    }
    m_handled = true;
    close();
}

void TcalendarForm::reject()
{
    cancelEvent();
}

void TcalendarForm::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Showing a dialog gives its focus field a tab focus-in, which selects the
    // whole subject: the first key typed would replace it.
    if (visible) {
        m_subject->deselect();
        m_subject->end(false);
    }
}

void TcalendarForm::deleteEvent()
{
    if (!Dialogs::confirm(QStringLiteral("Delete Event"), QStringLiteral("Are you sure you wish to delete the selected event?")))
        return;
    EventTable::deleteEvent(m_events, m_row);
    m_handled = true;
    close();
}

void TcalendarForm::closeEvent(QCloseEvent *event)
{
    m_options.setValue(Opt::CommentsCalendarWidth, width());
    m_options.setValue(Opt::CommentsCalendarHeight, height());
    if (!m_handled && subjectBlank()) {
        if (!askBlankSubject()) {
            event->ignore();
            return;
        }
        m_handled = true;
        EventTable::removeEvent(m_events, m_row);
    }
    if (!m_handled) {
        writeRow();
        m_handled = true; // a second close writes nothing more
    }
    setResult(QDialog::Accepted);
    event->accept();
}

void TcalendarForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_infoBar->isAncestorOf(focusWidget())) {
        saveEvent();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelEvent();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TcalendarForm::createTemplate()
{
    TemplateFiles::createCommentTemplate(m_comment->document(), m_templateFolder);
}

void TcalendarForm::loadTemplate()
{
    if (const auto bytes = TemplateFiles::chooseCommentTemplate(m_templateFolder, !m_comment->toPlainText().isEmpty()))
        m_comment->loadRtf(*bytes);
}
