/*
 * Edits one row of the event table in a dialog. readRow fills the fields from the row's text
 * cells, fieldCells turns the fields back into cells, and writeRow stores them. Writing happens in
 * closeEvent, so closing the window saves just as the Save command does; the paths that must not
 * write, cancel and delete, set m_handled before they close. setOccurrence, called after
 * construction, makes the form stand for a single day of a repeating event, and then saving or
 * deleting asks whether that day or the whole series is meant. m_openedCells keeps the fields as
 * they were shown, to tell whether anything was edited.
 */
#include "planner/widgets/TcalendarForm.h"

#include "richtext/widgets/LineEditSpellTarget.h"
#include "richtext/widgets/Spelling.h"
#include "ui/widgets/DoubleClickTail.h"
#include "ui/widgets/ThemePaint.h"

#include "planner/EventTable.h"
#include "planner/Recurrence.h"
#include "planner/widgets/OccurrenceQuestion.h"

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
#include "planner/PlannerOptions.h"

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

// The place in this list is also the index in the repeat box, and code below tests it as a number:
// 0 is no repeat, 1 is Days. The texts after None are stored in the table as they stand, so
// rewording one would leave saved rows unrecognised.
const QStringList kRepeatTypes = {QStringLiteral("None"), QStringLiteral("Days"), QStringLiteral("Weekly"), QStringLiteral("Fortnightly"),
                                  QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Yearly")};
// The repeats by weekday position, after the stored kinds; saved as "Monthly" or "Yearly" with a position.
const QStringList kPositionTypes = {QStringLiteral("Monthly on Weekday"), QStringLiteral("Yearly on Weekday")};
// Indexes in the repeat box, to be kept in step with the two lists. The seven stored kinds take 0
// to 6, so the two weekday kinds added after them are 7 and 8.
constexpr int kQuarterly = 5;
constexpr int kMonthlyOnWeekday = 7;
constexpr int kYearlyOnWeekday = 8;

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

// Builds the widgets, connects them, and only then reads the row, because the category and repeat
// boxes need their entries before a stored text can be selected in them. The table and the options
// are kept by reference and must outlive the dialog, and the row number must stay valid while it
// is open.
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
    // The size closeEvent stored last time; the width may still be raised further down, once the
    // tool bar's needs are known.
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
        // Each command goes in front of the first formatting action, so the commands stand in the
        // order they are made here: Delete, Save, Cancel.
        m_toolBar->insertAction(m_toolBar->firstFormattingAction(), action);
        return action;
    };
    connect(command("toolbutton_Delete", QStringLiteral("Delete"), QStringLiteral("Delete Event"), QStyle::SP_TrashIcon), &QAction::triggered, this, &TcalendarForm::deleteEvent);
    connect(command("toolbutton_Save", QStringLiteral("Save"), QStringLiteral("Save Event"), QStyle::SP_DialogSaveButton), &QAction::triggered, this, &TcalendarForm::saveEvent);
    connect(command("toolbutton_Cancel", QStringLiteral("Cancel"), QStringLiteral("Close Event Without Saving"), QStyle::SP_DialogCancelButton), &QAction::triggered, this, &TcalendarForm::cancelEvent);
    QAction *spelling = m_toolBar->spellingAction();
    // The tool bar's own spelling action is placed after the commands; inserting an action a
    // widget already holds moves it and does not duplicate it.
    m_toolBar->insertAction(m_toolBar->firstFormattingAction(), spelling);
    Spelling::follow(spelling);
    connect(m_toolBar, &RichTextToolBar::spellingRequested, this, [this] {
        // The subject is checked first and the comment after it, unless the user cancelled in the
        // subject.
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
    // The style set above applies to the whole tool bar, so the single buttons are changed after
    // it. Commands are told from formatting buttons by the object name: a new command needs the
    // "toolbutton_" prefix to keep its text. Actions without a button, or with another kind of
    // widget, are passed over.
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
    m_lastDay = new CheckDateEdit;
    m_lastDay->setObjectName(QStringLiteral("edit_EntryLastDay"));
    m_lastDay->setToolTip(QStringLiteral("Last Day Of An Event Over Several Days"));
    m_lastDay->dateEdit()->setDisplayFormat(pickerFormat());
    top->addWidget(caption(QStringLiteral("Until")));
    top->addWidget(m_lastDay);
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
    m_repeat->addItems(kPositionTypes);
    m_position = new QComboBox;
    m_position->setObjectName(QStringLiteral("edit_RepeatPosition"));
    m_position->setToolTip(QStringLiteral("Which Weekday Of The Month"));
    m_interval = new QSpinBox;
    m_interval->setObjectName(QStringLiteral("edit_RepeatInterval"));
    // A stored interval outside this range can't be shown; readRow keeps its text in
    // m_keptInterval so that saving doesn't lose it.
    m_interval->setRange(1, 99999);
    m_endDate = new CheckDateEdit;
    m_endDate->setObjectName(QStringLiteral("edit_RepeatEndDate"));
    m_endDate->dateEdit()->setDisplayFormat(pickerFormat());
    bottom->addWidget(caption(QStringLiteral("Repeating")));
    bottom->addWidget(m_repeat);
    bottom->addWidget(m_position);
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
    // Keeps the dependent dates in order: a repeat ends at the earliest on the day after the
    // event, and a last day is never before the first. A raised minimum also pulls up the date
    // shown, so moving the event to 10 May turns a last day of 8 May into 10 May and an end date
    // of 8 May into 11 May. The weekday positions depend on the date as well.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        m_endDate->dateEdit()->setMinimumDate(date.addDays(1));
        m_lastDay->dateEdit()->setMinimumDate(date);
        fillPositions();
    });

    readRow();
    // Once the interval is changed, the kept text gives way to the box. clear() leaves a null
    // string, which is what fieldCells tests for.
    connect(m_interval, &QSpinBox::valueChanged, this, [this] { m_keptInterval.clear(); });
    m_subject->setFocus();
    m_subject->deselect();
    new DoubleClickTail(this);
    m_toolBar->sync();
    // Every tool bar button shows at the opening size, none behind the overflow arrow.
    setMinimumWidth(std::max(minimumWidth(), m_toolBar->sizeHint().width()));
    resize(std::max(width(), minimumWidth()), height());
    // Called directly, because an event without a repeat leaves the box at index 0 and
    // currentIndexChanged may never have fired.
    applyRepeatRule();
    // An event that doesn't repeat opens with the repeat row folded away.
    if (m_repeat->currentIndex() == 0)
        toggleRepeatOptions();
    // Taken last, when all fields are filled and adjusted, so that the form's own changes don't
    // look like edits. From here on closing the form writes the row.
    m_openedCells = fieldCells();
    m_handled = false;
}

