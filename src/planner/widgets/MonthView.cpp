/*
 * Shows one month as weekday headers over a grid of day cells and turns clicks, menu choices and
 * toolbar buttons into calls on the planner. The constructor builds the widgets once; refresh then
 * takes a MonthLayout from the planner and rewrites their texts, entries and icons. One cell index
 * addresses the same position in m_cells, m_dayNumbers, m_diary and m_lists. Mouse and menu
 * handlers set m_current and the list's selected row first, and the edit and delete commands act
 * on what currentEntry reads back. An unforced refresh can be postponed through m_pending.
 */
#include "planner/widgets/MonthView.h"

#include "ui/ThemeColours.h"
#include "ui/widgets/ThemePaint.h"

#include "planner/CellShading.h"
#include "planner/widgets/DayCursor.h"
#include "planner/widgets/DayList.h"
#include "planner/EventTable.h"
#include "planner/Planner.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Options.h"
#include "ui/IconSet.h"
#include "planner/PlannerOptions.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Object names belong to column positions, not to the weekday shown. With a Monday start the
// header named planner_Sunday reads "Monday", because applyWeekdayCaptions changes the text alone.
const char *const kHeaderNames[] = {"planner_Sunday", "planner_Monday", "planner_Tuesday", "planner_Wednesday",
                                    "planner_Thursday", "planner_Friday", "planner_Saturday"};
const char *const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The two diary pictures: a closed book, coloured when the day has a page.
QIcon drawDiaryIcon(bool written)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cover = written ? QColor(0x2E, 0x6D, 0xB4) : QColor(0xB8, 0xB8, 0xB8);
    p.setPen(cover.darker(140));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(2.5, 1.5, 9, 11), 1.5, 1.5);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(4.5, 2), QPointF(4.5, 12));
    if (written) {
        p.drawLine(QPointF(6.5, 5), QPointF(10, 5));
        p.drawLine(QPointF(6.5, 7.5), QPointF(10, 7.5));
    }
    return QIcon(pixmap);
}

const QIcon &diaryIcon(bool written)
{
    // Both pictures are drawn on the first call, when the application object needed for pixmaps
    // exists, and then shared by all the day cells.
    static const QIcon icons[] = {drawDiaryIcon(false), drawDiaryIcon(true)};
    return icons[written ? 1 : 0];
}

void setBackground(QWidget *widget, const QColor &color)
{
    ThemePaint::panel(widget, color);
    ThemePaint::field(widget, color);
}

