/*
 * Holds the behaviour that the grids for tasks and for subtasks share, with the differences
 * supplied by a table of rule functions and by virtual methods. A derived class must call attach()
 * before anything else here, because the table is reached through the model made there. A header
 * click updates the sort column and direction, tells the derived class, then has the sorter
 * compute an order that the model applies. The model in turn asks this class for row states, hints
 * and header pictures as it draws.
 */
#include "tasks/TaskGrid.h"

#include "tasks/TaskTable.h"

#include "tasks/TaskGridModel.h"
#include "tasks/TaskImages.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/GridTable.h"
#include "core/Options.h"
#include "tasks/TaskOptions.h"

#include <QLocale>

TaskGrid::TaskGrid(const Rules &rules, Options &options, const QString &noun, int sortColumn, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_sortColumn(sortColumn)
    , m_rules(rules)
    , m_noun(noun)
{
}

TaskGrid::~TaskGrid() = default;

void TaskGrid::attach(GridTable &table)
{
    Q_ASSERT(!m_model);
    m_model = new TaskGridModel(table, *this, this);
}

GridTable &TaskGrid::table()
{
    return m_model->table();
}

const GridTable &TaskGrid::table() const
{
    return m_model->table();
}

int TaskGrid::completionColumn() const
{
    return m_rules.completionColumn(table());
}

int TaskGrid::dateColumn() const
{
    return table().findColumn(TaskTable::Date);
}

bool TaskGrid::isDateColumn(int col) const
{
    return table().cell(col, 0) == TaskTable::Date;
}

// Matched by title, not by position, so a column that has been moved still finds its built-in
// width. Each call builds a fresh built-in table.
int TaskGrid::builtInWidth(int col) const
{
    const GridTable form = m_rules.newTable();
    return form.colWidth(form.findColumn(table().cell(col, 0)));
}

bool TaskGrid::validRow(int row) const
{
    return row >= 1 && row < table().rowCount();
}

// With column 2 ascending, a click on 2 makes it descending, a click on 5 sorts 5 ascending, and a
// further click on 2 starts ascending again.
void TaskGrid::sortByHeader(int col)
{
    if (col < 0 || col >= table().colCount())
        return;
    if (col == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = col;
        m_descending = false;
    }
    // Runs once the new column and direction are set but before the rows move.
    sortChanged();
    resort();
    m_model->allChanged(); // the bold column moved
}

void TaskGrid::resort()
{
    // A hidden sort column (the stored default after an upgrade hid it) keeps the
    // saved order: ordering by text the user cannot see would look random and cost
    // a pass over every comment at each start.
    if (m_sortColumn < 0 || m_sortColumn >= table().colCount() || table().colWidth(m_sortColumn) <= 0)
        return;
    m_model->reorderRows(m_sorter.order(table(), m_sortColumn, m_descending, m_rules.sortKind(table(), m_sortColumn), ranking()));
}

// The row check comes first, so a row outside the data never reaches the table lookup.
bool TaskGrid::markEnabled(int row) const
{
    return validRow(row) && !table().isChecked(completionColumn(), row);
}

// The order of the tests is the precedence: a finished task is Done even when overdue, and a due
// one is Due even when delayed. The date counts from the day itself, so a task dated 10 May turns
// Due on 10 May. A date that does not parse never makes a row Due.
TaskGrid::RowState TaskGrid::rowState(int row) const
{
    if (table().isChecked(completionColumn(), row))
        return RowState::Done;
    const QDate due = DateText::parse(table().cell(dateColumn(), row));
    if (due.isValid() && due <= Clock::today())
        return RowState::Due;
    return isDelayed(row) ? RowState::Delayed : RowState::Normal;
}

QString TaskGrid::hint(int col, int row) const
{
    if (!isDateColumn(col))
        return {};
    const QDate date = DateText::parse(table().cell(col, row));
    // Day and month names follow the locale but the order is fixed, as in "Friday, 1 March 2024".
    return date.isValid() ? QLocale().toString(date, QStringLiteral("dddd, d MMMM yyyy")) : QString();
}

int TaskGrid::cellIcon(int, int) const
{
    return -1;
}

int TaskGrid::marker(int, int) const
{
    return -1;
}

QImage TaskGrid::headerImage(int section) const
{
    const int picture = section == completionColumn() ? int(TaskImages::Completion) : m_rules.headerPicture(table(), section);
    return picture < 0 ? QImage() : TaskImages::image(picture);
}

Qt::Alignment TaskGrid::alignment(int) const
{
    return {};
}

bool TaskGrid::confirmDelete(DeleteFrom from) const
{
    // With the prompt switched off, deletion goes ahead unasked; otherwise any answer but Yes
    // keeps the row.
    if (!m_options.boolValue(Opt::TasksDeletePrompt))
        return true;
    const QString title = QStringLiteral("Delete ") + m_noun;
    const QString instruction = from == DeleteFrom::Key ? QStringLiteral("Delete Selected ") + m_noun : title;
    const QString content = QStringLiteral("Are you sure you wish to delete the selected %1?").arg(m_noun.toLower());
    return Dialogs::instance().message(title, instruction, content, Dialogs::Question, Dialogs::YesNo) == Dialogs::ResultYes;
}