// Ignored unless the event repeats and both dates are valid, so writeRow can count on a readable
// start date whenever m_occurrence is set.
void TcalendarForm::setOccurrence(const QDate &day)
{
    const QDate start = DateText::parse(m_events.cell(EventTable::ColDate, m_row));
    if (!day.isValid() || !start.isValid() || m_events.cell(EventTable::ColRepeats, m_row).isEmpty())
        return;
    m_occurrence = day;
    // The length has to be read before the date is moved, since the new date raises the last day's
    // minimum and would pull it along. An event from 3 to 5 May opened for 10 May has a span of 2
    // and shows 12 May as its last day; read afterwards, the span would be 0.
    const int span = m_lastDay->isChecked() ? int(m_date->date().daysTo(m_lastDay->date())) : 0;
    m_date->setDate(day);
    if (m_lastDay->isChecked())
        m_lastDay->setDate(day.addDays(span));
    // The snapshot is renewed so that the move to the occurrence's day doesn't count as an edit by
    // the user.
    m_openedCells = fieldCells();
}

// Offers the weekday positions that fit the date in the box and keeps the earlier choice if it is
// still among them, otherwise the first one. The list is rebuilt from nothing, so an entry readRow
// added for a stored position is gone after a change of date.
void TcalendarForm::fillPositions()
{
    const QDate day = m_date->date();
    const int chosen = m_position->currentData().isValid() ? m_position->currentData().toInt() : 0;
    m_position->clear();
    const int position = Recurrence::positionOf(day, false);
    m_position->addItem(Recurrence::positionName(position, day.dayOfWeek()), position);
    // "Last" (-1) is offered too when the same weekday doesn't come again in the month. In a month
    // of 31 days the 25th gets it, as 25 + 7 = 32, but the 24th doesn't, as 24 + 7 = 31.
    if (position != -1 && day.day() + 7 > day.daysInMonth())
        m_position->addItem(Recurrence::positionName(-1, day.dayOfWeek()), -1);
    m_position->setCurrentIndex(std::max(0, m_position->findData(chosen)));
}