void setTextColor(QLabel *label, const QColor &color)
{
    // The palette is copied and one role replaced, so the label's other colours, its background
    // among them, stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

MonthView::MonthView(Planner &planner, Database &db, Options &options, QWidget *parent)
    : QWidget(parent)
    , m_planner(planner)
    , m_events(EventTable::tables(db))
    , m_options(options)
{
    setObjectName(QStringLiteral("panel_Planner"));
    // The layout is installed before buildToolBar runs, because that method adds its bar through
    // layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    buildMenu();

    m_captionPanel = new QFrame;
    m_captionPanel->setObjectName(QStringLiteral("panel_PlannerCaption"));
    auto *captionLayout = new QHBoxLayout(m_captionPanel);
    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("planner_Current"));
    QFont big = m_caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_caption->setFont(big);
    captionLayout->addWidget(m_caption);
    captionLayout->addStretch();
    // An empty month says how to fill it.
    m_emptyHint = new QLabel(QStringLiteral("No events this month: double-click a day, or choose one with the arrow keys and press Insert."));
    m_emptyHint->setObjectName(QStringLiteral("planner_EmptyHint"));
    m_emptyHint->setWordWrap(true);
    m_emptyHint->hide();
    captionLayout->addWidget(m_emptyHint, 1);
    layout->addWidget(m_captionPanel);

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    for (int column = 0; column < 7; ++column) {
        auto *header = new QLabel;
        header->setObjectName(QLatin1String(kHeaderNames[column]));
        header->setAlignment(Qt::AlignCenter);
        header->setMargin(3);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        m_headers[column] = header;
        grid->addWidget(header, 0, column);
        grid->setColumnStretch(column, 1);
    }
    // Cells run row by row, left to right. Grid row 0 holds the headers, so cell 8 lands in grid
    // row 8 / 7 + 1 = 2, column 8 % 7 = 1.
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        auto *frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        auto *cellLayout = new QVBoxLayout(frame);
        cellLayout->setContentsMargins(2, 1, 1, 1);
        cellLayout->setSpacing(0);
        auto *top = new QHBoxLayout;
        auto *number = new QLabel;
        // Rows and columns count from 1 in the name: cell 8 becomes planner_R2C2DE.
        number->setObjectName(QStringLiteral("planner_R%1C%2DE").arg(cell / 7 + 1).arg(cell % 7 + 1));
        QFont bold = number->font();
        bold.setBold(true);
        number->setFont(bold);
        auto *diary = new QToolButton;
        diary->setObjectName(QStringLiteral("diary_%1").arg(cell + 1));
        diary->setAutoRaise(true);
        diary->setIconSize(QSize(14, 14));
        diary->setFixedSize(18, 18);
        diary->setProperty("tag", cell + 1);
        diary->setFocusPolicy(Qt::NoFocus); // the keyboard moves by day, not over 31 small buttons
        // The day is read from the list at the moment of the click, since the same cell stands for
        // another date after a month change. Day 0 marks a cell outside the month and sends no
        // signal.
        connect(diary, &QToolButton::clicked, this, [this, cell] {
            if (const int day = m_lists[cell]->day())
                emit diaryDayRequested(QDate(m_planner.year(), m_planner.month(), day));
        });
        top->addWidget(number);
        top->addStretch();
        top->addWidget(diary);
        cellLayout->addLayout(top);
        auto *list = new DayList(cell);
        // The style is worked out each time the list asks for it, so today's date, the task row
        // and the event tables are read afresh instead of being fixed when the cell was built.
        list->styleOf = [this](const DayEntry &entry) { return EntryStyle::of(entry, m_events.events, m_planner.task(entry.row), m_events.types, Clock::today()); };
        list->toolTipOf = [this](const DayEntry &entry) { return EntryStyle::toolTip(entry, m_options.boolValue(Opt::PlannerShowTypeInTooltip)); };
        // A single click opens an entry just when the edit-click option is on; the double-click
        // handler below tests the same option the other way round, so one double click does not
        // open the editor twice.
        connect(list, &DayList::entryClicked, this, [this](const DayEntry &entry) {
            if (m_options.boolValue(Opt::PlannerEditClick))
                m_planner.openEntry(entry);
        });
        connect(list, &DayList::listDoubleClicked, this, [this](DayList *l, int row) {
            if (row >= 0) {
                // The click that began the double click has opened the entry already when clicks open entries.
                m_current = l;
                l->setSelectedRow(row);
                if (!m_options.boolValue(Opt::PlannerEditClick))
                    m_planner.openEntry(l->entry(row));
                return;
            }
            // From here the double click hit empty space in the list. With the add-click option
            // off it does nothing and leaves m_current as it was.
            if (!m_options.boolValue(Opt::PlannerAddClick))
                return;
            m_current = l;
            // A cell outside the month becomes the current list but has no day to add an event to.
            if (l->day() > 0)
                m_planner.addEvent(l->day());
        });
        connect(list, &DayList::menuRequested, this, [this](DayList *l, int row, const QPoint &pos) {
            prepareMenu(l, row);
            // exec blocks until the menu closes, so the items that prepareMenu showed for this row
            // are put back after the choice has been made.
            m_menu->exec(pos);
            restoreMenu();
        });
        cellLayout->addWidget(list, 1);
        m_cells[cell] = frame;
        m_dayNumbers[cell] = number;
        m_diary[cell] = diary;
        m_lists[cell] = list;
        grid->addWidget(frame, cell / 7 + 1, cell % 7);
    }
    // The five week rows share the spare height equally, while the header row keeps its natural
    // height.
    for (int row = 1; row <= 5; ++row)
        grid->setRowStretch(row, 1);
    layout->addLayout(grid, 1);
    // The cursor works through two callbacks. The first finds the frame holding a day, or null
    // when the shown month lacks it; it expects a day above 0, because cells outside the month
    // hold 0 too. The second gives today's day number when the current month is shown, and 1 for
    // another month.
    m_cursor = new DayCursor(
        this,
        [this](int day) -> QWidget * {
            for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
                if (m_lists[cell]->day() == day)
                    return m_cells[cell];
            }
            return nullptr;
        },
        [this] {
            const QDate today = Clock::today();
            return today.year() == m_planner.year() && today.month() == m_planner.month() ? today.day() : 1;
        });

    // Changing month can wait for the window to be active, but changed data is laid out at once.
    connect(&m_planner, &Planner::monthChanged, this, [this] { refresh(false); });
    connect(&m_planner, &Planner::changed, this, [this] { refresh(true); });
    connect(&m_options, &Options::changed, this, [this](const OptionKey &key) {
        // A new week start moves the captions, the weekend shades and the days themselves. The
        // refresh comes last because it chooses text colours against the backgrounds in the
        // widgets' palettes. The options in the other branch affect shades and leave every day in
        // its cell.
        if (key == Opt::PlannerMonday) {
            applyWeekdayCaptions();
            applyShading();
            refresh(false);
        } else if (key == Opt::PlannerWeekends || key == Opt::GeneralCurrentTheme) {
            applyShading();
        }
    });
    // No month is laid out here. m_shown stays empty until the first refresh, which makes
    // refreshIfChanged lay the month out when it is called before then.
    applyWeekdayCaptions();
    applyShading();
}