// The fields as table texts, indexed by column. writeRow stores the columns from ColDate to
// ColPosition from this list, so a column in that range left unfilled here would be emptied in the
// table. The same texts serve for the comparison with m_openedCells.
QStringList TcalendarForm::fieldCells() const
{
    QStringList cells(EventTable::ColPosition + 1);
    const int kind = m_repeat->currentIndex();
    const bool positioned = kind == kMonthlyOnWeekday || kind == kYearlyOnWeekday;
    cells[EventTable::ColTitle] = m_subject->text();
    // The RTF of an empty document still holds markup, so emptiness is judged by the plain text
    // and stored as an empty cell.
    cells[EventTable::ColDetails] = m_comment->toPlainText().isEmpty() ? QString() : QString::fromLatin1(m_comment->rtf());
    cells[EventTable::ColDate] = DateText::format(m_date->date());
    cells[EventTable::ColType] = m_type->currentText();
    // The weekday kinds are stored under the plain names; a filled position column is what tells
    // them apart when the row is read again.
    cells[EventTable::ColRepeats] = kind == 0 ? QString()
        : kind == kMonthlyOnWeekday         ? QStringLiteral("Monthly")
        : kind == kYearlyOnWeekday          ? QStringLiteral("Yearly")
                                            : m_repeat->currentText();
    cells[EventTable::ColInterval] = m_keptInterval.isNull() ? QString::number(m_interval->value()) : m_keptInterval;
    cells[EventTable::ColEndDate] = m_endDate->text();
    // A last day equal to the first means a one-day event and is stored as empty, ticked or not.
    cells[EventTable::ColLastDay] = m_lastDay->isChecked() && m_lastDay->date() > m_date->date() ? DateText::format(m_lastDay->date()) : QString();
    // A quarterly repeat has no position to choose in this form, so a position the row already had
    // is written back unchanged.
    cells[EventTable::ColPosition] = positioned ? m_position->currentData().toString() : kind == kQuarterly ? m_keptPosition : QString();
    return cells;
}

// Fills the fields from the row. Cells are free text, so each value that can't be read falls back:
// the date to today, the category to the first entry, the repeat to None, the interval to 1.
void TcalendarForm::readRow()
{
    m_subject->setText(m_events.cell(EventTable::ColTitle, m_row));
    m_comment->loadRtf(m_events.cell(EventTable::ColDetails, m_row).toUtf8());

    const QDate start = DateText::parse(m_events.cell(EventTable::ColDate, m_row));
    m_date->setDate(start.isValid() ? start : Clock::today());
    // Set here as well as on dateChanged, which stays silent when the row's date is the one the
    // box already shows.
    m_endDate->dateEdit()->setMinimumDate(m_date->date().addDays(1));
    const QDate end = DateText::parse(m_events.cell(EventTable::ColEndDate, m_row));
    m_endDate->setDate(end.isValid() ? end : Clock::today());
    m_endDate->setChecked(end.isValid());

    m_type->setCurrentIndex(std::max(0, m_type->findEntry(m_events.cell(EventTable::ColType, m_row))));
    const QDate lastDay = DateText::parse(m_events.cell(EventTable::ColLastDay, m_row));
    m_lastDay->dateEdit()->setMinimumDate(m_date->date());
    // A stored last day on or before the first day is treated as none: the box shows the first day
    // and stays unticked.
    m_lastDay->setDate(lastDay.isValid() && lastDay > m_date->date() ? lastDay : m_date->date());
    m_lastDay->setChecked(lastDay.isValid() && lastDay > m_date->date());

    const QString repeats = m_events.cell(EventTable::ColRepeats, m_row);
    // An empty or unknown text gives -1, which becomes 0, None, when the box is set below.
    int repeat = int(kRepeatTypes.lastIndexOf(repeats));
    bool positioned = false;
    const int position = m_events.cell(EventTable::ColPosition, m_row).trimmed().toInt(&positioned);
    // Accepts -1 for the last weekday and 1 to 5 for a counted one; 0, 6 or a text that is no
    // number leaves the plain monthly or yearly repeat.
    positioned = positioned && (position == -1 || (position >= 1 && position <= 5));
    fillPositions();
    if (positioned && (repeats == QLatin1String("Monthly") || repeats == QLatin1String("Yearly"))) {
        repeat = repeats == QLatin1String("Monthly") ? kMonthlyOnWeekday : kYearlyOnWeekday;
        // fillPositions only offers what fits the start date, and a stored position may differ
        // from that. It is added to the list so that opening and saving the event doesn't change
        // its rule.
        if (m_position->findData(position) < 0)
            m_position->addItem(Recurrence::positionName(position, m_date->date().dayOfWeek()), position);
        m_position->setCurrentIndex(m_position->findData(position));
    } else if (positioned && repeats == QLatin1String("Quarterly")) {
        m_keptPosition = QString::number(position);
    }
    m_repeat->setCurrentIndex(std::max(0, repeat));

    bool ok = false;
    const QString intervalText = m_events.cell(EventTable::ColInterval, m_row);
    const int interval = intervalText.trimmed().toInt(&ok);
    const bool fits = ok && interval >= m_interval->minimum() && interval <= m_interval->maximum();
    m_interval->setValue(fits ? interval : 1);
    // Only a number out of range is kept, such as 0 or 100000: the box shows 1 while the stored
    // text is written back unless the user changes the interval. Text that is no number is
    // replaced by 1.
    if (ok && !fits)
        m_keptInterval = intervalText;
}