void MonthView::buildToolBar()
{
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("toolbar_Planner"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [&](const char *name, const QString &text, const QString &hint, QStyle::StandardPixmap icon) {
        QAction *action = bar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        return action;
    };
    connect(add("toolbutton_Previous", QStringLiteral("Previous"), QStringLiteral("View Previous Month"), QStyle::SP_ArrowLeft),
            &QAction::triggered, &m_planner, &Planner::previousMonth);
    connect(add("toolbutton_Current", QStringLiteral("Current"), QStringLiteral("View Current Month"), QStyle::SP_ArrowUp),
            &QAction::triggered, &m_planner, &Planner::currentMonth);
    connect(add("toolbutton_Next", QStringLiteral("Next"), QStringLiteral("View Next Month"), QStyle::SP_ArrowRight),
            &QAction::triggered, &m_planner, &Planner::nextMonth);
    bar->addSeparator();
    QAction *addEvent = bar->addAction(QIcon(QPixmap::fromImage(IconSet::image(EventTable::CalendarEntryIcon))), QStringLiteral("Add Event"));
    addEvent->setObjectName(QStringLiteral("toolbutton_AddEvent"));
    addEvent->setToolTip(QStringLiteral("Add New Event"));
    // Day 0 means no particular day was chosen.
    connect(addEvent, &QAction::triggered, this, [this] { m_planner.addEvent(0); });
    m_find = add("toolbutton_FindEvent", QStringLiteral("Find Event"), QStringLiteral("Find Event"), QStyle::SP_FileDialogContentsView);
    m_find->setCheckable(true);
    // The button stays as the bar is: the bar's own toggling sets it.
    connect(m_find, &QAction::triggered, this, [this] {
        // Qt flips a checkable action before it emits triggered, so this flips it back.
        // setFindShown then sets the state once the bar has really opened or closed.
        m_find->setChecked(!m_find->isChecked());
        emit findRequested();
    });
    connect(add("toolbutton_Browse", QStringLiteral("Browse"), QStringLiteral("Browse Events By Category"), QStyle::SP_FileDialogListView),
            &QAction::triggered, this, &MonthView::browseRequested);
    layout()->addWidget(bar);
}

// Builds one menu for all the cells. Entry commands and the two "Add Event..." items are created
// together and shown or hidden per click, with one of the two add items visible at a time.
void MonthView::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu_planner"));
    m_menu->addAction(QStringLiteral("&Previous Month"), &m_planner, &Planner::previousMonth);
    m_menu->addAction(QStringLiteral("&Current Month"), &m_planner, &Planner::currentMonth);
    m_menu->addAction(QStringLiteral("&Next Month"), &m_planner, &Planner::nextMonth);
    m_menu->addSeparator();
    m_edit = m_menu->addAction(QStringLiteral("&Edit Event..."), this, &MonthView::editCurrent);
    m_edit->setObjectName(QStringLiteral("item_EditEvent"));
    m_deleteEvent = m_menu->addAction(QStringLiteral("&Delete Event..."), this, &MonthView::deleteCurrentEvent);
    m_deleteEvent->setObjectName(QStringLiteral("item_DeleteEvent"));
    m_deleteTask = m_menu->addAction(QStringLiteral("&Delete Task..."), this, &MonthView::deleteCurrentTask);
    m_deleteTask->setObjectName(QStringLiteral("item_DeleteTask"));
    m_separator = m_menu->addSeparator();
    m_addUndated = m_menu->addAction(QStringLiteral("&Add Event..."), this, [this] { m_planner.addEvent(0); });
    m_addUndated->setObjectName(QStringLiteral("item_AddEvent"));
    m_addDated = m_menu->addAction(QStringLiteral("&Add Event..."), this, &MonthView::addDatedEvent);
    m_addDated->setObjectName(QStringLiteral("item_AddEventDated"));
    m_menu->addAction(QStringLiteral("&Find Event..."), this, &MonthView::findRequested)->setObjectName(QStringLiteral("item_FindEvent"));
    // Puts the menu in its resting state, which prepareMenu builds upon.
    restoreMenu();
}

void MonthView::setFindShown(bool shown)
{
    // setChecked does not emit triggered, so following the bar does not request another toggle.
    m_find->setChecked(shown);
}

// Expects the menu as restoreMenu leaves it: a click beside the entries shows no entry items but
// does not hide those of an earlier click. Call restoreMenu between two calls.
void MonthView::prepareMenu(DayList *list, int row)
{
    // The menu commands take no arguments and find their target through m_current and its selected
    // row, so both are set before the menu opens.
    m_current = list;
    const DayEntry entry = list->entry(row);
    if (row >= 0 && !entry.text.isEmpty()) {
        list->setSelectedRow(row);
        const bool task = entry.isTask();
        m_edit->setText(task ? QStringLiteral("Edit Task...") : QStringLiteral("Edit Event..."));
        m_edit->setIcon(QIcon(QPixmap::fromImage(IconSet::image(task ? EventTable::TaskIcon : EventTable::CalendarEntryIcon))));
        // Task details open through the task component; without it there is nothing to open.
        m_edit->setEnabled(!task || bool(m_planner.openTaskDetails));
        m_edit->setVisible(true);
        m_deleteEvent->setVisible(!task);
        m_deleteTask->setVisible(task);
        m_deleteTask->setEnabled(bool(m_planner.deleteTaskRow));
        m_separator->setVisible(true);
    } else {
        // Clearing the selection makes currentEntry return an empty entry, so a command cannot act
        // on a row chosen earlier.
        list->setSelectedRow(-1);
    }
    // On a real day the dated item replaces the undated one, so the new event takes that day; a
    // cell outside the month keeps the undated item.
    if (list->day() > 0) {
        m_addUndated->setVisible(false);
        m_addDated->setVisible(true);
    }
}

void MonthView::restoreMenu()
{
    m_edit->setVisible(false);
    m_deleteEvent->setVisible(false);
    m_deleteTask->setVisible(false);
    m_separator->setVisible(false);
    m_addUndated->setVisible(true);
    m_addDated->setVisible(false);
}

// Returns a default entry when no list is current or no row is selected. The edit and delete
// commands hand that result to the planner unchecked, so the planner's methods receive empty
// entries too.
DayEntry MonthView::currentEntry() const
{
    if (!m_current)
        return {};
    const int row = m_current->selectedRow();
    return row < 0 ? DayEntry() : m_current->entry(row);
}

void MonthView::editCurrent()
{
    m_planner.openEntry(currentEntry());
}

void MonthView::deleteCurrentEvent()
{
    m_planner.deleteEvent(currentEntry());
}

void MonthView::deleteCurrentTask()
{
    m_planner.deleteTask(currentEntry());
}

void MonthView::addDatedEvent()
{
    // The list may have moved to a month in which its cell has no day, so the day is checked again
    // here.
    if (m_current && m_current->day() > 0)
        m_planner.addEvent(m_current->day());
}