// Returns false only when the user cancels the question about occurrences, and closeEvent then
// keeps the form open. Without an occurrence the row is simply overwritten; an occurrence left
// unedited writes nothing and asks nothing.
bool TcalendarForm::writeRow()
{
    QStringList cells = fieldCells();
    if (m_occurrence.isValid()) {
        if (cells == m_openedCells)
            return true;
        // A changed repeat rule is the whole event's: no single occurrence has one.
        bool ruleChanged = false;
        for (int col : {int(EventTable::ColRepeats), int(EventTable::ColInterval), int(EventTable::ColEndDate), int(EventTable::ColPosition)})
            ruleChanged = ruleChanged || cells[col] != m_openedCells[col];
        const Planner::Occurrences which = ruleChanged ? Planner::Occurrences::All : OccurrenceQuestion::ask(this, m_events.cell(EventTable::ColTitle, m_row), false);
        switch (which) {
        case Planner::Occurrences::Cancel:
            return false;
        case Planner::Occurrences::ThisOne: {
            // The occurrence becomes an event of its own; the repeat stays as it was.
            const int row = EventTable::replaceOccurrence(m_events, m_row, m_occurrence);
            // Only the contents and dates go to the new row. The rule columns are left out, since
            // the fields still show the rule of the series.
            for (int col : {int(EventTable::ColTitle), int(EventTable::ColDetails), int(EventTable::ColDate), int(EventTable::ColType), int(EventTable::ColLastDay)})
                m_events.setCell(col, row, cells[col]);
            return true;
        }
        case Planner::Occurrences::All: {
            // The series moves by as many days as the occurrence was moved.
            const QDate start = DateText::parse(m_events.cell(EventTable::ColDate, m_row));
            // The fields hold the occurrence's dates while the row holds those of the series, so
            // the move is carried over as a number of days. For a series starting on 1 May, an
            // occurrence of 8 May moved to 10 May gives a shift of 2 and a new start of 3 May.
            const qint64 shift = m_occurrence.daysTo(m_date->date());
            cells[EventTable::ColDate] = DateText::format(start.addDays(shift));
            EventTable::shiftOccurrences(m_events, m_row, shift);
            // The last day is counted from the new start in the same way: if that occurrence now
            // runs from 10 to 12 May, 1 May plus 2 plus 2 gives 5 May.
            if (m_lastDay->isChecked() && m_lastDay->date() > m_date->date())
                cells[EventTable::ColLastDay] = DateText::format(start.addDays(shift + m_date->date().daysTo(m_lastDay->date())));
            break;
        }
        }
    }
    for (int col = EventTable::ColDate; col <= EventTable::ColPosition; ++col)
        m_events.setCell(col, m_row, cells[col]);
    // A row that stood for one occurrence and now repeats itself is an event of its own.
    if (!cells[EventTable::ColRepeats].isEmpty()) {
        m_events.setCell(EventTable::ColSeries, m_row, QString());
        m_events.setCell(EventTable::ColOccurrence, m_row, QString());
    }
    return true;
}