void MonthView::refresh(bool forced)
{
    // An unforced request needs a window that is both visible and active. Postponed requests
    // collapse into one flag, so several month changes in the background cost a single layout
    // later.
    if (!forced && (!window()->isVisible() || !window()->isActiveWindow())) {
        m_pending = true;
        return;
    }
    m_pending = false;
    // Remembers what this layout was made from; refreshIfChanged compares it with the planner's
    // current inputs.
    m_shown = m_planner.layoutInputs();
    const MonthLayout layout = m_planner.layout();
    const MonthGrid &grid = layout.grid();
    const QDate today = Clock::today();
    const QColor text = palette().color(QPalette::WindowText);
    m_caption->setText(layout.caption());
    const bool highlight = m_options.boolValue(Opt::PlannerHighlightWeekday);
    for (int column = 0; column < 7; ++column) {
        // Today's weekday header and day number turn red, with the shade adjusted to stay readable
        // on the widget's own background.
        const bool red = CellShading::isTodayHeader(grid, column, highlight, m_planner.mondayStart(), today);
        const QColor back = m_headers[column]->palette().color(QPalette::Window);
        setTextColor(m_headers[column], red ? ThemeColours::readableAccent(back, EntryStyle::Red) : ThemeColours::readableText(back, text));
    }
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        const MonthLayout::Cell &c = layout.cell(cell);
        m_dayNumbers[cell]->setText(c.day ? QString::number(c.day) : QString());
        const QColor back = m_cells[cell]->palette().color(QPalette::Window);
        setTextColor(m_dayNumbers[cell], CellShading::isTodayCell(grid, cell, today) ? ThemeColours::readableAccent(back, EntryStyle::Red)
                                                                                       : ThemeColours::readableText(back, text));
        // The list receives its day along with its entries; the click handlers and the day cursor
        // read the day back from there.
        m_lists[cell]->setEntries(c.day, c.entries);
        QToolButton *diary = m_diary[cell];
        diary->setVisible(c.diary != MonthLayout::DiaryMark::Hidden);
        const bool written = c.diary == MonthLayout::DiaryMark::Written;
        diary->setIcon(diaryIcon(written));
        diary->setToolTip(written ? QStringLiteral("Show Diary Entry") : QStringLiteral("Create Diary Entry"));
    }
    bool empty = true;
    // Stops at the first cell with an entry, so the hint appears when the whole month has none.
    for (int cell = 0; cell < MonthGrid::CellCount && empty; ++cell)
        empty = layout.cell(cell).entries.isEmpty();
    m_emptyHint->setVisible(empty);
    // Comes after the lists have their new days, because the cursor looks up its frame through
    // them.
    m_cursor->relayout();
}

int MonthView::keyboardDay() const
{
    return m_cursor->day();
}

void MonthView::refreshIfChanged()
{
    // Forced, so a difference is laid out even while the window is inactive. An empty m_shown
    // counts as changed.
    if (!m_shown || *m_shown != m_planner.layoutInputs())
        refresh(true);
}

// Shades depend on a cell's position, the theme, the weekend option and the week start, not on the
// month, so refresh does not need to repeat this work.
void MonthView::applyShading()
{
    const CellShading shading(m_options.intValue(Opt::GeneralCurrentTheme), m_options.boolValue(Opt::PlannerWeekends),
                              m_planner.mondayStart());
    for (int cell = 0; cell < MonthGrid::CellCount; ++cell) {
        // The list fills most of its frame, so both get the same shade.
        setBackground(m_cells[cell], shading.cell(cell));
        setBackground(m_lists[cell], shading.cell(cell));
    }
    for (int column = 0; column < 7; ++column)
        setBackground(m_headers[column], shading.header(column));
    setBackground(m_captionPanel, shading.caption());
}

void MonthView::applyWeekdayCaptions()
{
    const int first = m_planner.mondayStart() ? 1 : 0;
    // The day names wrap round: with a Monday start, column 0 gives (1 + 0) % 7 = 1, Monday, and
    // column 6 gives (1 + 6) % 7 = 0, Sunday.
    for (int column = 0; column < 7; ++column)
        m_headers[column]->setText(QLatin1String(kDays[(first + column) % 7]));
}

void MonthView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // This event also arrives when the window loses activation; refresh tests the window again and
    // then leaves the request pending. A hidden page keeps its request for showEvent.
    if (event->type() == QEvent::ActivationChange && m_pending && isVisible())
        refresh(false);
}

void MonthView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Being shown in an inactive window is not enough: refresh sets m_pending again and
    // changeEvent picks it up on activation.
    if (m_pending)
        refresh(false);
}