void TcalendarForm::setFieldColours(const QColor &fields, const QColor &comment)
{
    for (QWidget *field : std::initializer_list<QWidget *>{m_date, m_lastDay->dateEdit(), m_subject, m_type, m_repeat, m_position, m_interval, m_endDate->dateEdit()})
        ThemePaint::field(field, fields);
    ThemePaint::field(m_comment, comment);
}

// Enables what the chosen repeat uses: the interval for Days alone, the end date for every repeat,
// the position for the two weekday kinds. While the row is folded away its boxes stay disabled,
// and toggleRepeatOptions calls this again on opening it.
void TcalendarForm::applyRepeatRule()
{
    if (m_collapsed)
        return;
    const int kind = m_repeat->currentIndex();
    m_interval->setEnabled(kind == 1);
    m_endDate->setEnabled(kind != 0);
    m_position->setEnabled(kind == kMonthlyOnWeekday || kind == kYearlyOnWeekday);
}

// Folding only hides and disables the boxes. The chosen repeat stays selected and fieldCells still
// reads it, so a folded row doesn't end the repeat.
void TcalendarForm::toggleRepeatOptions()
{
    m_collapsed = !m_collapsed;
    m_repeatRow->setVisible(!m_collapsed);
    m_toggle->setArrowType(m_collapsed ? Qt::DownArrow : Qt::UpArrow);
    m_repeat->setEnabled(!m_collapsed);
    if (m_collapsed) {
        m_interval->setEnabled(false);
        m_endDate->setEnabled(false);
        m_position->setEnabled(false);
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

// Saving is just closing, as closeEvent does the writing. With a blank subject the row is removed
// here instead, and m_handled must be set by then so that closeEvent doesn't write to a row that
// is gone.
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

// Leaves an existing event as it was, but takes away the row of a new one, which was already in
// the table when the form opened. A blank subject asks first, and declining keeps the form open.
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

// QDialog's own ways of rejecting end here, so they clean up a new row like the Cancel command.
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

// For an occurrence the question about one day or the whole series takes the place of the plain
// confirmation. Each path sets m_handled before closing, so the deleted event isn't written again.
void TcalendarForm::deleteEvent()
{
    if (m_occurrence.isValid()) {
        const Planner::Occurrences which = OccurrenceQuestion::ask(this, m_events.cell(EventTable::ColTitle, m_row), true);
        if (which == Planner::Occurrences::Cancel)
            return;
        if (which == Planner::Occurrences::ThisOne)
            EventTable::skipOccurrence(m_events, m_row, m_occurrence);
        else
            EventTable::deleteWithReplacements(m_events, m_row);
        m_handled = true;
        close();
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Delete Event"), QStringLiteral("Are you sure you wish to delete the selected event?")))
        return;
    EventTable::deleteEvent(m_events, m_row);
    m_handled = true;
    close();
}

// Every way out of the form passes through here. The size is stored first, so it is kept even when
// the close is refused. A blank subject is dealt with before writeRow, and declining either
// question leaves the form open with its contents.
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
        if (!writeRow()) {
            event->ignore();
            return;
        }
        m_handled = true; // a second close writes nothing more
    }
    // The result is Accepted however the form was closed, cancelling included, so a caller can't
    // tell from it whether anything was saved. The base class isn't called, because its closeEvent
    // calls reject(), which would lead back into cancelEvent.
    setResult(QDialog::Accepted);
    event->accept();
}

// Enter saves only while the focus is in the fields above the comment. Escape is taken here before
// QDialog sees it and cancels the edit.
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

// A template holds the comment alone; date, subject and repeat are not part of it.
void TcalendarForm::createTemplate()
{
    TemplateFiles::createCommentTemplate(m_comment->document(), m_templateFolder);
}

void TcalendarForm::loadTemplate()
{
    // The second argument says whether the comment already has text. If no template comes back,
    // the comment stays as it is.
    if (const auto bytes = TemplateFiles::chooseCommentTemplate(m_templateFolder, !m_comment->toPlainText().isEmpty()))
        m_comment->loadRtf(*bytes);
}
